// Writing to a device that a mounted file system lives on: the file system
// keeps blocks of its own in memory and writes them back when it likes, so
// bytes written under it can be overwritten again or corrupt it. The same
// holds for a device that others are built on (device mapper, RAID). Saves
// ask first.
#pragma once

#include "store/platform.h"

class FileEditor;

// True when e may write the file or device name described by info: it is
// no device, nothing uses it, or the user answered y to the question naming
// the mount points (or else the devices built on it). False after "Not saved".
bool mountedWriteAllowed(FileEditor& e, const char* name, const platform::FileInformation& info);
// mountedWriteAllowed for the save of e's own file in place.
bool mountedSaveAllowed(FileEditor& e);
