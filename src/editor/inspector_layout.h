// Where the inspector's labels and values go on its rows. The fields come in
// groups of a row each: the single bytes and the character, then the 16-
// and 32-bit numbers and the 64-bit numbers in little endian ("le") over
// big endian ("be"), then the time stamps. At 80 columns every group takes
// one row, six in all; a narrower window wraps a group onto further rows.
#pragma once

#include <string>
#include <vector>

struct InspectorLayout {
    // A fixed text: a label or a row's byte-order mark.
    struct Text {
        int row, col;
        std::string text;
    };
    // The place of field's value: width cells from col on row.
    struct Value {
        int field, row, col, width;
    };
    int rows = 0;
    std::vector<Text> texts;
    std::vector<Value> values;
};

// The layout for a window cols wide. The fields of a group are two blanks
// apart, one when two do not fit, and wrap onto a row of their own when not
// even one does; a field wider than the window is cut at its edge.
InspectorLayout layoutinspector(int cols);
