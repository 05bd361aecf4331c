// The BitFlags dialog's working state.
#include "datatypes/bit_flags_draft.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "datatypes/datatype_tree.h"

// Keeps the dialog's edits in copies until ok hands them all to the datatype. The labels vector is
// indexed by slot, while lines holds one "slot: label" text per labelled slot in display order;
// the number at the head of a line is the only link between the two, so add, del and
// droplabelsfrom change both together. highest remembers the top slot added and, with the former
// slot count, decides how many slots ok passes on.
static std::string lineof(int slot, const std::string& label) {
    return std::to_string(slot) + ": " + label;
}

BitFlagsDraft::BitFlagsDraft(BitFlags* d)
    : labels(d->labels), notchar(1, d->notchar), separator(d->separator), order(d->order != 0),
      bytes(d->screenbytes()), d(d), previousbits(d->nbits) {
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        if (!labels[i].empty()) lines.push_back(lineof(i, labels[i]));
}

int BitFlagsDraft::lineofslot(int slot) const {
    // The colon is part of the search text so that slot 1 does not find the line "12: ready".
    std::string head = std::to_string(slot) + ":";
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].compare(0, head.size(), head) == 0) return i;
    return -1;
}

void BitFlagsDraft::droplabelsfrom(int slot) {
    slot = std::max(slot, 0);
    // Lines go first, while labels still has the slots that name them; slots without a label have
    // no line and are passed over.
    for (int i = slot; i < static_cast<int>(labels.size()); ++i)
        if (int l = lineofslot(i); l >= 0) lines.erase(lines.begin() + l);
    if (static_cast<int>(labels.size()) > slot) labels.resize(static_cast<std::size_t>(slot));
    if (selected >= static_cast<int>(lines.size())) selected = static_cast<int>(lines.size()) - 1;
    highest = std::min(highest, slot - 1);
}

void BitFlagsDraft::takebytes(const char* text) {
    // Text that is no number reads as 0, which drops every label; 2 keeps slots 0 to 15.
    bytes = std::clamp(static_cast<int>(std::strtol(text, nullptr, 10)), 0, 8);
    droplabelsfrom(8 * bytes);
}

int BitFlagsDraft::chooseline(DatatypeEditor* e, int line, std::string& bit, std::string& label) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return -1;
    std::size_t colon = lines[line].find(':');
    if (colon == std::string::npos) {
        e->messagef("System Error can't find : in %s", lines[line].c_str());
        e->bell();
        return -1;
    }
    selected = line;
    bit = lines[line].substr(0, colon);
    // "12: ready" splits into "12" and "ready"; the min keeps substr from starting past the end of
    // a line that stops at its colon.
    label = lines[line].substr(std::min(colon + 2, lines[line].size()));
    return 0;
}

int BitFlagsDraft::add(DatatypeEditor* e, const char* bittext, const char* label) {
    int b = static_cast<int>(std::strtol(bittext, nullptr, 10));
    if (b < 0 || b >= 8 * bytes) {
        e->messagef("%d outside range", b);
        e->bell();
        return -1;
    }
    // The conf text separates labels by ',' and ends them with '`': a label
    // holding either could not be read back from a datatype file.
    if (std::strpbrk(label, ",`")) {
        e->message("A label can't hold , or `");
        e->bell();
        return -1;
    }
    // An empty label is no label: the slot would get a line of its own.
    if (!label[0]) {
        e->message("No label given");
        e->bell();
        return -1;
    }
    // The copy may hold fewer slots than the size allows, and labels[b] below needs the slot to
    // exist.
    if (static_cast<int>(labels.size()) < 8 * bytes) labels.resize(static_cast<std::size_t>(8 * bytes));
    std::string text = std::string(label).substr(0, BitFlags::maxlabel);
    if (labels[b].empty()) {
        labels[b] = text;
        lines.push_back(lineof(b, text));
        selected = static_cast<int>(lines.size()) - 1;
    } else {
        labels[b] = text;
        int l = lineofslot(b);
        if (l < 0) {
            e->message("System Error");
            return -1;
        }
        lines[l] = lineof(b, text);
    }
    highest = std::max(highest, b);
    return 0;
}

int BitFlagsDraft::del(DatatypeEditor* e) {
    if (selected < 0 || selected >= static_cast<int>(lines.size())) {
        e->messagef("Can't del position %d", selected);
        return -1;
    }
    int slot = static_cast<int>(std::strtol(lines[selected].c_str(), nullptr, 10));
    if (slot < 0 || slot >= static_cast<int>(labels.size())) {
        e->messagef("%d outside range\n", slot);
        return -1;
    }
    // The slot is emptied, not removed, so that the labels above it stay with their bits.
    labels[slot].clear();
    lines.erase(lines.begin() + selected);
    if (selected >= static_cast<int>(lines.size())) selected = static_cast<int>(lines.size()) - 1;
    return 0;
}

int BitFlagsDraft::ok(DatatypeEditor* e, int flag, bool asfield) {
    bool any = std::any_of(labels.begin(), labels.end(), [](auto& l) { return !l.empty(); });
    if (!any || bytes < 1) {
        e->message("No bit flags specified");
        e->bell();
        return 1;
    }
    // The conf text ends the separator with '`'.
    if (separator.find('`') != std::string::npos) {
        e->message("The separator can't hold `");
        e->bell();
        return 1;
    }
    // The old slot count survives as far as the size allows, unless an added slot lies higher: 12
    // old slots, 1 byte and highest 3 give max(8, 4) = 8; 4 old slots, 2 bytes and highest 9 give
    // 10.
    int nbits = std::max(std::min(previousbits, 8 * bytes), highest + 1);
    std::vector<std::string> slots = labels;
    slots.resize(static_cast<std::size_t>(nbits));
    d->notchar = notchar.empty() ? '-' : notchar[0];
    d->separator = separator.substr(0, BitFlags::maxseparator);
    d->order = order ? 1 : 0;
    d->setbytes(bytes);
    d->capacity = 8 * bytes;
    d->setlabels(std::move(slots));
    d->recompute();
    if (flag == 0 && adddatatype(e, d, asfield ? 1 : 0) < 0) return -1;
    e->needlayout = true;
    e->redraw();
    return 0;
}
