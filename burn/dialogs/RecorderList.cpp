/*
 * Loads the burn engine through the support object and lists its recorders in a dialog's combo
 * box, with the first one selected. Failures are told to the user here, so the caller only has to
 * act on FALSE.
 */
#include "burn/dialogs/RecorderList.h"

#include "burn/kinds/BurnResult.h"
#include "burn/support/CBurnSupport.h"
#include "files/manager/CQuestionBox.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"

BOOL FillRecorderList(CWnd& dialog, int comboId, CBurnSupport* support) {
  // Support that loaded yet found no recorder is told below as such.
  const int loaded = support ? support->LoadSupport() : BURN_ERR_INIT;
  // A null support object counts as a failed load and returns here, so the calls below can use the
  // pointer unchecked.
  if (loaded != BURN_OK && loaded != BURN_ERR_NO_RECORDER) {
    AskQuestion(ResourceText(62343, "Cannot load burn support."), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  const int count = support->GetRecorderCount();
  for (int i = 0; i < count; ++i) {
    CString name, entry;
    support->GetRecorderName(i, name);
    const char letter = support->GetRecorderDriveLetter(i);
    if (letter)
      entry.Format("%c: %s", letter & ~0x20, name.GetString());
    else
      entry = name;
    const LRESULT at = dialog.SendDlgItemMessage(comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
    // The index comes from CB_ADDSTRING, not from i, because a sorted combo box may place the
    // entry elsewhere.
    dialog.SendDlgItemMessage(comboId, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(letter));
  }
  if (count <= 0) {
    AskQuestion(ResourceText(62344, "No burner drive found."), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  dialog.SendDlgItemMessage(comboId, CB_SETCURSEL, 0);
  return TRUE;
}
