#include "skin/controls/dropdown/CRV_DropDownContainer.h"

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/dropdown/CRV_DropDownDialog.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/listeners/CRV_Sender.h"

CRV_DropDownContainer::CRV_DropDownContainer() = default;

CRV_DropDownContainer::~CRV_DropDownContainer() {
  m_popup.reset();
  m_commandMap.clear();
  m_children.clear();
}

bool CRV_DropDownContainer::Create(CWnd* parent, int containerId, bool createPopup) {
  if (!parent) return false;
  m_parent = parent;
  m_containerId = containerId;
  if (createPopup) m_popup = std::make_unique<CRV_DropDownDialog>(this, parent);
  return true;
}

bool CRV_DropDownContainer::Setup(const DropDownSetup& setup) {
  const bool withDialog = !(setup.flags & RVDDC_NODIALOG);
  Create(setup.parent, setup.containerId, withDialog);
  if (setup.listener) RegisterListener(setup.listener, 0);
  SetButton(setup.button);
  if (withDialog) {
    if (setup.dialog)
      SetDialog(setup.dialog);
    else
      LoadDialog(setup.skinFolder.c_str(), setup.iniFile.c_str(), setup.templateId);
  }
  SetFlags(setup.flags);
  SetPlacement(setup.placement, setup.distance);
  if (m_popup) m_popup->SetFadeTime(setup.fadeTime);
  return true;
}

bool CRV_DropDownContainer::SetButton(CRV_ListenerAccu* accu) {
  if (auto* old = dynamic_cast<CRV_ListenerAccu*>(m_button)) {
    old->UnregisterListener(static_cast<CRV_UniButtonListener*>(this));
    m_button = nullptr;
  }
  if (!accu) return false;
  accu->RegisterListener(static_cast<CRV_UniButtonListener*>(this), 0);
  m_button = dynamic_cast<CWnd*>(accu);
  return true;
}

CWnd* CRV_DropDownContainer::DetachButton() {
  CWnd* button = m_button;
  m_button = nullptr;
  return button;
}

void CRV_DropDownContainer::EnsurePopup() {
  if (!m_popup) m_popup = std::make_unique<CRV_DropDownDialog>(this, m_parent);
  m_popup->SetFlags(m_flags);
}

void CRV_DropDownContainer::HookDialog(CRV_BeautyDialog* dialog) {
  static_cast<CRV_BeautyDialogDesigner*>(dialog)->RegisterListener(
      static_cast<CRV_BeautyDialogDesignerListener*>(this), 0);
  dialog->ModifyFlags(RVBDLG_FLG_OFFER_MESSAGES, false);
}

bool CRV_DropDownContainer::SetDialog(CRV_BeautyDialog* dialog) {
  if (!dialog) return false;
  EnsurePopup();
  m_popup->SetDialog(dialog);
  HookDialog(dialog);
  m_popup->FitToDialog();
  return true;
}

bool CRV_DropDownContainer::LoadDialog(const char* folder, const char* file, int templateId) {
  EnsurePopup();
  if (!m_popup->GetDialog()) m_popup->SetDialog(new CRV_BeautyDialog);
  CRV_BeautyDialog* dialog = m_popup->GetDialog();
  HookDialog(dialog);
  m_popup->LoadDialog(folder, file, templateId);
  dialog->ModifyFlags(RVBDLG_FLG_OFFER_MESSAGES, false);
  FireDialogControls(dialog);
  return true;
}

void CRV_DropDownContainer::FireDialogControls(CRV_BeautyDialog* dialog) {
  if (!dialog || !dialog->GetSafeHwnd()) return;
  for (HWND child = ::GetWindow(dialog->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    FireDropDownControl(CRV_Sender(this), dialog, ::GetDlgCtrlID(child));
}

bool CRV_DropDownContainer::RegisterCommand(const char* name, int id, int notifyCode) {
  CRV_BeautyDialog* dialog = GetDialog();
  if (!dialog || !name || id == 0) return false;
  dialog->RegisterControl(name, id, nullptr, nullptr);
  if (notifyCode >= 0) MapCommand(id, id, notifyCode);
  return true;
}

void CRV_DropDownContainer::MapCommand(int id, int commandValue, int notifyCode) {
  m_commandMap[id] = {commandValue, notifyCode};
}

bool CRV_DropDownContainer::GetButtonRect(RECT* rect) const {
  if (!m_button || !rect || !m_button->GetSafeHwnd()) return false;
  m_button->GetWindowRect(rect);
  return true;
}

CRV_BeautyDialog* CRV_DropDownContainer::GetDialog() const { return m_popup ? m_popup->GetDialog() : nullptr; }

void CRV_DropDownContainer::SetPlacement(int mode, int distance) {
  m_placement = mode;
  m_distance = distance;
}

void CRV_DropDownContainer::SetFlags(unsigned int flags) {
  m_flags = flags;
  if (m_popup) m_popup->SetFlags(flags);
}

bool CRV_DropDownContainer::ComputePopupRect(RECT* out) const {
  RECT b{0, 0, 0, 0}, d{0, 0, 0, 0};
  GetButtonRect(&b);
  if (CRV_BeautyDialog* dialog = GetDialog(); dialog && dialog->GetSafeHwnd()) dialog->GetWindowRect(&d);
  const int w = d.right - d.left, h = d.bottom - d.top, gap = m_distance;
  switch (m_placement) {
    case 0: *out = RECT{b.left - gap - w, b.top, b.left - gap, b.top + h}; break;
    case 1: *out = RECT{b.right + gap, b.top, b.right + gap + w, b.top + h}; break;
    case 2: *out = RECT{b.left, b.top - gap - h, b.left + w, b.top - gap}; break;
    case 4: *out = RECT{b.right - w, b.top - gap - h, b.right, b.top - gap}; break;
    case 16: *out = RECT{b.right - w, b.bottom + gap, b.right, b.bottom + gap + h}; break;
    default: *out = RECT{b.left, b.bottom + gap, b.left + w, b.bottom + gap + h}; break;
  }
  return true;
}

void CRV_DropDownContainer::Show(bool show) {
  if (!m_popup || !m_popup->GetSafeHwnd()) return;
  if (!show) {
    m_popup->ShowWindow(SW_HIDE);
    return;
  }
  RECT rect;
  ComputePopupRect(&rect);
  ::SetWindowPos(m_popup->GetSafeHwnd(), HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOACTIVATE);
  m_popup->ShowWindow(SW_SHOW);
}

void CRV_DropDownContainer::HideUpTo(CWnd* window) {
  for (CRV_DropDownContainer* c = this; c; c = c->m_parentContainer) {
    if (!c->m_popup || (window && c->m_popup->GetSafeHwnd() == window->GetSafeHwnd())) return;
    c->m_popup->ShowWindow(SW_HIDE);
  }
}

void CRV_DropDownContainer::ShowChildren(int showCommand) {
  for (auto& child : m_children) {
    if (!child->m_popup) continue;
    child->m_popup->ShowWindow(showCommand);
    child->ShowChildren(showCommand);
  }
}

bool CRV_DropDownContainer::IsChildPopup(CWnd* window) const {
  if (!window) return false;
  for (const auto& child : m_children)
    if (child->m_popup && child->m_popup->GetSafeHwnd() == window->GetSafeHwnd()) return true;
  return false;
}

void CRV_DropDownContainer::ActivateRootParent() {
  CRV_DropDownContainer* root = this;
  while (root->m_parentContainer) root = root->m_parentContainer;
  if (root->m_parent && root->m_parent->GetSafeHwnd()) root->m_parent->SetActiveWindow();
}

void CRV_DropDownContainer::AddChild(CRV_DropDownContainer* child) {
  if (!child) return;
  child->m_parentContainer = this;
  m_children.emplace_back(child);
}

void CRV_DropDownContainer::OnButtonDown(const CRV_Sender&, UINT flags, const CPoint& point) {
  if (!(m_flags & RVDDC_OPENONPRESS)) return;
  Show(true);
  FireDropDownButtonDown(CRV_Sender(this), flags, point);
}

void CRV_DropDownContainer::OnButtonMouseMove(const CRV_Sender& sender, const CPoint&) {
  if (!m_popup) {
    if (m_parentContainer && m_parentContainer->m_popup) m_parentContainer->m_popup->SetActiveWindow();
    return;
  }
  // A button names itself as the sender: compare whole objects.
  if (!m_button || sender.GetSender() != dynamic_cast<void*>(m_button)) return;
  if (!(m_flags & RVDDC_OPENONHOVER) || m_popup->IsWindowVisible()) return;
  if (m_parentContainer && m_parentContainer->m_popup) {
    m_parentContainer->m_popup->SetActiveWindow();
    if (m_button->GetSafeHwnd()) m_button->SendMessage(BM_SETCHECK, BST_CHECKED);
  }
  Show(true);
}

void CRV_DropDownContainer::OnDialogSectionRead(const CRV_Sender&, const std::string&, CRVIniFileReader*) {
  FireDropDownDialogLoaded(CRV_Sender(this), GetDialog());
}

bool CRV_DropDownContainer::OnDialogMessage(const CRV_Sender&, LRESULT*, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_COMMAND) return false;
  const auto entry = m_commandMap.find(LOWORD(wParam));
  if (entry == m_commandMap.end() || entry->second.second != HIWORD(wParam)) return false;
  if (FireDropDownCommand(CRV_Sender(this), entry->second.first)) ActivateRootParent();
  return false;
}
