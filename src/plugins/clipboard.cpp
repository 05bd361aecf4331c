/*
 * Picks a clipboard tool from the session's environment and runs it through runChild, with the
 * text on its standard input or output. copyTool and pasteTool walk one table in order and take
 * the first entry whose display variable is set and whose program is installed. An empty argv
 * means that none applies, which a caller must check before copyThrough or pasteThrough;
 * osc52Sequence then still offers a way to copy.
 */
#include "plugins/clipboard.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "plugins/child_process.h"

namespace {

const char* envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/bin:/bin";
    size_t from = 0;
    // The test is <= so that the empty entry after a trailing colon is tried too: "/bin:" gives
    // /bin, then the current directory.
    while (from <= dirs.size()) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos)
            to = dirs.size();
        std::string dir = dirs.substr(from, to - from);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

struct ToolChoice {
    const char* name;
    bool wayland;  // needs WAYLAND_DISPLAY, else DISPLAY
    std::vector<std::string> copy, paste;
};

const std::vector<ToolChoice>& tools() {
    static const std::vector<ToolChoice> all = {
        {"wl-copy", true, {"wl-copy"}, {"wl-paste", "--no-newline"}},
        {"xclip", false, {"xclip", "-selection", "clipboard", "-in"}, {"xclip", "-selection", "clipboard", "-out"}},
        {"xsel", false, {"xsel", "--clipboard", "--input"}, {"xsel", "--clipboard", "--output"}},
    };
    return all;
}

ClipboardTool choose(const ClipboardEnvironment& env, bool copying) {
    for (const ToolChoice& t : tools()) {
        const std::string& session = t.wayland ? env.waylanddisplay : env.display;
        const std::vector<std::string>& argv = copying ? t.copy : t.paste;
        // The program checked is the one for this direction, so copying may have a tool where
        // pasting has none; a null installed leaves both without.
        if (session.empty() || !env.installed || !env.installed(argv[0].c_str()))
            continue;
        return {argv[0], argv};
    }
    return {};
}

} // namespace

ClipboardEnvironment currentClipboardEnvironment() {
    return {envOrEmpty("WAYLAND_DISPLAY"), envOrEmpty("DISPLAY"), onPath};
}

ClipboardTool copyTool(const ClipboardEnvironment& env) { return choose(env, true); }
ClipboardTool pasteTool(const ClipboardEnvironment& env) { return choose(env, false); }

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // i + 2 rather than size() - 2, which would wrap round for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte left makes two digits and two signs, two bytes make three and one: "M" (77) gives
    // 19 and 16, so "TQ==".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[v >> 18];
        out += digits[(v >> 12) & 63];
        out += rest == 2 ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string osc52Sequence(const std::string& text) { return "\033]52;c;" + base64(text) + "\a"; }

int clipboardTimeoutMs() {
    const char* v = std::getenv("ZUB_CLIPBOARD_TIMEOUT_MS");
    // atoi gives 0 for text that is no number, so such a value falls back to 3000 as a negative
    // one does.
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 3000;
}

ClipboardResult copyThrough(const ClipboardTool& tool, const std::string& text) {
    ChildOptions o;
    o.giveinput = true;
    o.input = text;
    o.timeoutms = clipboardTimeoutMs();
    // Output is left uncaptured, so a tool that leaves a child serving the selection does not hold
    // up the wait.
    const ChildResult r = runChild(tool.argv, o);
    ClipboardResult result;
    result.ok = r.succeeded();
    if (!result.ok)
        result.reason = tool.name + " " + childFailure(r, o);
    return result;
}

ClipboardResult pasteThrough(const ClipboardTool& tool) {
    ChildOptions o;
    o.captureoutput = true;
    o.timeoutms = clipboardTimeoutMs();
    ChildResult r = runChild(tool.argv, o);
    ClipboardResult result;
    // Text from a failed run is dropped, so a partial paste is not handed on.
    result.ok = r.succeeded();
    if (result.ok)
        result.text = std::move(r.output);
    else
        result.reason = tool.name + " " + childFailure(r, o);
    return result;
}
