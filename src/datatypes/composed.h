// The composed datatypes. HasSub is the abstract datatype whose items are
// made of member datatypes; Contains ("Composed") is a record, the
// concatenation of its members' items; Repeat shows one datatype count times
// as one item. A composed datatype owns its members; the member under the
// cursor may be active, or (active = -1) the composed datatype itself is.
#pragma once

#include "datatypes/screen_part.h"

class HasSub : public ScreenPart {
  public:
    static const TypeInfo typeinfo;  // "HasSub"

    int32_t active = -1;  // index of the active member, -1: this datatype itself
    int32_t count = 0;    // members (Contains) or repetitions (Repeat)

    int setbytes(int n) override;
    int setbase(int16_t b) override;
    int putkey(unsigned char* bytes, int nbytes, int c, int p) override;
    int parse(const char* text, unsigned char* out, int& n) override;
    int format(const unsigned char* bytes, char* out, int nbytes) override;
    // The member under p while a member is active; none while this
    // datatype itself is.
    ScreenPart* memberat(int& charoff, int& byteoff, int p) override;

    // --- Composed operations, in declaration order ---

    // Blanks after member m inside the item.
    virtual int gap(ScreenPart* m) = 0;
    // Take member i (-1: the last) out without destroying it; none if absent.
    virtual ScreenPart* detach(int i) = 0;
    // Member i (the sub of a Repeat, whatever i); none if absent.
    virtual ScreenPart* member(int i) = 0;
    // Member i (< 0: the active one) := m; returns the old member, not
    // destroyed; none when there is no such member.
    virtual ScreenPart* replace(ScreenPart* m, int i) = 0;
    // Repeat the active member n times (Contains) or set count (Repeat).
    virtual int setrepeat(int n) = 0;
    // 0 <= i < count: active = base = i, result i; else result active.
    virtual int setactive(int i);
    virtual bool hasactive();

    // Character and byte offsets of member index k inside the item.
    virtual void memberoffsets(int k, int& charoff, int& byteoff) = 0;

  protected:
    HasSub(DatatypeEditor* editor, int width, int filebytes);
    HasSub(const HasSub& other) = default;
    // Members visited by format and parse: count for both kinds.
    virtual int itemmembers() = 0;
    // The member datatype used for member index k (sub for every repetition).
    virtual ScreenPart* itemmember(int k) = 0;

  private:
    // The member whose characters hold p, with its character and byte
    // offsets in the item, whichever member is active (memberat finds none
    // while the composed datatype itself is); none in a gap or past the end.
    ScreenPart* memberunder(int p, int& charoff, int& byteoff);
};

class Contains : public HasSub {
  public:
    static const TypeInfo typeinfo;  // "Composed"

    // No member, width 0, filebytes 0, apart 1.
    explicit Contains(DatatypeEditor* editor);
    ~Contains() override;

    // The members, owned, each with parent = this; count == members.size().
    std::vector<ScreenPart*> members;

    const TypeInfo* type() const override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    void cursormoved(int p) override;
    void makelabel() override;
    int recompute() override;

    int gap(ScreenPart* m) override;
    ScreenPart* detach(int i) override;
    ScreenPart* member(int i) override;
    ScreenPart* replace(ScreenPart* m, int i) override;
    int setrepeat(int n) override;
    void memberoffsets(int k, int& charoff, int& byteoff) override;

    // Insert m at index i (-1: after the last); active = i, recompute.
    // Returns i, or -1 (m is taken out again, not destroyed).
    virtual int insert(ScreenPart* m, int i);
    // Destroy member i (-1: the last). Returns none when it was the only
    // member (nothing happens); the only remaining member, taken out, when the
    // record should give way to it; otherwise this datatype.
    virtual ScreenPart* remove(int i);

  protected:
    Contains(const Contains& other);
    int itemmembers() override { return count; }
    ScreenPart* itemmember(int k) override { return members[k]; }
};

class Repeat : public HasSub {
  public:
    static const TypeInfo typeinfo;  // "Repeat"

    // Repeats sub (owned; may be none) n times.
    Repeat(DatatypeEditor* editor, ScreenPart* sub, int n);
    ~Repeat() override;

    ScreenPart* sub = nullptr;  // the repeated datatype, parent = this; owned

    const TypeInfo* type() const override;
    int configure(int flag) override;
    ScreenPart* clone() const override;
    bool acceptschar(int c) override;
    void cursormoved(int p) override;
    void makelabel() override;
    int recompute() override;

    int gap(ScreenPart* m) override;
    ScreenPart* detach(int i) override;
    ScreenPart* member(int i) override;
    ScreenPart* replace(ScreenPart* m, int i) override;
    int setrepeat(int n) override;
    void memberoffsets(int k, int& charoff, int& byteoff) override;

  protected:
    Repeat(const Repeat& other);
    int itemmembers() override { return sub ? count : 0; }
    ScreenPart* itemmember(int) override { return sub; }
};
