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

std::string joined(const std::vector<std::string>& words, const char* between) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : between) + w;
    return text;
}

std::vector<std::string> deviceLines(const FileEditor& e) {
    const platform::FileInformation& info = e.mem.fileinfo;
    std::vector<std::string> lines;
    DiskEntry d;
    if (describeDevice(info.devicemajor, info.deviceminor, &d)) {
        std::string content = d.volume.fstype.empty() ? "No file system found" : "File system " + d.volume.fstype;
        if (!d.volume.label.empty())
            content += ", label " + d.volume.label;
        if (!d.volume.tabletype.empty())
            content += ", partition table " + d.volume.tabletype;
        if (!d.volume.problem.empty())
            content += "; " + d.volume.problem;
        lines.push_back(content);
        std::vector<std::string> points = d.mountpoints;
        points.insert(points.end(), d.partitionmounts.begin(), d.partitionmounts.end());
        lines.push_back((points.empty() ? std::string("*** No mountpoints ***") : "Mounted on " + joined(points, " ")) +
                        " " + d.drivetype + " " + sizeMarks(e));
    } else {
        char details[fileDetailsSize] = "";
        fileDetails(e.filename.c_str(), details, sizeof details);
        lines.push_back(std::string(details) + " " + sizeMarks(e));
    }
    char device[120];
    std::snprintf(device, sizeof device, "Device %u:%u, sectors of %d bytes", info.devicemajor, info.deviceminor,
                  int(e.mem.sectorsize));
    const std::string refusal = readOnlyReason(e);
    lines.push_back(std::string(device) + (refusal.empty() ? "" : ", read only: " + refusal));
    return lines;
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
