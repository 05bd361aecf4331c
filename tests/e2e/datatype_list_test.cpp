// The "Data Types" list (listtypes) through the real binary: it lists every
// registered datatype in registration order, and each name, chosen and set
// up in its own dialog as a new datatype, gives a column that shows the
// fixture's bytes in its way (the composed kinds reshape the text column
// instead). One row of the table per registered name, in list order; each
// runs as an end-to-end case built here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/e2e_case.h"

namespace {

// 1.0f, then 0x5A40C2C1: EBCDIC "AB", a blank and '!'.
const Bytes fixture = {0x00, 0x00, 0x80, 0x3F, 0xC1, 0xC2, 0x40, 0x5A};

struct Choice {
    const char* name;
    const char* dialog;  // the keys of its dialog: "Separate", then Ok
    std::vector<std::string> expect;
};

const Choice choices[] = {
    {"BitContain", "<wait:@-1 Bitfield around Ascii. Add more fields in the usual way.>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                      . . . ? . . @ Z"}},
    {"BitFlags", "<wait:Not char>0<M-l>R<Enter><wait:0: R><M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A             ...?..@Z     - - - R R - - -",
      "@-1 00008 BitFlags-Bin 1"}},
    {"Float", "<wait:float><M-s><Space><M-f><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z 0000000000001 01.356433e+16",
      "@-1 00008 Float 4"}},
    {"Signed", "<wait:Nr bytes:><M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z 01065353216 01514193601",
      "@-1 00008 Signed-Dec 4"}},
    {"TimeLocal", "<wait:32bit><M-s><Space><M-b><Enter>",
     {"@1=00000 00 00 80 3F ...? Sun Oct  5 11:26:56  2003",
      "@2=00004 C1 C2 40 5A ..@Z Mon Dec 25 09:20:01  2017", "@-1 00008 TimeLocal 4"}},
    {"Time_t", "<wait:32bit><M-s><Space><M-b><Enter>",
     {"@1=00000 00 00 80 3F ...? Sun Oct  5 11:26:56  2003",
      "@2=00004 C1 C2 40 5A ..@Z Mon Dec 25 09:20:01  2017", "@-1 00008 Time_t 4"}},
    {"ascii2ebcdic", "<wait:No print:><M-s><Space><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                   ...?..@Z       .. owx|.",
      "@-1 00008 ascii2ebcdic 1"}},
    {"ebcdic2ascii", "<wait:No print:><M-s><Space><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                   ...?..@Z       ....AB ]",
      "@-1 00008 ebcdic2ascii 1"}},
    // Items of 8 bytes: the fixture in UTF-8 is broken sequences but for
    // "?@Z"; in UTF-16 a NUL and three wide characters.
    {"UTF-8", "<wait:Nr bytes:><M-n>8<M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z ...?..@Z", "@-1 00008 UTF-8 8"}},
    {"UTF-16LE", "<wait:Nr bytes:><M-n>8<M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z . \u3f80\uc2c1\u5a40", "@-1 00008 UTF-16LE 8"}},
    {"UTF-16BE", "<wait:Nr bytes:><M-n>8<M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z . \u803f\uc1c2\u405a", "@-1 00008 UTF-16BE 8"}},
    {"Ascii", "<wait:No print:><M-p>_<M-s><Space><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                   ...?..@Z       ___?__@Z",
      "@-1 00008 Ascii 1"}},
    // A record made around the text column.
    {"Composed", "",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                      . . . ? . . @ Z",
      "@-1 Made composed around Ascii"}},
    {"Digit", "<wait:Nr bytes:><M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A ...?..@Z 1065353216 1514193601",
      "@-1 00008 Digit-Dec 4"}},
    {"Empty", "<wait:Show as:><M-s><Space><M-o><Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                         ...?..@Z         ##",
      "@-1 00008 skip 4 bytes"}},
    // The text column repeated twice.
    {"Repeat", "<wait:Nr Repeat>2<Enter>",
     {"@1=00000 00 00 80 3F C1 C2 40 5A                         .. .? .. @Z",
      "@-1 <0>2*Ascii 1"}},
};

E2eCase listCase(int index, const std::string& dialog, std::vector<std::string> expect) {
    E2eCase c;
    c.name = "datatype-list";
    c.in = fixture;
    c.args = std::vector<std::string>{"-e", "listtypes", "in"};
    c.env["TZ"] = "UTC";
    c.keys = "<wait:Data Types>";
    for (int i = 0; i < index; ++i)
        c.keys += "<Down>";
    c.keys += "<Enter>" + dialog;
    c.expect = std::move(expect);
    c.quit = "<M-x>";
    return c;
}

class DatatypeList : public ::testing::TestWithParam<int> {};

TEST_P(DatatypeList, ChoiceAddsAColumnThroughItsDialog) {
    const Choice& choice = choices[GetParam()];
    EXPECT_TRUE(runCase(listCase(GetParam(), choice.dialog, choice.expect), ZUB_BINARY));
}

INSTANTIATE_TEST_SUITE_P(EveryDatatype, DatatypeList,
                         ::testing::Range(0, int(std::size(choices))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names hold letters, digits and '_' only.
                             std::string name = choices[info.param].name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The index of a name in the table (and the list).
int indexof(const std::string& name) {
    for (int i = 0; i < int(std::size(choices)); ++i)
        if (name == choices[i].name)
            return i;
    return -1;
}

// The names, in registration order, one a row under the title as far as the
// list's rows go; the first is chosen, and the last is reached at the end.
TEST(DatatypeList, ListsTheRegisteredNamesInOrder) {
    const int listrows = 14;
    std::vector<std::string> rows = {"@4 Data Types"};
    for (int i = 0; i < std::min(listrows, int(std::size(choices))); ++i)
        rows.push_back("@" + std::to_string(5 + i) + "=           " + choices[i].name);
    E2eCase c = listCase(0, "", rows);
    c.keys = "";
    c.quit = std::string("<End><wait:@18=           ") + std::end(choices)[-1].name +
             "><Esc><wait:!Data Types><M-x>";
    EXPECT_TRUE(runCase(c, ZUB_BINARY));
}

// The list opens again on the name chosen last, even when its dialog was
// cancelled.
TEST(DatatypeList, OpensOnTheNameChosenLast) {
    E2eCase c = listCase(indexof("Digit"), "<wait:Nr bytes:><Esc><wait:!Nr bytes:>",
                         {"Digit", "Nr bytes:"});
    c.rc = "keys 27 116 = listtypes\n";
    c.keys += "<M-t><wait:Data Types><Enter>";
    c.quit = "<Esc><wait:!Nr bytes:><M-x>";
    EXPECT_TRUE(runCase(c, ZUB_BINARY));
}

}  // namespace
