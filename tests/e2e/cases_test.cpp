// Runs every case folder under tests/e2e/cases on the real binary (the
// format is in tests/e2e/cases/README.md). The folders are found when the
// program starts, so a new case needs no code, only a build for ctest to
// list it.
#include "harness/e2e_case.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

const std::string casesRoot = ZUB_SOURCE_DIR "/tests/e2e/cases";

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, Runs) {
    std::string error;
    auto testCase = loadCase(casesRoot + "/" + GetParam(), error);
    ASSERT_TRUE(testCase) << error;
    EXPECT_TRUE(runCase(*testCase, ZUB_BINARY));
}

// Test names allow only letters, digits and '_'.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum((unsigned char)c))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Folders, Case, ::testing::ValuesIn(findCases(casesRoot)), testName);
// Without case folders the suite has no instances, which is fine.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Case);

}  // namespace
