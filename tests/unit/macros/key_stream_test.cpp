// KeyStream in memory and mapped on a file: order, growth, the file's
// contents while keys are recorded, and the fall back to memory.
#include "macros/streams/key_stream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fcntl.h>

#include "harness/temp_dir.h"
#include "macros/streams/macro_file.h"

namespace {

// pop returns an int, so that KeyStream::empty differs from all 256 byte values and a 255 in the
// stream does not end the loop.
std::string drain(KeyStream& s) {
    std::string out;
    for (int b = s.pop(); b != KeyStream::empty; b = s.pop())
        out += static_cast<char>(b);
    return out;
}

void pushText(KeyStream& s, const std::string& text) {
    // Without the cast a char above 127 could turn negative where char is signed.
    for (char c : text)
        s.push(static_cast<unsigned char>(c));
}

// A stream mapped on a new file in dir; the file's name in path.
void mapInto(KeyStream& s, const TempDir& dir, std::string& path) {
    // mkstemp writes the chosen name over the X's, so the pattern must be writable and holds the
    // file's path afterwards.
    std::string pattern = dir.file("recXXXXXX");
    int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    path = pattern;
    ASSERT_TRUE(s.mapfile(fd, path));
}

// Gives -1 when the file does not exist, which the tests use to see that it was deleted.
off_t sizeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

} // namespace

TEST(KeyStream, MemoryStreamQueuesInOrderAndStartsOverWhenEmptied) {
    KeyStream s;
    EXPECT_EQ(s.peek(), KeyStream::empty);
    EXPECT_EQ(s.pop(), KeyStream::empty);
    pushText(s, "ab");
    s.push(255); // a pause byte is a byte like any other
    const unsigned char more[] = {'c', 'd'};
    s.append(more, 2);
    EXPECT_EQ(s.peek(), 'a');
    EXPECT_EQ(s.pop(), 'a');
    // Five bytes went in and one was popped.
    EXPECT_EQ(s.unread(), 4u);
    s.droplast(1);
    // droplast took the "d" from the end. The literal is split because "\xffc" would be read as
    // one hex number.
    EXPECT_EQ(drain(s), "b\xff" "c");
    EXPECT_EQ(s.unread(), 0u);
    pushText(s, "xy");
    // Dropping more than the two unread bytes empties the stream and does not go below zero.
    s.droplast(5); // more than there is
    EXPECT_EQ(s.unread(), 0u);
}

TEST(KeyStream, AppendStreamCopiesOnlyTheUnreadBytesAndKeepsTheSource) {
    KeyStream a, b;
    pushText(a, "123");
    a.pop();
    pushText(b, ">");
    b.appendstream(a);
    EXPECT_EQ(drain(b), ">23");
    EXPECT_EQ(a.unread(), 2u);
    // Appending a stream to itself must copy just the bytes unread at the start: "23" becomes
    // "2323" and the copy does not chase its own end.
    a.appendstream(a);
    EXPECT_EQ(drain(a), "2323");
}

TEST(KeyStream, MemoryStreamGrowsAndKeepsEveryByte) {
    KeyStream s;
    std::string expected;
    for (int i = 0; i < 20000; i++) {
        // The cast wraps i at 256, so every byte value occurs many times, 255 included.
        s.push(static_cast<unsigned char>(i));
        expected += static_cast<char>(i);
    }
    EXPECT_EQ(drain(s), expected);
}

TEST(KeyStream, MappedStreamKeepsHeaderCountAndBytesInTheFile) {
    TempDir dir;
    std::string path;
    KeyStream s;
    pushText(s, "ab");
    s.pop(); // only the unread "b" moves into the file
    mapInto(s, dir, path);
    ASSERT_TRUE(s.mapped());
    EXPECT_EQ(sizeOf(path), 4096);
    pushText(s, "cd");
    // Read while the stream is still mapped: the count and the keys are in the file without a
    // close.
    Bytes file = readFile(path);
    ASSERT_EQ(file.size(), 4096u);
    EXPECT_TRUE(std::equal(macroStart, macroStart + macroStartSize, file.begin()));
    EXPECT_EQ(loadMacroCount(file.data()), 3);
    // The keys start at byte 50, right behind the header.
    EXPECT_EQ(std::string(file.begin() + 50, file.begin() + 53), "bcd");
    EXPECT_EQ(drain(s), "bcd");
    EXPECT_EQ(loadMacroCount(readFile(path).data()), 0) << "emptied: the length in the file too";
    s.close();
    EXPECT_EQ(sizeOf(path), -1) << "closing deletes the file";
}

TEST(KeyStream, MappedStreamGrowsTheFileBeyond4046Bytes) {
    TempDir dir;
    std::string path;
    KeyStream s;
    mapInto(s, dir, path);
    std::string expected;
    // 4096 bytes less the header of 50 leave room for 4046 keys; the 4047th makes the file grow to
    // 8192.
    for (int i = 0; i < 4047; i++) {
        s.push(static_cast<unsigned char>('a' + i % 26));
        expected += static_cast<char>('a' + i % 26);
    }
    const unsigned char block[] = "0123456789";
    s.append(block, 10);
    expected += "0123456789";
    ASSERT_TRUE(s.mapped());
    EXPECT_EQ(sizeOf(path), 8192);
    Bytes file = readFile(path);
    // 4047 single keys and the block of 10.
    EXPECT_EQ(loadMacroCount(file.data()), 4057);
    EXPECT_EQ(std::string(file.begin() + 50, file.begin() + 50 + 4057), expected);
    EXPECT_EQ(drain(s), expected);
}

TEST(KeyStream, AFileThatCannotBeWrittenLeavesTheStreamInMemory) {
    TempDir dir;
    std::string path = dir.write("ro", "");
    // Writing through a read-only descriptor fails whatever rights the user running the test has.
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    KeyStream s;
    pushText(s, "keys");
    // The keys pushed before the failed mapping stay, and later ones are added behind them.
    EXPECT_FALSE(s.mapfile(fd, path));
    EXPECT_FALSE(s.mapped());
    pushText(s, "!");
    EXPECT_EQ(drain(s), "keys!");
    s.close();
    EXPECT_EQ(sizeOf(path), -1);
}

TEST(KeyStream, AFileThatCannotGrowHandsItsBytesToMemory) {
    TempDir dir;
    std::string path;
    KeyStream s;
    mapInto(s, dir, path);
    // Files may not grow past 4096 bytes: the growth to 8192 fails.
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; ignored, the growth fails with an error that the stream
    // can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the old value can be set again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string expected;
    // 5000 keys pass the 4046 that fit. The pattern repeats every 251 bytes, which does not line
    // up with pages, so a block moved to the wrong place would show.
    for (int i = 0; i < 5000; i++) {
        s.push(static_cast<unsigned char>(i % 251));
        expected += static_cast<char>(i % 251);
    }
    // Limit and signal handler belong to the whole process, so they go back before the checks.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(s.mapped());
    EXPECT_EQ(drain(s), expected);
    s.close();
    EXPECT_EQ(sizeOf(path), -1);
}
