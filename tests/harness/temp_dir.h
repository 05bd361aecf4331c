// A temporary directory for one test, removed with everything in it when the
// object goes away, plus small helpers to write and read whole files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    // Absolute path of name inside the directory.
    std::string file(const std::string& name) const { return dir + "/" + name; }
    // Writes bytes to name and returns its path.
    std::string write(const std::string& name, const Bytes& bytes) const;
    std::string write(const std::string& name, const std::string& text) const;

  private:
    std::string dir;
};

Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);
Bytes bytesOf(const std::string& text);
