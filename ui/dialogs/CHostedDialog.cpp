#include "ui/dialogs/CHostedDialog.h"

#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

const char* HostedClassOf(THostedControl kind) {
  switch (kind) {
    case THostedControl::DefaultButton:
    case THostedControl::GroupBox:
    case THostedControl::CheckBox:
      return "Button";
    case THostedControl::ListBox:
      return "ListBox";
    case THostedControl::ProgressBar:
      return PROGRESS_CLASS;
    case THostedControl::Label:
      break;
  }
  return "Static";
}

// The check boxes show facts, so a click must not change them.
DWORD HostedStyleOf(THostedControl kind) {
  switch (kind) {
    case THostedControl::DefaultButton:
      return BS_DEFPUSHBUTTON | WS_TABSTOP;
    case THostedControl::GroupBox:
      return BS_GROUPBOX;
    case THostedControl::CheckBox:
      return BS_CHECKBOX | WS_TABSTOP;
    case THostedControl::ListBox:
      return LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    case THostedControl::ProgressBar:
      return 0;
    case THostedControl::Label:
      break;
  }
  return SS_LEFT;
}

}  // namespace

INT_PTR CHostedDialog::DoModal() {
  lumira::user::DialogDescription d = ModalDialogFrame(m_content.caption.c_str(), m_content.cx, m_content.cy);
  for (const THostedDialogItem& item : m_content.items)
    d.items.push_back(TemplateItem(HostedClassOf(item.kind), WS_VISIBLE | HostedStyleOf(item.kind), item.x, item.y,
                                   item.cx, item.cy, item.id, item.text.c_str()));
  m_template = d.Build();
  InitModalIndirect(m_template.data(), m_parent);
  return CDialog::DoModal();
}

BOOL CHostedDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const THostedDialogItem& item : m_content.items) {
    if (item.id < 0) continue;
    HWND control = ::GetDlgItem(GetSafeHwnd(), item.id);
    if (!control) continue;
    switch (item.kind) {
      case THostedControl::ListBox:
        ::SendMessage(control, LB_RESETCONTENT, 0, 0);
        for (const std::string& line : item.lines)
          ::SendMessage(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        break;
      case THostedControl::CheckBox:
        ::SendMessage(control, BM_SETCHECK, item.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
      case THostedControl::ProgressBar:
        ::SendMessage(control, PBM_SETRANGE32, static_cast<WPARAM>(item.rangeLow), item.rangeHigh);
        ::SendMessage(control, PBM_SETPOS, static_cast<WPARAM>(item.position), 0);
        break;
      default:
        break;
    }
    ::EnableWindow(control, item.enabled ? TRUE : FALSE);
  }
  return TRUE;
}
