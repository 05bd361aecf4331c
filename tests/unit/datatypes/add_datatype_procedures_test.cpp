// The procedures that add the signed, float and bit-flag datatypes, and
// bitflagconfig.
#include <gtest/gtest.h>

#include "datatypes/bit_flags.h"
#include "datatypes/datatype_tree.h"
#include "datatypes/digit.h"
#include "datatypes/add_datatype_procedures.h"
#include "harness/fake_editor.h"

namespace {

int dialogflag = -7;
BitFlags* dialogtarget = nullptr;
// A BitFlags dialog that adds a new datatype as a column, as the real one
// does after "  ~Ok  ".
int fakedialog(DatatypeEditor* e, BitFlags* d, int flag) {
    dialogflag = flag;
    dialogtarget = d;
    if (flag == 0) return adddatatype(e, d, 0);
    return 0;
}

TEST(AddDatatypeProcedures, AddingRunsTheSettingsDialog) {
    FakeEditor e;
    e.addcolumn(new Digit(&e, 16, 1));
    // The size-choice dialog of the fake editor cancels: nothing is added
    // (and, under the sanitizers, nothing leaks).
    EXPECT_EQ(addfloatapply(&e), 0);
    EXPECT_EQ(addsignedapply(&e), 0);
    EXPECT_EQ(e.parts.size(), 1u);
    e.bitflagsanswer = fakedialog;
    EXPECT_EQ(addbitflagsapply(&e), 0);
    EXPECT_EQ(dialogflag, 0);
    ASSERT_EQ(e.parts.size(), 2u);
    EXPECT_EQ(e.parts[1].get(), dialogtarget);
}

TEST(AddDatatypeProcedures, BitflagconfigOnlyOnBitFlags) {
    FakeEditor e;
    e.addcolumn(new Digit(&e, 16, 1));
    EXPECT_EQ(bitflagconfigapply(&e), -1);
    EXPECT_EQ(e.lastmessage(), "Only applicable to BitFlags");
    EXPECT_EQ(e.bells, 1);
    auto* b = new BitFlags(&e);
    e.addcolumn(b);
    EXPECT_EQ(bitflagconfigapply(&e), -1);  // the dialog refuses: so does configure
    e.bitflagsanswer = fakedialog;
    EXPECT_EQ(bitflagconfigapply(&e), 0);
    EXPECT_EQ(dialogflag, 1);
    EXPECT_EQ(dialogtarget, b);
}

}  // namespace
