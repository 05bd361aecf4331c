// The help index: the help text of each procedure that has one, found by
// the procedure. The built-in texts of procedures not built yet have no
// procedure to be found by (their entry in the procedure table is null), so
// every entry is also found by the procedure's name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/procedure.h"

// A help text: its lines, the first the title. Never empty.
struct HelpText {
    std::vector<std::string> lines;
};

// Splits text at its line feeds into a help text; a final line feed ends
// the last line rather than starting an empty one. An empty text gives one
// empty line (the title).
HelpText splitHelpText(std::string_view text);

struct HelpEntry {
    ProcedurePtr proc;  // null for a procedure not built yet
    std::string name;   // the procedure's name; empty when it has none
    HelpText text;
};

// A hash table of 146 buckets keyed by the bytes of the procedure pointer
// (a CCITT CRC of them), each bucket the entries whose pointer falls in it,
// compared on the whole pointer. Lookups cost one bucket's length.
class HelpIndex {
  public:
    // Adds the help of proc (and name), or replaces the text of the entry
    // that already has proc, or (for a null proc) that name.
    void add(ProcedurePtr proc, std::string_view name, HelpText text);
    // The entry of proc; null when it has none (always for a null proc).
    const HelpEntry* find(ProcedurePtr proc) const;
    // The entry named name; null when none. Costs a pass over the entries.
    const HelpEntry* findName(std::string_view name) const;
    int size() const { return static_cast<int>(entries.size()); }
    // Every entry, in the order added (the manual page's order).
    const std::vector<HelpEntry>& all() const { return entries; }
    void clear();

  private:
    static constexpr int bucketCount = 146;
    static int bucketOf(ProcedurePtr proc);
    HelpEntry* findEntry(ProcedurePtr proc);
    std::vector<HelpEntry> entries;                    // in the order added
    std::array<std::vector<int>, bucketCount> buckets;  // indexes into entries
};

// The CRC (CCITT polynomial 0x1021, starting at 0) of n bytes.
std::uint16_t crcCcitt(const unsigned char* bytes, std::size_t n);
