// A block device has the size of its medium: writing past its end fails
// and it cannot be cut, so a change of its length could never be saved and
// would hold back every other change with it.
#pragma once

class FileEditor;

// True, after the bell and a message naming the device, when e shows a
// device, whose length must not change; false for a file.
bool refuseDeviceSizeChange(FileEditor& e);
