// Whether this user may write the file or device an editor shows, asked
// without opening it for writing.
#pragma once

#include <string>

class FileEditor;

// Why e's file cannot be written: as the system words it ("Permission
// denied"), or "the device is read-only" for a device the kernel keeps
// read-only (attached so, a write-protected medium); empty when it can.
std::string readOnlyReason(const FileEditor& e);
