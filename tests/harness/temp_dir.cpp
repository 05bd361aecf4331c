/*
 * Makes a uniquely named directory when a TempDir is built and deletes the tree when it goes away,
 * next to free functions that move whole files in and out as bytes. The text form of write
 * converts through bytesOf and then takes the same path as the byte form.
 */
#include "harness/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() {
    const char* base = getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so both fall back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zubtest.XXXXXX";
    // mkdtemp overwrites the X characters in place, so pattern holds the real name afterwards. On
    // failure the constructor throws and no destructor runs.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    dir = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Files made read-only by a test must not stop the clean-up.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    // Errors end up in ec and are dropped, because an exception must not leave a destructor.
    std::filesystem::remove_all(dir, ec);
}

std::string TempDir::write(const std::string& name, const Bytes& bytes) const {
    std::string p = file(name);
    writeFile(p, bytes);
    return p;
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    return write(name, bytesOf(text));
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
