// Sorting name arrays in place, against the standard sort.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ui/name_sort.h"

namespace {

// Sorts arrays of C string pointers in place and checks the order against the standard library
// using matching comparators. The strings stay put in text while ptrs holds addresses into them,
// so a sort moves only pointers; resizing text or copying the struct would leave ptrs aimed at the
// wrong buffers.
struct Names {
    explicit Names(std::vector<std::string> t) : text(std::move(t)) {
        for (auto& s : text)
            ptrs.push_back(s.data());
    }
    std::vector<std::string> text;
    std::vector<char*> ptrs;
};

std::vector<std::string> strings(const std::vector<char*>& p) { return {p.begin(), p.end()}; }

bool byteLess(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; }
bool caseLess(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

TEST(NameSort, OrdersByBytesOrIgnoringCase) {
    const std::vector<std::string> input = {"b", "B", "a", "Zeta", "alpha", "", "a", "10", "9", "_x"};
    Names bytes(input);
    sortNames(bytes.ptrs.data(), static_cast<int>(bytes.ptrs.size()));
    auto want = input;
    std::sort(want.begin(), want.end(), byteLess);
    // Exact equality works despite the repeated "a", because strings that tie under strcmp have
    // identical text.
    EXPECT_EQ(strings(bytes.ptrs), want);

    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        Names chosen(input);
        sortNames(chosen.ptrs.data(), static_cast<int>(chosen.ptrs.size()), flag);
        auto got = strings(chosen.ptrs);
        // A nonzero flag selects byte order and zero ignores case. "b" and "B" tie without case,
        // so their relative order is left open and only sortedness and the permutation are
        // checked.
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), flag ? byteLess : caseLess));
        EXPECT_TRUE(std::is_permutation(got.begin(), got.end(), input.begin()));
    }
    Names nocase(input);
    sortNamesNoCase(nocase.ptrs.data(), static_cast<int>(nocase.ptrs.size()));
    auto got = strings(nocase.ptrs);
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), caseLess));
    // Tells the two orders apart: by bytes "b" would come last, since 'Z' is below every lowercase
    // letter.
    EXPECT_EQ(got.back(), "Zeta");
}

TEST(NameSort, ShortArraysAreLeftAlone) {
    sortNames(nullptr, 0);
    char one[] = "only";
    char* single[] = {one};
    sortNames(single, 1);
    EXPECT_EQ(single[0], one);
    char a[] = "b", b[] = "a";
    char* negative[] = {a, b};
    // The pair starts out of order, so any sorting despite the negative count would show as a
    // swapped pointer.
    sortNames(negative, -3);
    EXPECT_EQ(negative[0], a);
}

TEST(NameSort, LargeRandomAndOrderedInputs) {
    std::mt19937 random(7);
    std::vector<std::string> input;
    // The fixed seed makes runs repeatable, and 5000 draws from 1000 values guarantee duplicates.
    for (int i = 0; i < 5000; ++i)
        input.push_back(std::to_string(random() % 1000));
    std::vector<std::vector<std::string>> inputs = {input, input, input};
    std::sort(inputs[1].begin(), inputs[1].end(), byteLess);
    // Sorting through reverse iterators leaves the vector in descending order.
    std::sort(inputs[2].rbegin(), inputs[2].rend(), byteLess);
    for (auto& in : inputs) {
        Names n(in);
        sortNames(n.ptrs.data(), static_cast<int>(n.ptrs.size()));
        auto want = in;
        std::sort(want.begin(), want.end(), byteLess);
        EXPECT_EQ(strings(n.ptrs), want);
    }
}

}  // namespace
