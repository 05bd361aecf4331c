// The marks file (*.zubm), little-endian: a 300-byte header (start marker,
// the edited file's name, its size and time, the time of saving, the record
// count at 296), the mark records, and an end marker in the last 9 bytes.
// A record holds the offset, the preview padded to 66 bytes in all, the key
// length byte and the keys padded to at least 10 bytes. Padding is 0xAF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "marks/list/mark_list.h"

inline constexpr int marksHeaderSize = 300;
inline constexpr int marksCountOffset = 296;
inline constexpr int marksRecordFixed = 67;  // offset, preview, padding, key length
inline constexpr int marksKeyField = 10;     // least room the keys take
inline constexpr unsigned char marksPadding = 0xAF;

// The header with the record count 0 (written over at the end). The name is
// cut to the 256 bytes its field can hold.
std::vector<unsigned char> marksFileHeader(const std::string& name, int64_t filesize,
                                           int64_t modified, int64_t saved);
// One record of mark, with previewlen bytes of its preview (zeros past the
// ones it holds).
std::vector<unsigned char> marksFileRecord(const Mark& mark, int previewlen);
// The 9 bytes of the end marker.
std::vector<unsigned char> marksFileEnd();
// The 4 bytes of a record count.
std::vector<unsigned char> marksFileCount(int32_t count);

// Adds the marks of the whole file in data to list (the caller holds its
// markslock), with previews of previewlen bytes; records whose offset is not
// within [0, filesize) are left out. The messages of the reading, in order,
// are appended to messages. Returns 0, or -1 for a file refused or a damaged
// record (the marks before it stay).
int readMarksFile(const unsigned char* data, int64_t size, int64_t filesize, int previewlen,
                  MarkList& list, std::vector<std::string>& messages);
