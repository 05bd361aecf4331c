// Saving to a device that a mounted file system lives on: the file system
// keeps blocks of its own in memory and writes them back when it likes, so
// bytes written under it can be overwritten again or corrupt it. The save
// asks first.
#pragma once

class FileEditor;

// True when the save of e may go on: e is no device, nothing is mounted
// from it, or the user answered y to the question naming the mount points.
// False after "Not saved".
bool mountedSaveAllowed(FileEditor& e);
