/*
 * Lets the user pick a command group, then a command, and rebind that command's keys in the shared
 * key map. Data flows downwards: the combo's row selects a group through m_groups, the group fills
 * the list and m_shownCommands, and the list's row selects the command whose keys are shown. Each
 * step refreshes the one below it, so the two vectors must stay row for row in step with their
 * controls. The key field records a key code on its own, and the map changes only when a button is
 * clicked.
 */
#include "mainwnd/options/CPropPage_Shortcuts.h"

#include "app/shortcuts/CRoutableCmd.h"
#include "app/shortcuts/ShownCommandName.h"
#include "app/shortcuts/CKeyText.h"
#include "app/shortcuts/CKeyToCommandMap.h"
#include "app/shortcuts/CKeyboardHandlerBase.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

using P = CPropPage_Shortcuts;

// Covers the generic codes as well as the left and right ones, since either form may arrive as a
// key.
bool IsModifierKey(WPARAM key) {
  return key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU || key == VK_LCONTROL || key == VK_RCONTROL ||
         key == VK_LSHIFT || key == VK_RSHIFT || key == VK_LMENU || key == VK_RMENU;
}

}  // namespace

LRESULT CPropPage_Shortcuts::CKeyField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Every key, Tab and Enter too, is a key to assign.
      return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // Returning before the code is touched keeps the last captured key while Ctrl, Shift or Alt
      // is held down.
      if (IsModifierKey(wParam)) return 0;
      // The high word holds the scan code in its low byte and the extended-key bit above it: an
      // lParam of 0x001E0001 gives 0x001E.
      UINT flags = HIWORD(static_cast<DWORD>(lParam));
      // A synthesized key message can carry scan code 0, so the scan code is then looked up from
      // the virtual key; the other flag bits stay.
      if ((flags & 0xFF) == 0) flags |= MapVirtualKeyA(static_cast<UINT>(wParam), MAPVK_VK_TO_VSC) & 0xFF;
      code = CKeyboardHandlerBase::BuildKeyCode(flags);
      SetWindowText(CKeyText::ToText(code, false).c_str());
      return 0;
    }
    // Swallowed so that the edit control does not add the typed character to the key text just
    // set.
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

CPropPage_Shortcuts::CPropPage_Shortcuts(CKeyToCommandMap& map) : CTessoPropertyPage(kTemplateId, 0), m_map(map) {}

void CPropPage_Shortcuts::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kKeyField, m_keyField);
}

BOOL CPropPage_Shortcuts::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  m_groups.clear();
  const HWND combo = ::GetDlgItem(m_hWnd, kGroupCombo);
  for (int group = 0; group < CKeyToCommandMap::GetGroupCount(); ++group) {
    if (!m_map.HasCommandsInGroup(group)) continue;
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CKeyToCommandMap::GetGroupName(group)));
    // Groups without commands get no row, so a row is not a group number: if only groups 0 and 2
    // have commands, row 1 means group 2.
    m_groups.push_back(group);
  }
  ::SendMessage(combo, CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the list has to be filled explicitly.
  FillCommands();
  return TRUE;
}

void CPropPage_Shortcuts::FillCommands() {
  const HWND combo = ::GetDlgItem(m_hWnd, kGroupCombo);
  const HWND list = ::GetDlgItem(m_hWnd, kCommandList);
  const LRESULT chosen = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  ::SendMessage(list, LB_RESETCONTENT, 0, 0);
  m_shownCommands.clear();
  // CB_GETCURSEL gives -1 when nothing is selected, as with an empty combo; the list then stays
  // empty.
  if (chosen >= 0 && static_cast<size_t>(chosen) < m_groups.size()) {
    const int group = m_groups[static_cast<size_t>(chosen)];
    for (size_t index = 0; index < m_map.GetCommandCount(); ++index) {
      CRoutableCmd* command = m_map.GetCommand(index);
      if (!command || command->GetGroup() != group) continue;
      ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownCommandName(*command).c_str()));
      m_shownCommands.push_back(index);
    }
  }
  ::SendMessage(list, LB_SETCURSEL, m_shownCommands.empty() ? static_cast<WPARAM>(-1) : 0, 0);
  ShowKeys();
}

// Translates the selected row into the command's index in the map, or -1 without a valid
// selection.
int CPropPage_Shortcuts::GetShownCommand() const {
  const LRESULT row = ::SendMessage(::GetDlgItem(m_hWnd, kCommandList), LB_GETCURSEL, 0, 0);
  return row >= 0 && static_cast<size_t>(row) < m_shownCommands.size()
             ? static_cast<int>(m_shownCommands[static_cast<size_t>(row)])
             : -1;
}

void CPropPage_Shortcuts::ShowKeys() {
  const int index = GetShownCommand();
  CRoutableCmd* command = index >= 0 ? m_map.GetCommand(static_cast<size_t>(index)) : nullptr;
  SetDlgItemText(kKeysText, command ? m_map.GetKeysText(command, false).c_str() : "");
}

BOOL CPropPage_Shortcuts::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kGroupCombo && code == CBN_SELCHANGE) {
    FillCommands();
    return TRUE;
  }
  if (id == kCommandList && code == LBN_SELCHANGE) {
    ShowKeys();
    return TRUE;
  }
  const int index = GetShownCommand();
  if ((id == kAssignButton || id == kRemoveButton) && code == BN_CLICKED && index >= 0) {
    // The command's old keys go; an assigned key leaves the command it
    // belonged to.
    if (id == kRemoveButton || m_keyField.code != 0) m_map.RemoveKeysOf(static_cast<size_t>(index));
    // Runs after the removal, which would otherwise take the new key away too. With no key
    // captured, Assign leaves the map as it is.
    if (id == kAssignButton && m_keyField.code != 0)
      m_map.SetKey(m_keyField.code, m_map.GetCommand(static_cast<size_t>(index)));
    ShowKeys();
    return TRUE;
  }
  return CTessoPropertyPage::OnCommand(wParam, lParam);
}
