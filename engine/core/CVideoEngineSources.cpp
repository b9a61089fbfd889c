// The own arrangement's sources: the visual setups of a source mode's
// folder, the one chosen and the automatic cycling through them.

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/IVideoArrangement.h"
#include "foundation/paths/SortedFileList.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/info/InfoMessageBox.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Time.h"

using namespace effectblock;

namespace {

// Turns the user's choice of a source mode or a visual setup into layers of the engine's own
// arrangement. Menus, dialogs and callers leave requests behind: an index, a preset request, a
// file path or a set of global layers. RunSetupStep later takes one of them per call and loads it
// through LoadVisualSetup, or cycles through the list when nothing was asked for.
// EvaluateActiveSetup decides whether a player song or the own arrangement is shown. The source
// lock guards the shared state and is not recursive, so dialogs, menus and the locking getters
// have to run before it is taken.
constexpr UINT kConnectedText = 59373, kNotConnectedText = 59374;
// The two video layers a song and a playlist share with the engine.
constexpr int kFirstVideoLayer = 16;

}  // namespace

std::string CVideoEngine::GetStreamAddress() {
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  return m_streamAddress;
}

// Returns 1 once the slideshow mode is set, and 0 with nothing changed when no dialog is
// registered, the user cancels or no path is left. It takes the source lock itself, so callers
// must not hold it.
int CVideoEngine::ChooseFolderSlideshow() {
  // The dialog runs without the source lock: the frames go on meanwhile.
  const auto& services = engine::GetServices();
  if (!services.askFolderSlideshow) return 0;
  FolderSlideshow values = GetFolderSlideshow();
  values.path = GetShownPicture();
  if (!services.askFolderSlideshow(values) || values.path.empty()) return 0;
  std::vector<std::string> pictures;
  if (!values.wholeFolder) {
    pictures.push_back(values.path);
  } else {
    // Cuts a picture's path down to its folder with the backslash kept: "D:\Pics\a.jpg" becomes
    // "D:\Pics\". A path without a backslash becomes empty, because npos + 1 is 0, and the check
    // below then returns before any state is touched.
    if (values.path.back() != '\\') values.path.erase(values.path.find_last_of('\\') + 1);
    if (!values.path.empty()) pictures = RvOSAL::ListFilesSorted(values.path, "*.jpg");
  }
  if (values.path.empty()) return 0;
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_folderSlideshow = values;
    m_sourceMode = CSetupList::kSlideshow;
    // Automatic cycling goes off here, as otherwise RunSetupStep would go on loading setups from
    // the list during the slideshow.
    m_setups.SetAutomatic(false, timeGetTime());
    m_redraw = 1;
  }
  // The pictures show through the program's slideshow, which asks the
  // engine for each of them.
  if (!pictures.empty() && services.startFolderSlideshow) services.startFolderSlideshow(values, pictures);
  return 1;
}

std::string CVideoEngine::GetVideoFilePath() {
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  return m_videoFilePath;
}

// Serves both the video file and the movie mode. Only the path and record are stored here;
// PutVideoFileIntoSetup writes them into a layer after RunSetupStep has loaded the setup asked for
// by index 0.
int CVideoEngine::ChooseVideoFile(int mode) {
  // The dialog runs without the source lock: the frames go on meanwhile.
  const auto& ask = engine::GetServices().askVideoFile;
  if (!ask) return 0;
  std::string path = GetVideoFilePath();
  std::vector<uint8_t> record;
  // The size test is what lets PutVideoFileIntoSetup copy kFileRecordBytes from the record without
  // checking again. A record of another length counts as a cancelled dialog.
  const bool chosen = ask(path, record) && !path.empty() && record.size() == CEffectSetupRecord::kFileRecordBytes;
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  if (chosen) {
    m_videoFilePath = path;
    m_videoFileRecord = std::move(record);
  }
  // A cancelled dialog keeps the file held before, if any.
  if (m_videoFilePath.empty()) return 0;
  // Reached after a cancelled dialog too, if a file was held before: the mode is then switched
  // with the old file and the result is 1.
  m_sourceMode = mode;
  m_setups.SetAutomatic(false, timeGetTime());
  m_setups.Build(GetDataFolder(), mode);
  m_requestedIndex = 0;
  m_redraw = 1;
  return 1;
}

// Hands the chosen file or stream to the first layer in use whose block has kTakesSourceFile set;
// later layers of that sort stay as they were loaded. It has to follow LoadSong, since it searches
// the layers just read. Other modes, or a file mode without a record, leave the setup alone.
void CVideoEngine::PutVideoFileIntoSetup() {
  const bool stream = m_sourceMode == CSetupList::kInternet && !m_streamAddress.empty();
  if (!stream &&
      ((m_sourceMode != CSetupList::kVideoFile && m_sourceMode != CSetupList::kMovie) || m_videoFileRecord.empty()))
    return;
  for (int i = 0; i < IVideoArrangement::kLayers; ++i) {
    CEffectSetupRecord* layer = m_ownArrangement->GetVideoSetup(i);
    if (!layer || layer->GetLayerKind() != CEffectSetupRecord::kVideoLayerInUse || layer->block[kTakesSourceFile] == 0)
      continue;
    if (stream) {
      // The stream's address is the layer's path; the stream list connects it.
      char* path = layer->block.Path(kStreamPath);
      // An address longer than the field is cut to kPathBytes - 1 characters, so the path stays
      // terminated.
      std::snprintf(path, kPathBytes, "%s", m_streamAddress.c_str());
      return;
    }
    std::memcpy(layer->fileRecord, m_videoFileRecord.data(), CEffectSetupRecord::kFileRecordBytes);
    if (!m_ownArrangement->OpenVideoLayer(i))
      OutputDebugString(("VideoEngine: the video file " + m_videoFilePath + " shows no picture\n").c_str());
    return;
  }
}

// An empty name means that the mode has no menu entry; BuildSourceModeMenu relies on this and on
// the result never being null.
const char* CVideoEngine::GetSourceModeName(int mode) {
  switch (mode) {
    case CSetupList::kVideoFile:
      return "Video file";
    case CSetupList::kVisualizer:
      return "Visualizer";
    case CSetupList::kInternet:
      return "Internet video streams";
    case CSetupList::kSlideshow:
      return "Slideshow";
    case CSetupList::kMovie:
      return "Movie";
    default:
      return "";
  }
}

void CVideoEngine::BuildSourceModeMenu(CRV_Menu& menu) {
  menu.CreatePopupMenu();
  // Each command number is kSourceModeCommand plus the mode, so the mode can be had back by
  // subtraction. The movie mode has a name but is not offered here.
  for (int mode : {CSetupList::kVisualizer, CSetupList::kVideoFile, CSetupList::kSlideshow, CSetupList::kInternet})
    if (const char* name = GetSourceModeName(mode); *name)
      menu.AppendMenu(MF_STRING, kSourceModeCommand + static_cast<UINT>(mode), name);
}

void CVideoEngine::ShowSourceModeMenu(CWnd* window, int x, int y) {
  if (!window || !window->GetSafeHwnd()) return;
  CRV_Menu menu;
  BuildSourceModeMenu(menu);
  ApplySkinToMenu("MAINMENU", menu);
  // A pressed label or button holds the mouse, which the menu's loop needs.
  if (::GetCapture()) ::ReleaseCapture();
  // Without TPM_RETURNCMD the choice reaches the window as a WM_COMMAND message, unlike in
  // ShowPresetMenu, which handles the returned command itself.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, window);
}

// Tells NextPresetType how to read a 0 from SetSourceMode: with a dialog registered the step ends
// there, without one the next mode is tried. Its cases must match the modes for which
// SetSourceMode opens a dialog.
bool CVideoEngine::AsksForSource(int mode) {
  const EngineServices& services = engine::GetServices();
  switch (mode) {
    case CSetupList::kVideoFile:
    case CSetupList::kMovie:
      return static_cast<bool>(services.askVideoFile);
    case CSetupList::kSlideshow:
      return static_cast<bool>(services.askFolderSlideshow);
    case CSetupList::kInternet:
      return static_cast<bool>(services.askStreamAddress);
    default:
      return false;
  }
}

int CVideoEngine::NextPresetType() {
  constexpr int kOrder[] = {CSetupList::kVisualizer, CSetupList::kVideoFile, CSetupList::kSlideshow,
                            CSetupList::kInternet};
  constexpr int kCount = static_cast<int>(sizeof kOrder / sizeof kOrder[0]);
  int at = -1;
  for (int i = 0; i < kCount; ++i)
    if (kOrder[i] == m_sourceMode) at = i;
  // Tries every mode but the current one. From the last entry, at = 3, the first step gives (3 + 1
  // + 4) % 4 = 0, the visualizer. When the current mode is not in the list, at is -1 and the extra
  // step lets all four have a turn, beginning with (-1 + 1 + 4) % 4 = 0.
  for (int step = 1; step < kCount + (at < 0 ? 1 : 0); ++step) {
    const int mode = kOrder[(at + step + kCount) % kCount];
    if (SetSourceMode(mode)) return 1;
    // A refused dialog ends the step: the user said no to that source, and
    // the next mode's dialog would ask again at once.
    if (AsksForSource(mode)) return 0;
  }
  return 0;
}

int CVideoEngine::ConnectToPlayingSong(CWnd* parent) {
  const auto& connect = engine::GetServices().connectToPlayingSong;
  std::vector<CEffectSetupRecord> layers;
  {
    // Copied first, as the frames may swap the own arrangement: the songs'
    // slots close their sources under the video window lock, which a frame
    // waiting for this lock may hold.
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    for (int i = kFirstVideoLayer; i < kFirstVideoLayer + 2; ++i)
      if (const CEffectSetupRecord* layer = m_ownArrangement ? m_ownArrangement->GetVideoSetup(i) : nullptr)
        layers.push_back(*layer);
  }
  // Both layers, 16 and 17, must exist for the link to be tried; a missing arrangement or layer
  // gives the same "not connected" message as a refusal by the player.
  const bool connected = connect && layers.size() == 2 && connect(layers);
  const CString text =
      connected ? ProgramText(kConnectedText,
                              "The current video setup has been successfully connected with the song currently being "
                              "replayed.")
                : ProgramText(kNotConnectedText,
                              "The current video setup can only be connected to audio tracks that are currently being "
                              "played in the playlist.");
  OutputDebugString(connected ? "VideoEngine: the own setup is linked with the playing song\n"
                              : "VideoEngine: no playing album song to link the own setup with\n");
  PostInfoMessageBox(text.GetString(), 0, MB_OK | MB_ICONINFORMATION, parent, nullptr);
  m_updateBits |= kUpdateArrangement;
  m_redraw = 1;
  return connected ? 1 : 0;
}

FolderSlideshow CVideoEngine::GetFolderSlideshow() {
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  return m_folderSlideshow;
}

// Returns 1 when the mode has a source to show. A 0 does not always mean that nothing changed:
// mode 0 and the default case store the mode and still return 0. The modes with dialogs are dealt
// with first, before the lock is taken.
int CVideoEngine::SetSourceMode(int mode) {
  if (mode == CSetupList::kSlideshow) return ChooseFolderSlideshow();
  if (mode == CSetupList::kVideoFile || mode == CSetupList::kMovie) return ChooseVideoFile(mode);
  if (mode == CSetupList::kInternet) {
    // The dialog runs without the source lock: the frames go on meanwhile.
    const auto& ask = engine::GetServices().askStreamAddress;
    std::string address = GetStreamAddress();
    // The dialog may have edited the string before it was cancelled, so the stored address is read
    // again instead of trusting the local copy.
    if (!ask || !ask(address)) address = GetStreamAddress();
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    // Stored before the test for empty: confirming an empty address forgets the old one and
    // returns 0, while the source mode stays as it was.
    m_streamAddress = address;
    if (m_streamAddress.empty()) return 0;
    m_sourceMode = mode;
    m_setups.SetAutomatic(false, timeGetTime());
    m_setups.Build(GetDataFolder(), mode);
    m_requestedIndex = 0;
    m_redraw = 1;
    return 1;
  }
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  const DWORD now = timeGetTime();
  switch (mode) {
    case 0:
      m_sourceMode = mode;
      m_setups.SetAutomatic(false, now);
      // Drops an index still waiting, which the next RunSetupStep would otherwise load into the
      // slots cleared here.
      m_requestedIndex = -1;
      m_ownArrangement->ClearSlots(0, IVideoArrangement::kLayers - 1);
      m_redraw = 1;
      return 0;
    case CSetupList::kVideoIn:
    case CSetupList::kVisualizer:
      m_sourceMode = mode;
      // Only the visualizer starts with automatic cycling. Index 0 below makes the next
      // RunSetupStep load the first setup of the new list.
      m_setups.SetAutomatic(mode == CSetupList::kVisualizer, now);
      m_setups.Build(GetDataFolder(), mode);
      m_requestedIndex = 0;
      m_redraw = 1;
      return 1;
    default:
      m_sourceMode = mode;
      m_setups.SetAutomatic(false, now);
      return 0;
  }
}

// The order of the tests matters. Layers taken over from a playlist also carry kOwnFromList, so
// the mode is asked first, and HasList is tested before the index is used on the paths.
std::string CVideoEngine::GetActiveSetupName() {
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  if (m_sourceMode == CSetupList::kPlaylist) return " -- Playliste -- ";
  if (m_ownSourceKind == kOwnAnalyzer) return "ANALYZER";
  if (m_ownSourceKind == kOwnPowerOut) return "POWER OUT";
  if (m_ownSourceKind == kOwnNone || !m_setups.HasList()) return "-";
  if (m_setups.IsAutomatic()) return "Automatic";
  return CSetupList::CutName(m_setups.GetPaths()[static_cast<size_t>(m_setups.GetIndex())]);
}

// Replaces all layers of the own arrangement with the setup at the path. An empty or unreadable
// path leaves the arrangement cleared, not with its former layers, and returns false.
bool CVideoEngine::LoadVisualSetup(const std::string& path) {
  // A picture asked for later loads its photo setup again.
  m_pictureSetupLoaded = false;
  m_redraw = 1;
  m_updateBits |= kUpdateArrangement;
  if (path.empty() || !m_ownArrangement->LoadSong(path.c_str(), 0, IVideoArrangement::kLayers - 1)) {
    m_ownArrangement->ClearSlots(0, IVideoArrangement::kLayers - 1);
    if (!path.empty()) OutputDebugString(("VideoEngine: visual setup " + path + " cannot be read\n").c_str());
    return false;
  }
  PutVideoFileIntoSetup();
  for (int i = 0; i < IVideoArrangement::kLayers; ++i) {
    CEffectSetupRecord* layer = m_ownArrangement->GetVideoSetup(i);
    if (layer && layer->GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse) layer->block[kLayerState] |= 1;
  }
  OutputDebugString(("VideoEngine: visual setup " + path + " read\n").c_str());
  return true;
}

// Takes the waiting request by exchange, so each is served once and a newer one replaces an older
// one not yet served. True means that a request was taken, even if its setup could not be read.
bool CVideoEngine::TakePresetRequest(DWORD now) {
  const int request = m_presetRequest.exchange(kPresetNone);
  if (request == kPresetNone) return false;
  // An explicit request counts as the start, so RunSetupStep does not load the list's first setup
  // over it afterwards.
  m_firstSong = false;
  m_updateBits |= kUpdateArrangement;
  switch (request) {
    case kPresetReset:
      // kOwnNone also halts the cycling in RunSetupStep, although the list's automatic flag is
      // left as it is.
      m_ownSourceKind = kOwnNone;
      m_ownArrangement->ClearSlots(0, IVideoArrangement::kLayers - 1);
      return true;
    case kPresetFile: {
      const std::string path = m_requestedSetupFile;
      m_requestedSetupFile.clear();
      m_setups.SetAutomatic(false, now);
      m_ownSourceKind = kOwnFromList;
      LoadVisualSetup(path);
      return true;
    }
    case kPresetNext:
    case kPresetPrevious: {
      // Without a list of setups the step empties the own arrangement.
      const std::string path = request == kPresetNext ? m_setups.Next(true, now) : m_setups.Previous(true, now);
      m_ownSourceKind = kOwnFromList;
      LoadVisualSetup(path);
      return true;
    }
    default: {
      const char* folder = CSetupList::GetModeFolder(CSetupList::kFixed);
      const std::string name = request == kPresetAnalyzer ? "Analyzer.vis" : "PowerOut.vis";
      m_ownSourceKind = request == kPresetAnalyzer ? kOwnAnalyzer : kOwnPowerOut;
      m_setups.SetAutomatic(false, now);
      LoadVisualSetup(GetDataFolder() + (folder ? folder : "") + name);
      return true;
    }
  }
}

// The path is stored before the request is raised, so a step that sees kPresetFile finds the path
// in place.
void CVideoEngine::RequestSetupFile(const std::string& path) {
  if (path.empty()) return;
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_requestedSetupFile = path;
  }
  RequestPreset(kPresetFile);
}

void CVideoEngine::ShowPresetMenu(CWnd* window, int x, int y) {
  std::vector<std::string> names;
  bool automatic = false;
  int mode = 0;
  {
    // Names and flags are copied so that the menu runs without the lock. OnPresetCommand takes the
    // same lock and would block if it were still held here.
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    if (!m_setups.HasList()) return;
    for (const std::string& path : m_setups.GetPaths()) {
      if (static_cast<int>(names.size()) == kPresetMenuEntries) break;
      names.push_back(CSetupList::CutName(path));
    }
    automatic = m_setups.IsAutomatic();
    mode = m_sourceMode;
  }
  CRV_Menu menu;
  menu.CreatePopupMenu();
  if (mode == CSetupList::kVisualizer) {
    menu.AppendMenu(MF_STRING, kNoVisualsCommand, "No Visualizer");
    menu.AppendMenu(MF_STRING | (automatic ? MF_CHECKED : MF_UNCHECKED), kAutomaticCommand, "Automatic");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, kPeakMeterCommand, "Peak Meter");
    menu.AppendMenu(MF_STRING, kSpectrumCommand, "Spectrum");
  } else {
    menu.AppendMenu(MF_STRING, kVisualsCommand, "Visuals");
  }
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  // The position in the list becomes the command's offset, which OnPresetCommand subtracts again:
  // the fourth name gets kPresetCommand + 3 and asks for index 3. The cap on the names keeps the
  // offsets below kPresetMenuEntries.
  for (size_t i = 0; i < names.size(); ++i) {
    menu.AppendMenu(MF_STRING, kPresetCommand + static_cast<UINT>(i), names[i].c_str());
    // Long lists read in groups of eight.
    if (i > 0 && i % 8 == 0) menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "");
  }
  ApplySkinToMenu("MAINMENU", menu);
  if (::GetCapture()) ::ReleaseCapture();
  HWND owner = window && window->GetSafeHwnd() ? window->GetSafeHwnd() : GetMainWindow();
  CWnd* target = owner ? CWnd::FromHandle(owner) : nullptr;
  if (!target) return;
  const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, x, y, target);
  // A menu closed without a choice returns 0, which is no command.
  if (chosen > 0) OnPresetCommand(static_cast<UINT>(chosen));
}

// Returns true for commands that belong to the preset menu, so the caller can pass on the others.
// Nothing is loaded here; the requests wait for RunSetupStep.
bool CVideoEngine::OnPresetCommand(UINT command) {
  const DWORD now = timeGetTime();
  switch (command) {
    case kNoVisualsCommand:
      RequestPreset(kPresetReset);
      return true;
    case kAutomaticCommand: {
      std::lock_guard<std::timed_mutex> hold(m_sourceLock);
      m_setups.SetAutomatic(!m_setups.IsAutomatic(), now);
      // The list's current setup comes back (after a fixed one, say).
      if (m_setups.HasList()) m_requestedIndex = m_setups.GetIndex();
      m_ownSourceKind = kOwnFromList;
      m_updateBits |= kUpdateArrangement;
      m_redraw = 1;
      return true;
    }
    case kPeakMeterCommand:
      RequestPreset(kPresetPowerOut);
      return true;
    case kSpectrumCommand:
      RequestPreset(kPresetAnalyzer);
      return true;
    case kVisualsCommand:
      return true;
    default:
      if (command < kPresetCommand || command >= kPresetCommand + kPresetMenuEntries) return false;
      {
        std::lock_guard<std::timed_mutex> hold(m_sourceLock);
        // With cycling left on, a new song or the interval would soon replace the setup just
        // picked.
        m_setups.SetAutomatic(false, now);
      }
      m_requestedIndex = static_cast<int>(command - kPresetCommand);
      m_redraw = 1;
      return true;
  }
}

void CVideoEngine::TakeGlobalVideoSetups(std::vector<CEffectSetupRecord> layers) {
  // Makes the count exactly kLayers, which TakePendingGlobalSetups relies on when it indexes the
  // vector without a check. A second hand-over before the next step replaces the first.
  layers.resize(IVideoArrangement::kLayers);
  {
    std::lock_guard<std::timed_mutex> hold(m_sourceLock);
    m_globalSetups = std::move(layers);
    m_globalSetupsPending = true;
  }
  m_redraw = 1;
}

void CVideoEngine::TakePendingGlobalSetups() {
  m_globalSetupsPending = false;
  std::vector<CEffectSetupRecord> layers = std::move(m_globalSetups);
  m_globalSetups.clear();
  m_pictureSetupLoaded = false;
  m_ownArrangement->ClearSlots(0, IVideoArrangement::kLayers - 1);
  for (int i = 0; i < IVideoArrangement::kLayers; ++i) {
    const CEffectSetupRecord& layer = layers[static_cast<size_t>(i)];
    if (layer.GetLayerKind() != CEffectSetupRecord::kVideoLayerInUse) continue;
    m_ownArrangement->CopyLayer(i, layer);
    if (CEffectSetupRecord* own = m_ownArrangement->GetVideoSetup(i)) own->block[kLayerState] |= 1;
  }
  m_setups.SetAutomatic(false, timeGetTime());
  m_sourceMode = CSetupList::kPlaylist;
  m_ownSourceKind = kOwnFromList;
  // Requests made before the hand-over are dropped, because the next step would load them over the
  // layers just copied.
  m_requestedIndex = -1;
  m_presetRequest = kPresetNone;
  m_requestedSetupFile.clear();
  m_firstSong = false;
  m_updateBits |= kUpdateArrangement;
}

std::vector<CEffectSetupRecord> CVideoEngine::GetShownVideoLayers() {
  std::vector<CEffectSetupRecord> layers;
  std::lock_guard<std::timed_mutex> hold(m_sourceLock);
  IVideoArrangement* shown = GetActiveSetup();
  for (int i = kFirstVideoLayer; shown && i < kFirstVideoLayer + 2; ++i)
    if (const CEffectSetupRecord* layer = shown->GetVideoSetup(i)) layers.push_back(*layer);
  return layers;
}

void CVideoEngine::TakeOwnSetup() {
  if (const auto& release = engine::GetServices().releasePlayerVideo) release();
  // A null active setup stands for the own arrangement, as in EvaluateActiveSetup. It also drops
  // the pointer to a player's arrangement that has just been released.
  m_activeSetup = nullptr;
  m_updateBits |= kUpdateArrangement;
  m_redraw = 1;
}

// Prefers the current song and falls back to the other one only if the current has no content. The
// choice holds if it is not loading and has a video layer in use; otherwise the own arrangement is
// shown. If the player's songs cannot be had, the previous state stays.
void CVideoEngine::EvaluateActiveSetup() {
  IVideoArrangement* current = nullptr;
  IVideoArrangement* other = nullptr;
  if (const auto& songs = engine::GetServices().playerSongs; songs && !songs(&current, &other)) return;
  m_playerSongName = current ? current->GetSongName() : std::string();
  IVideoArrangement* chosen = current;
  if ((!chosen || !chosen->HasSongContent()) && other && other->HasSongContent()) chosen = other;
  // A song being read is no song to draw from.
  bool video = false;
  for (int i = 0; chosen && !chosen->IsLoading() && !video && i < IVideoArrangement::kLayers; ++i)
    video = chosen->IsVideoLayerInUse(i);
  if (!video) chosen = m_ownArrangement.get();
  // Set before the names are compared, since two arrangements may bear the same name: the pointer
  // must follow the choice even when no refresh is posted.
  m_activeSetup = chosen == m_ownArrangement.get() ? nullptr : chosen;
  const std::string name = chosen->GetSongName();
  if (_stricmp(name.c_str(), m_activeSongName.c_str()) == 0) return;
  m_activeSongName = name;
  if (HWND main = GetMainWindow()) ::PostMessage(main, kRefreshMessage, 0, 0);
  m_redraw = 1;
}

// Does one thing per call, in this order: global layers, preset request, chosen index, automatic
// cycling. What is not reached waits for a later call. It takes no lock itself, yet changes the
// list and the own arrangement, so it belongs under the source lock.
void CVideoEngine::RunSetupStep() {
  const DWORD now = timeGetTime();
  if (m_globalSetupsPending) {
    TakePendingGlobalSetups();
    m_redraw = 1;
    return;
  }
  if (TakePresetRequest(now)) {
    m_redraw = 1;
    return;
  }
  if (const int requested = m_requestedIndex.exchange(-1); requested >= 0) {
    m_firstSong = false;
    m_ownSourceKind = kOwnFromList;
    LoadVisualSetup(m_setups.Select(requested));
    m_updateBits |= kUpdateArrangement | kUpdatePicture;
    return;
  }
  if (m_ownSourceKind == kOwnNone || !m_setups.IsAutomatic()) return;
  if (m_firstSong) {
    // No song has played yet: the start counts as the first one, which
    // shows the list's first setup.
    m_firstSong = false;
    // Remembering the present song keeps the next call from taking it for a new one and skipping
    // at once to the second setup.
    m_playerSongSeen = m_playerSongName;
    if (!m_setups.HasList()) m_setups.Build(GetDataFolder(), m_sourceMode);
    if (m_setups.HasList()) LoadVisualSetup(m_setups.Select(0));
    return;
  }
  if (!m_setups.HasList()) return;
  // A new song brings the next setup, as the interval does.
  const bool newSong = _stricmp(m_playerSongName.c_str(), m_playerSongSeen.c_str()) != 0;
  // Updated on every pass, so one change of song brings one step. The name is the one
  // EvaluateActiveSetup stored last; it is empty without a current song, so going from a named
  // song to none counts as a change too.
  m_playerSongSeen = m_playerSongName;
  if (newSong || m_setups.IsAutomaticDue(now)) LoadVisualSetup(m_setups.Next(false, now));
}
