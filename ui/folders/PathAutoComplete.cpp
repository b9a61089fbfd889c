#include "ui/folders/PathAutoComplete.h"

#include "platform/mfc/CEdit.h"
#include "platform/user/User.h"
#include "ui/folders/DirPathRules.h"

namespace {

// Owned by its window: it deletes itself when the window goes.
class CPathCompleter : public CEdit {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_CHAR && wParam != VK_BACK && wParam >= 0x20) Complete();
    return result;
  }
  void PostNcDestroy() override { delete this; }

 private:
  void Complete() {
    CString text;
    GetWindowText(text);
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end || end != text.GetLength()) return;
    dirpath::Completion completion;
    if (!dirpath::CompleteTypedFolder(text, completion)) return;
    // The parent learns of the whole text as if it had been typed.
    SetWindowText(completion.text);
    SetSel(completion.selStart, completion.selEnd);
  }
};

}  // namespace

BOOL EnableAutoComplete(HWND edit, DWORD flags) {
  (void)flags;
  if (!edit || !::IsWindow(edit)) return FALSE;
  auto* completer = new CPathCompleter;
  if (!completer->SubclassWindow(edit)) {
    delete completer;
    return FALSE;
  }
  return TRUE;
}
