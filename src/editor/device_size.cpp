/*
 * Lets a length-changing command such as extend stop before it asks for a size.
 */
#include "editor/device_size.h"

#include "editor/file_editor.h"

bool refuseDeviceSizeChange(FileEditor& e) {
    if (!e.mem.fileinfo.device)
        return false;
    e.bell();
    e.messagef("%s is a device: its size cannot change", e.filename.c_str());
    return true;
}
