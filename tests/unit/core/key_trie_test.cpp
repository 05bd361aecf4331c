#include "core/key_trie.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

using Seq = std::vector<unsigned char>;

KeyTrie::Value find(const KeyTrie& t, const Seq& s) { return t.find(s.data(), static_cast<int>(s.size())); }
void insert(KeyTrie& t, const Seq& s, KeyTrie::Value v) {
    ASSERT_EQ(t.insert(s.data(), static_cast<int>(s.size()), v), 0);
}
KeyTrie::Value remove(KeyTrie& t, const Seq& s) { return t.remove(s.data(), static_cast<int>(s.size())); }

// Feeds the keys one by one and returns the answers.
std::vector<KeyTrie::Value> feedAll(KeyTrie& t, const Seq& s) {
    std::vector<KeyTrie::Value> answers;
    for (unsigned char k : s)
        answers.push_back(t.feed(k));
    return answers;
}

// Values owned by a tree: the disposer records every one handed back.
std::multiset<KeyTrie::Value> disposed;
void recordDisposal(KeyTrie::Value v) { disposed.insert(v); }

TEST(KeyTrie, PrefixBoundAndUnbound) {
    KeyTrie t;
    insert(t, {27, '[', 'A'}, 100);
    insert(t, {27, 'x'}, 200);
    EXPECT_EQ(feedAll(t, {27, '[', 'A'}), (std::vector<KeyTrie::Value>{KeyTrie::prefix, KeyTrie::prefix, 100}));
    EXPECT_TRUE(t.atRoot());
    EXPECT_EQ(feedAll(t, {27, 'x'}), (std::vector<KeyTrie::Value>{KeyTrie::prefix, 200}));
    // An unknown key in the middle of a sequence forgets the keys so far.
    EXPECT_EQ(feedAll(t, {27, 'q'}), (std::vector<KeyTrie::Value>{KeyTrie::prefix, KeyTrie::unbound}));
    EXPECT_TRUE(t.atRoot());
    EXPECT_EQ(t.feed('x'), KeyTrie::unbound);
    EXPECT_EQ(t.feed(300), KeyTrie::unbound);  // not a byte
    EXPECT_EQ(t.feed(-1), KeyTrie::unbound);
    EXPECT_EQ(find(t, {27}), KeyTrie::prefix);
    EXPECT_EQ(find(t, {27, '[', 'A', 'B'}), KeyTrie::unbound);
}

TEST(KeyTrie, CursorPersistsAcrossFeedsAndInsertResetsIt) {
    KeyTrie t;
    insert(t, {1, 2, 3}, 7);
    EXPECT_EQ(t.feed(1), KeyTrie::prefix);
    EXPECT_FALSE(t.atRoot());
    // Other work between reads (here: a lookup) leaves the cursor alone.
    EXPECT_EQ(find(t, {1, 2, 3}), 7);
    EXPECT_EQ(t.feed(2), KeyTrie::prefix);
    EXPECT_EQ(t.feed(3), 7);
    // A change of the tree abandons a sequence in progress.
    EXPECT_EQ(t.feed(1), KeyTrie::prefix);
    insert(t, {9}, 1);
    EXPECT_TRUE(t.atRoot());
    EXPECT_EQ(t.feed(2), KeyTrie::unbound);
}

TEST(KeyTrie, BindingReplacesLongerAndShorterBindings) {
    disposed.clear();
    {
        KeyTrie t(recordDisposal);
        insert(t, {1, 2, 3}, 123);
        insert(t, {1, 2}, 12);  // drops 1 2 3
        EXPECT_EQ(disposed, (std::multiset<KeyTrie::Value>{123}));
        EXPECT_EQ(find(t, {1, 2}), 12);
        EXPECT_EQ(find(t, {1, 2, 3}), KeyTrie::unbound);
        insert(t, {1, 2, 3}, 1230);  // drops 1 2
        EXPECT_EQ(disposed, (std::multiset<KeyTrie::Value>{123, 12}));
        EXPECT_EQ(find(t, {1, 2}), KeyTrie::prefix);
        EXPECT_EQ(find(t, {1, 2, 3}), 1230);
        insert(t, {1, 2, 3}, 1231);  // same keys: the old value goes
        EXPECT_EQ(disposed.count(1230), 1u);
        EXPECT_EQ(t.bindingCount(), 1);
    }
    EXPECT_EQ(disposed.count(1231), 1u);  // destruction disposes the rest
}

TEST(KeyTrie, EmptySequenceIsRefused) {
    disposed.clear();
    KeyTrie t(recordDisposal);
    EXPECT_EQ(t.insert(nullptr, 0, 5), KeyTrie::emptySequence);
    EXPECT_EQ(disposed.count(5), 1u);
    EXPECT_EQ(t.bindingCount(), 0);
    EXPECT_EQ(t.remove(nullptr, 0), KeyTrie::emptySequence);
}

TEST(KeyTrie, RemoveResultCodesLeaveTheTreeUnchanged) {
    KeyTrie t;
    insert(t, {1, 2, 3}, 123);
    insert(t, {1, 5}, 15);
    struct Case {
        Seq keys;
        KeyTrie::Value expected;
    } const cases[] = {
        {{4}, KeyTrie::notFound},
        {{1, 9}, KeyTrie::notFound},
        {{1, 5, 6}, KeyTrie::pastBinding},
        {{1, 2}, KeyTrie::onlyPrefix},
        {{1}, KeyTrie::onlyPrefix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        EXPECT_EQ(remove(t, c.keys), c.expected);
        EXPECT_EQ(t.bindingCount(), 2);
        EXPECT_EQ(find(t, {1, 2, 3}), 123);
        EXPECT_EQ(find(t, {1, 5}), 15);
    }
    EXPECT_EQ(remove(t, {1, 2, 3}), 123);
    // The inner node 2 went with its only leaf; 1 stays for 1 5.
    EXPECT_EQ(find(t, {1, 2}), KeyTrie::unbound);
    EXPECT_EQ(find(t, {1}), KeyTrie::prefix);
    EXPECT_EQ(remove(t, {1, 5}), 15);
    EXPECT_EQ(find(t, {1}), KeyTrie::unbound);
    EXPECT_EQ(t.bindingCount(), 0);
}

TEST(KeyTrie, ArrayFormFromTheEleventhChildOn) {
    KeyTrie t;
    // Alt-0..Alt-9 (ten children of Escape: the list form), then Alt-letters.
    for (int d = 0; d < 10; ++d)
        insert(t, {27, static_cast<unsigned char>('0' + d)}, d);
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(find(t, {27, static_cast<unsigned char>('0' + d)}), d);
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        insert(t, {27, c}, c);
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(find(t, {27, static_cast<unsigned char>('0' + d)}), d);
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(find(t, {27, c}), c);
    // Removing down to fewer than eleven children keeps the array form
    // working, and removing all of them frees Escape's node.
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(remove(t, {27, c}), c);
    EXPECT_EQ(feedAll(t, {27, '5'}), (std::vector<KeyTrie::Value>{KeyTrie::prefix, 5}));
    insert(t, {27, 'q'}, 99);
    EXPECT_EQ(find(t, {27, 'q'}), 99);
    EXPECT_EQ(remove(t, {27, 'q'}), 99);
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(remove(t, {27, static_cast<unsigned char>('0' + d)}), d);
    EXPECT_EQ(find(t, {27}), KeyTrie::unbound);
    EXPECT_EQ(t.bindingCount(), 0);
    // The root itself goes to the array form with all 256 first bytes.
    for (int k = 0; k < 256; ++k)
        insert(t, {static_cast<unsigned char>(k)}, k + 1);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(t.feed(k), k + 1);
    EXPECT_EQ(t.bindingCount(), 256);
}

// The model: the bound sequences and their values.
using Model = std::map<Seq, KeyTrie::Value>;

bool startsWith(const Seq& s, const Seq& p) {
    return p.size() <= s.size() && std::equal(p.begin(), p.end(), s.begin());
}

KeyTrie::Value modelFind(const Model& m, const Seq& s) {
    if (auto it = m.find(s); it != m.end())
        return it->second;
    for (const auto& [k, v] : m)
        if (k.size() > s.size() && startsWith(k, s))
            return KeyTrie::prefix;
    return KeyTrie::unbound;
}

void modelInsert(Model& m, const Seq& s, KeyTrie::Value v) {
    for (auto it = m.begin(); it != m.end();)
        it = (startsWith(it->first, s) || startsWith(s, it->first)) ? m.erase(it) : std::next(it);
    m[s] = v;
}

KeyTrie::Value modelRemove(Model& m, const Seq& s) {
    if (s.empty())
        return KeyTrie::emptySequence;
    if (auto it = m.find(s); it != m.end()) {
        KeyTrie::Value v = it->second;
        m.erase(it);
        return v;
    }
    for (const auto& [k, v] : m) {
        if (k.size() < s.size() && startsWith(s, k))
            return KeyTrie::pastBinding;
        if (k.size() > s.size() && startsWith(k, s))
            return KeyTrie::onlyPrefix;
    }
    return KeyTrie::notFound;
}

TEST(KeyTrie, RandomInsertsAndRemovesMatchAModel) {
    std::mt19937 rng(20261222);
    // A small alphabet and short sequences make prefixes collide often; byte
    // 0 and 255 and a wide first key exercise the array form.
    auto randomSeq = [&] {
        Seq s(1 + rng() % 4);
        s[0] = static_cast<unsigned char>(rng() % 24 == 0 ? rng() % 256 : rng() % 14);
        for (std::size_t i = 1; i < s.size(); ++i)
            s[i] = static_cast<unsigned char>(rng() % 3 == 0 ? 255 : rng() % 4);
        return s;
    };
    std::set<KeyTrie::Value> live;  // values owned by the tree
    static std::set<KeyTrie::Value>* liveValues;
    liveValues = &live;
    KeyTrie t([](KeyTrie::Value v) { ASSERT_EQ(liveValues->erase(v), 1u) << "disposed twice: " << v; });
    Model model;
    KeyTrie::Value nextValue = 1;
    for (int step = 0; step < 6000; ++step) {
        Seq s = randomSeq();
        SCOPED_TRACE("step " + std::to_string(step) + " keys " + testing::PrintToString(s));
        if (rng() % 3) {
            live.insert(nextValue);
            insert(t, s, nextValue);
            modelInsert(model, s, nextValue);
            ++nextValue;
        } else {
            KeyTrie::Value expected = modelRemove(model, s);
            ASSERT_EQ(remove(t, s), expected);
            if (expected > 0)
                live.erase(expected);
        }
        ASSERT_EQ(t.bindingCount(), static_cast<int>(model.size()));
        ASSERT_EQ(live.size(), model.size());
        for (const auto& [k, v] : model)
            ASSERT_EQ(find(t, k), v);
        for (int probe = 0; probe < 8; ++probe) {
            Seq p = randomSeq();
            ASSERT_EQ(find(t, p), modelFind(model, p)) << testing::PrintToString(p);
        }
    }
    t.clear();
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(t.bindingCount(), 0);
}

}  // namespace
