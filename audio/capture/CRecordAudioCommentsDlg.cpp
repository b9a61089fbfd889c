/*
 * Runs the recording form in passes, one photo each, inside a message loop of its own. RunForFile
 * points the target at the photo, disables the owner windows and loops until EndLoop sets
 * m_loopEnded; the step buttons, OnOK, OnCancel and WM_CLOSE all end there. IDOK and IDCANCEL stop
 * a recording, while kPrevious and kNext leave it running, and the next RunForFile hands the
 * recorder the new file and asks for the split. The window outlives a pass, so its state carries
 * over.
 */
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

namespace {

using lumira::user::ResourceTable;

}  // namespace

CRecordAudioCommentsDlg::CRecordAudioCommentsDlg(CFileInfo* photo, CWnd* parent)
    : CRecordAudioDlg(kTemplateId, parent), m_photo(photo) {
  SetHelpName("RecordAudioComments");
}

// WM_DESTROY clears m_tips when it comes through WindowProc; this covers a tooltip that is still
// there.
CRecordAudioCommentsDlg::~CRecordAudioCommentsDlg() {
  if (m_tips && ::IsWindow(m_tips)) ::DestroyWindow(m_tips);
}

BOOL CRecordAudioCommentsDlg::OnInitDialog() {
  // The base fills the device list and sets m_engine, which is tested below.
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
  // A last part with no dot is taken for a folder: C:\Trip becomes C:\Trip\.mp3, while
  // C:\Trip\a.jpg becomes C:\Trip\a.mp3. ApplyTypeExtension then puts in the chosen format's
  // extension.
  if (!file.empty() && file.find('.') == std::string::npos) path += '\\';
  m_target.SetPath((FolderOf(path) + StemOf(FileOf(path)) + ".mp3").c_str());
  ApplyTypeExtension(m_target);
}

// With type 9, C:\Trip\a.jpg gives C:\Trip\a.ogg and the title "a". The edits are refreshed too,
// so a name typed by the user is replaced whenever this runs.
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
    // The base does not see the message, so EndLoop alone decides what becomes of the window.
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
  // Cancel and the step buttons leave the input on; the base's destructor switches it off at the
  // latest.
  if (m_engine) m_engine->SetAudioInput(FALSE);
  EndLoop(IDOK);
}

void CRecordAudioCommentsDlg::OnCancel() { EndLoop(IDCANCEL); }

void CRecordAudioCommentsDlg::EnableOwnerChain(BOOL enable) {
  // Disabling the owner and its parents makes the pass modal. With no owner this does nothing.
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
  // In a pass only the result and the flag are set and the window stays. m_runLoop is not set
  // back, so this branch serves every call after the first pass began.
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
  // Copied before UpdateTarget overwrites m_target, since SetNextFile also takes the record of the
  // file being left.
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
  // Reset for each pass, because EndLoop left the flag true in the one before.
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
