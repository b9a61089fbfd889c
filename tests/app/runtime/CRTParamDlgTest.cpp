// The tunables dialog over a store of the test's own: names listed, the
// selected value shown, Enter applies and the window stays.
#include <gtest/gtest.h>

#include "app/runtime/CRTParamDlg.h"
#include "app/runtime/RuntimeParameterStore.h"
#include "platform/mfc/CComboBox.h"
#include "platform/user/User.h"

namespace {

// Fills both values whatever the type, so that the test can see an edit leave the other parameter
// alone.
CRuntimeParameter Parameter(const char* name, int type, int intValue, float floatValue) {
  CRuntimeParameter p;
  p.name = name;
  p.type = type;
  p.intValue = intValue;
  p.floatValue = floatValue;
  return p;
}

TEST(CRTParamDlg, EditsTheSelectedParameterAndStaysOpen) {
  RuntimeParameterStore& store = RuntimeParameterStore::Instance();
  CRTParamDlg dialog(store);
  ASSERT_TRUE(dialog.CreateModeless(nullptr));
  CComboBox* names = &dialog.GetNameList();
  ASSERT_NE(names->GetSafeHwnd(), nullptr);
  EXPECT_EQ(names->GetCount(), 0) << "an empty store lists nothing";
  // Sends what a click on the button would: control id in the low word, notification code in the
  // high one. SendMessage returns after the handling, so the list can be checked at once.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CRTParamDlg::kRefreshButtonId, BN_CLICKED), 0);
  EXPECT_EQ(names->GetCount(), 0) << "refreshing an empty store leaves the list as it was";

  store.GetParameters().push_back(Parameter("Zoom", CRuntimeParameter::kFloat, 0, 1.5f));
  store.GetParameters().push_back(Parameter("Blocks", CRuntimeParameter::kInteger, 4, 0));
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CRTParamDlg::kRefreshButtonId, BN_CLICKED), 0);
  ASSERT_EQ(names->GetCount(), 2);
  CString first;
  names->GetLBText(0, first);
  // Zoom was added first but is listed second, so a position in the list is not a position in the
  // store.
  EXPECT_EQ(first, CString("Blocks")) << "the list sorts the names";

  // The last two columns are the values of Blocks and Zoom after the row. Rows build on each
  // other: the second still expects the 12 that the first one stored.
  const struct {
    const char* what;
    int index;
    const char* shown;
    const char* typed;
    int intValue;
    float floatValue;
  } cases[] = {
      {"an integer keeps the whole part", 0, "4", "12.7", 12, 1.5f},
      {"a float reads a decimal point", 1, "1.500000", "2.25", 12, 2.25f},
  };
  for (const auto& c : cases) {
    names->SetCurSel(c.index);
    // SetCurSel sends no notification by itself, so the selection change is announced here; the
    // value field is filled in response.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CRTParamDlg::kNameListId, CBN_SELCHANGE), 0);
    CString shown;
    dialog.GetDlgItemText(CRTParamDlg::kValueEditId, shown);
    EXPECT_EQ(shown, CString(c.shown)) << c.what;
    dialog.SetDlgItemText(CRTParamDlg::kValueEditId, c.typed);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr) << c.what << ": OK leaves the dialog open";
    EXPECT_EQ(store.Find("Blocks")->intValue, c.intValue) << c.what;
    EXPECT_FLOAT_EQ(store.Find("Zoom")->floatValue, c.floatValue) << c.what;
  }
  dialog.DestroyWindow();
  // The store outlives the dialog and the test, so both parameters are taken out again.
  store.GetParameters().clear();
}

}  // namespace
