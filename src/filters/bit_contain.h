// BitContain is a record whose members are bit fields: its own chain holds a
// Bitfield filter whose field i belongs to member i. On the file side the
// members' values are packed bit after bit; the filter unpacks each into the
// member's own bytes. Every change of the members keeps the Bitfield's fields
// in step with them (syncing).
#pragma once

#include "datatypes/composed.h"

class Bitfield;

class BitContain : public Contains {
  public:
    static const TypeInfo typeinfo;  // "BitContain"

    // An empty record without filter, base 4660.
    explicit BitContain(DatatypeEditor* editor);

    int32_t bitfieldindex = -1;  // index of its Bitfield in its own chain, -1 when none

    // The Bitfield of the chain (at bitfieldindex, else the first one, whose
    // index is then kept); null when none.
    Bitfield* bitfield();
    // Fields follow the members: as many fields as members, each with the
    // member's file bytes and at most 8 bits per byte. False without
    // Bitfield, or when the members do not fit its fields (too many, or one
    // larger than a field holds).
    bool sync();
    bool fieldsfit();

    const TypeInfo* type() const override;
    int setbytes(int n) override;
    // flag != 0: the change-bits step; 0: the procedure bitfield.
    int configure(int flag) override;
    ScreenPart* clone() const override;
    int recompute() override;
    ScreenPart* replace(ScreenPart* m, int i) override;
    int setrepeat(int n) override;
    int insert(ScreenPart* m, int i) override;
    ScreenPart* remove(int i) override;

  private:
    BitContain(const BitContain& other) = default;
    // The active member recomputes and its field takes its file bytes.
    void syncactive();
};

// The steps a bitfield record's configure runs; defined with the bitfield
// procedures. bitfieldapply makes a bitfield record around the innermost
// datatype under the cursor and puts it in that datatype's place: 0, or -1.
int bitfieldapply(DatatypeEditor* e);
// The change-bits step: asks "Bits: " for the field under the cursor. 0
// done, -1 cancelled ("Cancelled"), -2 when no Bitfield was found (the
// caller says "Not a bitfield"). Through configure it looks in the
// datatype's own chain first, else in its parent's first.
int changebitsstep(DatatypeEditor* e, bool viaconfigure);
