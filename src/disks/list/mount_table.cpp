/*
 * Turns mountinfo text into MountEntry records. The text is cut into lines, and each line is split
 * at blanks into views that point into the caller's text. A line is checked before its fields are
 * decoded into strings the entry owns. Splitting has to come before decoding, or a mount point
 * with an escaped blank would fall apart into two fields.
 */
#include "disks/list/mount_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The kernel writes blanks, tabs, newlines and backslashes in paths as a
// backslash and three octal digits.
std::string unescape(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        auto octal = [&](size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        // "\040" becomes 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits
        // after it is copied as it stands.
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        size_t end = line.find(' ', i);
        if (end == std::string_view::npos)
            end = line.size();
        // Blanks at the end of the line leave end equal to i, so no empty field is stored.
        if (end > i)
            fields.push_back(line.substr(i, end - i));
        i = end;
    }
    return fields;
}

// One line: id, parent, major:minor, root, mount point, options, optional
// fields up to "-", then type, source and super options.
bool parseLine(std::string_view line, MountEntry* entry) {
    const std::vector<std::string_view> f = splitFields(line);
    if (f.size() < 7)
        return false;
    unsigned major = 0, minor = 0;
    char tail = 0;
    const std::string device(f[2]);
    // The %c catches anything after the second number: "8:1" converts two items and passes, "8:1x"
    // converts three and is refused.
    if (std::sscanf(device.c_str(), "%u:%u%c", &major, &minor, &tail) != 2)
        return false;
    // The search starts behind the options (field 5), so a root or mount point named "-" is not
    // taken for the separator.
    size_t dash = 6;
    while (dash < f.size() && f[dash] != "-")
        ++dash;
    // Also catches a line without "-", where dash has reached f.size().
    if (dash + 2 >= f.size())
        return false;
    entry->major = major;
    entry->minor = minor;
    entry->mountpoint = unescape(f[4]);
    entry->fstype = unescape(f[dash + 1]);
    entry->source = unescape(f[dash + 2]);
    return true;
}

} // namespace

std::vector<MountEntry> parseMountinfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a final newline end is npos, and substr then takes the rest of the text.
        std::string_view line = text.substr(0, end);
        MountEntry entry;
        if (parseLine(line, &entry))
            mounts.push_back(std::move(entry));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return mounts;
}

std::vector<MountEntry> readMountTable(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parseMountinfo(text.str());
}
