// Whether this user may write the file or device an editor shows, asked
// without opening it for writing.
#pragma once

#include <string>

class FileEditor;

// Why e's file cannot be written, as the system words it ("Permission
// denied", "Read-only file system" for a device the kernel keeps
// read-only); empty when it can.
std::string readOnlyReason(const FileEditor& e);
