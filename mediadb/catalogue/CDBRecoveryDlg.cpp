#include "mediadb/catalogue/CDBRecoveryDlg.h"

#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr float kMeterRange = 1000.0f;
constexpr const char* kSkinCloseName = "IDC_GENERALCONTROLS_BTN_CLOSE";

// The dialog's template, unless the program's resources bring their own.
void EnsureDBRecoveryTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CDBRecoveryDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 422, d.cy = 167;
  d.title = "Recover an earlier database";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE, 7, 7, 408, 10, CDBRecoveryDlg::kProgressId, ""),
      TemplateItem(
          "Static", WS_VISIBLE, 7, 22, 408, 40, CDBRecoveryDlg::kExplanationId,
          "Some of your media files have been changed since being saved to the database! This is why different "
          "metadata may be found in the files than listed in the database.\n(for example, ID3 tags. This is the "
          "title, artist and album information in MP3 files)"),
      TemplateItem("Static", WS_VISIBLE | WS_DISABLED, 7, 66, 408, 10, CDBRecoveryDlg::kQuestionId,
                   "You must now specify which information has precedence in conflicts."),
      TemplateItem(
          "Button", WS_VISIBLE | BS_AUTORADIOBUTTON | BS_MULTILINE | WS_GROUP | WS_TABSTOP | WS_DISABLED, 7, 80, 408,
          24, CDBRecoveryDlg::kFromFilesId,
          "The information should be taken from the files.\nNote: Use this option if you restored the database "
          "after it was damaged or re-installed."),
      TemplateItem("Button", WS_VISIBLE | BS_AUTORADIOBUTTON | BS_MULTILINE | WS_DISABLED, 7, 106, 408, 24,
                   CDBRecoveryDlg::kIntoFilesId,
                   "The information should be written to the files from the database.\nNote: Use this option to undo "
                   "accidental changes to meta information."),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_DISABLED, 186, 146, 50, 14,
                   IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, CDBRecoveryDlg::kTemplateId, d.Build());
}

}  // namespace

CDBRecoveryDlg::CDBRecoveryDlg(CWnd* parent) : CRVTessoDialog(kTemplateId, parent) {
  EnsureDBRecoveryTemplate();
  SetHelpName("DB_Recovery");
  TheDatabaseHandler().EnsureOpen();
}

void CDBRecoveryDlg::RegisterControls() {
  RegisterControl("IDC_PROGRESS", kProgressId, nullptr, nullptr);
  RegisterControl("IDC_DLG_FRAME", kFrameId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDC_RADIO1", kFromFilesId, nullptr, nullptr);
  RegisterControl("IDC_RADIO2", kIntoFilesId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kExplanationId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kQuestionId, nullptr, nullptr);
}

BOOL CDBRecoveryDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The skin's layout may already have made the bar; else the template's
  // placeholder becomes one.
  m_meter = GetPeakMeterCtrl(kProgressId);
  if (!m_meter) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = kMeterRange;
    if (m_progress.Init(this, kProgressId, &init)) m_meter = &m_progress;
  }
  if (m_meter) m_meter->SetMaximum(kMeterRange);
  CheckRadioButton(kFromFilesId, kIntoFilesId, kFromFilesId);
  SetTimer(kStartTimer, 10, nullptr);
  return TRUE;
}

LRESULT CDBRecoveryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kStartTimer) {
    KillTimer(kStartTimer);
    RunSearch();
    return 0;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

bool CDBRecoveryDlg::ShowProgress(int position) {
  if (m_meter) m_meter->SetLevel(static_cast<float>(position), true, 0, true);
  MSG message{};
  while (!m_stopped && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The closing program must still see it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      m_stopped = true;
      break;
    }
    if (!::IsDialogMessage(m_hWnd, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  return !m_stopped;
}

void CDBRecoveryDlg::EnableChoice(BOOL enable) {
  for (int id : {IDOK, kFromFilesId, kIntoFilesId, kExplanationId, kQuestionId})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void CDBRecoveryDlg::RunSearch() {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const bool done = m_changed.Search([this](int position) { return ShowProgress(position); });
  ::SetCursor(previous);
  // A database error was reported already: the dialog stays open with OK
  // disabled until the user closes it.
  if (!done || m_stopped) return;
  if (m_changed.GetChanged().empty()) {
    EndDialog(IDCANCEL);
    return;
  }
  EnableChoice(TRUE);
}

void CDBRecoveryDlg::OnOK() {
  if (m_changed.GetChanged().empty()) return;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  const int closeId = GetControlId(kSkinCloseName);
  if (CWnd* close = closeId == -1 ? nullptr : GetDlgItem(closeId)) close->EnableWindow(FALSE);
  const auto direction =
      IsDlgButtonChecked(kIntoFilesId) == BST_CHECKED ? CDBChangedFiles::IntoFiles : CDBChangedFiles::FromFiles;
  m_changed.Apply(direction, [this](int position) { return ShowProgress(position); });
  if (m_changed.GetChanged().empty()) EndDialog(IDOK);
}

void CDBRecoveryDlg::OnCancel() {
  // A search or an apply under way stops at its next progress step.
  m_stopped = true;
  CRVTessoDialog::OnCancel();
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_mediadb_catalogue_CDBRecoveryDlg();
void DialogTemplateBuilder_mediadb_catalogue_CDBRecoveryDlg() { EnsureDBRecoveryTemplate(); }
