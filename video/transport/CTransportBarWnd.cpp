/*
 * Builds a skinned playback bar out of child controls and keeps them in step with the player.
 * CreateBar makes the window, loads the skin, takes the size from the background picture and then
 * calls Rebuild, which creates the controls group by group through overridable steps. Updates that
 * name a song are dropped when it is not the one CurrentSong returns or when the control has no
 * window, so they may arrive before the bar is built. Button messages enter through OnCommand,
 * which calls overridable handlers and then passes every message on to the base class.
 */
#include "video/transport/CTransportBarWnd.h"

#include <cstdlib>
#include <string>

#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "gfx/dib/CRV_DIB.h"
#include "playback/service/IPlaybackController.h"
#include "playback/service/IPlaybackServices.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/user/User.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/setup/CTessoSetup.h"
#include "skin/controls/button/UniButtonFlags.h"

namespace {

LPCSTR TransportBarWndBarClass() {
  // Without a background brush in the class, Windows does not fill the bar's background by itself.
  static const LPCSTR name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return name;
}

constexpr UINT kLengthText = 15205, kPosText = 15218, kKbitText = 15207;
constexpr int kTransportBarWndLabelHeight = 12, kTimeHeight = 16;
constexpr unsigned kSongInfoStyle = 64;
constexpr int kTransportBarWndVolumeDefault = 63;
// Counted in bytes, not characters; BuildDisplays shortens longer titles to fit.
constexpr size_t kSongInfoLength = 31;
constexpr float kTransportBarWndPeakScale = 0x7FFF;
// The deck's transport as the player reports it: stopped, playing, paused.
constexpr int kTransportBarWndStopped = 0, kTransportBarWndPaused = 2;
constexpr unsigned kTransportBarWndUsageCategory = 9;

IPlaybackController* TransportBarWndController() { return playback::GetController(); }

// Null without a controller, and also when the controller's player is not a CPlaylistPlayer.
// TransportBarWndPlayer below skips the cast, for calls that the interface itself offers.
CPlaylistPlayer* Player() {
  IPlaybackController* controller = TransportBarWndController();
  return controller ? dynamic_cast<CPlaylistPlayer*>(controller->GetPlaylistPlayer()) : nullptr;
}

IControllerPlaylistPlayer* TransportBarWndPlayer() {
  IPlaybackController* controller = TransportBarWndController();
  return controller ? controller->GetPlaylistPlayer() : nullptr;
}

// Destroys only the window. The C++ object stays a member of the bar, so the next Rebuild can
// create a window for it again; the handle test skips controls that a bar never created.
void TransportBarWndDestroy(CWnd& control) {
  if (control.GetSafeHwnd()) control.DestroyWindow();
}

// While the user drags the position, the time shows where the drag is.
bool TransportBarWndDragging() {
  IVideoMainWindow* main = video::MainWindow();
  return main && main->IsPositionDragged();
}

}  // namespace

CTransportBarWnd::CTransportBarWnd(CWnd* parent) : CEmbeddedBitmapWnd(parent) {}

CTransportBarWnd::~CTransportBarWnd() {
  // The controls go while the bar's window, their parent, still exists.
  DestroyControls();
  if (GetSafeHwnd()) DestroyWindow();
}

// Without a player song 0 counts as the current one, so updates for song 0 still reach the
// controls.
int CTransportBarWnd::CurrentSong() {
  CPlaylistPlayer* player = Player();
  return player ? player->GetCurrentSongIndex() : 0;
}

CTessoSetup* CTransportBarWnd::Deck(int song) {
  CPlaylistPlayer* player = Player();
  return player ? player->GetDeck(song) : nullptr;
}

// Scales linearly and drops the fraction: position 1500 between markers 1000 and 2000 on a 0 to
// 300 fader has share 0.5 and gives 150. The result is not limited to the range: position 2500
// there has share 1.5 and gives 450.
int CTransportBarWnd::FaderPosition(LONGLONG position, LONGLONG start, LONGLONG end, int minimum, int maximum) {
  // Equal markers would divide by zero, so an empty or reversed span puts the fader at its
  // minimum.
  if (end <= start) return minimum;
  const double share = static_cast<double>(position - start) / static_cast<double>(end - start);
  return minimum + static_cast<int>(share * (maximum - minimum));
}

bool CTransportBarWnd::CreateBar(CWnd* parent, const char* name, UINT id) {
  // A window that already exists is kept, and the call then just loads the skin and rebuilds the
  // controls; `parent` and `id` have no effect in that case. The one-pixel size is a placeholder
  // until the background's size is known.
  if (!GetSafeHwnd() &&
      !CreateEx(0, TransportBarWndBarClass(), name, BarStyle(), RECT{0, 0, 1, 1}, parent, id))
    return false;
  if (!LoadBarSkin(name)) return false;
  const CRV_DIB* background = GetImage(1);
  MoveWindow(0, 0, background->GetWidth(), GetBarHeight(), FALSE);
  Rebuild();
  return true;
}

bool CTransportBarWnd::LoadBarSkin(const char* name) {
  // The name is stored before loading because Section and GetBarHeight read it. A null name
  // becomes empty, which leaves the section names without a prefix.
  m_barName = name ? name : "";
  return Load(name, true);
}

// The unnamed parameters are not written, so those strings keep what the caller put in them.
void CTransportBarWnd::GetBitmapNames(CString& background, CString& second, CString&, CString&, CString&,
                                      CString& sixth, CString& extension) {
  background = "TransportBg1";
  second = "TransportBg2";
  sixth = "TransportMO";
  extension = "png";
}

// For example, the name "Bar" and the group "TRANSPORT" give "Bar_TRANSPORT"; an empty name gives
// "TRANSPORT".
CString CTransportBarWnd::Section(const char* group) const {
  CString section = m_barName;
  if (!section.IsEmpty()) section += "_";
  return section + group;
}

void CTransportBarWnd::DestroyControls() {
  // The list is fixed and the method is not virtual, so controls that a derived bar adds are not
  // covered by it.
  for (CWnd* control : {static_cast<CWnd*>(&m_play), static_cast<CWnd*>(&m_stop), static_cast<CWnd*>(&m_pause),
                        static_cast<CWnd*>(&m_rewind), static_cast<CWnd*>(&m_fastForward),
                        static_cast<CWnd*>(&m_length), static_cast<CWnd*>(&m_time), static_cast<CWnd*>(&m_bitrate),
                        static_cast<CWnd*>(&m_songInfo), static_cast<CWnd*>(&m_lengthStatic),
                        static_cast<CWnd*>(&m_remainStatic), static_cast<CWnd*>(&m_kbitStatic),
                        static_cast<CWnd*>(&m_skipBack), static_cast<CWnd*>(&m_skipFor),
                        static_cast<CWnd*>(&m_loop), static_cast<CWnd*>(&m_shuffle),
                        static_cast<CWnd*>(&m_slideshowOpts), static_cast<CWnd*>(&m_peak),
                        static_cast<CWnd*>(&m_peakRight)})
    TransportBarWndDestroy(*control);
}

void CTransportBarWnd::Rebuild() {
  ++NamedUsageCounter(kTransportBarWndUsageCategory, "TransportBar_Rebuild");
  // The old windows must go first, since the build steps create them anew on the same members.
  // Time, length and bitrate start empty afterwards and fill with the next updates.
  DestroyControls();
  BuildTransport();
  BuildDisplays();
  BuildStatics();
  BuildMasterSection();
  BuildFader();
  // Comes last because the range can be set only once BuildFader has given the fader a window.
  SetPositionRange(CurrentSong());
}

void CTransportBarWnd::BuildTransport() {
  // `s` points into this string, so the string has to outlive the calls below; the other build
  // steps do the same.
  const CString section = Section("TRANSPORT");
  const char* s = section.GetString();
  // RVB_STATUS goes to the buttons that are later switched with SetCheck: Play and Pause here,
  // Loop and Shuffle in the master section.
  CreateSkinButton(s, "Play", m_play, kPlayId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "Stop", m_stop, kStopId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Pause", m_pause, kPauseId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "Rewind", m_rewind, kRewindId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "FastForward", m_fastForward, kFastForwardId, RVB_FLG_NONE, 0, nullptr);
}

void CTransportBarWnd::CreateDisplays() {
  const CString section = Section("TRANSPORT_DISPLAYS");
  const char* s = section.GetString();
  CreateLabel(s, "Length", m_length, kLengthId, 0, kTransportBarWndLabelHeight, 0);
  CreateLabel(s, "Time", m_time, kTimeId, 0, kTimeHeight, 0);
  CreateLabel(s, "Bitrate", m_bitrate, kBitrateId, 0, kTransportBarWndLabelHeight, 0);
  CreateLabel(s, "SongInfo", m_songInfo, kSongInfoId, kSongInfoStyle, kTransportBarWndLabelHeight, 0);
}

void CTransportBarWnd::BuildDisplays() {
  CreateDisplays();
  CTessoSetup* deck = Deck(0);
  if (!deck || !m_songInfo.GetSafeHwnd()) return;
  std::string name = deck->GetSongName();
  if (name.size() > kSongInfoLength) {
    // `cut` indexes the first byte to be dropped. In UTF-8 a byte of the form 10xxxxxx continues a
    // character, so the loop steps back to that character's first byte. With a two-byte character
    // at bytes 30 and 31, `cut` goes from 31 to 30 and the whole character is left out. A title of
    // exactly 31 bytes is not cut.
    size_t cut = kSongInfoLength;
    // Whole characters only.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  m_songInfo.SetText(name.c_str(), true);
}

void CTransportBarWnd::BuildStatics() {
  const CString section = Section("TRANSPORT_STATICS");
  const char* s = section.GetString();
  // The captions take their text from string resources and share the id -1, as neither GetControl
  // nor OnCommand looks them up.
  CreateLabel(s, "Length", m_lengthStatic, -1, 0, kTransportBarWndLabelHeight, kLengthText);
  CreateLabel(s, "Remain", m_remainStatic, -1, 0, kTransportBarWndLabelHeight, kPosText);
  CreateLabel(s, "Kbit", m_kbitStatic, -1, 0, kTransportBarWndLabelHeight, kKbitText);
}

void CTransportBarWnd::BuildMasterSection() {
  const CString section = Section("TRANSPORT_MASTERSECTION");
  const char* s = section.GetString();
  CreateSkinButton(s, "SkipBack", m_skipBack, kSkipBackId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "SkipFor", m_skipFor, kSkipForId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Loop", m_loop, kLoopId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "Shuffle", m_shuffle, kShuffleId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "SlideshowOpts", m_slideshowOpts, kSlideshowOptsId, RVB_FLG_NONE, 0, nullptr);
  CreateKnob(s, "MainVolume", m_mainVolume, kMainVolumeId, 0, kVolumeMaximum, kTransportBarWndVolumeDefault,
             kTransportBarWndVolumeDefault);
  CreateMeterFromSkin(s, "MainPeak", m_peak, static_cast<int>(kMainPeakId), 0, kTransportBarWndPeakScale);
  CreateMeterFromSkin(s, "MainPeak_R", m_peakRight, static_cast<int>(kMainPeakRightId), 0, kTransportBarWndPeakScale);
  // The album's play modes, as the main window shows them.
  IPlaybackController* controller = TransportBarWndController();
  // Runs after Loop and Shuffle are created, because SetPlayModesChecked skips buttons without a
  // window. Without a controller or album list they stay as created.
  if (ISetupPlaylist* album = controller ? controller->GetSetupPlaylist(IPlaybackController::kAlbumList) : nullptr)
    SetPlayModesChecked(album->GetRepeat(), album->GetShuffle());
}

void CTransportBarWnd::BuildFader() {
  const CString section = Section("TRANSPORT_FADER");
  // The range starts as 0 to 0, which UpdatePosition reads as "not set yet". The id comes from a
  // virtual method, so a derived bar can give its fader another one.
  CreateKnob(section.GetString(), "PlayPos", m_playPos, static_cast<int>(PositionFaderId()), 0, 0, 0, 0);
}

CRV_KnobFader* CTransportBarWnd::GetPositionFader(int song) { return song == CurrentSong() ? &m_playPos : nullptr; }

HWND CTransportBarWnd::GetControl(UINT id) {
  switch (id) {
    case kLoopId:
      return m_loop.GetSafeHwnd();
    case kShuffleId:
      return m_shuffle.GetSafeHwnd();
    case kMainVolumeId:
      return m_mainVolume.GetWindow();
    // Both ids lead to the same fader, whichever of them PositionFaderId chose.
    case kPlayPosId:
    case kVideoMonitorPlayPosId:
      return m_playPos.GetWindow();
    case kMainPeakId:
      return m_peak.GetSafeHwnd();
    case kMainPeakRightId:
      return m_peakRight.GetSafeHwnd();
    default:
      return nullptr;
  }
}

int CTransportBarWnd::GetBarHeight() const {
  if (!GetImage(1) && !GetImage(2)) return GetSkinName().IsEmpty() && m_barName.IsEmpty() ? 0 : 1;
  // A DIB stored top-down has a negative height, hence the absolute value.
  return std::abs(GetImage(1)->GetHeight());
}

void CTransportBarWnd::SetPositionRange(int song) {
  CRV_KnobFader* fader = GetPositionFader(song);
  if (!fader || !fader->GetWindow()) return;
  CTessoSetup* deck = Deck(song);
  // A song length of 180000 gives a fader from 0 to 1800. Without a deck the range stays 0 to 0,
  // so UpdatePosition tries again later.
  const int length = deck ? static_cast<int>(deck->GetSongLength() / 100) : 0;
  fader->SetRange(0, length, 0);
}

void CTransportBarWnd::UpdatePosition(int song, BOOL) {
  CRV_KnobFader* fader = GetPositionFader(song);
  if (!fader || !fader->GetWindow()) return;
  // An empty range means that no length was known when it was last set, so it is read again before
  // the position is placed.
  if (fader->GetMinimum() == fader->GetMaximum()) SetPositionRange(song);
  CTessoSetup* deck = Deck(song);
  if (!deck) return;
  fader->SetPos(FaderPosition(deck->GetPosition(), deck->GetPlayStart(), deck->GetPlayEnd(), fader->GetMinimum(),
                              fader->GetMaximum()),
                false);
}

void CTransportBarWnd::SetPlayChecked(int song, int state) {
  if (song == CurrentSong() && m_play.GetSafeHwnd()) m_play.SetCheck(state, TRUE);
}

void CTransportBarWnd::SetPauseChecked(int song, int state) {
  if (song == CurrentSong() && m_pause.GetSafeHwnd()) m_pause.SetCheck(state, TRUE);
}

void CTransportBarWnd::SetPlayEnabled(int song, BOOL enabled) {
  if (song != CurrentSong() || !m_play.GetSafeHwnd()) return;
  m_play.SetCheck(FALSE, TRUE);
  m_play.EnableWindow(enabled);
}

void CTransportBarWnd::UpdatePlayState(int song) {
  IControllerPlaylistPlayer* player = TransportBarWndPlayer();
  if (song != CurrentSong() || !player) return;
  const int transport = player->GetDeckTransport(song);
  // This method only sets checks and never clears them; a stopped deck leaves both buttons as they
  // are. A paused deck shows Pause and Play checked together.
  if (transport == kTransportBarWndStopped) return;
  if (transport == kTransportBarWndPaused) SetPauseChecked(song, TRUE);
  SetPlayChecked(song, TRUE);
}

void CTransportBarWnd::SetTimeText(int song, const char* text, BOOL force) {
  if (!force && TransportBarWndDragging()) return;
  if (song == CurrentSong() && m_time.GetSafeHwnd()) m_time.SetText(text ? text : "", false);
}

void CTransportBarWnd::SetLengthText(int song, const char* text) {
  if (song == CurrentSong() && m_length.GetSafeHwnd()) m_length.SetText(text ? text : "", false);
}

void CTransportBarWnd::SetBitrateText(int song, const char* text) {
  if (song == CurrentSong() && m_bitrate.GetSafeHwnd()) m_bitrate.SetText(text ? text : "", false);
}

void CTransportBarWnd::SetSongInfoText(int song, const char* text) {
  if (song != CurrentSong() || !m_songInfo.GetSafeHwnd()) return;
  const char* shown = text ? text : "";
  // Skips the label update when the title is unchanged; null and empty text count as the same.
  if (m_songInfo.GetText() == shown) return;
  m_songInfo.SetText(shown, true);
}

void CTransportBarWnd::ShowLoadingMessage(int song, UINT stringId) {
  // The temporary text lives until the end of this statement, so the pointer is valid throughout
  // the call.
  SetSongInfoText(song, ProgramText(stringId, "").GetString());
}

// This bar has no equaliser button; CTransportBarKDTWnd, which has one, overrides this.
void CTransportBarWnd::SetEqualizerChecked(BOOL) {}

void CTransportBarWnd::SetPlayModesChecked(BOOL repeat, BOOL random) {
  if (m_loop.GetSafeHwnd()) m_loop.SetCheck(repeat, TRUE);
  if (m_shuffle.GetSafeHwnd()) m_shuffle.SetCheck(random, TRUE);
}

// The current song winds while the button is held; the controller moves
// it on the pump's clock.
void CTransportBarWnd::RewindPressed() {
  if (IPlaybackController* controller = TransportBarWndController()) controller->SetRewind(CurrentSong(), TRUE);
}
void CTransportBarWnd::RewindReleased() {
  if (IPlaybackController* controller = TransportBarWndController()) controller->SetRewind(CurrentSong(), FALSE);
}
void CTransportBarWnd::FastForwardPressed() {
  if (IPlaybackController* controller = TransportBarWndController()) controller->SetFastForward(CurrentSong(), TRUE);
}
void CTransportBarWnd::FastForwardReleased() {
  if (IPlaybackController* controller = TransportBarWndController()) controller->SetFastForward(CurrentSong(), FALSE);
}

BOOL CTransportBarWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word carries the control's id and the high word its notification code.
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  // Winding lasts from press to release, so these two buttons act on both codes and ignore others
  // here.
  if (id == kRewindId || id == kFastForwardId) {
    const bool rewind = id == kRewindId;
    if (code == kButtonPressed) rewind ? RewindPressed() : FastForwardPressed();
    if (code == kButtonReleased) rewind ? RewindReleased() : FastForwardReleased();
  }
  // The four handlers do nothing in this class and run whatever the code is; derived bars override
  // those they need.
  if (id == kSkipBackId) OnSkipBack();
  if (id == kSkipForId) OnSkipForward();
  if (id == kStopId) OnStopCommand();
  if (id == kPlayId) OnPlayCommand();
  return CEmbeddedBitmapWnd::OnCommand(wParam, lParam);
}
