#include "ui/options/CPropPage_FileTypes.h"

#include <algorithm>
#include <cctype>

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {


struct Group {
  UINT stringId;
  const char* text;
  std::vector<DWORD> types;
};

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {34107, "Photo file types", {13, 27}},
      {34108, "Audio file types", {2, 3, 4, 5, 19, 24, 26, 34, 38}},
      {34110, "Video file types", {6, 16, 17, 18, 20, 21, 23}},
      {34109, "Filetype Tavik", {7, 8, 9, 14, 15, 22}},
  };
  return groups;
}

}  // namespace

CPropPage_FileTypes::CPropPage_FileTypes(IFileTypeRegistration* registration)
    : CTessoPropertyPage(kTemplateId, 0), m_registration(registration) {
  SetHelpName("PropertyPage_FileTypes");
}

CPropPage_FileTypes::~CPropPage_FileTypes() { DestroyBoxes(); }

BOOL CPropPage_FileTypes::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  if (m_registration) {
    m_useViewer = m_registration->GetRegisterQuickView() ? 1 : 0;
    m_choices = m_registration->GetChoices();
  }
  CString label;
  label.Format("Use %s Viewer", m_viewerName.GetString());
  SetDlgItemText(kUseViewerCheck, label);
  UpdateData(FALSE);
  for (const Group& group : Groups()) {
    const CString text = OptionsString(group.stringId, group.text);
    const int item =
        static_cast<int>(SendDlgItemMessage(kGroupCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
    SendDlgItemMessage(kGroupCombo, CB_SETITEMDATA, item, static_cast<LPARAM>(group.stringId));
  }
  SendDlgItemMessage(kGroupCombo, CB_SETCURSEL, 0, 0);
  ShowGroup(Groups().front().stringId);
  if (!m_registration)
    if (CWnd* button = GetDlgItem(kRegisterButton)) button->EnableWindow(FALSE);
  return TRUE;
}

void CPropPage_FileTypes::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kUseViewerCheck, m_useViewer);
}

void CPropPage_FileTypes::DestroyBoxes() {
  for (Box& box : m_boxes)
    if (box.button && box.button->m_hWnd) box.button->DestroyWindow();
  m_boxes.clear();
}

void CPropPage_FileTypes::ShowGroup(UINT groupId) {
  DestroyBoxes();
  const auto group =
      std::find_if(Groups().begin(), Groups().end(), [groupId](const Group& g) { return g.stringId == groupId; });
  if (group == Groups().end()) return;
  RECT client;
  GetClientRect(&client);
  LONG top = 100;
  if (CWnd* line = GetDlgItem(kLine)) {
    RECT r;
    line->GetWindowRect(&r);
    ScreenToClient(&r);
    top = r.top + 20;
  }
  const LONG width = (client.right - client.left - 30) / 2;
  for (const TFileTypeChoice& choice : m_choices) {
    if (std::find(group->types.begin(), group->types.end(), choice.type) == group->types.end()) continue;
    if (static_cast<int>(m_boxes.size()) >= kMaxBoxes) break;
    const int i = static_cast<int>(m_boxes.size());
    std::string shortName = choice.extension.substr(choice.extension.empty() || choice.extension[0] != '.' ? 0 : 1, 4);
    std::transform(shortName.begin(), shortName.end(), shortName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    CString text;
    text.Format("*.%s (%s)", shortName.c_str(), choice.description.substr(0, 127).c_str());
    const LONG left = client.left + 20 + (i % 2) * width;
    const LONG y = top + (i / 2) * 20;
    Box box;
    box.button = std::make_unique<CButton>();
    box.extension = choice.extension;
    const RECT place{left, y, left + width - 5, y + 15};
    box.button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place, this,
                       static_cast<UINT>(kFirstTypeBox + i));
    box.button->SetFont(GetFont());
    if (m_registration && m_registration->IsAssociated(choice)) box.button->SetCheck(BST_CHECKED);
    m_boxes.push_back(std::move(box));
  }
}

void CPropPage_FileTypes::RegisterTypes() {
  m_changed = 0;
  if (!m_registration) return;
  UpdateData(TRUE);
  std::vector<std::pair<std::string, bool>> boxes;
  for (const Box& box : m_boxes) boxes.emplace_back(box.extension, box.button->GetCheck() == BST_CHECKED);
  if (!m_registration->Register(m_useViewer ? TRUE : FALSE, boxes)) return;
  SetModified(FALSE);
}

BOOL CPropPage_FileTypes::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id >= kFirstTypeBox && id <= kLastTypeBox && code == BN_CLICKED) {
    SetModified(TRUE);
    m_changed = 1;
    return TRUE;
  }
  switch (id) {
    case kGroupCombo:
      if (code == CBN_SELCHANGE) {
        const int item = static_cast<int>(SendDlgItemMessage(kGroupCombo, CB_GETCURSEL, 0, 0));
        if (item >= 0) ShowGroup(static_cast<UINT>(SendDlgItemMessage(kGroupCombo, CB_GETITEMDATA, item, 0)));
      }
      return TRUE;
    case kUseViewerCheck:
      if (code == BN_CLICKED) SetModified(TRUE);
      return TRUE;
    case kRegisterButton:
      if (code == BN_CLICKED) RegisterTypes();
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CPropPage_FileTypes::OnApply() {
  RegisterTypes();
  return CTessoPropertyPage::OnApply();
}

BOOL CPropPage_FileTypes::OnKillActive() {
  if (m_changed) RegisterTypes();
  return CTessoPropertyPage::OnKillActive();
}
