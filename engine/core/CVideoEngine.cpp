/*
 * Builds the engine's parts, loads and saves its settings and carries commands between GUI and
 * engine through the parameter store. Requests go in by the Post methods and come out by the Take
 * methods, while state and shared values have readers and writers of their own. Changes to what is
 * shown set the redraw mark, and larger ones also gather update bits, which PostUpdateRequests
 * later sends to the main window as one message.
 */
#include "engine/core/CVideoEngine.h"

#include "effects/core/CEffectParamSet.h"
#include "effects/core/CVidEff.h"
#include "effects/core/CVidParam.h"
#include "effects/distort/InteractiveEffects.h"
#include "effects/core/EffectRegistry.h"
#include "effects/processor/CVidEffProcessor.h"
#include "engine/cells/CVideoEngineParameterStore.h"
#include "engine/core/CEngineOverlays.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IVideoSources.h"
#include "engine/modes/CVideoEngineState.h"
#include "effects/text/COnScreenText.h"
#include "effects/text/CScrollingTextGenerator.h"
#include "platform/files/SpecialFolders.h"
#include "ui/dialogs/SkinFunctions.h"
#include "effects/crossfade/CCrossfadeList.h"
#include "effects/crossfade/CCrossfadeReader.h"
#include "effects/crossfade/CVCFFade.h"
#include "engine/picture/CSlideShow.h"
#include "engine/picture/CVideoBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "engine/setup/CEngineArrangement.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"

namespace {

using Bank = CVideoEngineParameterStore::Bank;

constexpr const char* kSetup = "Setup";

// The installed service goes first; when there is none, or it returns null, an arrangement is
// built here. The result is never null, and GetActiveSetup counts on that.
std::unique_ptr<IVideoArrangement> MakeOwnArrangement() {
  const EngineServices& services = engine::GetServices();
  if (services.makeOwnSong)
    if (std::unique_ptr<IVideoArrangement> song = services.makeOwnSong()) return song;
  return std::make_unique<CEngineArrangement>(effects::CatalogueMask());
}

// Without an installed reader every setting takes its default.
int ReadSetting(const char* key, int defaultValue, const char* section = kSetup) {
  const EngineServices& services = engine::GetServices();
  return services.readSetting ? services.readSetting(section, key, defaultValue) : defaultValue;
}

constexpr const char* kStretchSection = "Video";
constexpr const char* kStretchKey = "StretchSmallImages";

}  // namespace

CVideoEngine::CVideoEngine()
    : m_store(std::make_unique<CVideoEngineParameterStore>()),
      m_processor(std::make_unique<CVidEffProcessor>()),
      m_analysis(std::make_unique<CVidParam>()),
      m_ownArrangement(MakeOwnArrangement()) {
  m_pictures = std::make_unique<CVideoBitmap>();
  m_slideEntry = std::make_unique<SlideshowEntry>();
  m_slideshowEntry = std::make_unique<SlideshowEntry>();
  // The playlist's sequencer: it blends each new picture in from the last.
  m_slideshowEntry->flags = 1;
  {
    std::vector<std::unique_ptr<IVideoCrossfade>> crossfades;
    CCrossfadeReader().Load(crossfades);
    m_crossfades = std::make_unique<CCrossfadeList>(std::move(crossfades));
  }
  m_layerFade = std::make_unique<CVCFFade>();
  m_overlays = std::make_unique<CEngineOverlays>();
  m_onScreenText = std::make_unique<COnScreenText>();
  m_pictureText = std::make_unique<CScrollingTextGenerator>();
  // The cycling through setups is on from the start, its first interval counted from here.
  m_setups.SetAutomatic(true, timeGetTime());
  // These cells are written now because reading an identifier that was never written returns 0 and
  // leaves the caller's value alone. The first write also fixes their type as int.
  m_store->WriteInt(Bank::kShared, kSharedFitZoom, 1);
  m_store->WriteInt(Bank::kShared, kSharedZoomChanged, 0);
  m_store->WriteInt(Bank::kState, kAutoRedEye, 0);
  m_store->WriteInt(Bank::kState, kColourTemperature, 0);
  CreateEditModes();
  ReadSettings();
}

void CVideoEngine::CreateInteractiveEffects() {
  // Later calls keep the existing object, so the plain pointer handed out below stays valid;
  // ownership remains with m_interactive.
  if (m_interactive) return;
  m_interactive = std::make_unique<InteractiveEffects>();
  m_interactiveShared = m_interactive.get();
}

CVideoEngine::~CVideoEngine() {
  WriteSettings();
  m_pictures->Clear();
}

void CVideoEngine::ReadSettings() {
  m_crossfadeAllowed = ReadSetting("VideoCrossfadeAllowed", 1);
  m_videoDescriptor = ReadSetting("VidDescActive", 0);
  m_musicTags = ReadSetting("MP3TagsActive", 0);
  // Only the low eight bits count: 255 stays, 256 becomes 0.
  m_overlayFadeLevel = ReadSetting("VidDescFadeLevel", 128) & 0xFF;
  // The bits have to match CEngineOverlays::kDescriptor and kTags, which SetOverlayFlags uses for
  // the same field.
  m_overlayFlags = (m_videoDescriptor ? 1 : 0) | (m_musicTags ? 2 : 0);
  m_stretchSmall = ReadSetting(kStretchKey, 1, kStretchSection) != 0 ? 1 : 0;
}

void CVideoEngine::SetStretchSmallPictures(bool on) {
  // The exchange stores the new value and returns the old one in a single step, so setting the
  // same value again causes no refit and no redraw.
  if (m_stretchSmall.exchange(on ? 1 : 0) == (on ? 1 : 0)) return;
  // The working image is fitted anew: the edit modes' frames follow it.
  m_updateBits |= kUpdatePicture;
  SetRedraw();
}

void CVideoEngine::LoadOverlays() {
  // The panels lie beside the program; the main window's skin file says
  // where they stand ("left, top, right, bottom").
  m_overlays->Load(platform::GetProgramDataFolder() + "\\Palette\\", [](const char* section, const char* key, RECT& r) {
    int v[4] = {};
    // On false the overlays use their built-in place for that key.
    if (!SkinGetSurfaceInts(section, key, v)) return false;
    r = RECT{v[0], v[1], v[2], v[3]};
    return true;
  });
  // Set whatever the result: it says that loading was done, not that panels were found.
  m_overlaysLoaded = true;
}

void CVideoEngine::SetOverlayFlags(int flags) {
  // Unknown bits are dropped. The two separate fields are kept in step because WriteSettings saves
  // them and not the flags.
  m_overlayFlags = flags & (CEngineOverlays::kDescriptor | CEngineOverlays::kTags);
  m_videoDescriptor = (m_overlayFlags & CEngineOverlays::kDescriptor) ? 1 : 0;
  m_musicTags = (m_overlayFlags & CEngineOverlays::kTags) ? 1 : 0;
  m_redraw = 1;
}

void CVideoEngine::SetOverlayFadeLevel(int level) {
  m_overlayFadeLevel = level & 0xFF;
  m_redraw = 1;
}

void CVideoEngine::ShowOnScreenText(const char* text, int durationMs) {
  {
    std::lock_guard hold(m_textLock);
    m_onScreenText->Show(text, durationMs);
  }
  m_redraw = 1;
}

bool CVideoEngine::IsOnScreenTextActive() {
  std::lock_guard hold(m_textLock);
  return m_onScreenText->IsActive();
}

void CVideoEngine::WriteSettings() {
  const EngineServices& services = engine::GetServices();
  if (!services.writeSetting) return;
  services.writeSetting(kSetup, "VideoCrossfadeAllowed", m_crossfadeAllowed);
  services.writeSetting(kSetup, "VidDescActive", m_videoDescriptor);
  services.writeSetting(kSetup, "MP3TagsActive", m_musicTags);
  services.writeSetting(kSetup, "VidDescFadeLevel", m_overlayFadeLevel);
}

int CVideoEngine::PostRequestInt(int32_t id, int32_t value) {
  // Stamped before the write, so the stamp is in place by the time the engine can see the request.
  StampEdit(id);
  return m_store->WriteInt(Bank::kRequests, id, value);
}
int CVideoEngine::PostRequestPair(int32_t id, int32_t first, int32_t second) {
  StampEdit(id);
  return m_store->WritePair(Bank::kRequests, id, first, second);
}
int CVideoEngine::PostRequestBlob(int32_t id, const void* bytes, size_t length) {
  StampEdit(id);
  return m_store->WriteBlock(Bank::kRequests, id, bytes, length);
}
int CVideoEngine::GetStateInt(int32_t id, int32_t* value) {
  // The store takes a reference, so a null pointer has to be turned away here. Reading without
  // taking leaves the value for other readers.
  return value ? m_store->ReadInt(Bank::kState, id, *value, false) : 0;
}
int CVideoEngine::GetStateBlob(int32_t id, void* bytes, size_t length) {
  return m_store->ReadBlock(Bank::kState, id, bytes, length, false);
}
int CVideoEngine::GetNewestInt(int32_t id, int32_t* value) {
  return value ? m_store->ReadNewestInt(id, *value) : 0;
}
int CVideoEngine::GetNewestBlob(int32_t id, void* bytes, size_t length) {
  return m_store->ReadNewestBlock(id, bytes, length);
}
int CVideoEngine::SetSharedInt(int32_t id, int32_t value) { return m_store->WriteInt(Bank::kShared, id, value); }
int CVideoEngine::SetSharedBlob(int32_t id, const void* bytes, size_t length) {
  return m_store->WriteBlock(Bank::kShared, id, bytes, length);
}
int CVideoEngine::GetSharedInt(int32_t id, int32_t* value) {
  return value ? m_store->ReadInt(Bank::kShared, id, *value, false) : 0;
}
int CVideoEngine::ReplaceSharedBlob(int32_t id, const void* expected, const void* bytes, size_t length) {
  return m_store->ReplaceBlock(Bank::kShared, id, expected, bytes, length);
}
int CVideoEngine::GetSharedBlob(int32_t id, void* bytes, size_t length) {
  return m_store->ReadBlock(Bank::kShared, id, bytes, length, false);
}
bool CVideoEngine::IsRequestPending(int32_t id) { return m_store->IsRequestPending(id); }
int CVideoEngine::TakeRequestInt(int32_t id, int32_t* value, bool take) {
  // With `take` false the request is only looked at and stays pending.
  return value ? m_store->ReadInt(Bank::kRequests, id, *value, take) : 0;
}
int CVideoEngine::TakeRequestPair(int32_t id, int32_t* first, int32_t* second, bool take) {
  return first && second ? m_store->ReadPair(Bank::kRequests, id, *first, *second, take) : 0;
}
int CVideoEngine::TakeRequestBlob(int32_t id, void* bytes, size_t length, bool take) {
  return m_store->ReadBlock(Bank::kRequests, id, bytes, length, take);
}
int CVideoEngine::WriteStateInt(int32_t id, int32_t value) { return m_store->WriteInt(Bank::kState, id, value); }
int CVideoEngine::WriteStateBlob(int32_t id, const void* bytes, size_t length) {
  return m_store->WriteBlock(Bank::kState, id, bytes, length);
}

IVideoArrangement* CVideoEngine::GetActiveSetup() {
  // Loaded once into a local: testing and returning the atomic separately could return null if
  // ForgetPlayerSongs ran in between.
  IVideoArrangement* active = m_activeSetup.load();
  return active ? active : m_ownArrangement.get();
}

void CVideoEngine::ForgetPlayerSongs() {
  // Waits for whoever holds the frame lock, so the pointer does not change in the middle of work
  // done under it. From then on GetActiveSetup gives the engine's own arrangement.
  std::lock_guard<std::mutex> frame(m_frameLock);
  m_activeSetup = nullptr;
  m_redraw = 1;
}

// Bits are added to those already waiting, so earlier requests are not lost.
void CVideoEngine::ResetView() { m_updateBits |= kUpdateArrangement | kUpdatePicture; }

void CVideoEngine::PostUpdateRequests() {
  // Reads and clears in one step: a bit set by another thread after this stays for the next call.
  const DWORD bits = m_updateBits.exchange(0);
  if (!bits) return;
  // Posting does not wait for the window to handle the message, so the calling thread is not held
  // up by the GUI.
  if (HWND main = GetMainWindow()) ::PostMessage(main, kRefreshMessage, bits, 0);
}
