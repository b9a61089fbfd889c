// The effect selection dialog over effects the test registers.
#include <gtest/gtest.h>

#include <string>

#include "effects/core/CVidEff.h"
#include "effects/dialogs/CVidEffDialog.h"
#include "effects/dialogs/CVidEffParDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

// Small stub effects with an empty Process give the dialogs something to show. The selection
// dialog is handed no effects, so constructing the stubs is what makes them available, and they
// must live until DoModal returns. Each test puts its script in onShown, which works the open
// dialog through window messages and ends it with IDOK. What the dialog kept is then read from its
// selection or params member.
class Plain : public CVidEff {
 public:
  Plain(int bit, const char* name, const char* category, std::initializer_list<int> excludes = {})
      : CVidEff(Descriptor(bit, name, category, excludes)) {}
  void Process(BYTE*, int, int, int, int, CVidParam*) override {}

 private:
  // Splits a bit number into word and position: 150 gives word 4 and bit 22, since 4 * 32 + 22 =
  // 150. This helper and Descriptor are static because they run to build the base class argument,
  // before the object itself exists.
  static CEffectMask Bit(int bit) {
    CEffectMask m(0);
    m.SetWord(bit / 32, 1u << (bit % 32));
    return m;
  }
  static CVidEffDescriptor Descriptor(int bit, const char* name, const char* category, std::initializer_list<int> ex) {
    CVidEffDescriptor d;
    d.identity = Bit(bit);
    d.name = name;
    d.category = category;
    CEffectMask exclusion(0);
    for (int b : ex) exclusion |= Bit(b);
    d.second = exclusion;
    return d;
  }
};

CEffectMask Bits(std::initializer_list<int> bits) {
  CEffectMask m(0);
  // The word is read back and combined so that bits sharing a word add up. Bits 150 and 152 both
  // lie in word 4, and writing each alone would lose the first.
  for (int bit : bits) m.SetWord(bit / 32, m.Word(bit / 32) | (1u << (bit % 32)));
  return m;
}

// A tree view keeps the state image index in bits 12 to 15 of the item state. With check boxes,
// index 1 is the unchecked image and 2 the checked one.
UINT StateImage(CTreeCtrl& tree, HTREEITEM item) { return tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; }

TEST(VidEffDialog, ListsByCategoryAndExclusionsUncheck) {
  // The two mirrors exclude each other and spell their category differently, so one pair serves
  // both the exclusion and the grouping check.
  Plain a(150, "Mirror A", "Symmetry", {151});
  Plain b(151, "Mirror B", "symmetry", {150});
  Plain c(152, "Loose", "");
  Plain d(153, "Hidden", "Other");

  ui_test::ScriptedBox<CVidEffDialog> dialog("Other", 1, nullptr);
  dialog.selection = Bits({151});
  dialog.onShown = [&](CVidEffDialog& self) {
    CCheckBoxTree& tree = self.GetTree();
    // "Other" is filtered out; a category compares without case; the
    // effect without a category is a root item.
    std::vector<std::string> roots;
    for (HTREEITEM r = tree.GetRootItem(); r; r = tree.GetNextSiblingItem(r)) roots.push_back(tree.GetItemText(r).GetString());
    // The roots are counted by name instead of comparing the whole list, so the test does not
    // depend on their order or on further roots.
    int symmetryRoots = 0, looseRoots = 0, hidden = 0;
    for (const std::string& r : roots) {
      symmetryRoots += r == "Symmetry";
      looseRoots += r == "Loose";
      hidden += r == "Other";
    }
    EXPECT_EQ(symmetryRoots, 1);
    EXPECT_EQ(looseRoots, 1);
    EXPECT_EQ(hidden, 0);
    const std::vector<HTREEITEM>& items = self.GetItems();
    HTREEITEM itemA = nullptr, itemB = nullptr;
    for (HTREEITEM i : items) {
      if (tree.GetItemText(i) == "Mirror A") itemA = i;
      if (tree.GetItemText(i) == "Mirror B") itemB = i;
    }
    ASSERT_TRUE(itemA && itemB);
    EXPECT_EQ(StateImage(tree, itemB), 2u) << "loaded from the selection";
    EXPECT_EQ(StateImage(tree, itemA), 1u);
    // Checking A unchecks B, which it excludes.
    tree.Toggle(itemA);
    // The queue is emptied before the states are read, so that anything the toggle posted has been
    // handled by then.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    EXPECT_EQ(StateImage(tree, itemA), 2u);
    EXPECT_EQ(StateImage(tree, itemB), 1u);
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Comparing the whole mask shows that A came in, B went out and no other bit was added.
  EXPECT_TRUE(dialog.selection == Bits({150}));

  ui_test::ScriptedBox<CVidEffDialog> reset("Other", 1, nullptr);
  // Bits 150 and 152 do not exclude each other, so both are set when the dialog opens and the
  // reset has more than one to clear. SendMessage returns only after handling, so the reset is
  // complete before OK is pressed.
  reset.selection = Bits({150, 152});
  reset.onShown = [](CVidEffDialog& self) {
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CVidEffDialog::kResetAllId, BN_CLICKED), 0);
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(reset.DoModal(), IDOK);
  EXPECT_FALSE(reset.selection.Any());
}

class WithParameters : public CVidEff {
 public:
  WithParameters() : CVidEff(Descriptor()) {
    // The parameters are given to the base by address, so their values stay in this object's
    // members. The initialisers have run by now, which puts the defaults 25 and 0 in place. The
    // order of the calls sets the ids that the test looks up: 0 for the strength, 1 for the
    // switch.
    AddParam(kParamInt, &m_strength, "Strength", "How strong");
    AddParam(kParamBool, &m_on, "On", "Switched on");
  }
  void Process(BYTE*, int, int, int, int, CVidParam*) override {}

 private:
  static CVidEffDescriptor Descriptor() {
    CVidEffDescriptor d;
    d.identity = Bits({160});
    d.name = "Tuned";
    d.category = "Tests";
    return d;
  }
  int32_t m_strength = 25;
  int32_t m_on = 0;
};

TEST(VidEffParDlg, KeepsWhatIsShownAsOverrides) {
  WithParameters effect;
  ui_test::ScriptedBox<CVidEffParDlg> dialog(&effect, nullptr);
  CString caption, shown;
  dialog.onShown = [&](CVidEffParDlg& self) {
    // Caption and text are copied out while the dialog is open, because its windows no longer
    // exist once DoModal returns.
    self.GetWindowText(caption);
    self.GetDlgItemText(CVidEffParDlg::kEditId, shown);
    self.SetDlgItemText(CVidEffParDlg::kEditId, "40");
    // To the yes/no parameter: the typed value is kept first.
    ::SendDlgItemMessage(self.m_hWnd, CVidEffParDlg::kComboId, CB_SETCURSEL, 1, 0);
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(CVidEffParDlg::kComboId, CBN_SELCHANGE), 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, which is why the script sent that notification itself.
    // Handling it swaps the edit field for the check box.
    EXPECT_TRUE(::IsWindowVisible(self.GetDlgItem(CVidEffParDlg::kCheckId)->m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(self.GetDlgItem(CVidEffParDlg::kEditId)->m_hWnd));
    ::SendDlgItemMessage(self.m_hWnd, CVidEffParDlg::kCheckId, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("Optionen f\xC3\xBCr Tests - Tuned"));
  EXPECT_EQ(shown, CString("25")) << "the default is shown";
  ASSERT_EQ(dialog.params.GetCount(), 2);
  CEffectParamValue strength;
  // Identity mask and id together form the key of the lookup, which fills in the value.
  strength.mask = effect.GetIdentity();
  strength.id = 0;
  dialog.params.Lookup(&strength);
  EXPECT_EQ(strength.value[0], 40u);
  CEffectParamValue on;
  on.mask = effect.GetIdentity();
  on.id = 1;
  // Starts at 0, so the 1 expected below can only come from the stored override.
  on.value[0] = 0;
  dialog.params.Lookup(&on);
  EXPECT_EQ(on.value[0], 1u);
}

}  // namespace
