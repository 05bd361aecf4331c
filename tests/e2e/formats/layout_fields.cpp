/*
 * Reads a layout file and turns a field path into a character position within one item. The
 * constructor has a private editor parse the text and keeps the single part that results as the
 * column. A path walk then starts at that column and adds up offsets part by part, going down
 * through repeats and records. A failed load leaves the column null, so ok() must be checked
 * before the size getters, which dereference it.
 */
#include "e2e/formats/layout_fields.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "datatypes/composed.h"
#include "datatypes/datatype_file.h"
#include "harness/temp_dir.h"

Layout::Layout(const std::string& path) {
    const Bytes bytes = readFile(path);
    const std::string text(bytes.begin(), bytes.end());
    editor.setfile(std::string(8, 0), 8);
    if (text.empty()) {
        problem = "cannot read " + path;
        return;
    }
    if (readdatatypes(&editor, text.data(), text.size(), false) != 0 || editor.parts.size() != 1) {
        problem = "the reader refuses " + path + ": " + editor.lastmessage();
        return;
    }
    // The editor's parts keep ownership; this pointer, and those handed out in LayoutField, last
    // only as long as the layout.
    column = editor.parts[0].get();
}

int Layout::width() const { return column->width; }
int Layout::apart() const { return column->apart; }
int Layout::itembytes() const { return column->filebytes; }

namespace {

std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream in(path);
    for (std::string s; std::getline(in, s, '/');) out.push_back(s);
    return out;
}

bool number(const std::string& s, int& n) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::atoi(s.c_str());
    return true;
}

} // namespace

LayoutField Layout::field(const std::string& path) const {
    LayoutField f;
    if (!column) return f;
    // An empty path has no steps and so yields the whole column at character 0.
    ScreenPart* at = column;
    int character = 0;
    for (const std::string& step : segments(path)) {
        int k = 0;
        if (auto* repeat = dynamic_cast<Repeat*>(at)) {
            if (!number(step, k) || k >= repeat->count || !repeat->sub) return f;
            // With a sub-part 4 wide and 1 apart, repetition 2 starts 2 * (4 + 1) = 10 characters
            // further on.
            character += k * (repeat->sub->width + repeat->sub->apart);
            at = repeat->sub;
        } else if (auto* record = dynamic_cast<Contains*>(at)) {
            ScreenPart* next = nullptr;
            if (step.size() > 1 && step[0] == '#' && number(step.substr(1), k) && k < record->count)
                next = record->members[k];
            // A "#k" that gave no member is still tried as a label; among equal labels the first
            // wins.
            for (ScreenPart* m : record->members)
                if (!next && m->label == step) next = m;
            if (!next) return f;
            character += next->top;
            at = next;
        } else {
            return f;
        }
    }
    f.character = character;
    f.width = at->width;
    f.part = at;
    return f;
}
