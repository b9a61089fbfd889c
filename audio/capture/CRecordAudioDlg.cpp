/*
 * Drives an audio recorder from a form and keeps the form in step with it. m_target holds the path
 * to record to; m_folder and m_name mirror it for the two edits, and ExchangeTargetPath moves the
 * values either way. Record goes through ConfirmOverwrite, BeginRecording and ToggleRecording to
 * StartRecording, which locks the controls until the recording ends. The timer polls the recorder
 * for times, losses and errors, and is the place where a recording that ended by itself is
 * noticed. Derived dialogs choose the file through InitTarget and UpdateTarget.
 */
#include "audio/capture/CRecordAudioDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/capture/IRecordingPlayEngine.h"
#include "audio/capture/IRecordingTagsDialog.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/CEncoderOptionsNew.h"
#include "audio/encoders/CEncTypeRestriction.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CWaveEncoder.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "ui/dialogs/CMultipleChoiceDlg.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/names/CFilenameDlg.h"

namespace {

constexpr char kRecordAudioSection[] = "LastRecordingSession";
constexpr char kKey[] = "EncoderType";
constexpr DWORD kProgramDefaultEncoder = kEncoderLame;

CKestruneApp* RecordAudioApp() { return dynamic_cast<CKestruneApp*>(AfxGetApp()); }

bool Checked(CWnd* dialog, int id) { return dialog->SendDlgItemMessage(id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

std::string CRecordAudioDlg::FolderOf(const std::string& path) {
  const size_t at = path.find_last_of('\\');
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string CRecordAudioDlg::FileOf(const std::string& path) {
  const size_t at = path.find_last_of('\\');
  return at == std::string::npos ? path : path.substr(at + 1);
}

// Only the last dot counts: take.1.wav gives take.1 here and .wav, dot included, in ExtensionOf.
// Pass a bare file name, since in a whole path a dot in a folder's name could be taken for the
// extension's.
std::string CRecordAudioDlg::StemOf(const std::string& file) {
  const size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string CRecordAudioDlg::ExtensionOf(const std::string& file) {
  const size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

CRecordAudioDlg::CRecordAudioDlg(UINT templateId, CWnd* parent) : CDSInputSettingsDlg(templateId, parent) {
  m_recorder = std::make_unique<CAudioRecorder>();
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetRecorder(m_recorder.get());
  CKestruneApp* app = RecordAudioApp();
  // -1 marks a type that is not stored, or that there is no application object to ask; both fall
  // back to the program's default.
  int type = app ? app->GetSettingInt(kRecordAudioSection, kKey, -1) : -1;
  if (type == -1) type = static_cast<int>(kProgramDefaultEncoder);
  m_settings.type = static_cast<DWORD>(type);
  SetHelpName("RecordAudio");
}

CRecordAudioDlg::~CRecordAudioDlg() {
  // The play engine holds a bare pointer to the recorder, so it is cleared before the recorder is
  // deleted.
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetRecorder(nullptr);
  m_recorder.reset();
  if (m_engine && !m_engine->IsReleased()) m_engine->SetAudioInput(FALSE);
  if (CKestruneApp* app = RecordAudioApp()) app->WriteSettingInt(kRecordAudioSection, kKey, static_cast<int>(m_settings.type));
  // Undoes the switch made in OnInitDialog; it happens when the object goes, not when the window
  // closes.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->EnableRendering(true);
}

BOOL CRecordAudioDlg::DestroyWindow() {
  // Done while the window still exists, as the timer belongs to its handle.
  KillTimer(kTimer);
  return CDSInputSettingsDlg::DestroyWindow();
}

void CRecordAudioDlg::RegisterControls() {
  static const struct {
    const char* name;
    int id;
  } kNames[] = {
      {"IDC_PATH_DESTINATION", kFolderEdit},      {"IDC_FORMAT", kFormatButton},
      {"IDC_SONGINFO_BUTTON", kTrackInfoButton},  {"IDC_BROWSE", kBrowseButton},
      {"IDC_RECORD_IN_FILE_BUTTON", kRecordButton}, {"IDC_STOP_BUTTON", kStopButton},
      {"IDC_DESTNAME_EDIT", kNameEdit},           {"IDC_DSINPUT_MONITOR", kListenButton},
      {"IDC_FAST_REC_PEAKMETER", kPeakMeter},
  };
  for (const auto& control : kNames) RegisterControl(control.name, control.id, nullptr, nullptr);
  CDSInputSettingsDlg::RegisterControls();
}

// A form without the check box keeps the last value of m_share.
void CRecordAudioDlg::ReadShare() {
  if (GetDlgItem(kShareCheck)) m_share = Checked(this, kShareCheck) ? TRUE : FALSE;
}

// Templates differ in the controls they carry; a text for one that is not there is dropped.
void CRecordAudioDlg::SetItemText(int id, const char* text) {
  if (GetDlgItem(id)) SetDlgItemText(id, text);
}

BOOL CRecordAudioDlg::OnInitDialog() {
  CDSInputSettingsDlg::OnInitDialog();
  // The engine's frames would compete with the recording for the processor.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->EnableRendering(false);
  CEncsSetProc::Get().m_context = CEncsSetProc::kRecord;
  CEncsSetProc::Get().m_reloadOnce = true;
  InitEncoderSettings(m_settings.type, &m_settings, false);
  // The tags dialog lives above the recording; without it there is no
  // button.
  if (CWnd* info = GetDlgItem(kTrackInfoButton)) info->ShowWindow(GetRecordingTagsDialog() ? SW_SHOW : SW_HIDE);
  // The meter takes over a control of the template by subclassing it, so a form without that
  // control gets no meter.
  if (HWND placeholder = ::GetDlgItem(GetSafeHwnd(), kPeakMeter)) {
    m_meter = std::make_unique<CRV_PeakMeterCtrl>();
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = 1000.0f;
    if (m_meter->Init(this, kPeakMeter, &init)) {
      RECT client{0, 0, 0, 0};
      m_meter->GetClientRect(&client);
      // The two bitmaps are made as large as the control, so an empty client area has to be left
      // out.
      if (client.right > 0 && client.bottom > 0) {
        CRV_DIB track, leds;
        track.Create(client.right, client.bottom, 24, 0);
        track.Fill(RGB(35, 38, 45));
        leds.Create(client.right, client.bottom, 24, 0);
        leds.Fill(RGB(90, 200, 120));
        m_meter->InitMeter(1000.0f, &track, &leds, RVP_HORIZONTAL, &client, true);
      }
      m_meter->SetMaximum(1000.0f);
    } else {
      // OnTimer tests m_meter, so a meter that failed to start must not stay behind.
      m_meter.reset();
    }
    (void)placeholder;
  }
  ApplyTypeExtension(m_target);
  // InitTarget and UpdateTarget are the derived dialog's chance to set the path. They run before
  // the timer starts, which asks for the free space of m_folder.
  InitTarget();
  UpdateTarget();
  SetTimer(kTimer, 30);
  m_ticks = 0;
  m_strayCount = 0;
  // Brings the play engine in line with the Listen box as it stands at the start, before any
  // click.
  OnListen();
  return TRUE;
}

BOOL CRecordAudioDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  if (code == BN_CLICKED) {
    switch (id) {
      case kRecordButton:
        OnRecord();
        return TRUE;
      case kStopButton:
        OnStop();
        return TRUE;
      case kListenButton:
        OnListen();
        return TRUE;
      case kFormatButton:
      case 5848:
        OnFormat();
        return TRUE;
      case kTrackInfoButton:
        OnTrackInfo();
        return TRUE;
      case kBrowseButton:
        OnBrowse();
        return TRUE;
      default:
        break;
    }
  }
  if ((id == kFolderEdit || id == kNameEdit) && code == EN_UPDATE) {
    // The target follows each keystroke, so Record needs no reading of the edits of its own. The
    // flag is true while ExchangeTargetPath itself writes them.
    if (!m_showingTarget) ExchangeTargetPath(TRUE);
    return TRUE;
  }
  return CDSInputSettingsDlg::OnCommand(wParam, lParam);
}

LRESULT CRecordAudioDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimer) {
    OnTimer();
    return 0;
  }
  // Other code can start a recording with this message; it takes the same way as a click, the
  // question about an existing file included.
  if (message == kRecordMessage) {
    OnRecord();
    return 0;
  }
  return CDSInputSettingsDlg::WindowProc(message, wParam, lParam);
}

// Looks up the media type and the extension, without a dot, for an encoder type: 18 gives 38 and
// "flac". For an unknown type it returns false and leaves both outputs untouched.
bool CRecordAudioDlg::TypeExtension(DWORD type, DWORD* mediaType, const char** extension) {
  struct Row {
    DWORD type;
    DWORD media;
    const char* extension;
  } static const rows[] = {
      {1, 3, "wav"},   {13, 3, "wav"},  {2, 19, "mpg"},  {3, 4, "mp3"},  {4, 4, "mp3"},   {5, 4, "mp3"},
      {6, 4, "mp3"},   {7, 4, "mp3"},   {10, 4, "mp3"},  {14, 4, "mp3"}, {8, 26, "wma"},  {9, 24, "ogg"},
      {11, 7, "rvs"},  {15, 34, "mp4"}, {16, 34, "mp4"}, {17, 34, "mp4"}, {18, 38, "flac"}, {34, 34, "aac"},
  };
  for (const Row& row : rows)
    if (row.type == type) {
      *mediaType = row.media;
      *extension = row.extension;
      return true;
    }
  return false;
}

// With type 18, C:\Rec\take.wav becomes C:\Rec\take.flac and the media type 38. A path without a
// file name keeps its text but still gets the media type; an unknown encoder type changes neither.
void CRecordAudioDlg::ApplyTypeExtension(CFileInfo& record) {
  DWORD media = 0;
  const char* extension = nullptr;
  if (TypeExtension(m_settings.type, &media, &extension)) {
    const std::string path = record.GetPath();
    const std::string file = FileOf(path);
    if (!file.empty()) record.SetPath((FolderOf(path) + StemOf(file) + "." + extension).c_str());
    record.SetType(media);
  }
  // The edits show m_target alone, so another record must not refresh them.
  if (&record == &m_target) ExchangeTargetPath(FALSE);
}

// FALSE shows the target in the edits, TRUE builds the target from them. Before the window exists
// neither happens, and m_folder and m_name keep their old values.
void CRecordAudioDlg::ExchangeTargetPath(BOOL toTarget) {
  if (!GetSafeHwnd()) return;
  if (!toTarget) {
    const std::string path = m_target.GetPath();
    m_folder = FolderOf(path).c_str();
    m_name = FileOf(path).c_str();
    // The edits' own change notices must not read the half-set pair back.
    m_showingTarget = true;
    SetItemText(kFolderEdit, m_folder);
    SetItemText(kNameEdit, m_name);
    m_showingTarget = false;
    return;
  }
  // An edit the form lacks leaves its member as the last exchange set it.
  if (GetDlgItem(kFolderEdit)) {
    GetDlgItemText(kFolderEdit, m_folder);
  }
  if (GetDlgItem(kNameEdit)) {
    GetDlgItemText(kNameEdit, m_name);
  }
  // However many backslashes end the folder, exactly one is left. The edit is not rewritten, which
  // would disturb the user in the middle of typing.
  std::string folder = m_folder.GetString();
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  folder += '\\';
  m_folder = folder.c_str();
  // A file name cannot reach another folder from here.
  std::string stem = StemOf(FileOf(m_name.GetString()));
  for (char& c : stem)
    if (c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') c = '_';
  // The extension comes from the old target, not from the edit, so that it keeps matching the
  // encoder. With a .wav target, the folder C:\Rec and the name a?b.mp3 give C:\Rec\a_b.wav.
  m_target.SetPath((folder + stem + ExtensionOf(FileOf(m_target.GetPath()))).c_str());
}

// This hook and the next are empty for a form whose path comes from the edits alone. UpdateTarget
// runs again after a format change and after each end of a recording that this class handles.
void CRecordAudioDlg::InitTarget() {}

void CRecordAudioDlg::UpdateTarget() {}

BOOL CRecordAudioDlg::IsRecording() { return m_recorder && m_recorder->IsRecording(); }

void CRecordAudioDlg::OnRecord() {
  // When the user declines, the Record button may stay checked with nothing recording; the timer's
  // stray count releases it.
  if (!ConfirmOverwrite()) return;
  m_strayCount = 0;
  if (!IsRecording()) BeginRecording();
}

void CRecordAudioDlg::BeginRecording() {
  ToggleRecording();
  // Only a recording that runs is announced as one.
  if (IsRecording()) SetItemText(kMessageText, ProgramText(62101, "Recording started"));
}

void CRecordAudioDlg::OnStop() {
  if (!IsRecording()) return;
  // Name and length are read while the recording still runs, as the stop ends what they describe.
  // The line then reads, for example, "Recording canceled: take.wav (00 : 01 : 05)".
  const std::string kept = FileOf(m_recorder->GetCurrentPath().GetString());
  const DWORD seconds = m_recorder->GetRecordedSeconds();
  StopIfRecording();
  // The recording stays: the user learns which file holds it and how long.
  const std::string text = std::string(ProgramText(62100, "Recording canceled").GetString()) + ": " + kept + " (" +
                           FormatSeconds(seconds).GetString() + ")";
  SetItemText(kMessageText, text.c_str());
}

// The test matters because ToggleRecording would otherwise start a recording.
void CRecordAudioDlg::StopIfRecording() {
  if (IsRecording()) ToggleRecording();
}

void CRecordAudioDlg::ToggleRecording() {
  ReadShare();
  if (IsRecording())
    StopRecording();
  else
    StartRecording();
}

void CRecordAudioDlg::StartRecording() {
  if (!m_recorder) return;
  // Without a capture device running the recording would be silence: no
  // file is made, and the form says why.
  if (m_engine && (m_engine->IsReleased() || !m_engine->IsEnabled())) {
    OutputDebugString("record audio: no capture device runs; no recording is made\n");
    SendDlgItemMessage(kRecordButton, BM_SETCHECK, BST_UNCHECKED, 0);
    SetItemText(kMessageText, ProgramText(12110, "No sound driver available."));
    MessageBox(GetSafeHwnd(), ProgramText(12110, "No sound driver available."), "Record audio",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The folder has to exist before the recorder opens its file there.
  CreateFolderPathFromString(m_folder.GetString(), true, nullptr);
  LockControls(TRUE);
  m_shownDrops = 0;
  // The engine's gap count is not reset here, so the value at the start is kept and subtracted for
  // display: 7 at the start and 9 later are shown as 2 gaps.
  m_gapsAtStart = m_shownGaps = m_engine ? m_engine->GetGapCount() : 0;
  m_recorder->StartRecording(m_target, m_settings);
  // Success is read from the recorder's state. The lock set above must be undone on failure, or
  // OnTimer would take the disabled button for a recording that has just ended.
  if (m_recorder->IsRecording()) return;
  // The recorder opened no file: nothing records, and the form says so.
  LockControls(FALSE);
  SendDlgItemMessage(kRecordButton, BM_SETCHECK, BST_UNCHECKED, 0);
  const std::string text = std::string("The recording could not be started: the file\n") + m_target.GetPath() +
                           "\ncannot be written with the chosen format.";
  SetItemText(kMessageText, "Recording not started");
  MessageBox(GetSafeHwnd(), text.c_str(), "Record audio", MB_OK | MB_ICONERROR);
}

void CRecordAudioDlg::StopRecording() {
  // The recorder gets m_target before UpdateTarget may point it at another path.
  if (m_recorder) m_recorder->StopRecording(m_target);
  UpdateTarget();
  LockControls(FALSE);
}

// Stop and Listen stay usable during a recording. Record has to remain in this list: OnTimer reads
// its disabled state as "a recording was begun and its end is not yet handled".
void CRecordAudioDlg::LockControls(BOOL locked) {
  for (int id : {static_cast<int>(kRecordButton), static_cast<int>(kFolderEdit), static_cast<int>(kNameEdit),
                 static_cast<int>(kBrowseButton), static_cast<int>(kFormatButton), static_cast<int>(kShareCheck)})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(!locked);
}

// Counts the timer ticks on which Record looks pressed while nothing records; OnRecord sets the
// count back to zero.
void CRecordAudioDlg::CountStrayCheck() {
  if (Checked(this, kRecordButton) && !IsRecording()) ++m_strayCount;
}

BOOL CRecordAudioDlg::ConfirmOverwrite() {
  // The values follow the order of the buttons given to the box below; both must change together.
  enum : int { kOverwrite = kFirstChoiceId, kRename, kCancel };
  // Each round either ends or asks for a new name; a user who keeps naming
  // existing files is asked again, but not without end.
  for (int asked = 0; GetFileAttributes(m_target.GetPath()) != INVALID_FILE_ATTRIBUTES && asked < 100; ++asked) {
    const std::string path = m_target.GetPath();
    const std::string file = FileOf(path);
    CString question;
    question.Format(ProgramText(62126, "The file %s already exists."), file.c_str());
    CMultipleChoiceDlg box(ProgramText(3005, "Warning"), question,
                           {ProgramText(62124, "Overwrite"), ProgramText(62125, "Rename"), ProgramText(62123, "Cancel")},
                           this);
    const INT_PTR answer = box.DoModal();
    if (answer == kOverwrite) return TRUE;
    if (answer == kCancel) return FALSE;
    // Any other answer asks again and uses up one of the 100 rounds, as does a rename that is
    // cancelled or left empty.
    if (answer != kRename) continue;
    CFilenameDlg names(StemOf(file).c_str(), this, false);
    names.SetPrompt(ProgramText(1100, "New file name:"));
    if (names.DoModal() == IDOK && !names.GetFileNameString().IsEmpty()) {
      std::string stem = names.GetFileNameString().GetString();
      // Separators and colons become underscores, so the new name stays in the same folder. Unlike
      // in ExchangeTargetPath a dot is kept: a.b with a .wav target gives a.b.wav.
      for (char& c : stem)
        if (c == '\\' || c == '/' || c == ':') c = '_';
      m_target.SetPath((FolderOf(path) + stem + ExtensionOf(file)).c_str());
      ExchangeTargetPath(FALSE);
    }
  }
  // TRUE when the loop ended on a free name, FALSE when the rounds ran out on one that exists.
  return GetFileAttributes(m_target.GetPath()) == INVALID_FILE_ATTRIBUTES;
}

void CRecordAudioDlg::OnFormat() {
  CEncFileInfo target;
  target.SetDestinationFolder(m_folder);
  target.SetFileName(m_name);
  static const DWORD kMask = 0x33E3;
  CEncTypeRestriction restriction(&kMask, nullptr);
  int layout[2] = {1, 0};
  // A result of 1 means the options were accepted. The type may have changed with them, so the
  // extension is renewed first and the derived dialog then sets its path again.
  if (RunEncoderOptionsDialog(&m_settings, &target, &restriction, 0, "Convert", GetSafeHwnd(), layout) == 1) {
    ApplyTypeExtension(m_target);
    UpdateTarget();
  }
}

void CRecordAudioDlg::OnTrackInfo() {
  IRecordingTagsDialog* tags = GetRecordingTagsDialog();
  if (!tags) return;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_target.SetYearNumber(now.wYear);
  m_target.SetBitRate(static_cast<float>(GetEncoderBitRate(&m_settings)));
  // Brings the typed folder and name into m_target before the tags dialog gets it.
  ExchangeTargetPath(TRUE);
  tags->Edit(&m_target, this);
}

void CRecordAudioDlg::OnBrowse() {
  // One description with no pattern: the box lists folders only, and the
  // name typed is taken as it stands.
  const std::string filter = std::string(ProgramText(12076, "All supported audio formats").GetString()) + "||";
  CFileDialog box(FALSE, nullptr, m_name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  const CString title = ProgramText(59479, "File name and folder for the recording");
  // The box's structure keeps bare pointers, so the title must be a named variable that lives
  // until DoModal returns.
  box.m_ofn.lpstrTitle = title;
  box.m_ofn.lpstrInitialDir = m_folder;
  if (box.DoModal() == IDOK) m_target.SetPath(box.GetPathName());
  // Runs after a cancel too and then only shows the unchanged target again.
  ExchangeTargetPath(FALSE);
}

void CRecordAudioDlg::OnListen() {
  // The box says "listen", the engine wants "silent", hence the negation.
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetUnitSilent(0, !Checked(this, kListenButton));
}

// Free bytes in thousands, divided by the rate in kilobits, times 8. At 128000 bits per second
// 1,000,000,000 bytes last 62500 seconds, and anything under 16000 bytes gives 0, on which OnTimer
// stops the recording. An unknown rate gives -1, shown as dashes.
LONGLONG CRecordAudioDlg::SecondsLeft(ULONGLONG freeBytes, DWORD bitRate) {
  if (bitRate == 0) return -1;
  const ULONGLONG kilobytes = freeBytes / 1000;
  return static_cast<LONGLONG>(static_cast<double>(kilobytes) / (bitRate * 0.001) * 8);
}

// For display only; the decision to stop uses the disk's figure. A wave type shows the smaller of
// the disk's time and what the current file can still take, and the inner min keeps the latter
// from going below zero. A negative disk time passes through as unknown.
LONGLONG CRecordAudioDlg::ShownSecondsLeft(LONGLONG diskSeconds, DWORD type, DWORD fileSeconds) {
  if (diskSeconds < 0 || !CAudioRecorderEncoder::WritesWaveFiles(type)) return diskSeconds;
  // One wave file holds no more; the recorder goes on into the next part.
  const LONGLONG inFile = static_cast<LONGLONG>(kWaveFileSeconds) - std::min<LONGLONG>(fileSeconds, kWaveFileSeconds);
  return std::min(diskSeconds, inFile);
}

// 3725 seconds give "01 : 02 : 05". The hours are not wrapped and take a third digit from 100 on.
CString CRecordAudioDlg::FormatSeconds(LONGLONG seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
  return CString(text);
}

void CRecordAudioDlg::ShowRecorderError() {
  const int error = m_recorder->GetError();
  const std::string path = m_recorder->GetErrorPath().GetString();
  const DWORD kept = m_recorder->GetErrorFrames();
  std::string text = error == CAudioRecorder::kNextFileFailed
                         ? "The recording was stopped: the next file\n" + path + "\ncannot be written."
                         : "The recording was stopped: writing\n" + path + "\nfailed.";
  // The frames are turned into seconds at 44100 per second: 441000 frames read as 10 seconds.
  if (error == CAudioRecorder::kWriteFailed && kept > 0)
    text += std::string("\nThe file keeps the first ") + FormatSeconds(kept / 44100).GetString() + " of the recording.";
  UpdateTarget();
  // Must come before the message box, which handles messages while it is open: a timer tick that
  // still found Record disabled would report the same error again.
  LockControls(FALSE);
  SendDlgItemMessage(kRecordButton, BM_SETCHECK, BST_UNCHECKED, 0);
  SetItemText(kMessageText, "Recording stopped by an error");
  MessageBox(GetSafeHwnd(), text.c_str(), "Record audio", MB_OK | MB_ICONERROR);
}

void CRecordAudioDlg::OnTimer() {
  ++m_ticks;
  ReadShare();
  if (m_recorder) {
    const bool recording = IsRecording();
    if (recording) {
      SetItemText(kRecordedTimeText, FormatSeconds(m_recorder->GetRecordedSeconds()));
      const DWORD drops = m_recorder->GetDroppedBlocks();
      // The message is written only when the count has changed, so other messages are not
      // overwritten on every tick.
      if (drops != m_shownDrops) {
        m_shownDrops = drops;
        char text[128];
        std::snprintf(text, sizeof text, "The disk cannot keep up: %lu blocks of audio were lost",
                      static_cast<unsigned long>(drops));
        SetItemText(kMessageText, text);
      }
      const DWORD gaps = m_engine ? m_engine->GetGapCount() : 0;
      if (gaps != m_shownGaps) {
        m_shownGaps = gaps;
        char text[128];
        std::snprintf(text, sizeof text, "The audio input fell behind: %lu gaps in the recording",
                      static_cast<unsigned long>(gaps - m_gapsAtStart));
        SetItemText(kMessageText, text);
      }
    } else {
      SetItemText(kRecordedTimeText, "--  :  --  :  --");
      // The recorder ended a recording on its own: unlocked and said why,
      // once.
      if (!::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), kRecordButton))) {
        if (m_recorder->GetError() != CAudioRecorder::kNoError) {
          ShowRecorderError();
        } else if (GetDlgItem(kRecordButton)) {
          // Ended from outside (a song started on a deck): the file stays,
          // and the form is ready again.
          UpdateTarget();
          LockControls(FALSE);
          SendDlgItemMessage(kRecordButton, BM_SETCHECK, BST_UNCHECKED, 0);
          SetItemText(kMessageText, ProgramText(62100, "Recording canceled"));
        }
      }
    }
    if (m_meter) {
      const int level = GetRecordingPlayEngine() ? GetRecordingPlayEngine()->GetPeakLevel() : 0;
      // A logarithmic scale fitted to the meter's 1000: a level of 1000 gives about 517 and 32767
      // about 1006. Zero is handled apart because it has no logarithm.
      const double value = level > 0 ? 140.0 * std::log(static_cast<double>(level)) - 450.0 : 0.0;
      m_meter->SetLevel(static_cast<float>(value), false, 0, true);
    }
  }
  // Every tenth tick, roughly three times a second, is enough for the disk query.
  if (m_ticks % 10 == 0) {
    ULARGE_INTEGER free{};
    // A query that fails counts as no free space, which also ends a running recording when the bit
    // rate is known.
    const ULONGLONG bytes = GetDiskFreeSpaceEx(m_folder.GetString(), &free, nullptr, nullptr) ? free.QuadPart : 0;
    m_timeLeft = SecondsLeft(bytes, GetEncoderBitRate(&m_settings));
    const LONGLONG shown = ShownSecondsLeft(m_timeLeft, m_settings.type, IsRecording() ? m_recorder->GetRecordedSeconds() : 0);
    SetItemText(kTimeLeftText, shown < 0 ? "--  :  --  :  --" : FormatSeconds(shown).GetString());
    // Only an exact 0 stops; -1, an unknown bit rate, does not. The stop comes before the message
    // box, since ticks go on while the box is open and would otherwise open more of them.
    if (m_timeLeft == 0 && IsRecording()) {
      StopIfRecording();
      MessageBox(GetSafeHwnd(),
                 ProgramText(62099, "There is not enough space on the storage medium. Recording will be canceled."),
                 "Record audio", MB_OK | MB_ICONEXCLAMATION);
    }
  }
  CountStrayCheck();
  // The first stray tick is let pass and the second releases the button, so a press that led to no
  // recording does not stay visible.
  if (m_strayCount >= 2) {
    SendDlgItemMessage(kRecordButton, BM_SETCHECK, BST_UNCHECKED, 0);
    m_strayCount = 0;
  }
}
