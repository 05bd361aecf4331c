// Datatype description files: the example file read back and written out
// byte for byte, every error text of the reader, the lenient forms it
// accepts, and a round trip over randomly built datatype trees.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/datatype_file.h"
#include "datatypes/digit.h"
#include "datatypes/empty.h"
#include "harness/fake_editor.h"
#include "filters/reverse.h"
#include "harness/temp_dir.h"

namespace {

// The tests compare written text with this string byte for byte, so its line ends, two-blank
// indentation and fully written trailing values have to match the writer's output exactly. The
// lenient forms the reader also accepts would not come back unchanged.
const std::string example =
    "zub-datatype:\r\n"
    "\r\n"
    "Composed(5,5,0,2,[\r\n"
    "  Digit(4,4,10,\"\",[],\"\",1,1),\r\n"
    "  Ascii(1,1,256,\".\",[],\"\",0,1)],\"\",[],\"\",1,1);\r\n"
    "\r\n"
    "Digit(4,4,16,\"\",[Reverse(4,4,\"1\")],\"\",1,1);\r\n";

class DatatypeFile : public testing::Test {
  protected:
    // Gives the editor 64 zero bytes of content before any datatype is read.
    DatatypeFile() { e.setfile(std::string(64, 0), 32); }
    // Clears the messages first, so lastmessage() belongs to this call. The parts are kept, which
    // means that successive reads in one test add to the same editor.
    int read(const std::string& text, bool asfield = false) {
        e.messages.clear();
        return readdatatypes(&e, text.data(), text.size(), asfield);
    }
    // Reads text as the only content of a fresh editor and writes it out.
    std::string reread(const std::string& text) {
        FakeEditor other;
        other.setfile(std::string(64, 0), 32);
        // A failed read comes back as text instead of stopping the test, so a caller can compare
        // it with the expected output or look for "failed" in it.
        if (readdatatypes(&other, text.data(), text.size(), false) != 0) return "failed: " + other.lastmessage();
        return writedatatypestext(&other, true);
    }
    FakeEditor e;
};

TEST_F(DatatypeFile, ExampleReadsBackAndWritesTheSameBytes) {
    ASSERT_EQ(read(example), 0) << e.lastmessage();
    ASSERT_EQ(e.parts.size(), 2u);
    ScreenPart* rec = e.parts[0].get();
    ASSERT_TRUE(rec->isa(Contains::typeinfo));
    // Four bytes in base 10 take ten digits. With the Digit's one blank after it and one Ascii
    // character that makes 10 + 1 + 1 = 12; the space after the last member is not counted.
    EXPECT_EQ(rec->width, 12);
    EXPECT_EQ(rec->filebytes, 5);
    ScreenPart* hex = e.parts[1].get();
    ASSERT_TRUE(hex->isa(Digit::typeinfo));
    EXPECT_EQ(hex->base, 16);
    hex->makelabel();
    EXPECT_STREQ(hex->labeltext, "Digit-Hex 4 r1");
    // The datatype added last is the active one, and the write with false below puts out that one
    // alone.
    EXPECT_EQ(e.activepart, 1);
    EXPECT_EQ(writedatatypestext(&e, true), example);
    EXPECT_EQ(writedatatypestext(&e, false),
              "zub-datatype:\r\n\r\nDigit(4,4,16,\"\",[Reverse(4,4,\"1\")],\"\",1,1);\r\n");
}

TEST_F(DatatypeFile, WritesToAFile) {
    ASSERT_EQ(read(example), 0);
    TempDir dir;
    std::string path = dir.file("all.zubda");
    // O_EXCL makes the open fail if the file already exists, so the bytes compared below can only
    // come from this write.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(writedatatypes(fd, &e, true), 0);
    ::close(fd);
    EXPECT_EQ(readFile(path), bytesOf(example));
}

TEST_F(DatatypeFile, ErrorTexts) {
    // Stops just before the quoted text, so each row using it adds only the part that goes wrong.
    const std::string ascii = "Ascii(1,1,256,";
    const struct {
        std::string text;
        std::string error;
    } table[] = {
        {"zub-datatype:\r\n\r\n\r\n", "Missing ( after "},
        {"Foo(1,1,1", "Unknown datatype Foo"},
        {"Digit 4,4", "Missing ( after Digit 4,4"},
        {"Digit(4;4", "Missing , after 4;4"},
        {"Digit(4,4,10;", "Missing , after 10;"},
        {"Composed(5,5,0,x", "Missing element count"},
        {"Composed(5,5,0,2;", "Missing , ;"},
        {"Composed(5,5,0,2,(", "Missing [ ("},
        {"Composed(2,2,0,3,[Ascii(1,1,256,\".\",[]),Ascii(1,1,256,\".\",[])],\"\",[])",
         "Miss field 2 of 3, get ],\"\",[])"},
        // The text an error quotes ends with its line.
        {"Composed(2,2,0,3,[\r\n  Ascii(1,1,256,\".\",[]),\r\n  Ascii(1,1,256,\".\",[])],\"\",[]);\r\n"
         "\r\nDigit(4,4,10,\"\",[]);\r\n",
         "Miss field 2 of 3, get ],\"\",[]);"},
        {"Composed(1,1,0,1,[Ascii(1,1,256,\".\",[]),x", "Missing ]"},
        {"Composed(1,1,0,1,[Ascii(1,1,256,\".\",[])];", "Missing , after children ;"},
        {"Composed(1,1,0,1,[Foo(1)]", "Unknown datatype Foo"},
        {ascii + ".)", "Mis \" before after , "},
        {ascii + "\".", "Mis second \" "},
        {ascii + "\".\";[]", "Missing , after convstr"},
        {ascii + "\".\",()", "Miss ["},
        {ascii + "\".\",[Foo(1,1,\"\")])", "Don't know filter Foo"},
        {ascii + "\".\",[Rev(1,1,\"\")])", "Don't know filter Rev"},
        {ascii + "\".\",[Reverse 1]", "Mis ("},
        {ascii + "\".\",[Reverse(1;", "Mis , after filebytes"},
        {ascii + "\".\",[Reverse(1,1;", "Mis , after screenbytes"},
        {ascii + "\".\",[Reverse(1,1,1)]", "Mis \" after screenbytes"},
        {ascii + "\".\",[Reverse(1,1,\"1)]", "Mis \" after screenbytes"},
        {ascii + "\".\",[Reverse(4,4,\"0\")])", "Error in creatin func Reverse(4,4,\"0\")])"},
        {ascii + "\".\",[Reverse(1,1,\"1\"]", "Mis )"},
        {ascii + "\".\",[],x", "Wrong label format"},
        {ascii + "\".\",[],\"\",0,1;", "Missing )"},
        {"Composed(0,0,0,0,[],\"\",[],\"\",1,1);", "Error"},
        {"Repeat(1,1,0,0,[Ascii(1,1,256,\".\",[])],\"\",[]);", "Error"},
        {"Ascii(1,1,256,\".\",[]);Foo", "Unknown datatype Foo"},
    };
    // All rows share one editor, so a datatype left behind by one row would also fail the rows
    // after it. The last row starts with a complete Ascii and still adds nothing: the whole text
    // has to parse before the first datatype is added.
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(read(row.text), -1);
        EXPECT_EQ(e.lastmessage(), row.error);
        EXPECT_TRUE(e.parts.empty());  // nothing is added
    }
    // Error texts are cut to 79 characters.
    EXPECT_EQ(read("Digit(4;" + std::string(200, '9')), -1);
    // "Missing , after " takes 16 characters and "4;" two more, so 61 of the 200 nines remain.
    EXPECT_EQ(e.lastmessage().size(), 79u);
}

TEST_F(DatatypeFile, LenientForms) {
    // A leading part of a name, filters separated by blanks, a description
    // that ends after its filters, a missing ";".
    ASSERT_EQ(read("Dig(4,4,10,\"\",[],\"\",1,1);"), 0);
    // Only datatype names may be shortened like this; the error table shows the filter name Rev
    // being refused.
    EXPECT_TRUE(e.parts.back()->isa(Digit::typeinfo));
    ASSERT_EQ(read("Digit(4,4,16,\"\",[Reverse(4,4,\"1\")  Reverse(4,4,\"2\")],\"\",1,1);"), 0);
    EXPECT_EQ(e.parts.back()->endfilter(), 2);
    // Blanks may stand around every token. The description stops after its filters, so label,
    // apart and spaceafter get the defaults checked below: empty, 0 and 1.
    ASSERT_EQ(read(" Ascii ( 1 , 1 , 256 , \"*\" , [ ] ) ; "), 0);
    Ascii* a = static_cast<Ascii*>(e.parts.back().get());
    EXPECT_EQ(a->noprint, '*');
    EXPECT_EQ(a->apart, 0);
    EXPECT_EQ(a->spaceafter, 1);
    EXPECT_TRUE(a->label.empty());
    std::size_t before = e.parts.size();
    ASSERT_EQ(read("Ascii(1,1,256,\".\",[]) Ascii(1,1,256,\".\",[],\"name\",0,3)"), 0);
    // A missing ";" is reported but does not fail the read, which returned 0. There is one message
    // for each Ascii: the first is followed by another datatype, the second by the end of the
    // text.
    EXPECT_EQ(e.messages, std::vector<std::string>({"Missing ;", "Missing ;"}));
    ASSERT_EQ(e.parts.size(), before + 2);
    EXPECT_EQ(e.parts.back()->label, "name");
    EXPECT_STREQ(e.parts.back()->labeltext, "name");
    EXPECT_EQ(e.parts.back()->spaceafter, 3);
    // A value a datatype refuses leaves its default.
    ASSERT_EQ(read("Digit(4,4,99,\"\",[]);"), 0);
    // Bases run from 2 to 36, so 99 is refused and the Digit keeps base 10, without failing the
    // read.
    EXPECT_EQ(e.parts.back()->base, 10);
    // A trailing comma after the last member is allowed.
    ASSERT_EQ(read("Composed(1,1,0,1,[Ascii(1,1,256,\".\",[]),],\"\",[]);"), 0);
}

// The notation has no escape: a text holding a double quote does not come
// back, and the writer names the datatype or filter that holds it.
TEST_F(DatatypeFile, AConfTextWithAQuoteDoesNotComeBackAndIsNamed) {
    std::string unreadable;
    writedatatypestext(&e, true, &unreadable);
    // With no datatypes to write, nothing is named.
    EXPECT_EQ(unreadable, "");

    Ascii* a = new Ascii(&e);
    // The double quote becomes the noprint character and is written between quotes as three marks
    // in a row. The reader ends the text at the second, and the third stands where a comma
    // belongs.
    ASSERT_EQ(a->setconf("\""), 0);
    e.addcolumn(a);
    std::string text = writedatatypestext(&e, true, &unreadable);
    EXPECT_NE(reread(text).find("failed"), std::string::npos);
    EXPECT_EQ(unreadable, "Ascii");

    // A separate editor keeps the Ascii above out of the output, so the name reported can only
    // come from the label of this Digit.
    FakeEditor labelled;
    labelled.setfile(std::string(64, 0), 32);
    Digit* d = new Digit(&labelled, 16, 1);
    d->label = "say \"hi\"";
    labelled.addcolumn(d);
    std::string label;
    writedatatypestext(&labelled, true, &label);
    EXPECT_EQ(label, "Digit");
}

TEST_F(DatatypeFile, ReadAsFieldsNextToTheActiveDatatype) {
    e.addcolumn(new Digit(&e, 16, 2));
    e.parts[0]->pos = 0;
    ASSERT_EQ(read("Ascii(1,1,256,\".\",[]);Empty(4,4,10,\"--\",[]);", true), 0);
    // Reading as fields adds no column: the single Digit is replaced by a record that holds it
    // together with the two new datatypes.
    ASSERT_EQ(e.parts.size(), 1u);
    ASSERT_TRUE(e.parts[0]->isa(Contains::typeinfo));
    Contains* c = static_cast<Contains*>(e.parts[0].get());
    // Empty goes in front of Digit first, then Ascii in front of Empty, which gives Ascii, Empty,
    // Digit.
    ASSERT_EQ(c->count, 3);
    // Added last to first, each before the active field: file order stays.
    EXPECT_TRUE(c->members[0]->isa(Ascii::typeinfo));
    EXPECT_TRUE(c->members[1]->isa(Empty::typeinfo));
    EXPECT_TRUE(c->members[2]->isa(Digit::typeinfo));
}

// A datatype the window cannot take is named; the others are added.
TEST_F(DatatypeFile, ADatatypeTheEditorRefusesIsReported) {
    e.fits = false;
    EXPECT_EQ(read("Ascii(1,1,256,\".\",[]);"), -1);
    EXPECT_EQ(e.lastmessage(), "Adding Ascii failed");
    EXPECT_TRUE(e.parts.empty());
    // Adding a column directly still works while fits is false; only the additions made by the
    // reader are refused.
    e.addcolumn(new Digit(&e, 16, 2));
    e.parts[0]->pos = 0;
    EXPECT_EQ(read("Ascii(1,1,256,\".\",[]);", true), -1);
    EXPECT_EQ(e.lastmessage(), "Adding Ascii failed");
    // The refused field leaves the Digit as it was, not wrapped in a record.
    EXPECT_TRUE(e.parts[0]->isa(Digit::typeinfo));
}

// --- Random trees ---

class TreeMaker {
  public:
    TreeMaker(DatatypeEditor* e, unsigned seed) : e(e), rng(seed) {}

    // Builds one datatype with its whole subtree. Kinds 0 to 2 are leaves, 3 is a record and 4 a
    // repeat. From depth 4 on only leaves are drawn, which ends the recursion. Adding or moving a
    // pick() call changes the trees that the seeds give.
    ScreenPart* make(int depth) {
        int kind = pick(depth > 3 ? 3 : 5);
        ScreenPart* d = kind < 3 ? leaf(kind) : kind == 3 ? record(depth) : repeat(depth);
        if (pick(3) == 0) {
            int sb = d->screenbytes();
            // Starts at a random unit from 1 to sb and counts down to a divisor of sb, reaching 1
            // at the latest. For sb = 6 and a first unit of 5 it passes 4 and stops at 3. sb must
            // not be 0, since pick() would then divide by zero.
            int unit = 1 + pick(sb);
            while (sb % unit) --unit;
            d->addfilter(new Reverse(sb, unit));
        }
        // The labels hold no double quote, which the notation could not read back.
        if (pick(4) == 0) d->label = "l" + std::to_string(pick(1000));
        if (pick(3) == 0) d->spaceafter = pick(4);
        if (pick(3) == 0) d->apart = pick(3);
        return d;
    }

  private:
    // Gives 0 to n - 1; n must be positive. The standard fixes the output of mt19937, so a seed
    // draws the same numbers with every standard library.
    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

    ScreenPart* leaf(int kind) {
        if (kind == 0) {
            Ascii* a = new Ascii(e);
            a->setbytes(1 + pick(6));
            const char modes[] = {0, 'u', 'a'};
            // The noprint character, the mode and the closing zero. Mode 0 ends the string early,
            // so setconf() then sees the noprint character alone.
            char conf[3] = {static_cast<char>("._~#x"[pick(5)]), modes[pick(3)], 0};
            // Mode 'a' also shows the upper half, so noprint may come from it.
            if (conf[1] == 'a' && pick(2)) conf[0] = static_cast<char>(0xC8);
            // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
            // returns a value.
            EXPECT_EQ(a->setconf(conf), 0);
            return a;
        }
        if (kind == 1) return new Digit(e, 2 + pick(35), 1 + pick(20));
        Empty* x = new Empty(e, 1 + pick(8), "#");
        // Passes zero to three dashes, so an empty text is tried as well. The temporary string
        // lives only until the call returns.
        x->setconf(std::string(static_cast<std::size_t>(pick(4)), '-').c_str());
        return x;
    }
    ScreenPart* record(int depth) {
        Contains* c = new Contains(e);
        // At least one member, as the reader refuses an empty record with "Error"; the repeat
        // count below starts at 1 for the same reason.
        int n = 1 + pick(4);
        for (int i = 0; i < n; ++i) c->insert(make(depth + 1), -1);
        c->active = -1;
        return c;
    }
    ScreenPart* repeat(int depth) { return new Repeat(e, make(depth + 1), 1 + pick(5)); }

    DatatypeEditor* e;
    std::mt19937 rng;
};

TEST_F(DatatypeFile, RandomTreesRoundTrip) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        FakeEditor source;
        source.setfile(std::string(64, 0), 32);
        TreeMaker maker(&source, seed);
        int columns = 1 + static_cast<int>(seed % 3);
        for (int i = 0; i < columns; ++i) {
            ScreenPart* d = maker.make(0);
            // make() sets filters, labels and spacing directly on the object, so the sizes are
            // computed again before the column is added.
            ASSERT_GT(d->recompute(), 0) << "seed " << seed;
            source.addcolumn(d);
        }
        std::string text = writedatatypestext(&source, true);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + text);
        std::string again = reread(text);
        // Equal text alone would not show a property that the writer leaves out both times, so the
        // copies are compared with the originals below as well.
        ASSERT_EQ(again, text);
        // The copies read back have the same shape as the originals.
        FakeEditor copy;
        copy.setfile(std::string(64, 0), 32);
        ASSERT_EQ(readdatatypes(&copy, text.data(), text.size(), false), 0);
        // Has to be fatal: the loop uses one index for both lists.
        ASSERT_EQ(copy.parts.size(), source.parts.size());
        for (std::size_t i = 0; i < copy.parts.size(); ++i) {
            EXPECT_TRUE(copy.parts[i]->sametype(source.parts[i].get()));
            EXPECT_EQ(copy.parts[i]->width, source.parts[i]->width);
        }
    }
}

}  // namespace

namespace {

TEST_F(DatatypeFile, ReadsFiles) {
    TempDir dir;
    // A file whose size is a whole number of pages reads like any other.
    std::string text = example + std::string(4096 - example.size(), ' ');
    EXPECT_EQ(readdatatypefile(&e, dir.write("page.zubda", text).c_str(), false), 0)
        << e.lastmessage();
    EXPECT_EQ(e.parts.size(), 2u);
    std::string missing = dir.file("missing.zubda");
    EXPECT_EQ(readdatatypefile(&e, missing.c_str(), false), -1);
    EXPECT_EQ(e.lastmessage(), "Can't open " + missing + ": No such file or directory");
    std::string empty = dir.write("empty.zubda", std::string());
    EXPECT_EQ(readdatatypefile(&e, empty.c_str(), false), -1);
    EXPECT_EQ(e.lastmessage(), empty + " is zero");
    // A read-only open of a directory succeeds on POSIX systems, yet the reader still has to
    // report it as one it can't open.
    EXPECT_EQ(readdatatypefile(&e, dir.path().c_str(), false), -1);
    EXPECT_EQ(e.lastmessage(), "Can't open " + dir.path() + ": Is a directory");
    EXPECT_EQ(readdatatypefile(&e, dir.write("bad.zubda", "Foo(").c_str(), false), -1);
    EXPECT_EQ(e.lastmessage(), "Unknown datatype Foo");
    // Still the two datatypes of the first file: none of the failed reads added or removed one.
    EXPECT_EQ(e.parts.size(), 2u);
}

}  // namespace
