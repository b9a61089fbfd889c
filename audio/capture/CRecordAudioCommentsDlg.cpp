#include "audio/capture/CRecordAudioCommentsDlg.h"

#include <string>

#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/capture/CDSDeviceManager.h"
#include "audio/capture/IRecordingPlayEngine.h"
#include "foundation/text/ProgramText.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "platform/mfc/WindowLoop.h"
#include "ui/dialogs/NavigationTips.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

void EnsureRecordAudioCommentsTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CRecordAudioCommentsDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  d.cx = 250, d.cy = 176;
  d.title = "Record audio comments";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  const DWORD button = WS_VISIBLE | WS_TABSTOP;
  const DWORD toggle = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE;
  d.items = {
      TemplateItem("Static", text, 7, 9, 50, 10, CRecordAudioCommentsDlg::kInputLabel, "Audio input:"),
      TemplateItem("ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 60, 7, 130, 100,
                   CRecordAudioCommentsDlg::kDeviceCombo, ""),
      TemplateItem("Button", button, 194, 7, 49, 14, CRecordAudioCommentsDlg::kMixerButton, "Mixer..."),
      TemplateItem("Static", text, 10, 40, 45, 10, -1, "File name:"),
      TemplateItem("Edit", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 38, 10, 12, CRecordAudioCommentsDlg::kFolderEdit, ""),
      TemplateItem("Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 60, 38, 130, 12,
                   CRecordAudioCommentsDlg::kNameEdit, ""),
      TemplateItem("Button", WS_TABSTOP, 230, 38, 12, 12, CRecordAudioCommentsDlg::kBrowseButton, "..."),
      TemplateItem("Button", button, 194, 37, 49, 14, CRecordAudioCommentsDlg::kFormatButton, "Format"),
      TemplateItem("Button", WS_TABSTOP, 194, 54, 49, 14, CRecordAudioCommentsDlg::kTrackInfoButton, "Track info"),
      TemplateItem("Button", toggle, 10, 56, 50, 16, CRecordAudioCommentsDlg::kRecordButton, "Record"),
      TemplateItem("Button", button, 64, 56, 50, 16, CRecordAudioCommentsDlg::kStopButton, "Stop"),
      TemplateItem("Button", toggle, 118, 56, 50, 16, CRecordAudioCommentsDlg::kListenButton, "Listen"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 10, 78, 232, 8, CRecordAudioCommentsDlg::kPeakMeter, ""),
      TemplateItem("Static", text, 10, 90, 100, 10, CRecordAudioCommentsDlg::kRecordedTimeText, "--  :  --  :  --"),
      TemplateItem("Static", text, 110, 90, 132, 10, CRecordAudioCommentsDlg::kMessageText, ""),
      TemplateItem("Static", text, 10, 106, 150, 10, CRecordAudioCommentsDlg::kMaxTimeLabel, "Maximum recording time on data carrier:"),
      TemplateItem("Static", text, 165, 106, 77, 10, CRecordAudioCommentsDlg::kTimeLeftText, ""),
      TemplateItem("Static", WS_VISIBLE | SS_ETCHEDHORZ, 4, 132, 242, 1, CRecordAudioCommentsDlg::kLine, ""),
      TemplateItem("Static", 0, 0, 0, 1, 1, CRecordAudioCommentsDlg::kFrame, ""),
      TemplateItem("Button", button, 7, 140, 30, 14, CRecordAudioCommentsDlg::kPrevious, "<<"),
      TemplateItem("Button", button, 41, 140, 30, 14, CRecordAudioCommentsDlg::kNext, ">>"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 140, 53, 14, IDOK, "Close"),
      // Last, so that it lies below the controls it frames and takes none
      // of their clicks.
      TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 4, 26, 242, 100, CRecordAudioCommentsDlg::kManualGroup, "Manual recording"),
  };
  table.Register(ResourceTable::Kind::Dialog, CRecordAudioCommentsDlg::kTemplateId, d.Build());
}

}  // namespace

CRecordAudioCommentsDlg::CRecordAudioCommentsDlg(CFileInfo* photo, CWnd* parent)
    : CRecordAudioDlg(kTemplateId, parent), m_photo(photo) {
  EnsureRecordAudioCommentsTemplate();
  SetHelpName("RecordAudioComments");
}

CRecordAudioCommentsDlg::~CRecordAudioCommentsDlg() {
  if (m_tips && ::IsWindow(m_tips)) ::DestroyWindow(m_tips);
}

BOOL CRecordAudioCommentsDlg::OnInitDialog() {
  CRecordAudioDlg::OnInitDialog();
  m_tips = CreateNavigationTips(GetSafeHwnd(), kPrevious, kNext);
  if (m_engine) {
    // With no capture device there is nothing to switch on; the user is
    // told once here, and again by Record.
    CDSDeviceManager* devices = GetCaptureDeviceManager();
    if (devices && devices->GetCaptureCount() == 0)
      MessageBox(GetSafeHwnd(), ProgramText(12110, "No sound driver available."), "Audio input",
                 MB_OK | MB_ICONEXCLAMATION);
    else
      m_engine->SetAudioInput(TRUE);
  }
  return TRUE;
}

void CRecordAudioCommentsDlg::RegisterControls() {
  CRecordAudioDlg::RegisterControls();
  static const struct {
    const char* name;
    int id;
  } kNames[] = {
      {"IDC_STC_MANUAL_REC", kManualGroup},   {"IDC_RECORD_TIME", kRecordedTimeText},
      {"IDC_TIMER_MSG_FIELD", kMessageText},  {"IDC_REC_REMAINTIME", kTimeLeftText},
      {"IDC_STC_MAX_TIME", kMaxTimeLabel},    {"IDC_STC_HOR_LINE", kLine},
      {"IDC_DLG_FRAME", kFrame},              {"IDC_STC_INPUT", kInputLabel},
      {"IDC_PREV_FILE", kPrevious},           {"IDC_NEXT_FILE", kNext},
  };
  for (const auto& control : kNames) RegisterControl(control.name, control.id, nullptr, nullptr);
}

void CRecordAudioCommentsDlg::InitTarget() {
  std::string path = m_photo ? m_photo->GetPath() : "";
  const std::string file = FileOf(path);
  if (!file.empty() && file.find('.') == std::string::npos) path += '\\';
  m_target.SetPath((FolderOf(path) + StemOf(FileOf(path)) + ".mp3").c_str());
  ApplyTypeExtension(m_target);
}

void CRecordAudioCommentsDlg::UpdateTarget() {
  if (!m_photo) return;
  const std::string path = m_photo->GetPath();
  m_target.SetPath(path.c_str());
  ApplyTypeExtension(m_target);
  m_target.SetTitle(StemOf(FileOf(m_target.GetPath())).c_str());
}

BOOL CRecordAudioCommentsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if (HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED && (id == kPrevious || id == kNext)) {
    EndLoop(id);
    return TRUE;
  }
  return CRecordAudioDlg::OnCommand(wParam, lParam);
}

LRESULT CRecordAudioCommentsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    EnableOwnerChain(TRUE);
    if (IsRecording() && m_recorder) m_recorder->StopRecording(m_target);
    EndLoop(IDCANCEL);
    return 0;
  }
  if (message == WM_DESTROY && m_tips) {
    if (::IsWindow(m_tips)) ::DestroyWindow(m_tips);
    m_tips = nullptr;
  }
  return CRecordAudioDlg::WindowProc(message, wParam, lParam);
}

BOOL CRecordAudioCommentsDlg::PreTranslateMessage(MSG* message) {
  if (m_tips && message) ::SendMessage(m_tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
  return CRecordAudioDlg::PreTranslateMessage(message);
}

void CRecordAudioCommentsDlg::OnOK() {
  if (m_engine) m_engine->SetAudioInput(FALSE);
  EndLoop(IDOK);
}

void CRecordAudioCommentsDlg::OnCancel() { EndLoop(IDCANCEL); }

void CRecordAudioCommentsDlg::EnableOwnerChain(BOOL enable) {
  for (HWND window = m_owner ? m_owner->GetSafeHwnd() : nullptr; window; window = ::GetParent(window))
    ::EnableWindow(window, enable);
  if (enable && m_owner && m_owner->GetSafeHwnd()) ::SetActiveWindow(::GetAncestor(m_owner->GetSafeHwnd(), GA_ROOT));
}

void CRecordAudioCommentsDlg::EndLoop(int result) {
  if (result == IDOK || result == IDCANCEL) {
    if (IsRecording()) {
      m_recorder->StopRecording(m_target);
      LockControls(FALSE);
    }
    if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetUnitSilent(0, FALSE);
  }
  if (m_runLoop) {
    EnableOwnerChain(TRUE);
    m_loopResult = result;
    m_loopEnded = true;
    return;
  }
  if (result == IDOK)
    CRecordAudioDlg::OnOK();
  else if (result == IDCANCEL)
    CRecordAudioDlg::OnCancel();
  else
    EndDialog(result);
}

int CRecordAudioCommentsDlg::RunForFile(CFileInfo* photo, CWnd* owner) {
  m_previousTarget.CopyFrom(m_target);
  m_photo = photo;
  UpdateTarget();
  ExchangeTargetPath(FALSE);
  ReadShare();
  if (IsRecording()) {
    m_recorder->SetNextFile(m_target, m_settings, m_previousTarget, m_share);
    m_recorder->SplitAfter(1);
  }
  HWND window = GetSafeHwnd();
  if (!window) return IDCANCEL;
  m_owner = owner;
  EnableOwnerChain(FALSE);
  m_runLoop = TRUE;
  m_loopEnded = false;
  m_loopResult = IDCANCEL;
  if (!::IsWindowVisible(window)) ShowWindow(SW_SHOW);
  RunWindowLoop(window, m_loopEnded);
  if (!m_loopEnded) {
    // Closed from outside: the recording ends as after Close.
    EndLoop(IDCANCEL);
  }
  return m_loopResult;
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_audio_capture_CRecordAudioCommentsDlg();
void DialogTemplateBuilder_audio_capture_CRecordAudioCommentsDlg() { EnsureRecordAudioCommentsTemplate(); }
