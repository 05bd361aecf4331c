// filedata: a box with what is known of the current editor's file or
// device: for a device what it holds (file system, label), where it is
// mounted, the kind of drive, its size and sector size, and whether this
// user may write it; for a file its details as the file dialog shows them.
// The size is origsize, followed by the size now and "*" when they differ,
// or by "*" alone when there are unsaved changes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "disks/list/disk_list.h"
#include "disks/read_only.h"
#include "editor/dialog_screen.h"
#include "editor/file_editor.h"
#include "store/platform.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_window.h"
#include "ui/file_list.h"
#include "ui/screen.h"

namespace {

// What follows origsize: the size now when it differs, "*" for changes.
std::string changeMarks(const FileEditor& e) {
    char marks[48] = "";
    if (e.mem.filesize != e.mem.origsize)
        std::snprintf(marks, sizeof marks, " (%lld)*", (long long)e.mem.filesize);
    else if (e.modified != 0 || e.bufchanged)
        std::snprintf(marks, sizeof marks, "*");
    return marks;
}

std::string sizeMarks(const FileEditor& e) {
    return std::to_string(e.mem.origsize) + changeMarks(e);
}

// What the device holds: file system, label, partition table, problems.
std::string contentLine(const DiskEntry& d) {
    const VolumeId& v = d.volume;
    std::string line = v.fstype.empty() ? "No file system found" : "File system " + v.fstype;
    if (!v.label.empty())
        line += ", label " + v.label;
    if (!v.tabletype.empty())
        line += ", partition table " + v.tabletype;
    if (!v.problem.empty())
        line += "; " + v.problem;
    return line;
}

// Where it is mounted (its partitions too), what is built on it, the kind
// of drive and the size.
std::string placeLine(const DiskEntry& d, const FileEditor& e) {
    std::vector<std::string> points = d.mountpoints;
    points.insert(points.end(), d.partitionmounts.begin(), d.partitionmounts.end());
    std::string line = points.empty() ? "*** No mountpoints ***" : "Mounted on " + joinedNames(points);
    if (!d.holders.empty())
        line += ", in use by " + joinedNames(d.holders);
    return line + " " + d.drivetype + " " + sizeMarks(e);
}

// The device number, the sector size the store reads and writes in, and
// why this user cannot write it.
std::string deviceLine(const FileEditor& e) {
    char line[120];
    std::snprintf(line, sizeof line, "Device %u:%u, sectors of %d bytes", e.mem.fileinfo.devicemajor,
                  e.mem.fileinfo.deviceminor, int(e.mem.sectorsize));
    const std::string refusal = readOnlyReason(e);
    return line + (refusal.empty() ? "" : ", read only: " + refusal);
}

// A device sysfs lists gets its content and place; any other (a character
// device) the file dialog's details.
std::vector<std::string> deviceLines(const FileEditor& e) {
    DiskEntry d;
    if (describeDevice(e.mem.fileinfo.devicemajor, e.mem.fileinfo.deviceminor, &d))
        return {contentLine(d), placeLine(d, e), deviceLine(e)};
    char details[fileDetailsSize] = "";
    fileDetails(e.filename.c_str(), details, sizeof details);
    return {std::string(details) + " " + sizeMarks(e), deviceLine(e)};
}

// A file: the file dialog's details (flags, time, size) and the marks.
std::string fileLine(const FileEditor& e) {
    char details[fileDetailsSize] = "";
    if (fileDetails(e.filename.c_str(), details, sizeof details) == 0)
        return sizeMarks(e);
    return details + changeMarks(e);
}

int showBox(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    const int width = std::min(int(longest) + 4, screen().width());
    const int height = 2 * int(lines.size()) + 3;
    Window* win = openDialogWindow(height, width, std::max(0, (screen().height() - height) / 2),
                                   std::max(0, (screen().width() - width) / 2));
    if (!win)
        return 0;
    win->attribute(ColourElement::showback);
    for (size_t i = 0; i < lines.size(); ++i)
        win->text(1 + 2 * int(i), 2, lines[i].c_str(), std::max(0, win->cols() - 4));
    Dialog d;
    d.add<ok>("  ~Ok  ", 2 * int(lines.size()) + 1, 2, nullptr);
    return d.run(0);
}

} // namespace

int FileEditor::filedata() {
    flushscreen();
    if (mem.untitled()) {
        messagef("%s %lld%c", filename.c_str(), (long long)mem.filesize, modified != 0 || bufchanged ? '*' : ' ');
        return 0;
    }
    std::vector<std::string> lines =
        mem.fileinfo.device ? deviceLines(*this) : std::vector<std::string>{fileLine(*this)};
    lines.push_back(filename);
    showDialog(*this, [&] { return showBox(lines); });
    return 0;
}
