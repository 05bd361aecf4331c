// The library of format layouts that ships in share/zub/misc (data/misc in
// the source tree): every file reads with zub's own reader into one column
// whose item is exactly as long as the structure it describes, and zub
// writes it out again byte for byte, so the files are in the form
// savedatatype itself would give them.
#include <gtest/gtest.h>

#include <dirent.h>

#include <map>
#include <string>

#include "datatypes/ascii.h"
#include "datatypes/datatype_file.h"
#include "harness/fake_editor.h"
#include "harness/temp_dir.h"

namespace {

const std::string library = std::string(ZUB_SOURCE_DIR) + "/data/misc";

// Bytes of each structure, as its format defines it.
const std::map<std::string, int> structureSizes = {
    {"elf64-header", 64},          {"elf32-header", 52},
    {"elf64-program-header", 56},  {"elf32-program-header", 32},
    {"elf64-section-header", 64},  {"elf32-section-header", 40},
    {"mbr", 512},                  {"mbr-partition-entry", 16},
    {"gpt-header", 92},            {"gpt-partition-entry", 128},
    {"ext4-superblock", 1024},     {"fat16-boot-sector", 512},
    {"fat32-boot-sector", 512},    {"png-header", 33},
    {"png-chunk-header", 8},       {"bmp-headers", 54},
    {"wav-header", 44},            {"zip-local-file-header", 30},
    {"zip-central-directory-entry", 46}, {"zip-end-of-central-directory", 22},
    {"tar-ustar-header", 512},
};

std::map<std::string, std::string> layoutFiles() {
    std::map<std::string, std::string> files;
    DIR* d = opendir(library.c_str());
    if (!d) return files;
    while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        const std::string suffix = ".zubda";
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files[name.substr(0, name.size() - suffix.size())] = library + "/" + name;
    }
    closedir(d);
    return files;
}

std::string text(const std::string& path) {
    const Bytes bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(FormatLibrary, HoldsEveryStructureAndNothingUnsized) {
    const auto files = layoutFiles();
    for (const auto& [name, size] : structureSizes)
        EXPECT_TRUE(files.count(name)) << name << ".zubda is missing";
    for (const auto& [name, path] : files)
        EXPECT_TRUE(structureSizes.count(name)) << name << ".zubda has no size in this test";
}

TEST(FormatLibrary, EveryLayoutReadsAsOneLabelledColumnOfItsStructureSize) {
    for (const auto& [name, path] : layoutFiles()) {
        SCOPED_TRACE(name);
        const std::string description = text(path);
        FakeEditor e;
        e.setfile(std::string(4096, 0), 2048);
        e.addcolumn(new Ascii(&e));
        ASSERT_EQ(readdatatypes(&e, description.data(), description.size(), false), 0) << e.lastmessage();
        ASSERT_EQ(e.parts.size(), 2u);
        ScreenPart* layout = e.parts[1].get();
        const auto size = structureSizes.find(name);
        if (size != structureSizes.end()) {
            EXPECT_EQ(layout->filebytes, size->second);
        }
        EXPECT_FALSE(layout->label.empty()) << "the record is named";
        EXPECT_EQ(writedatatypestext(&e, false), description) << "written back as zub writes it";
    }
}
