/*
 * Holds the closing step shared by the tag dialogs: a command code ends the run only after
 * TakeValues accepts the values, with Cancel skipping that check.
 */
#include "fileinfo/info/CFilePropertiesBase.h"

#include <algorithm>

#include "platform/user/User.h"

namespace {

constexpr int kEndCommands[] = {IDOK, IDCANCEL, 4509, 4510, 4562, 4563, 4564, 4565, 4567, 5041, 5042, 5794, 5802};

}  // namespace

bool CFilePropertiesBase::IsEndCommand(int code) {
  return std::find(std::begin(kEndCommands), std::end(kEndCommands), code) != std::end(kEndCommands);
}

void CFilePropertiesBase::ShowNavigationButtons(BOOL show) {
  if (!m_hWnd) return;
  for (int id : {kPreviousFile, kNextFile})
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(button, show ? SW_SHOW : SW_HIDE);
}

void CFilePropertiesBase::EndWithCommand(int code) {
  // A refusal leaves the dialog open and reports no code.
  if (code != IDCANCEL && !TakeValues()) return;
  EndDialog(code);
}
