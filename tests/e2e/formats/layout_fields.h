// Where the fields of a format layout stand in its column: the layout file
// is read with zub's own reader, and a field is named by the labels of the
// records on the way to it ("partition table/1/first LBA": a Repeat is
// entered by the number of the repetition, "#k" names a record's k-th
// member).
#pragma once

#include <string>

#include "harness/fake_editor.h"

struct LayoutField {
    int character = -1;  // first character inside the item; -1 when not found
    int width = 0;       // characters of the field
    ScreenPart* part = nullptr;  // the field's datatype, owned by the layout
};

class Layout {
  public:
    // Reads the datatype file at path; ok() tells whether it held a layout.
    explicit Layout(const std::string& path);

    bool ok() const { return column != nullptr; }
    const std::string& error() const { return problem; }
    // Characters of one item of the column and the blanks between items.
    int width() const;
    int apart() const;
    // Bytes of one item in the file.
    int itembytes() const;
    // The field at path; character -1 when the path leads nowhere.
    LayoutField field(const std::string& path) const;

  private:
    FakeEditor editor;
    ScreenPart* column = nullptr;
    std::string problem;
};
