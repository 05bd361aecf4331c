// selectdisk: the disks and partitions of the machine in a list; the one
// chosen opens in a new editor as a raw device (the store reads and writes
// it in whole sectors).
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "core/pending_message.h"
#include "disks/list/disk_list.h"
#include "disks/read_only.h"
#include "editor/editor_list.h"
#include "editor/file_editor.h"
#include "editor/screen_changes.h"
#include "store/platform.h"
#include "ui/list_select.h"
#include "ui/screen.h"

namespace {

// The entry chosen the last time, where the list opens next.
int lastChosen = 0;

// The list is 70 columns wide, wider when the screen has room for longer
// lines (mount points make long ones), and 15 rows high.
int listWidth(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    return std::max(70, std::min(int(longest) + 2, screen().width()));
}

// After the device at path opened in e, the message line tells at once
// what limits it: a device this user may not write opens for viewing only;
// one in use (mounted, or others built on it) asks before each save. Every
// device chosen here opens read-only until Read only (Alt-t,e) allows
// changes, so that looking at a disk cannot change it by a stray key.
void noteOnOpening(FileEditor& e, const std::string& path, const DiskEntry& chosen) {
    const std::string reason = readOnlyReason(e);
    if (!reason.empty()) {
        e.messagef("%s opened for viewing: %s", path.c_str(), reason.c_str());
        return;
    }
    std::vector<std::string> points = chosen.mountpoints;
    points.insert(points.end(), chosen.partitionmounts.begin(), chosen.partitionmounts.end());
    if (!points.empty())
        e.messagef("%s is mounted on %s: read only (Alt-t,e); saving to it asks first", path.c_str(),
                   joinedNames(points).c_str());
    else if (!chosen.holders.empty())
        e.messagef("%s is in use by %s: read only (Alt-t,e); saving to it asks first", path.c_str(),
                   joinedNames(chosen.holders).c_str());
    else
        e.messagef("%s opened read only: Alt-t,e allows changes", path.c_str());
}

} // namespace

int FileEditor::selectdisk() {
    const std::vector<DiskEntry> disks = listDisks();
    if (disks.empty()) {
        message("No disk found");
        return 0;
    }
    std::vector<std::string> lines;
    for (const DiskEntry& d : disks)
        lines.push_back(diskLine(d));
    std::vector<const char*> entries;
    for (const std::string& l : lines)
        entries.push_back(l.c_str());
    const int n = int(entries.size());
    if (lastChosen >= n)
        lastChosen = 0;
    int chosen;
    for (;;) {
        // F1 shows the help of selectdisk, not choosing the line it is on.
        chosen = selectFromListWithHelp("Select drive and Press Enter", entries.data(), n, lastChosen,
                                        listWidth(lines), 15);
        if (chosen != listResized)
            break;
        screenChanged();
        refreshview();
    }
    if (chosen == listCancelled) {
        refreshAllWindows();
        return 0;
    }
    if (chosen < 0 || chosen >= n) {
        std::printf("selectdisk: %d out of range\n", chosen);
        return -2;
    }
    lastChosen = chosen;
    refreshAllWindows();
    const std::string path = disks[size_t(chosen)].device.path;
    clearPendingMessage();
    errno = 0;
    if (FileEditor* opened = openReadOnly(path)) {
        noteOnOpening(*opened, path, disks[size_t(chosen)]);
        return chosen;
    }
    bell();
    const std::string reason = *pendingMessage() ? pendingMessage() : errno ? platform::errorText(errno) : "can't be read";
    messagef("Can't open %s: %s", path.c_str(), reason.c_str());
    return -1;
}
