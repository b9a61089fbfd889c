#include "audio/convert/CEncoderOptionsNew.h"

#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/convert/ConversionSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/folders/ChooseFolder.h"

namespace {

using lumira::user::ResourceTable;
using D = CEncoderOptionsNew;
// The order in which the types are offered.
constexpr DWORD kTypeOrder[] = {4, 7, 5, 6, 10, 3, 15, 16, 17, 8, 2, 9, 13, 1, 11, 18};

void EnsureTemplate(UINT layout) {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, layout)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.title = "Encoder settings";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  const DWORD combo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  if (layout == D::kSimplest) {
    // The format alone; the target's controls are there for the data they
    // carry, hidden and disabled.
    d.cx = 280, d.cy = 62;
    d.items = {
        TemplateItem("Static", text, 7, 9, 50, 10, D::kFormatLabel, "Format:"),
        TemplateItem("ComboBox", combo, 60, 7, 120, 100, D::kTypeCombo, ""),
        TemplateItem("ComboBox", combo, 185, 7, 88, 100, D::kBitRateCombo, ""),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 185, 24, 88, 14, D::kOptionsButton, "Options..."),
        TemplateItem("Button", WS_TABSTOP, 7, 42, 70, 14, D::kToggleButton, "Advanced >>"),
        TemplateItem("Edit", WS_DISABLED | ES_AUTOHSCROLL, 0, 0, 1, 1, D::kDestinationEdit, ""),
        TemplateItem("Button", WS_DISABLED, 0, 0, 1, 1, D::kBrowseButton, "..."),
        TemplateItem("Button", WS_DISABLED | BS_AUTOCHECKBOX, 0, 0, 1, 1, D::kUseSubPath, ""),
        TemplateItem("Edit", WS_DISABLED | ES_AUTOHSCROLL, 0, 0, 1, 1, D::kFileNameEdit, ""),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 42, 55, 14, IDOK, "Start"),
        TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 218, 42, 55, 14, IDCANCEL, "Cancel"),
    };
    table.Register(ResourceTable::Kind::Dialog, layout, d.Build());
    return;
  }
  d.cx = 280, d.cy = 150;
  d.items = {
      TemplateItem("Static", text, 7, 9, 50, 10, D::kFormatLabel, "Format:"),
      TemplateItem("ComboBox", combo, 60, 7, 120, 100, D::kTypeCombo, ""),
      TemplateItem("ComboBox", combo, 185, 7, 88, 100, D::kBitRateCombo, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 185, 24, 88, 14, D::kOptionsButton, "Options..."),
      TemplateItem("Static", text, 7, 46, 50, 10, D::kGoalBox, "Target path:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 44, 190, 12, D::kDestinationEdit,
                   ""),
      TemplateItem("Button", WS_TABSTOP, 254, 44, 19, 12, D::kBrowseButton, "..."),
      TemplateItem("Static", text, 7, 64, 50, 10, D::kFileNameLabel, "File name:"),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 62, 213, 12, D::kFileNameEdit, ""),
      TemplateItem("Button", check, 7, 82, 200, 10, D::kUseSubPath, "Automatically create folders"),
      TemplateItem("Button", check, 7, 94, 260, 10, D::kEnableFx, "Allow for sound effect settings when converting"),
      TemplateItem("Button", check, 7, 106, 260, 10, D::kAutoStart,
                   "Automatically starts the first track after conversion"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 128, 55, 14, IDOK, "Start"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 218, 128, 55, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, layout, d.Build());
}

LRESULT SelectedData(CWnd* dialog, int id) {
  const LRESULT at = dialog->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
  return at < 0 ? -1 : dialog->SendDlgItemMessage(id, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
}

void SetCheck(CWnd* dialog, int id, bool on) {
  dialog->SendDlgItemMessage(id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool GetCheck(CWnd* dialog, int id) { return dialog->SendDlgItemMessage(id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

CEncoderOptionsNew::CEncoderOptionsNew(TEncoderSettings* settings, CEncFileInfo* target,
                                       CEncRestriction* restriction, DWORD flags, const char* section, CWnd* parent,
                                       UINT layout)
    : CTessoDlg(layout == kSimplest ? kSimplest : kSimple, parent),
      m_layout(layout == kSimplest ? kSimplest : kSimple),
      m_settings(settings),
      m_target(target),
      m_work(*settings),
      m_ownRestriction(&CEncTypeRestriction::kProgramMask, nullptr),
      m_restriction(restriction ? restriction : &m_ownRestriction),
      m_flags(flags),
      m_section(section && *section ? section : "Convert") {
  EnsureTemplate(m_layout);
  SetHelpName("EncoderSettings");
}

const char* CEncoderOptionsNew::GetIniFileName() const {
  return m_layout == kSimplest ? "Dialogs\\EncoderOptsSimplest.ini" : "Dialogs\\EncoderOptsSimple.ini";
}

void CEncoderOptionsNew::RegisterControls() {
  static const struct {
    const char* name;
    int id;
  } kSimpleNames[] = {{"IDC_PATH_DESTINATION", kDestinationEdit}, {"IDC_BROWSE", kBrowseButton},
                      {"IDC_USE_SUBPATH", kUseSubPath},          {"IDC_ENABLE_FX", kEnableFx},
                      {"IDC_STC_GOAL_BOX", kGoalBox},            {"IDC_STC_FILE_NAME", kFileNameLabel}},
    kCommonNames[] = {{"IDC_ENCODERTYPE_COMBO", kTypeCombo}, {"IDC_BITRATE_COMBO", kBitRateCombo},
                      {"IDC_ENCODER_OPTIONS", kOptionsButton}, {"IDC_TOGGLE_EXPERT", kToggleButton},
                      {"IDC_STC_ENC_BOX", kEncoderBox},        {"IDC_STC_FORMAT", kFormatLabel},
                      {"IDC_DESTNAME_EDIT", kFileNameEdit},    {"IDOK", IDOK},
                      {"IDCANCEL", IDCANCEL}};
  if (m_layout == kSimple)
    for (const auto& control : kSimpleNames) RegisterControl(control.name, control.id, nullptr, nullptr);
  for (const auto& control : kCommonNames) RegisterControl(control.name, control.id, nullptr, nullptr);
}

BOOL CEncoderOptionsNew::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const auto show = [this](int id, bool on) {
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  show(kAutoStart, (m_flags & 0x01) != 0);
  show(kEnableFx, (m_flags & 0x02) != 0);
  show(kBrowseButton, (m_flags & 0x10) != 0);
  if (CWnd* folder = GetDlgItem(kDestinationEdit)) folder->EnableWindow((m_flags & 0x10) != 0);
  show(kUseSubPath, (m_flags & 0x20) == 0);
  if (m_layout == kSimplest) {
    // Only the format is chosen here; the target stays the caller's.
    for (int id : {static_cast<int>(kDestinationEdit), static_cast<int>(kBrowseButton), static_cast<int>(kUseSubPath),
                   static_cast<int>(kFileNameEdit), static_cast<int>(kToggleButton)})
      show(id, false);
  }
  if (m_work.type == kEncoderNone) {
    m_work.type = static_cast<DWORD>(ReadConversionSetting(m_section, "EncSet", static_cast<int>(kEncoderLame)));
    InitEncoderSettings(m_work.type, &m_work, false);
    SetEncoderBitRate(static_cast<DWORD>(ReadConversionSetting(m_section, "EncBitRate", 192000)), &m_work);
  }
  FillTypes();
  SetDlgItemText(kDestinationEdit, m_target->GetDestinationFolder());
  SetDlgItemText(kFileNameEdit, m_target->GetFileName());
  const bool subFolder = !m_target->GetSubFolder().IsEmpty() && !m_target->GetOption(CEncFileInfo::kIgnoreSubFolder);
  SetCheck(this, kUseSubPath, subFolder);
  SetCheck(this, kEnableFx, !m_target->GetOption(CEncFileInfo::kBypassFx));
  SetCheck(this, kAutoStart, m_target->GetOption(CEncFileInfo::kAutoStartFirst));
  return TRUE;
}

void CEncoderOptionsNew::FillTypes() {
  SendDlgItemMessage(kTypeCombo, CB_RESETCONTENT, 0, 0);
  LRESULT selected = -1;
  for (int pass = 0; pass < 2 && selected < 0; ++pass) {
    SendDlgItemMessage(kTypeCombo, CB_RESETCONTENT, 0, 0);
    for (DWORD type : kTypeOrder) {
      if (!m_restriction->AcceptsKind(type)) continue;
      CString name;
      if (!GetEncoderDisplayName(name, type) || name.IsEmpty()) continue;
      const LRESULT at = SendDlgItemMessage(kTypeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
      SendDlgItemMessage(kTypeCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(type));
      if (type == m_work.type) selected = at;
    }
    if (selected < 0 && pass == 0) {
      m_work.type = kEncoderLame;
      InitEncoderSettings(m_work.type, &m_work, false);
      SetEncoderBitRate(static_cast<DWORD>(ReadConversionSetting(m_section, "EncBitRate", 192000)), &m_work);
    }
  }
  if (selected >= 0) SendDlgItemMessage(kTypeCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  FillBitRates();
}

void CEncoderOptionsNew::FillBitRates() {
  SendDlgItemMessage(kBitRateCombo, CB_RESETCONTENT, 0, 0);
  const DWORD current = GetEncoderBitRate(&m_work);
  const int count = GetEncoderBitRateCount(m_work.type);
  for (int i = 0; i < count; ++i) {
    const DWORD rate = GetEncoderBitRateAt(m_work.type, i);
    if (!m_restriction->Accepts(static_cast<float>(rate), m_work.type)) continue;
    CString text;
    GetEncoderBitRateText(m_work.type, i, text);
    const LRESULT at = SendDlgItemMessage(kBitRateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    SendDlgItemMessage(kBitRateCombo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(rate));
    if (rate == current) SendDlgItemMessage(kBitRateCombo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  if (CWnd* combo = GetDlgItem(kBitRateCombo)) combo->EnableWindow(count > 0);
}

void CEncoderOptionsNew::OnTypeChosen() {
  const LRESULT type = SelectedData(this, kTypeCombo);
  if (type <= 0 || static_cast<DWORD>(type) == m_work.type) return;
  const DWORD rate = GetEncoderBitRate(&m_work);
  m_work = TEncoderSettings{};
  m_work.type = static_cast<DWORD>(type);
  InitEncoderSettings(m_work.type, &m_work, false);
  if (rate) SetEncoderBitRate(rate, &m_work);
  FillBitRates();
}

void CEncoderOptionsNew::OnBitRateChosen() {
  const LRESULT rate = SelectedData(this, kBitRateCombo);
  if (rate > 0) SetEncoderBitRate(static_cast<DWORD>(rate), &m_work);
}

BOOL CEncoderOptionsNew::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (id == kTypeCombo && code == CBN_SELENDOK) {
    OnTypeChosen();
    return TRUE;
  }
  if (id == kBitRateCombo && code == CBN_SELENDOK) {
    OnBitRateChosen();
    return TRUE;
  }
  if (id == kBrowseButton && code == BN_CLICKED) {
    CString folder;
    GetDlgItemText(kDestinationEdit, folder);
    if (ChooseFolder(this, "Target path:", nullptr, folder)) SetDlgItemText(kDestinationEdit, folder);
    return TRUE;
  }
  if (id == kOptionsButton && code == BN_CLICKED) {
    ShowEncoderOptionsDialog(GetSafeHwnd(), &m_work);
    FillBitRates();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CEncoderOptionsNew::OnOK() {
  OnTypeChosen();
  OnBitRateChosen();
  if (m_layout == kSimplest) {
    StoreSettings();
    CTessoDlg::OnOK();
    return;
  }
  CString folder;
  GetDlgItemText(kDestinationEdit, folder);
  folder.Trim();
  if (!folder.IsEmpty()) m_target->SetDestinationFolder(folder);
  CString name;
  GetDlgItemText(kFileNameEdit, name);
  m_target->SetFileName(name);
  if ((m_flags & 0x20) || !GetCheck(this, kUseSubPath)) m_target->SetOption(CEncFileInfo::kIgnoreSubFolder, true);
  if (m_flags & 0x02) m_target->SetOption(CEncFileInfo::kBypassFx, !GetCheck(this, kEnableFx));
  if (m_flags & 0x01) m_target->SetOption(CEncFileInfo::kAutoStartFirst, GetCheck(this, kAutoStart));
  StoreSettings();
  CTessoDlg::OnOK();
}

void CEncoderOptionsNew::StoreSettings() {
  *m_settings = m_work;
  WriteConversionSetting(m_section, "EncSet", static_cast<int>(m_work.type));
  if (const DWORD rate = GetEncoderBitRate(&m_work))
    WriteConversionSetting(m_section, "EncBitRate", static_cast<int>(rate));
}

int RunEncoderOptionsDialog(TEncoderSettings* settings, CEncFileInfo* target, CEncRestriction* restriction,
                            DWORD flags, const char* section, HWND parent, int* layout) {
  if (!settings || !target) return -1;
  const UINT chosen = layout && layout[0] == 1 ? CEncoderOptionsNew::kSimplest : CEncoderOptionsNew::kSimple;
  CEncoderOptionsNew dialog(settings, target, restriction, flags, section, CWnd::FromHandle(parent), chosen);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) return 1;
  if (result == IDCANCEL) return 2;
  return -1;
}
