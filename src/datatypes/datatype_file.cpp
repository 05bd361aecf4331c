// Writing and reading datatype description files. The reader takes outside
// input: every step checks the end of the text before looking at a
// character, numbers saturate instead of overflowing, and nesting is bounded.
#include "datatypes/datatype_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "datatypes/composed.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/registry.h"
#include "datatypes/screen_part.h"

// --- Writing ---

// Appends text between double quotes. The notation has no escape, so a text
// holding a double quote would end early when read back: the name of the
// first datatype or filter that owns such a text is kept in unreadable.
static void quoted(std::string& out, const std::string& text, const char* owner,
                   std::string* unreadable) {
    if (unreadable && unreadable->empty() && text.find('"') != std::string::npos)
        *unreadable = owner ? owner : "";
    out += '"' + text + '"';
}

static void writeinto(std::string& out, ScreenPart* d, int indent, std::string* unreadable) {
    const char* name = d->type()->name;
    out += name;
    out += '(' + std::to_string(d->screenbytes()) + ',' + std::to_string(d->filebytes) + ',' +
           std::to_string(d->base);
    if (d->isa(Repeat::typeinfo)) {
        Repeat* r = static_cast<Repeat*>(d);
        out += ',' + std::to_string(r->count) + ",[";
        if (r->sub) writeinto(out, r->sub, indent, unreadable);
        out += ']';
    } else if (d->isa(HasSub::typeinfo)) {
        HasSub* h = static_cast<HasSub*>(d);
        out += ',' + std::to_string(h->count) + ",[";
        for (int i = 0; i < h->count; ++i) {
            if (i > 0) out += ',';
            out += "\r\n";
            out.append(static_cast<std::size_t>(indent), ' ');
            if (ScreenPart* m = h->member(i)) writeinto(out, m, indent + 2, unreadable);
        }
        out += ']';
    }
    out += ',';
    quoted(out, d->getconf(), name, unreadable);
    out += ",[";
    for (std::size_t i = 0; i < d->filters.size(); ++i) {
        Filter* f = d->filters[i].get();
        if (i > 0) out += ',';
        out += std::string(f->name ? f->name : "") + '(' + std::to_string(f->filebytes) + ',' +
               std::to_string(f->screenbytes) + ',';
        quoted(out, f->conf(), f->name, unreadable);
        out += ')';
    }
    out += "],";
    quoted(out, d->label, name, unreadable);
    out += ',' + std::to_string(d->apart) + ',' + std::to_string(d->spaceafter) + ')';
}

std::string writedatatype(ScreenPart* d, int indent, std::string* unreadable) {
    std::string out;
    writeinto(out, d, indent, unreadable);
    return out;
}

std::string writedatatypestext(DatatypeEditor* e, bool all, std::string* unreadable) {
    std::string out = std::string(datatypemarker) + "\r\n";
    for (std::size_t i = 0; i < e->parts.size(); ++i) {
        if (!all && static_cast<int>(i) != e->activepart) continue;
        out += "\r\n" + writedatatype(e->parts[i].get(), 2, unreadable) + ";\r\n";
    }
    return out;
}

int writedatatypes(int fd, DatatypeEditor* e, bool all) {
    std::string text = writedatatypestext(e, all);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// --- Reading ---

namespace {

// The reader's position in the text, with the error text of a failure.
struct Reader {
    DatatypeEditor* editor;
    const char* cur;
    const char* end;
    char* error;  // 80 characters

    bool atend() const { return cur >= end; }
    bool isblank(char c) const { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }
    void skipblanks() {
        while (!atend() && isblank(*cur)) ++cur;
    }
    // Skips blanks; consumes c when it comes next.
    bool take(char c) {
        skipblanks();
        if (atend() || *cur != c) return false;
        ++cur;
        return true;
    }
    bool next(char c) {
        skipblanks();
        return !atend() && *cur == c;
    }
    // Reads a name up to a tab, blank, "(", CR or LF.
    std::string name() {
        skipblanks();
        const char* start = cur;
        while (!atend() && !isblank(*cur) && *cur != '(') ++cur;
        return std::string(start, cur);
    }
    // A decimal number, optionally signed, saturated to 32 bits; 0 and
    // nothing consumed when no digits follow. digits tells whether any came.
    int number(bool* digits = nullptr) {
        skipblanks();
        const char* start = cur;
        bool negative = false;
        if (!atend() && (*cur == '-' || *cur == '+')) negative = *cur++ == '-';
        int64_t value = 0;
        const char* first = cur;
        while (!atend() && *cur >= '0' && *cur <= '9') {
            value = value * 10 + (*cur++ - '0');
            if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
        }
        if (digits) *digits = cur > first;
        if (cur == first) {
            cur = start;
            return 0;
        }
        if (negative) value = -value;
        if (value > INT32_MAX) value = INT32_MAX;
        if (value < INT32_MIN) value = INT32_MIN;
        return static_cast<int>(value);
    }
    // A text between double quotes; false when either quote is missing.
    bool quoted(std::string& text, bool& opened) {
        opened = take('"');
        if (!opened) return false;
        const char* start = cur;
        while (!atend() && *cur != '"') ++cur;
        if (atend()) return false;
        text.assign(start, cur);
        ++cur;
        return true;
    }
    // Sets the error text; "%s" in fmt is the text from `from` to the end of
    // its line: the message line shows one line, and other control
    // characters as blanks.
    void fail(const char* fmt, const char* from) {
        int n = static_cast<int>(std::min<std::ptrdiff_t>(end - from, 79));
        char rest[80];
        int k = 0;
        for (; k < n && from[k] != '\r' && from[k] != '\n'; ++k)
            rest[k] = static_cast<unsigned char>(from[k]) < ' ' || from[k] == 127 ? ' ' : from[k];
        rest[k] = 0;
        char text[256];
        std::snprintf(text, sizeof text, fmt, rest);
        std::snprintf(error, 80, "%.79s", text);
    }
    void fail(const char* text) { std::snprintf(error, 80, "%s", text); }
};

using Owned = std::unique_ptr<ScreenPart>;

ScreenPart* readone(Reader& r, int depth);

// The name, skipping the marker (or a leading part of it) that starts the file.
DatatypeConstructor readname(Reader& r, const char*& namestart, std::string& name) {
    for (;;) {
        r.skipblanks();
        namestart = r.cur;
        name = r.name();
        DatatypeConstructor make = finddatatype(name.data(), static_cast<int>(name.size()));
        if (make) return make;
        std::size_t marklen = sizeof datatypemarker - 1;
        if (name.empty() || name.size() > marklen ||
            std::memcmp(name.data(), datatypemarker, name.size()) != 0) {
            char text[80];
            std::snprintf(text, sizeof text, "Unknown datatype %.60s", name.c_str());
            r.fail(text);
            return nullptr;
        }
    }
}

// "," after a number: the error names the text from the number on.
bool numberthencomma(Reader& r, int& value) {
    r.skipblanks();
    const char* start = r.cur;
    value = r.number();
    if (r.take(',')) return true;
    r.fail("Missing , after %s", start);
    return false;
}

bool readchildren(Reader& r, HasSub* h, int depth) {
    bool digits = false;
    int count = r.number(&digits);
    if (!digits) {
        r.fail("Missing element count");
        return false;
    }
    if (!r.take(',')) {
        r.fail("Missing , %s", r.cur);
        return false;
    }
    if (!r.take('[')) {
        r.fail("Missing [ %s", r.cur);
        return false;
    }
    if (h->isa(Repeat::typeinfo)) {
        Repeat* rep = static_cast<Repeat*>(h);
        ScreenPart* sub = readone(r, depth + 1);
        if (!sub) return false;
        delete rep->replace(sub, 0);
        rep->count = count;
    } else {
        Contains* c = static_cast<Contains*>(h);
        bool plain = c->type() == &Contains::typeinfo;
        int64_t bytes = 0;
        for (int k = 0; k < count; ++k) {
            ScreenPart* m = readone(r, depth + 1);
            if (!m) return false;
            bytes += m->filebytes;
            if (m->filebytes <= 0 || bytes > maxitembytes) {
                delete m;
                r.fail("Adding to composed failed");
                return false;
            }
            // A plain record takes its members in one go and recomputes at
            // the end; other kinds keep their own insert.
            if (plain) {
                m->parent = c;
                c->members.push_back(m);
                c->count = static_cast<int32_t>(c->members.size());
                c->active = c->count - 1;
            } else if (c->insert(m, -1) < 0) {
                delete m;
                r.fail("Adding to composed failed");
                return false;
            }
            if (!r.take(',') && k + 1 < count) {
                char text[80];
                std::snprintf(text, sizeof text, "Miss field %d of %d, get %%s", k + 1, count);
                r.fail(text, r.cur);
                return false;
            }
        }
        c->count = static_cast<int32_t>(c->members.size());
    }
    if (!r.take(']')) {
        r.fail("Missing ]");
        return false;
    }
    if (!r.take(',')) {
        r.fail("Missing , after children %s", r.cur);
        return false;
    }
    return true;
}

bool readfilter(Reader& r, ScreenPart* d) {
    r.skipblanks();
    const char* start = r.cur;
    std::string name = r.name();
    FilterConstructor make = findfilter(name.data(), static_cast<int>(name.size()));
    if (!make) {
        char text[80];
        std::snprintf(text, sizeof text, "Don't know filter %.60s", name.c_str());
        r.fail(text);
        return false;
    }
    if (!r.take('(')) return r.fail("Mis ("), false;
    int fb = r.number();
    if (!r.take(',')) return r.fail("Mis , after filebytes"), false;
    int sb = r.number();
    if (!r.take(',')) return r.fail("Mis , after screenbytes"), false;
    std::string conf;
    bool opened;
    if (!r.quoted(conf, opened)) return r.fail("Mis \" after screenbytes"), false;
    Filter* f = make(fb, sb, conf.c_str(), d);
    if (f && f->isfailed()) {
        delete f;
        f = nullptr;
    }
    // pushfilter destroys a filter the chain has no room for.
    if (!f || d->pushfilter(f) < 0) {
        r.fail("Error in creatin func %s", start);
        return false;
    }
    if (!r.take(')')) return r.fail("Mis )"), false;
    return true;
}

bool readfilters(Reader& r, ScreenPart* d) {
    if (!r.take('[')) return r.fail("Miss ["), false;
    for (;;) {
        if (r.take(']')) return true;
        if (r.take(',')) continue;
        if (!readfilter(r, d)) return false;
    }
}

// Conf text, filters and the optional label and spacing.
bool readtail(Reader& r, ScreenPart* d) {
    std::string conf;
    bool opened;
    if (!r.quoted(conf, opened)) {
        r.fail(opened ? "Mis second \" " : "Mis \" before after , ");
        return false;
    }
    d->setconf(conf.c_str());
    if (!r.take(',')) return r.fail("Missing , after convstr"), false;
    if (!readfilters(r, d)) return false;
    if (r.take(',')) {
        std::string label;
        if (!r.quoted(label, opened)) return r.fail("Wrong label format"), false;
        if (!label.empty()) {
            d->label = label;
            std::snprintf(d->labeltext, sizeof d->labeltext, "%.79s", label.c_str());
        }
        bool digits;
        if (r.take(',')) {
            int apart = r.number(&digits);
            if (digits && apart >= 0 && apart <= maxgap) d->apart = apart;
            if (r.take(',')) {
                int spaceafter = r.number(&digits);
                if (digits && spaceafter >= 0 && spaceafter <= maxgap) d->spaceafter = spaceafter;
            }
        }
    }
    return true;
}

ScreenPart* readone(Reader& r, int depth) {
    if (depth > maxdatatypedepth) {
        r.fail("Datatypes nested too deeply");
        return nullptr;
    }
    const char* namestart;
    std::string name;
    DatatypeConstructor make = readname(r, namestart, name);
    if (!make) return nullptr;
    if (!r.take('(')) {
        r.fail("Missing ( after %s", namestart);
        return nullptr;
    }
    int screenbytes, filebytes, base;
    if (!numberthencomma(r, screenbytes) || !numberthencomma(r, filebytes) ||
        !numberthencomma(r, base))
        return nullptr;
    Owned d(make(r.editor));
    if (!d) {
        r.fail("Creating sub datatype failed");
        return nullptr;
    }
    d->setbytes(screenbytes);
    d->setbase(static_cast<int16_t>(base));
    if (d->isa(HasSub::typeinfo) && !readchildren(r, static_cast<HasSub*>(d.get()), depth))
        return nullptr;
    if (!readtail(r, d.get())) return nullptr;
    if (!r.take(')')) {
        r.fail("Missing )");
        return nullptr;
    }
    r.skipblanks();
    if (d->recompute() <= 0) return nullptr;
    return d.release();
}

}  // namespace

ScreenPart* readdatatype(DatatypeEditor* e, const char*& cur, const char* end, char* error) {
    Reader r{e, cur, end, error};
    ScreenPart* d = readone(r, 0);
    cur = r.cur;
    return d;
}

int readdatatypes(DatatypeEditor* e, const char* text, std::size_t length, bool asfield) {
    char error[80] = "Error";
    const char* cur = text;
    const char* end = text + length;
    std::vector<Owned> read;
    Reader r{e, cur, end, error};
    r.skipblanks();
    while (!r.atend()) {
        ScreenPart* d = readone(r, 0);
        if (!d) {
            e->message(error);
            return -1;
        }
        read.emplace_back(d);
        if (!r.take(';')) e->message("Missing ;");
        r.skipblanks();
    }
    // A datatype the editor cannot take (its line would not fit the window)
    // is named, so that a read that added less than the file holds says so.
    const char* refused = nullptr;
    if (asfield) {
        for (std::size_t i = read.size(); i-- > 0;)
            if (addtocontain(e, read[i].get()) >= 0) read[i].release();
            else if (!refused) refused = read[i]->type()->name;
    } else {
        for (Owned& d : read)
            if (adddatatype(e, d.get(), 0) >= 0) d.release();
            else if (!refused) refused = d->type()->name;
    }
    if (refused) {
        e->messagef("Adding %s failed", refused);
        return -1;
    }
    return 0;
}

// --- Reading a file ---

namespace {

// A file's bytes for reading: mapped privately when possible, else read into
// memory. Only the file's own bytes are mapped (never one past the end, which
// would fault when the size is a multiple of the page size); the reader is
// bounded by the length and needs no terminating zero.
class FileBytes {
  public:
    FileBytes(int fd, std::size_t size) : size(size) {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) mapped = static_cast<const char*>(p);
    }
    ~FileBytes() {
        if (mapped) ::munmap(const_cast<char*>(mapped), size);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Reads the file into memory when it could not be mapped. Returns the
    // bytes read.
    std::size_t readall(int fd) {
        copy.resize(size);
        std::size_t got = 0;
        while (got < size) {
            ssize_t n = ::pread(fd, copy.data() + got, size - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }
    const char* data() const { return mapped ? mapped : copy.data(); }
    bool ismapped() const { return mapped != nullptr; }

  private:
    std::size_t size;
    const char* mapped = nullptr;
    std::vector<char> copy;
};

// Closes a file descriptor when it goes out of scope.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

int opendatatypefile(DatatypeEditor* e, const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fd = -1;
        errno = EISDIR;
    }
    if (fd < 0) e->messagef("Can't open %s: %.200s", path, std::strerror(errno));
    return fd;
}

int readopendatatypefile(DatatypeEditor* e, int fd, const char* path,
                         const std::function<bool()>& asfield) {
    FdCloser file{fd};
    off_t size = ::lseek(file.fd, 0, SEEK_END);
    if (size < 0) {
        e->message("lseek failed");
        return -1;
    }
    if (size == 0) {
        e->messagef("%s is zero", path);
        return -1;
    }
    FileBytes bytes(file.fd, static_cast<std::size_t>(size));
    if (!bytes.ismapped()) {
        std::size_t got = bytes.readall(file.fd);
        if (got != static_cast<std::size_t>(size)) {
            e->messagef("read(%s..) gives %d instead of %d", path, static_cast<int>(got),
                        static_cast<int>(size));
            return -1;
        }
    }
    return readdatatypes(e, bytes.data(), static_cast<std::size_t>(size), asfield());
}

int readdatatypefile(DatatypeEditor* e, const char* path, bool asfield) {
    int fd = opendatatypefile(e, path);
    if (fd < 0) return -1;
    return readopendatatypefile(e, fd, path, [asfield] { return asfield; });
}
