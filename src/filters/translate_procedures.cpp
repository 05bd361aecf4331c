// The Translate dialog's steps and selectlabels.
#include "filters/translate_procedures.h"

#include <algorithm>
#include <memory>

#include "datatypes/ascii.h"
#include "datatypes/composed.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/scratch.h"
#include "datatypes/screen_part.h"
#include "filters/translate.h"

std::vector<LabelLine> labellines(ScreenPart* d, Translate* t) {
    std::vector<LabelLine> lines;
    int fb = std::max(d->filebytes, 0);
    t->bylabel.each([&](const ByteStringTable::Entry& e) {
        std::string value = e.value;
        if (value.size() < static_cast<std::size_t>(fb)) value.resize(static_cast<std::size_t>(fb), 0);
        std::string text(static_cast<std::size_t>(d->width + d->apart) + 1, ' ');
        int n = d->formatitems(reinterpret_cast<const unsigned char*>(value.data()), text.data(), fb);
        text.resize(static_cast<std::size_t>(std::clamp(n, 0, d->width)));
        if (text.size() > 34) text.resize(34);
        lines.push_back({text, e.key});
    });
    std::sort(lines.begin(), lines.end(),
              [](const LabelLine& a, const LabelLine& b) { return a.line < b.line; });
    return lines;
}

int selectlabelsstart(DatatypeEditor* e, std::vector<LabelLine>& lines) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    Translate* t = d ? findtranslate(d) : nullptr;
    if (!t) {
        e->message("Can't find translate filter");
        e->bell();
        return -1;
    }
    lines = labellines(d, t);
    return 0;
}

int selectlabelapply(DatatypeEditor* e, const std::vector<LabelLine>& lines, int index) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    if (!d || index < 0 || index >= static_cast<int>(lines.size()) || column->filebytes <= 0) {
        e->messagef("selectlabel: System Error %d", index);
        e->bell();
        return -1;
    }
    int64_t s = (e->cursoroffset / column->filebytes) * column->filebytes;
    if (s < 0 || s + column->filebytes > static_cast<int64_t>(e->screenbuf.size()) ||
        e->screenstart + s + column->filebytes > e->filesize()) {
        e->bell();
        return -1;
    }
    // The label through d's chain towards the file gives d's file bytes.
    std::string label = lines[index].label;
    label.resize(static_cast<std::size_t>(std::max(d->screenbytes(), 0)), ' ');
    std::size_t cfb = static_cast<std::size_t>(column->filebytes);
    Scratch<unsigned char> item(cfb + 30);
    std::copy_n(e->screenbuf.data() + s, cfb, item.data());
    int co, bo;
    column->leafat(co, bo, column->pos);
    Scratch<unsigned char> value(static_cast<std::size_t>(std::max(d->filebytes, 0)) + 30, true);
    // Start from d's current file bytes so that what the chain keeps stays.
    if (d == column) std::copy_n(item.data(), cfb, value.data());
    int n = static_cast<int>(label.size());
    d->filterwrite(reinterpret_cast<const unsigned char*>(label.data()), n, value);
    if (column->putatmember(d, item, value, d->filebytes) < 0) {
        e->bell();
        return -1;
    }
    e->writescreen(s, item, column->filebytes);
    return 0;
}

std::string shownas(ScreenPart* d, const std::string& bytes, char pad, std::size_t limit) {
    if (d->filebytes <= 0) return std::string();
    std::size_t fb = static_cast<std::size_t>(d->filebytes);
    std::string data = bytes;
    if (data.empty() || data.size() % fb) data.resize((data.size() / fb + 1) * fb, pad);
    std::size_t items = data.size() / fb;
    std::string text(items * static_cast<std::size_t>(d->width + d->apart) + 1, ' ');
    int n = d->formatitems(reinterpret_cast<const unsigned char*>(data.data()), text.data(),
                           static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(std::max(n - d->apart, 0)));
    if (text.size() > limit) text.resize(limit);
    return text;
}

std::string parsedby(ScreenPart* d, const std::string& text) {
    if (d->filebytes <= 0) return std::string();
    std::size_t fb = static_cast<std::size_t>(d->filebytes);
    std::size_t items = text.size() / static_cast<std::size_t>(std::max(d->width + d->apart, 1)) + 2;
    std::string out(items * fb, 0);
    int n = d->parseitems(text.data(), reinterpret_cast<unsigned char*>(out.data()),
                          static_cast<int>(text.size()), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

// A text datatype (Ascii and its kinds) takes a label longer than its items
// whole: sized to its n bytes, so that no character falls on the blanks
// between items of the size the labels had so far. Null for any other
// datatype, or a label that fits an item, for which t is used as it is.
static std::unique_ptr<ScreenPart> wholelabel(ScreenPart* t, std::size_t n) {
    if (!t->isa(Ascii::typeinfo) || !t->filters.empty()) return nullptr;
    if (n <= static_cast<std::size_t>(std::max(t->screenbytes(), 0))) return nullptr;
    std::unique_ptr<ScreenPart> whole(t->clone());
    if (whole->setbytes(static_cast<int>(n)) <= 0) return nullptr;
    whole->recompute();
    return whole;
}

std::string parsedlabel(ScreenPart* t, const std::string& text) {
    std::unique_ptr<ScreenPart> whole = wholelabel(t, text.size());
    return parsedby(whole ? whole.get() : t, text);
}

std::string shownlabel(ScreenPart* t, const std::string& label, std::size_t limit) {
    std::unique_ptr<ScreenPart> whole = wholelabel(t, label.size());
    return shownas(whole ? whole.get() : t, label, ' ', limit);
}

bool makeassignment(ScreenPart* f, ScreenPart* t, const std::string& valuetext,
                    const std::string& labeltext, Assignment& out) {
    if (valuetext.empty() || labeltext.empty()) return false;
    out.value = parsedby(f, valuetext);
    out.label = parsedlabel(t, labeltext);
    if (out.value.empty() || out.label.empty()) return false;
    out.line = (valuetext + "->" + labeltext).substr(0, 33);
    return true;
}

std::vector<Assignment> assignmentsof(Translate* tr, ScreenPart* f, ScreenPart* t) {
    std::vector<Assignment> list;
    for (const auto& [label, value] : tr->pairs) {
        std::string line = shownas(f, value, 0, 255) + "->" + shownlabel(t, label, 255);
        list.push_back({value, label, line.substr(0, 33)});
    }
    return list;
}

Translate* translatetochange(DatatypeEditor* e) {
    ScreenPart* column = e->activecolumn();
    ScreenPart* d = column ? column->activedatatype() : nullptr;
    Translate* t = d ? findtranslate(d) : nullptr;
    if (!t) {
        e->message("Create new translate with starttranslate");
        e->bell();
    }
    return t;
}

Translate* buildtranslate(DatatypeEditor* e, const std::vector<Assignment>& assignments,
                          const std::string& defaulttext) {
    auto* t = new Translate(0, 0);
    for (const Assignment& a : assignments) {
        if (!t->insertpair(a.label, a.value) || t->isfailed()) {
            e->messagef("Error adding %s", a.line.c_str());
            delete t;
            return nullptr;
        }
    }
    if (!t->setdefault(defaulttext)) {
        delete t;
        return nullptr;
    }
    return t;
}

ScreenPart* labeldatatype(ScreenPart* d) {
    ScreenPart* t = d->clone();
    int sb = d->screenbytes();
    t->filters.clear();
    t->filebytes = sb;
    if (t->setbytes(-1) > 0) t->setbytes(sb);
    t->recompute();
    return t;
}

int addtranslation(DatatypeEditor* e, ScreenPart* lt, Translate* t, bool asfield) {
    bool added = lt->addfilter(t) >= 0;
    if (added) lt->setbytes(t->screenbytes);
    if (!added || lt->recompute() <= 0 || adddatatype(e, lt, asfield ? 1 : 0) < 0) {
        delete lt;
        e->message("Adding  failt");
        return -1;
    }
    return 0;
}

int changetranslation(DatatypeEditor* e, ScreenPart* d, ScreenPart* lt, Translate* t) {
    std::unique_ptr<ScreenPart> label(lt);
    std::unique_ptr<Translate> filter(t);
    label->copyfilters(*d);
    bool replaced = false;
    for (auto& f : label->filters)
        if (dynamic_cast<Translate*>(f.get())) {
            filter->attach(label.get());
            f.reset(filter.release());
            replaced = true;
            break;
        }
    if (!replaced) return -1;
    // A label datatype (Ascii) takes its width from its size: give it the
    // new filter's label length, as a new translation gets.
    if (findtranslate(label.get()) == label->filters.back().get())
        label->setbytes(label->filters.back()->screenbytes);
    label->setscreenbytes(label->screenbytes());
    ScreenPart* old = nullptr;
    if (auto* p = dynamic_cast<HasSub*>(d->parent)) {
        for (int i = 0; i < p->count && !old; ++i)
            if (p->member(i) == d) old = p->replace(label.get(), i);
    } else {
        int index = e->columnindex(d);
        if (index >= 0) old = e->replacecolumn(label.get(), index);
    }
    if (!old) return -1;
    ScreenPart* newone = label.release();
    if (old != d) e->message("System Error: replaces wrong datatype");
    newone->recompute();
    if (ScreenPart* column = newone->root()) column->recompute();
    delete old;
    e->needlayout = true;
    return 0;
}
