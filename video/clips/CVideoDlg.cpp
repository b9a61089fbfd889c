/*
 * Runs the dialog that edits a working copy of one video slot's settings beside a preview. Control
 * events arrive in OnCommand and WindowProc, change m_working and are mostly passed on through
 * HandToPreview. Tempo, root key and the file record are written straight into the setup record
 * obtained from the song, not into the copy. Loading and removing a clip also act on the song at
 * once, which is why Cancel is disabled after a clip present at opening was replaced or removed.
 * While the controls are being filled, m_initialising keeps the edit notifications from being
 * taken for input.
 */
#include "video/clips/CVideoDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/setup/CEffectSetupRecord.h"
#include "platform/base/CRT.h"
#include "platform/files/ShellPath.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "playback/setup/CTessoSetup.h"
#include "playback/setup/SongSlot.h"
#include "skin/controls/bitmapwnd/IRVHelpService.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/fader/FaderFlags.h"
#include "video/clips/ClipSettings.h"
#include "video/clips/SongClipStreams.h"

namespace {

using lumira::user::ResourceTable;
namespace pfr = PlayerFileRecord;

constexpr int kRangeOffset(int id, int first) { return id - first; }

// One instance counter and one brush for all open video dialogs.
std::mutex g_brushLock;
// Guarded by g_brushLock; the brush exists while this is above zero.
int g_brushUsers = 0;
HBRUSH g_brush = nullptr;

// The first user creates the brush and later ones share it. Each call needs one matching
// DropBrush, which the dialog's constructor and destructor provide; the last drop deletes the
// brush.
HBRUSH TakeBrush() {
  std::lock_guard<std::mutex> hold(g_brushLock);
  if (g_brushUsers++ == 0) g_brush = ::CreateSolidBrush(CVideoDlg::kBackground);
  return g_brush;
}

void DropBrush() {
  std::lock_guard<std::mutex> hold(g_brushLock);
  if (--g_brushUsers == 0 && g_brush) {
    ::DeleteObject(g_brush);
    g_brush = nullptr;
  }
}

std::string SlotName(const CEffectSetupRecord& setup) {
  return songslot::GetText(setup.fileRecord, pfr::DisplayName, pfr::PathSize);
}

// A null setup counts as no video slot, so callers need no test of their own.
bool IsVideoSlot(const CEffectSetupRecord* setup) {
  return setup && setup->GetLayerKind() == songslot::kKindVideo;
}

}  // namespace

CVideoDlg::CVideoDlg(const CEffectBlock& settings, const char* initialFolder, int mode, CTessoSetup* song,
                     CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_working(settings), m_initialFolder(initialFolder ? initialFolder : ""),
      m_song(song) {
  SetHelpName("VideoDlg");
  if (m_initialFolder.size() > 259) m_initialFolder.resize(259);
  m_brush = TakeBrush();
  // May stay null, as it does without a song; the code that uses the setup record tests for that.
  if (m_song) m_setup = m_song->GetVideoSetup(m_working[clip::kSetupIndex]);
  m_endlessLoop = (clip::Options(m_working) & clip::kEndlessLoop) ? 1 : 0;
  m_playSteps = (clip::Options(m_working) & clip::kPlaySteps) ? 1 : 0;
  if (!m_setup) return;
  if (mode == 1 || mode == 2) {
    // Both modes give the slot twelve keys with the root on top: mode 1 covers notes 36 to 47,
    // mode 2 covers 72 to 83. Any other mode leaves the keys as they are.
    const int root = mode == 1 ? 47 : 83;
    songslot::SetInt(m_setup->header, songslot::kKeyLow, root - 11);
    songslot::SetInt(m_setup->header, songslot::kKeyHigh, root);
    songslot::SetInt(m_setup->header, songslot::kRootKey, root);
    m_working[clip::kDialogMode] = mode;
    songslot::SetInt(m_setup->header, songslot::kType, 2);
  }
}

CVideoDlg::~CVideoDlg() { DropBrush(); }

// Note 60 is index 0 in the table and octave 60 / 12 - 2 = 3, giving "Note: C3"; note 0 gives
// "Note: C-2". Values outside 0 to 127 are clamped first, which keeps the table index valid.
std::string CVideoDlg::RootNoteText(int note) {
  static const char* const kNames[12] = {" C", "#C", " D", "#D", " E", " F", "#F", " G", "#G", " A", "#A", " B"};
  note = std::clamp(note, 0, 127);
  char text[32];
  std::snprintf(text, sizeof text, "%s%s%d", "Note:", kNames[note % 12], note / 12 - 2);
  return text;
}

// Dots are skipped as digit separators, so "1.250" gives 1250. Reading stops at the first other
// character: "12a" gives 12, and an empty, null or non-numeric text gives 0.
int CVideoDlg::ParseFrameText(const char* text) {
  long long value = 0;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c == '.') continue;
    if (!std::isdigit(static_cast<unsigned char>(*c))) break;
    // A frame number beyond the counter's range stops growing.
    value = std::min<long long>(value * 10 + (*c - '0'), 0x7FFFFFFF);
  }
  return static_cast<int>(value);
}

// The range is set before the position, because an up-down control forces a position into the
// range it has at that moment.
void CVideoDlg::SetSpin(int id, int low, int high, int position) {
  CWnd* spin = GetDlgItem(id);
  if (!spin) return;
  spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
  spin->SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(position));
}

int CVideoDlg::Checked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

void CVideoDlg::SetChecked(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }

void CVideoDlg::ShowTitle(const char* name) {
  char title[400];
  std::snprintf(title, sizeof title, "%s Video: %s", "Video dialog", name);
  SetWindowText(title);
}

// The order matters: spins get their buddies before their positions, so the positions appear in
// the edits, and m_initialising is cleared only after all of them are filled.
BOOL CVideoDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  CenterWindow();
  BringWindowToTop();
  // Each spin writes its value into the edit beside it.
  std::vector<std::pair<int, int>> buddies = {{kTempoSpin, kTempoEdit}, {kStepSpin, kStepEdit}};
  // The controls of the ranges have consecutive ids, so range k is always the first id plus k.
  for (int k = 0; k < clip::kRanges; ++k) {
    buddies.emplace_back(kStartSpin + k, kStartEdit + k);
    buddies.emplace_back(kEndSpin + k, kEndEdit + k);
  }
  for (const auto& [spin, edit] : buddies)
    if (CWnd* buddy = GetDlgItem(edit)) SendDlgItemMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy->m_hWnd), 0);
  const int tempo = m_setup ? static_cast<int>(songslot::GetFloat(m_setup->header, songslot::kTempo)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%i", tempo);
  SetDlgItemText(kTempoEdit, text);
  SetSpin(kTempoSpin, 0, 300, tempo);
  std::snprintf(text, sizeof text, "%d", m_working[clip::kStepWidth]);
  SetDlgItemText(kStepEdit, text);
  SetSpin(kStepSpin, 0, m_working[clip::kLastFrame], m_working[clip::kStepWidth]);
  for (int k = 0; k < clip::kRanges; ++k) {
    SetSpin(kStartSpin + k, m_working[clip::kFirstFrame], m_working[clip::kLastFrame],
            m_working[clip::kRangeStart + k]);
    SetSpin(kEndSpin + k, m_working[clip::kFirstFrame], m_working[clip::kLastFrame], m_working[clip::kRangeEnd + k]);
  }
  const int root = m_setup ? songslot::GetInt(m_setup->header, songslot::kRootKey) : 0;
  SetSpin(kRootSpin, 0, 127, root);

  if (CWnd* place = GetDlgItem(kPreview)) {
    RECT at{7, 15, 7 + 320, 15 + 240};
    // The template's control only marks the place. It is hidden, and the real preview gets an id
    // 10000 higher so that the two do not clash; the slider below is handled the same way, though
    // it also takes its rectangle from its placeholder.
    place->ShowWindow(SW_HIDE);
    m_preview.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, at, this, kPreview + 10000);
  }
  m_preview.Attach(this, 1, m_working);
  if (m_setup) songslot::SetInt(m_setup->header, songslot::kType, 2);

  if (CWnd* place = GetDlgItem(kSlider)) {
    RECT at{};
    place->GetWindowRect(&at);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    ScreenToClient(&at);
    place->ShowWindow(SW_HIDE);
    auto slider = std::make_unique<CRV_Fader>();
    tagsRVFInit fader;
    fader.options = RVF_OPT_CREATE;
    fader.style = WS_CHILD | WS_VISIBLE;
    fader.rect = at;
    fader.flags = RVF_HORIZONTAL | RVF_ACCEPT_TBMESSAGES;
    // A clip whose last frame is 40000 gets a slider that ends at 32767.
    fader.maximum = std::clamp(m_working[clip::kLastFrame], 0, 0x7FFF);
    fader.defaultValue = 0;
    fader.value = 0;
    if (slider->Init(&fader, this, kSlider + 10000)) {
      const UINT pictures[5] = {kSliderTrackPicture, kSliderThumbPicture, kSliderDefaultThumbPicture, 0, 0};
      slider->SetupWithBitmaps(kSlider + 10000, fader.maximum, 0, 0, this, fader.flags, 0, true, pictures);
      // The dialog takes the slider over only after Init succeeded; otherwise m_slider stays
      // empty, and RemoveClip tests for that.
      m_slider = std::move(slider);
    }
  }

  const struct {
    int id;
    UINT picture;
  } transport[] = {{kStop, kStopPicture}, {kPlay, kPlayPicture}, {kReset, kResetPicture}};
  for (int i = 0; i < 3; ++i)
    if (m_transport[i].SubclassDlgItem(transport[i].id, this)) m_transport[i].ShowPictureOrText(transport[i].picture);

  if (IsVideoSlot(m_setup)) {
    // m_hadClipAtOpen keeps the state at opening and decides later whether a change of clip
    // disables Cancel, while m_clipPresent follows each load and removal.
    m_clipPresent = m_hadClipAtOpen = true;
    ShowTitle(SlotName(*m_setup).c_str());
  } else {
    ShowTitle("No AVI file loaded");
  }
  // From here on a changed edit counts as input. Earlier, the filling above would have run through
  // OnRangeEdit, stored values back and moved the preview.
  m_initialising = false;
  SetDlgItemText(kRootText, RootNoteText(root).c_str());
  SetChecked(kVelocity, clip::Options(m_working) & clip::kVelocityToBrightness);
  SetChecked(kJumpIntoRange, clip::Options(m_working) & clip::kJumpIntoRange);
  SetChecked(kEndlessLoop, m_endlessLoop != 0);
  SetChecked(m_playSteps ? kPlaySteps : kPlayContinuously, true);
  for (int k = 0; k < clip::kRanges; ++k) SetChecked(kRangeCheck + k, m_working[clip::kRangeEnabled + k] != 0);
  EnableRanges();
  if (CWnd* w = GetDlgItem(kRootSpin)) w->ShowWindow(SW_HIDE);
  if (CWnd* w = GetDlgItem(kExchange)) w->ShowWindow(SW_HIDE);
  return result;
}

// The check boxes depend on the jump option alone, the edits and spins of a range on that option
// and the range's own box. It reads m_working, so the options must be stored there before the
// call.
void CVideoDlg::EnableRanges() {
  const bool jump = (clip::Options(m_working) & clip::kJumpIntoRange) != 0;
  for (int k = 0; k < clip::kRanges; ++k) {
    if (CWnd* box = GetDlgItem(kRangeCheck + k)) box->EnableWindow(jump);
    const bool on = jump && m_working[clip::kRangeEnabled + k] != 0;
    for (int id : {kStartEdit + k, kEndEdit + k, kStartSpin + k, kEndSpin + k})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
  }
}

// Leaves the request and its target frame in the working settings and hands both to the preview at
// once.
void CVideoDlg::Jump(int frame) {
  m_working[clip::kJumpRequest] = 1;
  m_working[clip::kJumpFrame] = frame;
  m_preview.SetJump(m_working);
}

// Also runs when code sets a spin's position, since the buddy edit then reports a change. The end
// edits have the higher ids, so comparing with kEndEdit tells the two groups apart; kEndEdit + 2
// stores the end of range 2.
void CVideoDlg::OnRangeEdit(int id) {
  if (m_initialising) return;
  CString text;
  GetDlgItemText(id, text);
  const int value = ParseFrameText(text.GetString());
  const bool start = id < kEndEdit;
  m_working[(start ? clip::kRangeStart + (id - kStartEdit) : clip::kRangeEnd + (id - kEndEdit))] = value;
  // The preview shows the edited frame only while ranges are in use.
  if (clip::Options(m_working) & clip::kJumpIntoRange) Jump(value);
  HandToPreview();
}

void CVideoDlg::OnRangeSpin(int id) {
  const bool start = id < kEndSpin;
  const int k = start ? kRangeOffset(id, kStartSpin) : kRangeOffset(id, kEndSpin);
  const int position = static_cast<int>(SendDlgItemMessage(id, UDM_GETPOS32, 0, 0));
  m_working[(start ? clip::kRangeStart : clip::kRangeEnd) + k] = position;
  // Moving a range spin switches the use of ranges on. Checking a box from code sends no click
  // notification, so the option and the enabled state have to be updated here too.
  if (!Checked(kJumpIntoRange)) {
    SetChecked(kJumpIntoRange, true);
    clip::SetOption(m_working, clip::kJumpIntoRange, true);
    EnableRanges();
  }
  HandToPreview();
}

// Shares the clip's frames equally among the enabled ranges, in their order; disabled ones keep
// their values. Frames 0 to 99 and three ranges give blocks of 33: 0 to 32, 33 to 65 and 66 to 98.
// The remainder of the division, here frame 99, falls into no range.
void CVideoDlg::Divide() {
  int count = 0;
  for (int k = 0; k < clip::kRanges; ++k) count += m_working[clip::kRangeEnabled + k] != 0;
  if (count == 0) return;
  const int first = m_working[clip::kFirstFrame];
  const int block = (m_working[clip::kLastFrame] - first + 1) / count;
  // Fewer frames than ranges would end each range before it starts.
  if (block <= 0) return;
  int start = first;
  for (int k = 0; k < clip::kRanges; ++k) {
    if (!m_working[clip::kRangeEnabled + k]) continue;
    // Through the spins: their buddy edits store the values.
    SendDlgItemMessage(kStartSpin + k, UDM_SETPOS32, 0, start);
    SendDlgItemMessage(kEndSpin + k, UDM_SETPOS32, 0, start + block - 1);
    m_working[clip::kRangeStart + k] = start;
    m_working[clip::kRangeEnd + k] = start + block - 1;
    start += block;
  }
  HandToPreview();
}

void CVideoDlg::ChooseFile() {
  std::string filter = "AVI video files#*.avi#All files#*.*##";
  // MFC expects pairs of text and pattern separated by '|', with two of them closing the list.
  std::replace(filter.begin(), filter.end(), '#', '|');
  CFileDialog dialog(TRUE, "AVI", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, filter.c_str(),
                     this);
  dialog.m_ofn.lpstrTitle = "Load video file";
  if (!m_initialFolder.empty()) dialog.m_ofn.lpstrInitialDir = m_initialFolder.c_str();
  if (dialog.DoModal() != IDOK) return;
  LoadClip(dialog.GetPathName().GetString());
}

// True only when the streams were opened. The data part also works before the window exists; the
// controls are updated only when there is one.
bool CVideoDlg::LoadClip(const std::string& path) {
  if (!m_setup || path.empty()) return false;
  m_clipPresent = true;
  SongClipStreams::ReadFileRecord(path, m_setup->fileRecord);
  const int slot = m_working[clip::kSetupIndex];
  uint32_t kind = 0;
  // The engine holds no video source registry: every clip FFmpeg reads
  // plays from the song's stream table, and an MPEG file is marked as the
  // engine's video source, which draws from that table too.
  if (SongClipStreams::OpenAvi(m_song, slot, path, m_working))
    kind = _stricmp(PathFindExtension(path.c_str()), ".mpg") == 0 ? clip::kSourceVideoFile : clip::kSourceAvi;
  // Keeps just the options in the mask and adds the new source kind. Options meant to hold for the
  // new clip, such as the endless loop, must therefore be set after this line.
  clip::SetOptions(m_working, (clip::Options(m_working) & clip::kKeptOnNewSource) | kind);
  songslot::SetFloat(m_setup->header, songslot::kTempo, 120.0f);
  const size_t slash = path.find_last_of("\\/");
  // "C:\clips\a.avi" makes "C:\clips" the folder the next file dialog starts in; a path without a
  // separator leaves the folder unchanged.
  if (slash != std::string::npos) m_initialFolder = path.substr(0, std::min<size_t>(slash, 259));
  ShowTitle(SlotName(*m_setup).c_str());
  m_working[clip::kCurrentFrame] = 0;
  m_working[clip::kNewlyLoaded] = 1;
  m_endlessLoop = 1;
  clip::SetOption(m_working, clip::kEndlessLoop, true);
  HandToPreview();
  if (GetSafeHwnd()) {
    // The slot's earlier file record has been overwritten, so Cancel could not bring the old clip
    // back.
    if (m_hadClipAtOpen)
      if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
    SetDlgItemText(kTempoEdit, "120");
    SendDlgItemMessage(kTempoSpin, UDM_SETPOS32, 0, 120);
    SetChecked(kEndlessLoop, true);
    // The new clip has its own first and last frame, so the limits of all range spins are set anew
    // along with their positions.
    for (int k = 0; k < clip::kRanges; ++k) {
      SetSpin(kStartSpin + k, m_working[clip::kFirstFrame], m_working[clip::kLastFrame],
              m_working[clip::kRangeStart + k]);
      SetSpin(kEndSpin + k, m_working[clip::kFirstFrame], m_working[clip::kLastFrame],
              m_working[clip::kRangeEnd + k]);
    }
    Invalidate();
  }
  return kind != 0;
}

void CVideoDlg::ReleaseClip() {
  // Held over both steps, so other holders of this lock never meet released streams under the old
  // file name. It is recursive, so a thread that already holds it may call this.
  std::lock_guard<std::recursive_mutex> hold(CAnimateWnd::GetVideoWindowLock());
  SongClipStreams::Release(m_song, m_working[clip::kSetupIndex]);
  if (m_setup) songslot::SetText(m_setup->fileRecord, pfr::DisplayName, pfr::PathSize, kNoFile);
}

// Playing is switched off before the streams go, and the first stream becomes -1 before the
// preview gets the settings again.
void CVideoDlg::RemoveClip() {
  if (!m_clipPresent) return;
  clip::SetPlaying(m_working, false);
  ReleaseClip();
  m_clipPresent = false;
  m_working[clip::kFirstStream] = -1;
  HandToPreview();
  if (!GetSafeHwnd()) return;
  // Without a clip there are no frame limits to show, so the spins get a plain range of 0 to 1000.
  for (int k = 0; k < clip::kRanges; ++k) {
    SetSpin(kStartSpin + k, 0, 1000, 0);
    SetSpin(kEndSpin + k, 0, 1000, 1000);
  }
  // The slider rests at 50 without moving the preview.
  if (m_slider) m_slider->SetPos(50, false, false);
  Invalidate();
  if (m_hadClipAtOpen)
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}

// The endless loop is held in a member, a check box and an option bit, and all three are set
// together. The ranges keep their frames and their own check marks; only their use is switched
// off.
void CVideoDlg::ResetEffects() {
  m_endlessLoop = 1;
  SetChecked(kEndlessLoop, true);
  clip::SetOption(m_working, clip::kEndlessLoop, true);
  m_working[clip::kMixMode] = static_cast<int32_t>(clip::kStandardMix);
  m_preview.SetMixMode(static_cast<int32_t>(clip::kStandardMix));
  if (Checked(kJumpIntoRange)) {
    SetChecked(kJumpIntoRange, false);
    clip::SetOption(m_working, clip::kJumpIntoRange, false);
  }
  if (Checked(kVelocity)) {
    SetChecked(kVelocity, false);
    clip::SetOption(m_working, clip::kVelocityToBrightness, false);
  }
  // Has to follow the clearing of the jump option, which decides what is enabled.
  EnableRanges();
  HandToPreview();
}

BOOL CVideoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  // Edit changes are handled before the ids are looked at as clicks, and none of them reaches the
  // base class.
  if (code == EN_CHANGE) {
    if ((id >= kStartEdit && id < kStartEdit + 8) || (id >= kEndEdit && id < kEndEdit + 8)) {
      OnRangeEdit(id);
    } else if (id == kStepEdit && !m_initialising) {
      CString text;
      GetDlgItemText(id, text);
      m_working[clip::kStepWidth] = ParseFrameText(text.GetString());
      HandToPreview();
    } else if (id == kTempoEdit && !m_initialising && m_setup) {
      CString text;
      GetDlgItemText(id, text);
      songslot::SetFloat(m_setup->header, songslot::kTempo, static_cast<float>(ParseFrameText(text.GetString())));
    }
    return TRUE;
  }
  if (id >= kRangeCheck && id < kRangeCheck + 8) {
    m_working[clip::kRangeEnabled + (id - kRangeCheck)] = Checked(id);
    EnableRanges();
    HandToPreview();
    return TRUE;
  }
  switch (id) {
    case kLoad:
      ChooseFile();
      return TRUE;
    case kRemove:
      RemoveClip();
      return TRUE;
    case kResetEffects:
      ResetEffects();
      return TRUE;
    case kExchange:
      return TRUE;
    case kHelp:
      if (IRVHelpService* help = GetRVHelpService()) help->OpenHelpContext(kHelpTopic);
      return TRUE;
    case kJumpIntoRange:
      clip::SetOption(m_working, clip::kJumpIntoRange, Checked(kJumpIntoRange));
      EnableRanges();
      HandToPreview();
      return TRUE;
    case kDivide:
      Divide();
      return TRUE;
    case kEndlessLoop:
      m_endlessLoop = Checked(kEndlessLoop);
      clip::SetOption(m_working, clip::kEndlessLoop, m_endlessLoop != 0);
      HandToPreview();
      return TRUE;
    case kVelocity:
      clip::SetOption(m_working, clip::kVelocityToBrightness, Checked(kVelocity));
      HandToPreview();
      return TRUE;
    case kPlaySteps:
    case kPlayContinuously: {
      m_playSteps = id == kPlaySteps;
      clip::SetOption(m_working, clip::kPlaySteps, m_playSteps != 0);
      // The step width is read again from its edit, so stepping starts with the number shown
      // there.
      if (m_playSteps) {
        CString text;
        GetDlgItemText(kStepEdit, text);
        m_working[clip::kStepWidth] = ParseFrameText(text.GetString());
      }
      HandToPreview();
      return TRUE;
    }
    case kPlay:
      if (!m_clipPresent) return TRUE;
      clip::SetPlaying(m_working, true);
      // The message is posted, so the preview handles it only after this handler has finished and
      // its playing state is set.
      if (m_preview.GetSafeHwnd()) m_preview.PostMessage(CAnimateWnd::kClipPlayMessage, 60, 100);
      m_preview.SetPlaying(true);
      return TRUE;
    case kStop:
      if (!m_clipPresent) return TRUE;
      clip::SetPlaying(m_working, false);
      if (m_preview.GetSafeHwnd()) m_preview.PostMessage(CAnimateWnd::kClipStopMessage, 0, 0);
      m_preview.SetPlaying(false);
      return TRUE;
    case kReset:
      if (!m_clipPresent) return TRUE;
      // The jump to frame 0 is requested before playing stops, and the standard mix returns with
      // the settings handed over last.
      Jump(0);
      clip::SetPlaying(m_working, false);
      m_preview.SetPlaying(false);
      m_working[clip::kMixMode] = static_cast<int32_t>(clip::kStandardMix);
      HandToPreview();
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

LRESULT CVideoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
    case WM_HSCROLL: {
      // A scroll message from a control carries its window handle in lParam; the window's own
      // scroll bars send 0, which here becomes id 0.
      const int id = lParam ? ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) : 0;
      if ((id >= kStartSpin && id < kStartSpin + 8) || (id >= kEndSpin && id < kEndSpin + 8)) {
        OnRangeSpin(id);
      } else if (id == kStepSpin) {
        m_working[clip::kStepWidth] = static_cast<int>(SendDlgItemMessage(id, UDM_GETPOS32, 0, 0));
        HandToPreview();
      } else if (id == kTempoSpin && m_setup) {
        songslot::SetFloat(m_setup->header, songslot::kTempo,
                           static_cast<float>(SendDlgItemMessage(id, UDM_GETPOS32, 0, 0)));
      } else if (id == kRootSpin && m_setup) {
        const int root = std::clamp(static_cast<int>(SendDlgItemMessage(id, UDM_GETPOS32, 0, 0)), 0, 127);
        songslot::SetInt(m_setup->header, songslot::kRootKey, root);
        SetDlgItemText(kRootText, RootNoteText(root).c_str());
      } else if (id == kSlider + 10000) {
        // The playing state is noted first, because the preview is halted for the jump and
        // afterwards continues, or stays stopped, as before.
        const bool playing = clip::IsPlaying(m_working);
        m_preview.SetPlaying(false);
        Jump(static_cast<int>(::SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
        clip::SetPlaying(m_working, playing);
        m_preview.SetPlaying(playing);
      }
      // Scroll messages still go on to the base class, unlike the colour messages below.
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
      ::SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      // Windows paints the control's background with the returned brush but does not take
      // ownership; it stays valid until the destructor drops it.
      return reinterpret_cast<LRESULT>(m_brush);
    default:
      break;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

void CVideoDlg::OnOK() {
  // Clears the mark that LoadClip set before the base class ends the dialog.
  m_working[clip::kNewlyLoaded] = 0;
  CTessoDlg::OnOK();
}

void CVideoDlg::OnCancel() {
  // A clip loaded into a slot that held none goes again.
  if (m_clipPresent && !IsVideoSlot(m_setup)) ReleaseClip();
  CTessoDlg::OnCancel();
}
