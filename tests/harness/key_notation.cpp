/*
 * Turns key scripts into ordered actions and single key names into strokes. parseKeys gathers
 * plain text into runs and hands what stands between brackets to bracketAction, which tries the
 * command prefixes before parseKeyName. There modifiers come off first, then the rest is matched
 * against named keys, single characters and numbered bytes. Named keys stay symbolic and carry
 * their modifiers along, while characters end up as final bytes with Ctrl and Alt already worked
 * in. No state outlives a call; failures come back as nullopt or error text.
 */
#include "harness/key_notation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, so bytes above 0x7f need the cast where
               // char is signed.
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Named keys whose bytes the terminal emulator knows, by the names tests use.
const std::pair<const char*, VTermKey> namedKeys[] = {
    {"Esc", VTERM_KEY_ESCAPE},     {"Escape", VTERM_KEY_ESCAPE}, {"Enter", VTERM_KEY_ENTER},
    {"CR", VTERM_KEY_ENTER},       {"Return", VTERM_KEY_ENTER},  {"Tab", VTERM_KEY_TAB},
    {"BS", VTERM_KEY_BACKSPACE},   {"Backspace", VTERM_KEY_BACKSPACE},
    {"Up", VTERM_KEY_UP},          {"Down", VTERM_KEY_DOWN},     {"Left", VTERM_KEY_LEFT},
    {"Right", VTERM_KEY_RIGHT},    {"Home", VTERM_KEY_HOME},     {"End", VTERM_KEY_END},
    {"PgUp", VTERM_KEY_PAGEUP},    {"PageUp", VTERM_KEY_PAGEUP}, {"PgDn", VTERM_KEY_PAGEDOWN},
    {"PageDown", VTERM_KEY_PAGEDOWN}, {"Ins", VTERM_KEY_INS},    {"Insert", VTERM_KEY_INS},
    {"Del", VTERM_KEY_DEL},        {"Delete", VTERM_KEY_DEL},
};

std::optional<VTermKey> namedKey(std::string_view name) {
    for (const auto& [n, key] : namedKeys)
        if (sameName(name, n))
            return key;
    // A lone "F" is too short here and stays a letter. The end check refuses trailing text such as
    // "F1x", and the range refuses "F0" and "F13".
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12)
            return VTermKey(VTERM_KEY_FUNCTION(n));
    }
    return std::nullopt;
}

// A byte given by number: decimal 27 or hexadecimal x1b.
std::optional<char> numberedByte(std::string_view name) {
    int base = 10;
    if (name.size() > 1 && (name[0] == 'x' || name[0] == 'X')) {
        base = 16;
        name.remove_prefix(1);
    }
    // Checked after the x is gone, so it bounds the digits: "x1b" leaves "1b", which is 27, while
    // "300" passes here but fails the 255 limit below.
    if (name.empty() || name.size() > 3)
        return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value, base);
    if (ec != std::errc() || end != name.data() + name.size() || value > 255)
        return std::nullopt;
    return char(value);
}

// The control character for Ctrl plus c, as xterm sends it.
std::optional<char> controlOf(char c) {
    // Keeping the low five bits maps x (0x78) to 0x18, and either case gives the same byte.
    if (std::isalpha((unsigned char)c))
        return char(std::tolower((unsigned char)c) & 0x1f);
    switch (c) {
    case '@': case ' ': return char(0);
    case '[': return char(27);
    case '\\': return char(28);
    case ']': return char(29);
    case '^': return char(30);
    case '_': return char(31);
    case '?': return char(127);
    default: return std::nullopt;
    }
}

// Length of the UTF-8 character that starts s (1 for a stray byte).
size_t utf8Length(std::string_view s) {
    unsigned char c = s[0];
    // The lead byte's high bits give the length: 0xc3 >> 5 is 6, so two bytes. s must not be
    // empty; the min below keeps a cut-off sequence within it.
    size_t n = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 1;
    return std::min(n, s.size());
}

// Modifiers ahead of a key, consumed from name. A lone "C" or "-" is a key.
VTermModifier takeModifiers(std::string_view& name) {
    int mod = VTERM_MOD_NONE;
    // More than two characters are required so that a key remains after the prefix: "C-M-x" leaves
    // "x" and "C--" leaves "-", but "C-" is left whole.
    while (name.size() > 2 && name[1] == '-') {
        char m = char(std::toupper((unsigned char)name[0]));
        if (m == 'C') mod |= VTERM_MOD_CTRL;
        else if (m == 'M' || m == 'A') mod |= VTERM_MOD_ALT;
        else if (m == 'S') mod |= VTERM_MOD_SHIFT;
        else break;
        name.remove_prefix(2);
    }
    return VTermModifier(mod);
}

// A single character (or numbered byte) with modifiers: Ctrl maps it to a
// control character, Alt puts Escape in front, as xterm does by default.
std::optional<KeyStroke> characterKey(std::string bytes, VTermModifier mod) {
    // Ctrl has to be applied before Alt, since it accepts a single byte: C-M-x becomes 0x18, then
    // Escape goes in front. Shift has no effect on characters.
    if (mod & VTERM_MOD_CTRL) {
        if (bytes.size() != 1)
            return std::nullopt;
        auto control = controlOf(bytes[0]);
        if (!control)
            return std::nullopt;
        bytes = std::string(1, *control);
    }
    if (mod & VTERM_MOD_ALT)
        bytes.insert(bytes.begin(), '\x1b');
    return KeyStroke{bytes, VTERM_KEY_NONE, VTERM_MOD_NONE};
}

}  // namespace

std::optional<KeyStroke> parseKeyName(std::string_view name) {
    VTermModifier mod = takeModifiers(name);
    if (name.empty())
        return std::nullopt;
    if (auto key = namedKey(name))
        return KeyStroke{{}, *key, mod};
    if (sameName(name, "lt"))
        return characterKey("<", mod);
    if (sameName(name, "Space"))
        return characterKey(" ", mod);
    // Single characters come before numbers, so "7" types the digit while "27" and "x7" are bytes
    // by value.
    if (utf8Length(name) == name.size())
        return characterKey(std::string(name), mod);
    if (auto byte = numberedByte(name))
        return characterKey(std::string(1, *byte), mod);
    return std::nullopt;
}

namespace {

// Reads the number pairs of "<resize:30x100>".
bool parseSize(std::string_view text, int& rows, int& cols) {
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    auto a = std::from_chars(text.data(), text.data() + x, rows);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), cols);
    // Both pointers must reach the end of their part, so "30x100" passes and "30x100a" does not.
    // rows may already be written when cols fails; the caller then drops the action.
    return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() &&
           b.ptr == text.data() + text.size() && rows > 0 && cols > 0;
}

// The command or key between '<' and '>', or an error text.
std::optional<KeyAction> bracketAction(std::string_view inside, std::string& error) {
    KeyAction action;
    // On a match this also cuts the prefix off inside, leaving the argument for the branch; on a
    // mismatch inside is untouched for the next attempt.
    auto command = [&](std::string_view prefix) {
        if (inside.substr(0, prefix.size()) != prefix)
            return false;
        inside.remove_prefix(prefix.size());
        return true;
    };
    if (command("wait:")) {
        action.kind = KeyAction::Wait;
        action.text = std::string(inside);
        if (auto check = parseScreenCheck(inside, error)) {
            action.check = *check;
            return action;
        }
        error = "<wait:" + action.text + ">: " + error;
        return std::nullopt;
    }
    if (command("bells:")) {
        action.kind = KeyAction::Bells;
        auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), action.count);
        if (ec == std::errc() && end == inside.data() + inside.size() && action.count >= 0)
            return action;
        error = "bad bell count <bells:" + std::string(inside) + ">";
        return std::nullopt;
    }
    if (command("pause:")) {
        action.kind = KeyAction::Pause;
        auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), action.ms);
        if (ec == std::errc() && end == inside.data() + inside.size() && action.ms >= 0)
            return action;
        error = "bad pause <pause:" + std::string(inside) + ">";
        return std::nullopt;
    }
    if (command("resize:")) {
        action.kind = KeyAction::Resize;
        if (parseSize(inside, action.rows, action.cols))
            return action;
        error = "bad size <resize:" + std::string(inside) + ">, expected ROWSxCOLS";
        return std::nullopt;
    }
    if (auto stroke = parseKeyName(inside)) {
        action.stroke = *stroke;
        return action;
    }
    error = "unknown key <" + std::string(inside) + ">";
    return std::nullopt;
}

// Where the '>' closing the bracket that opens at script[open] is. A
// modifier may be followed by '>' itself, as in <M->>.
size_t closingBracket(std::string_view script, size_t open) {
    std::string_view rest = script.substr(open + 1);
    std::string_view afterMods = rest;
    takeModifiers(afterMods);
    size_t skipped = rest.size() - afterMods.size();
    // In "<M->>" the modifier prefix is two long and ">>" follows, so the result is open + 4, the
    // second '>'. A plain search would stop at the first and leave "M-" as the name.
    if (skipped > 0 && afterMods.size() >= 2 && afterMods[0] == '>' && afterMods[1] == '>')
        return open + 1 + skipped + 1;
    return script.find('>', open + 1);
}

}  // namespace

KeyScript parseKeys(std::string_view script) {
    KeyScript result;
    std::string text;  // plain text not yet added as an action
    auto flushText = [&] {
        if (text.empty())
            return;
        KeyAction send;
        send.stroke = KeyStroke{text};
        result.actions.push_back(send);
        text.clear();
    };
    for (size_t i = 0; i < script.size();) {
        char c = script[i];
        // Skipped without a flush, so text split over lines remains one Send. Line breaks inside
        // brackets are not removed and reach bracketAction.
        if (c == '\n' || c == '\r') {
            i++;
            continue;
        }
        if (c != '<') {
            text += c;
            i++;
            continue;
        }
        size_t close = closingBracket(script, i);
        if (close == std::string_view::npos) {
            // Leaving the loop still reaches the last flush, so plain text before the bad bracket
            // is kept as an action. The offset counts script bytes, line breaks included.
            result.error = "unclosed '<' at offset " + std::to_string(i) + " (write <lt> for '<')";
            break;
        }
        std::string error;
        auto action = bracketAction(script.substr(i + 1, close - i - 1), error);
        if (!action) {
            result.error = error + " at offset " + std::to_string(i);
            break;
        }
        // Pending text has to go in before the key to keep typing order: "ab<Enter>c" gives three
        // actions, "ab", Enter and "c".
        flushText();
        result.actions.push_back(*action);
        i = close + 1;
    }
    flushText();
    return result;
}
