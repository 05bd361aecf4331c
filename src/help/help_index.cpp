/*
 * Stores help texts in one vector in the order added, with hash buckets holding indexes into it.
 * Lookup by procedure hashes the pointer's bytes and compares the whole pointer within one bucket;
 * lookup by name scans the vector. Entries without a procedure are in no bucket, so only their
 * name finds them.
 */
#include "help/help_index.h"

#include <cstring>

HelpText splitHelpText(std::string_view text) {
    HelpText t;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        t.lines.emplace_back(text.substr(start, end - start));
        // Steps over the line feed, so "a\nb\n" ends the loop after two lines, without an empty
        // third.
        start = end + 1;
    }
    if (t.lines.empty())
        t.lines.emplace_back();
    return t;
}

std::uint16_t crcCcitt(const unsigned char* bytes, std::size_t n) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Each byte enters at the top of the 16-bit value, and the loop below shifts it out
        // highest bit first.
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

int HelpIndex::bucketOf(ProcedurePtr proc) {
    unsigned char bytes[sizeof proc];
    std::memcpy(bytes, &proc, sizeof proc);
    return crcCcitt(bytes, sizeof bytes) % bucketCount;
}

HelpEntry* HelpIndex::findEntry(ProcedurePtr proc) {
    if (!proc)
        return nullptr;
    for (int i : buckets[static_cast<std::size_t>(bucketOf(proc))])
        if (entries[static_cast<std::size_t>(i)].proc == proc)
            return &entries[static_cast<std::size_t>(i)];
    return nullptr;
}

void HelpIndex::add(ProcedurePtr proc, std::string_view name, HelpText text) {
    // With a procedure only the pointer decides, even if another entry has the same name. With
    // neither procedure nor name nothing matches, and a new entry is added each time.
    HelpEntry* old = proc ? findEntry(proc) : const_cast<HelpEntry*>(findName(name));
    if (old) {
        old->text = std::move(text);
        return;
    }
    entries.push_back({proc, std::string(name), std::move(text)});
    // Buckets keep indexes because push_back may move the entries and leave pointers dangling.
    if (proc)
        buckets[static_cast<std::size_t>(bucketOf(proc))].push_back(size() - 1);
}

const HelpEntry* HelpIndex::find(ProcedurePtr proc) const {
    return const_cast<HelpIndex*>(this)->findEntry(proc);
}

const HelpEntry* HelpIndex::findName(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (const HelpEntry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

void HelpIndex::clear() {
    // Both must be emptied together, or the buckets would hold indexes past the end of entries.
    entries.clear();
    for (auto& b : buckets)
        b.clear();
}
