// Arbitrary bytes as a macro file (*.zubk), read as playing one reads it:
// the keys found must lie inside the bytes, play back through a key stream
// byte for byte, and write out with the file's own writers to a file that
// reads back as complete with the same keys.
#include <cstdint>
#include <cstring>
#include <vector>

#include "macros/streams/key_stream.h"
#include "macros/streams/macro_file.h"

namespace {

void require(bool ok) {
    if (!ok)
        __builtin_trap();
}

// Queues the keys as playback does and reads them off again.
void playBack(const unsigned char* keys, size_t count) {
    KeyStream queue;
    queue.append(keys, count);
    for (size_t i = 0; i < count; i++)
        require(queue.pop() == keys[i]);
    require(queue.pop() == KeyStream::empty);
}

void writeAndReadBack(const unsigned char* keys, size_t count) {
    std::vector<unsigned char> f(macroHeaderSize);
    writeMacroHeader(f.data(), static_cast<int32_t>(count));
    f.insert(f.end(), keys, keys + count);
    f.insert(f.end(), macroEnd, macroEnd + macroEndSize);
    const MacroKeys back = findMacroKeys(f.data(), f.size());
    require(back.contents == MacroContents::complete && back.offset == macroHeaderSize && back.count == count);
    require(count == 0 || std::memcmp(f.data() + back.offset, keys, count) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MacroKeys found = findMacroKeys(data, size);
    if (found.contents == MacroContents::notMacro || found.contents == MacroContents::badCount) {
        require(found.offset == 0 && found.count == 0);
        return 0;
    }
    require(found.offset <= size && found.count <= size - found.offset);
    playBack(data + found.offset, found.count);
    writeAndReadBack(data + found.offset, found.count);
    return 0;
}
