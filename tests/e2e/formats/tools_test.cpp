// Each layout of the library on files made by the standard tool of its
// format, read onto the offset the tools give, every field compared with
// what the tools themselves report (tests/e2e/formats/oracles: readelf,
// sfdisk, dumpe2fs, mkfs.fat and file, tar, zip, and Python's own parsers).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "e2e/formats/layout_session.h"
#include "e2e/formats/oracle.h"

namespace {

// The text a field path shows; several paths joined by '+' give their texts
// one after the other (feature flags spread over three fields).
std::optional<std::string> shownAt(LayoutSession& s, int64_t item, const std::string& path, int& base) {
    std::string all;
    std::stringstream in(path);
    for (std::string one; std::getline(in, one, '+');) {
        const LayoutField f = s.layout().field(one);
        if (f.character < 0) return std::nullopt;
        base = f.part->base;
        const auto text = s.shown(item, f);
        if (!text) return std::nullopt;
        all += (all.empty() ? "" : " ") + *text;
    }
    return all;
}

void checkField(LayoutSession& s, int64_t start, const OracleField& f) {
    SCOPED_TRACE(f.path + " of item " + std::to_string(f.item));
    std::stringstream in(f.path);
    for (std::string one; std::getline(in, one, '+');)
        ASSERT_GE(s.layout().field(one).character, 0) << "the layout has no field " << one;
    const int64_t item = start + int64_t(f.item) * s.layout().itembytes();
    int base = 10;
    if (!shownAt(s, item, f.path, base)) {
        ASSERT_TRUE(s.go(item));
    }
    std::string text, why;
    const auto matches = s.pty().waitUntil(
        [&] {
            const auto shown = shownAt(s, item, f.path, base);
            text = shown.value_or("(item not on the screen)");
            why.clear();
            return shown && fieldMatches(f, text, base, &why);
        },
        f.path);
    EXPECT_TRUE(matches) << f.path << " shows \"" << text << "\": " << why;
}

class FormatTools : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(FormatTools, LayoutsShowWhatTheToolsReport) {
    TempDir dir;
    const Oracle oracle = runOracle(GetParam(), dir.path());
    ASSERT_TRUE(oracle.error.empty()) << oracle.error;
    std::unique_ptr<LayoutSession> s;
    std::string file, layout;
    for (const OracleView& v : oracle.views) {
        SCOPED_TRACE(v.layout + " at " + std::to_string(v.offset) + " of " + v.file);
        if (!s || v.file != file || v.layout != layout) {
            if (s) {
                s->pty().press("M-x");
                EXPECT_EQ(s->pty().waitExit().code, 0);
            }
            s = std::make_unique<LayoutSession>(dir, dir.file(v.file), v.layout);
            file = v.file;
            layout = v.layout;
            ASSERT_TRUE(s->started());
        }
        ASSERT_TRUE(s->go(v.offset));
        for (const OracleField& f : v.fields) checkField(*s, v.offset, f);
    }
    s->pty().press("M-x");
    EXPECT_EQ(s->pty().waitExit().code, 0) << "nothing was changed";
}

INSTANTIATE_TEST_SUITE_P(Library, FormatTools,
                         testing::Values("elf", "mbr", "gpt", "ext4", "fat", "png", "bmp", "wav", "zip",
                                         "tar"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
