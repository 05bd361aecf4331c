/*
 * Checks the colour table of the screen elements and the parsers for the two kinds of
 * configuration line that change it. A color line sets the attribute and both colours of one
 * element, and a defaultcolor line sets the pair of default colours. The parsers return 0 or -1
 * and leave their message in the shared configuration error. Table and error outlive a test, so
 * both are put back before each case.
 */
#include "config/colours.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "core/config_error.h"

namespace {

class Colours : public testing::Test {
  protected:
    void SetUp() override {
        resetColours();
        clearConfigError();
    }
    // The table is shared by the whole process, so it is also restored afterwards for tests that
    // expect the built-in colours.
    void TearDown() override { resetColours(); }
};

TEST_F(Colours, BuiltinTable) {
    struct {
        ColourElement e;
        const char* name;
        int attribute, fg, bg;
    } const table[] = {
        {ColourElement::text, "text", A_NORMAL, -1, -1},
        {ColourElement::command, "command", A_REVERSE, -1, -1},
        {ColourElement::bar, "bar", A_NORMAL, COLOR_WHITE, COLOR_BLUE},
        {ColourElement::barkey, "barkey", A_BOLD | A_REVERSE, COLOR_BLUE, COLOR_YELLOW},
        {ColourElement::openlist, "openlist", A_BOLD, COLOR_CYAN, COLOR_MAGENTA},
        {ColourElement::showback, "showback", A_NORMAL, COLOR_BLUE, COLOR_WHITE},
        {ColourElement::cursor, "cursor", A_BOLD | A_BLINK | A_STANDOUT, COLOR_RED, COLOR_YELLOW},
        {ColourElement::selcursor, "selcursor", A_REVERSE | A_BLINK, -1, -1},
        {ColourElement::cursorpas, "cursorpas", A_REVERSE, COLOR_CYAN, COLOR_MAGENTA},
    };
    for (const auto& row : table) {
        const ColourElementRecord& r = colourElement(row.e);
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(r.name, row.name);
        EXPECT_EQ(r.attribute, static_cast<int>(row.attribute));
        EXPECT_EQ(r.foreground, row.fg);
        EXPECT_EQ(r.background, row.bg);
        EXPECT_EQ(elementAttribute(row.e), r.attribute);
    }
    // Pairs run from 1 without gaps in the order of the enumeration, because curses keeps pair 0
    // for the terminal's own colours. An element added in the middle shifts the pairs after it.
    for (int i = 0; i < colourElementCount; ++i)
        EXPECT_EQ(colourElement(static_cast<ColourElement>(i)).pair, i + 1);
    EXPECT_EQ(defaultForeground(), -1);
    EXPECT_EQ(defaultBackground(), -1);
}

// Two negative results must stay apart: -1 is the valid colour "default" and -2 means the name is
// unknown. An unknown attribute name gives 0, so it adds nothing to a sum.
TEST_F(Colours, NamesIgnoreCase) {
    EXPECT_EQ(colourNumber("Magenta"), COLOR_MAGENTA);
    EXPECT_EQ(colourNumber("magentA"), COLOR_MAGENTA);
    EXPECT_EQ(colourNumber("BLACK"), COLOR_BLACK);
    EXPECT_EQ(colourNumber("default"), -1);
    EXPECT_EQ(colourNumber("pink"), -2);
    EXPECT_EQ(colourNumber(""), -2);
    EXPECT_EQ(attributeValue("BOLD"), static_cast<int>(A_BOLD));
    EXPECT_EQ(attributeValue("chartext"), 0xff);
    EXPECT_EQ(attributeValue("protect"), static_cast<int>(A_PROTECT));
    EXPECT_EQ(attributeValue("white"), 0);
    // Blanks and tabs separate the words and # ends the list, so reverse is not counted here.
    EXPECT_EQ(attributeList(" bold\tunderline # reverse"), static_cast<int>(A_BOLD + A_UNDERLINE));
    EXPECT_EQ(attributeList("bold bold"), static_cast<int>(2 * A_BOLD));  // added, not or-ed
    EXPECT_EQ(attributeNames().size(), 11u);
    EXPECT_STREQ(attributeNames()[5].description, "Half bright");
}

// A line that names an element and anything after it replaces all three values: "cursor bold"
// leaves only bold and drops the built-in red on yellow. An unknown word directly after the
// element is ignored, but one after a valid first colour is an error. An element with nothing
// after it keeps its built-in values.
TEST_F(Colours, ColorLines) {
    struct Case {
        const char* line;
        ColourElement e;
        int result;
        int attribute, fg, bg;
        const char* error;
    } const cases[] = {
        {"cursor bold", ColourElement::cursor, 0, A_BOLD, -1, -1, ""},
        {"bar white red bold underline", ColourElement::bar, 0, A_BOLD | A_UNDERLINE, COLOR_WHITE, COLOR_RED, ""},
        {"bar white", ColourElement::bar, 0, A_NORMAL, -1, -1, ""},
        {"menu MAGENTA Default # bold", ColourElement::menu, 0, A_NORMAL, COLOR_MAGENTA, -1, ""},
        {"TEXT reverse  dim\r\n", ColourElement::text, 0, A_REVERSE | A_DIM, -1, -1, ""},
        {"apart nosuch bold", ColourElement::apart, 0, A_BOLD, -1, -1, ""},
        {"bar", ColourElement::bar, -1, A_NORMAL, COLOR_WHITE, COLOR_BLUE, "Error after bar"},
        {"bar # white red", ColourElement::bar, -1, A_NORMAL, COLOR_WHITE, COLOR_BLUE, "Error after bar"},
        // The second colour is wrong: colours reset, attribute kept.
        {"barkey white nosuch bold", ColourElement::barkey, -1, A_BOLD | A_REVERSE, -1, -1,
         "Error don't recognise nosuch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row is judged against the built-in table, so what the row before it changed or
        // reported has to go first.
        resetColours();
        clearConfigError();
        EXPECT_EQ(parseColorLine(c.line), c.result);
        const ColourElementRecord& r = colourElement(c.e);
        EXPECT_EQ(r.attribute, c.attribute);
        EXPECT_EQ(r.foreground, c.fg);
        EXPECT_EQ(r.background, c.bg);
        EXPECT_STREQ(configError(), c.error);
    }
}

TEST_F(Colours, BadColorLinesChangeNothing) {
    // The cast gives the null entry the same type as the strings, without which the list has no
    // common element type.
    for (const char* line : {"nosuch red blue", "", "   # only a comment", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(line ? line : "(null)");
        EXPECT_EQ(parseColorLine(line), -1);
        for (int i = 0; i < colourElementCount; ++i) {
            ColourElementRecord now = colourElement(static_cast<ColourElement>(i));
            resetColours();
            EXPECT_EQ(now.attribute, colourElement(static_cast<ColourElement>(i)).attribute);
            EXPECT_EQ(now.foreground, colourElement(static_cast<ColourElement>(i)).foreground);
        }
    }
    // The loop ended with the null line, so the call is made again before its message is read.
    parseColorLine("nosuch red blue");
    EXPECT_STREQ(configError(), "Don't recognise nosuch");
}

TEST_F(Colours, LongWordsAndManyAttributesAreSafe) {
    // The long word stands where a colour or attribute may come, so it is skipped like other
    // unknown words and the line succeeds.
    std::string line = "text " + std::string(1000, 'x');
    EXPECT_EQ(parseColorLine(line.c_str()), 0);
    std::string many = "text";
    for (int i = 0; i < 500; ++i)
        many += " protect";
    EXPECT_EQ(parseColorLine(many.c_str()), 0);  // wraps, no overflow
    // As the element name, a long word is an error and is quoted in the message. The text would
    // need more than 300 characters, so it is cut to exactly the capacity.
    std::string element(300, 'e');
    EXPECT_EQ(parseColorLine(element.c_str()), -1);
    EXPECT_EQ(std::string(configError()).size(), configErrorCapacity);
}

// Both colours are needed, and a failed line sets neither: "white nosuch" leaves the foreground at
// -1 although white is valid. The message for a missing colour quotes the last word read, or the
// keyword itself when the line is empty.
TEST_F(Colours, DefaultColorLines) {
    struct Case {
        const char* line;
        int result, fg, bg;
        const char* error;
    } const cases[] = {
        {"white blue", 0, COLOR_WHITE, COLOR_BLUE, ""},
        {"default Black # x", 0, -1, COLOR_BLACK, ""},
        {"white", -1, -1, -1, "Missing background after white"},
        {"white nosuch", -1, -1, -1, "Unknown color name nosuch"},
        {"nosuch white", -1, -1, -1, "Unknown color name nosuch"},
        {"", -1, -1, -1, "Missing background after defaultcolor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        resetColours();
        clearConfigError();
        EXPECT_EQ(parseDefaultColorLine(c.line), c.result);
        EXPECT_EQ(defaultForeground(), c.fg);
        EXPECT_EQ(defaultBackground(), c.bg);
        EXPECT_STREQ(configError(), c.error);
    }
}

}  // namespace
