/*
 * Owns the play engine and stands between it and the rest of the program: one object is registered
 * as playback services, play engine, pump tick, recording engine and, if none exists yet, sound
 * device manager. Create lists the devices, builds and configures the engine and then has the
 * controller make its player; Finish stores the running values and stops the output; Destroy takes
 * everything down in the opposite order. While the engine is online, the pump's ticks go through
 * AudioPumpTick to PumpPlayEngine, which steps the players, renders into the ring and writes to
 * the devices. An export takes the engine offline and pulls blocks itself. Most calls forward to
 * the engine and fall back to a neutral value when there is none.
 */
#include "playback/service/CPlaybackService.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "app/core/CKestruneApp.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/CGraphicEQ.h"
#include "effects/core/PlayingSong.h"
#include "playback/service/IPlaybackController.h"
#include "platform/kernel/Errors.h"
#include "platform/media/DirectSound.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/player/CControllerSlideshowHost.h"
#include "playback/player/CPlaylistPlayer.h"
#include "playback/player/CSlideshowPlayer.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/service/CAppPlaybackHost.h"
#include "playback/service/CMasterSound.h"
#include "playback/unit/CPlayUnit.h"
#include "ui/info/DirectSoundEnumeration.h"

namespace {

// The pump comes every 25 ms and writes about 125 ms ahead of the device.
constexpr double kLatePumpMilliseconds = 100.0;

// Both device callbacks end here, with the list pointer being the vector to fill; false comes back
// only for a null list.
bool AppendDevice(const GUID* guid, LPCSTR description, void* list) {
  auto* devices = static_cast<std::vector<TSoundDevice>*>(list);
  if (!devices) return false;
  TSoundDevice device;
  device.name = description ? description : "";
  // DirectSound lists the primary driver with a null GUID. Such an entry keeps hasId false, so its
  // zeroed id is not mistaken for a real one.
  if (guid) {
    device.hasId = true;
    device.id = *guid;
  }
  devices->push_back(std::move(device));
  return true;
}

}  // namespace

// The setup lock is the application's when there is one, so that the players built here exclude
// the same threads as the rest of the program; otherwise it points at the service's own member.
CPlaybackService::CPlaybackService(CKestruneApp* app, std::recursive_mutex& playerLock)
    : m_app(app), m_playerLock(playerLock), m_setupLock(app ? &app->GetSetupLock() : &m_ownSetupLock) {
  if (app)
    m_host = std::make_unique<CAppPlaybackHost>(*app);
  else
    m_host = std::make_unique<IPlaybackHost>();
  // The program's one sound device manager lives as long as the service.
  if (!GetSoundDeviceManager()) SetSoundDeviceManager(this);
}

CPlaybackService::~CPlaybackService() {
  // Withdrawing first means the controller and the pump can no longer look the service up while
  // Destroy takes the engine apart.
  Unregister();
  Destroy();
  if (GetSoundDeviceManager() == this) SetSoundDeviceManager(nullptr);
}

bool CPlaybackService::AddOutputDevice(const GUID* guid, LPCSTR description, void* list) {
  return AppendDevice(guid, description, list);
}

// No capture engine lists its devices yet; they would go the same way.
bool CPlaybackService::AddCaptureDevice(const GUID* guid, LPCSTR description, void* list) {
  return AppendDevice(guid, description, list);
}

void CPlaybackService::Register() {
  SetPlaybackServices(this);
  SetAudioPumpTick(this);
  SetRecordingPlayEngine(this);
  RegisterConversionRenderer(&m_conversionRenderer);
}

// Each slot is cleared only while it still holds this service, so a service registered later keeps
// its place. Calling it twice does no harm.
void CPlaybackService::Unregister() {
  if (GetConversionRenderer() == &m_conversionRenderer) RegisterConversionRenderer(nullptr);
  if (GetRecordingPlayEngine() == this) SetRecordingPlayEngine(nullptr);
  if (GetAudioPumpTick() == this) SetAudioPumpTick(nullptr);
  if (GetPlaybackServices() == this) SetPlaybackServices(nullptr);
}

int CPlaybackService::Setting(const char* key, int defaultValue) {
  return m_app ? m_app->GetSettingInt("DSound", key, defaultValue) : defaultValue;
}

void CPlaybackService::StoreSetting(const char* key, int value) {
  if (m_app) m_app->WriteSettingInt("DSound", key, value);
}

void CPlaybackService::LoadDevices() {
  // Clearing first keeps a repeated listing from doubling the entries; references into the old
  // list are invalid afterwards.
  m_devices.clear();
  DirectSoundEnumerate(&DSEnumOutputCallback, &m_devices);
}

bool CPlaybackService::Create() {
  if (!CreateEngine()) return false;
  // A controller made before the engine gets its player now, outside the
  // player lock (the setup lock comes first).
  if (IPlaybackController* controller = playback::GetController()) controller->CreatePlaylistPlayer();
  return true;
}

// Builds the engine under the player lock and hands it its settings before Init. When Init fails
// the engine is dropped again, so every forwarding method sees the same state as before the call.
bool CPlaybackService::CreateEngine() {
  std::lock_guard lock(m_playerLock);
  LoadDevices();
  // The default of 352800 bytes is two seconds at the 176400 bytes per second that AudioPumpTick
  // reckons with; the write length defaults to a quarter of the buffer, here 88200 bytes or half a
  // second.
  const int bufferSize = Setting("DSBufferSize", 352800);
  const int writeLength = Setting("DSWriteLen_Fast", bufferSize / 4);
  const int units = Setting("AnzPlayUnits", 1);
  int fileBuffer = Setting("FileBufferSize", 262144);
  // Rounds down to a multiple of 32768, with one such block as the minimum: 100000 becomes 98304,
  // while 20000 would round to 0 and is raised to 32768.
  fileBuffer = std::max(fileBuffer - fileBuffer % 32768, 32768);
  m_engine = std::make_unique<CPlayEngine>(bufferSize, m_playerLock, *m_host);
  m_engine->SetUnitCount(units);
  m_engine->SetWriteLength(writeLength);
  m_engine->SetFileBufferSize(fileBuffer);
  m_engine->SetCaptureEngine(m_capture);
  m_engine->SetRecorder(m_recorder);
  if (m_app) m_app->SetSplashText("Load DirectSound output devices");
  OutputDebugString(("play engine: " + std::to_string(m_devices.size()) + " output devices, driver " +
                     platform::media::CurrentSoundDriver() + "\n")
                        .c_str());
  if (!m_engine->Init()) {
    m_engine.reset();
    return false;
  }
  // Takes up the state SetInputActive remembered, which may have been set while no engine existed.
  m_engine->SetInputMonitor(m_inputActive);
  // The visualisers and the effects that keep time hear what the engine plays.
  CPlayEngine* engine = m_engine.get();
  // The two sources hold a bare engine pointer, so Destroy has to withdraw them before it deletes
  // the engine.
  effects::SetPlayingAudioSource([engine](int16_t* stereo, int frames) { return engine->CopyHeardAudio(stereo, frames); });
  effects::SetSongTempoSource([engine] { return engine->GetPlayingTempo(); });
  OutputDebugString("play engine: the visualisers hear its output and the playing song's tempo\n");
  m_masterSound = std::make_unique<CMasterSound>(*m_engine);
  CAudioEffChain* master = m_engine->GetMasterChain();
  const bool equaliser = master && master->FindEffect(CGraphicEQ::kEffectId, 0);
  OutputDebugString(equaliser ? "play engine: the master chain holds the graphic equaliser\n"
                              : "play engine: the master chain holds no equaliser\n");
  return true;
}

// Saves what the engine really runs with, which may differ from what was asked for, and stops the
// sound but leaves the engine in place; deleting it is left to Destroy. Without an engine nothing
// is written, so the stored settings stay.
void CPlaybackService::Finish() {
  std::lock_guard lock(m_playerLock);
  if (!m_engine) return;
  if (m_app) {
    CAppSettingsRecord& record = m_app->GetSettingsRecord();
    record.SetInt("DSound", "DSBufferSize", m_engine->GetDeviceBytes());
    record.SetInt("DSound", "DSWriteLen_Fast", m_engine->GetFastWriteBytes());
    record.SetInt("DSound", "FileBufferSize", m_engine->GetLargestRefillBytes());
    record.SetInt("DSound", "AnzPlayUnits", m_engine->GetUnitCount());
  }
  if (!m_engine->IsStopped()) m_engine->StopOutput();
  if (m_capture && !m_capture->IsReleased()) m_capture->Stop();
}

void CPlaybackService::Destroy() {
  // The player's decks hold the engine's voices: they go first, outside the
  // player lock, which their loader may need to finish a job.
  IPlaybackController* controller = playback::GetController();
  // Only done while an engine exists, so a second Destroy, such as the destructor's after an
  // explicit one, leaves the controller alone.
  if (m_engine && controller) controller->DestroyPlaylistPlayer();
  std::lock_guard lock(m_playerLock);
  if (!m_engine) return;
  effects::SetPlayingAudioSource(nullptr);
  effects::SetSongTempoSource(nullptr);
  m_engine->StopOutput();
  m_masterSound.reset();
  m_engine.reset();
}

std::unique_ptr<ISetupPlaylist> CPlaybackService::CreateSetupPlaylist(int listId) {
  if (m_app) {
    // The albums library is a user folder, settled at start-up in the
    // user's settings; the program's settings never hold it.
    if (const std::string& library = m_app->GetUserFolder("Library"); !library.empty())
      CSetupPlaylist::SetPlaylistsFolder(library);
    // The slideshow defaults are shared by the whole program and are read again for each playlist
    // made here; without an application they stay as they are.
    CSlideshowParameter::Default().LoadSettings(m_app, "Slideshow");
  }
  return std::make_unique<CSetupPlaylist>(listId);
}

// The player receives bare pointers to the engine and the host and must not outlive them. Null
// before the engine exists, which is why Create asks the controller for the player again
// afterwards.
std::unique_ptr<IControllerPlaylistPlayer> CPlaybackService::CreatePlaylistPlayer(IPlaybackController& controller) {
  if (!m_engine) return nullptr;
  return std::make_unique<CPlaylistPlayer>(controller, m_engine.get(), m_host.get(), *m_setupLock);
}

std::unique_ptr<IControllerSlideshowPlayer> CPlaybackService::CreateSlideshowPlayer(IPlaybackController& controller) {
  return std::make_unique<CSlideshowPlayer>(std::make_unique<CControllerSlideshowHost>(controller));
}

INT64 CPlaybackService::GetEngineTime() {
  // Multiplying before dividing keeps the milliseconds: at 44100 samples a second, 66150 samples
  // give 1500, where dividing first would give 1000.
  return m_engine ? m_engine->GetSampleTime() * 1000 / CPlayEngine::kSampleRate : 0;
}

IMasterSound* CPlaybackService::GetMasterSound() { return m_engine ? m_masterSound.get() : nullptr; }

INT64 CPlaybackService::GetSampleClock() { return m_engine ? m_engine->GetSampleTime() : 0; }

BOOL CPlaybackService::IsOffline() { return m_engine && m_engine->IsOffline() ? TRUE : FALSE; }

// A running output is left alone and counts as success; only a stopped one is started, and then
// the result is that of the start.
bool CPlaybackService::EnsureOutput() { return m_engine && (!m_engine->IsStopped() || m_engine->StartOutput()); }

// Must be paired with EndPlaylistRender: the mode found here is the one restored there, and a
// second begin in between would remember offline. When unit 0 is missing it fails before anything
// has changed.
bool CPlaybackService::BeginPlaylistRender() {
  CPlayUnit* unit = m_engine ? m_engine->GetUnit(0) : nullptr;
  if (!unit) return false;
  m_onlineBeforeExport = !m_engine->IsOffline();
  // The pump keeps out of the engine while the export renders.
  m_engine->SetOfflineMode(TRUE);
  // The reset comes before the two marks below, as it would otherwise clear what they set.
  unit->ResetRenderInfo();
  CFileRenderInfo& info = unit->GetRenderInfo();
  info.m_started = TRUE;
  info.m_engineValue |= CPlayUnit::kRenderPlaylist;
  return true;
}

void CPlaybackService::EndPlaylistRender() {
  if (!m_engine) return;
  if (CPlayUnit* unit = m_engine->GetUnit(0)) {
    CFileRenderInfo& info = unit->GetRenderInfo();
    info.m_started = FALSE;
    // Takes away only the playlist bit; other bits in the value stay.
    info.m_engineValue &= ~CPlayUnit::kRenderPlaylist;
  }
  if (m_onlineBeforeExport) m_engine->SetOfflineMode(FALSE);
  m_onlineBeforeExport = false;
}

bool CPlaybackService::IsPlaylistRendering() {
  CPlayUnit* unit = m_engine ? m_engine->GetUnit(0) : nullptr;
  return unit && m_engine->IsOffline() && unit->GetRenderInfo().m_started != FALSE;
}

bool CPlaybackService::RenderExportBlock(int frames, int16_t* out) {
  // MixExportBlock reads the mix from the start of the ring, so a request longer than one mix
  // block is refused here; zero or negative counts and a null buffer are refused there.
  return m_engine && frames <= GetExportBlockFrames() && MixExportBlock(*m_engine, frames, out);
}

// With an engine the size is at least 1, so a caller's loop advances; 0 means there is no engine.
int CPlaybackService::GetExportBlockFrames() { return m_engine ? std::max(1, m_engine->GetMixBlockFrames()) : 0; }

// GetPlayEngine hands out the service itself, so a caller that kept the pointer past Destroy still
// reaches a living object: this and the similar forwards below then do nothing or return 0.
void CPlaybackService::RequestUnitMode(int mode) {
  if (m_engine) m_engine->RequestUnitMode(mode);
}

void CPlaybackService::SetBusy(BOOL busy) {
  if (m_engine) m_engine->SetBusy(busy);
}

void CPlaybackService::SetCrossfade(int position) {
  if (m_engine) m_engine->SetCrossfade(position);
}

void CPlaybackService::SetOwnerWindow(HWND window) {
  if (m_engine) m_engine->ApplyCooperativeLevel(window);
}

void CPlaybackService::ApplyUnitMode() {
  if (m_engine) m_engine->ApplyUnitMode();
}

int CPlaybackService::ComputeRefillFrames(BOOL late) { return m_engine ? m_engine->ComputeRefillFrames(late) : 0; }

void CPlaybackService::RenderBlock(int frames, int ringPosition, BOOL late) {
  if (m_engine) m_engine->RenderBlock(frames, ringPosition, late);
}

void CPlaybackService::WriteBlockToDevice(int unit, int ringPosition, int frames, BOOL late) {
  if (m_engine) m_engine->WriteBlockToDevice(unit, ringPosition, frames, late);
}

int CPlaybackService::GetUnitCount() { return m_engine ? m_engine->GetUnitCount() : 0; }

int CPlaybackService::GetRingFrames() { return m_engine ? m_engine->GetRingFrames() : 0; }

int CPlaybackService::GetRingPosition() { return m_engine ? m_engine->GetRingPosition() : 0; }

void CPlaybackService::SetRingPosition(int position) {
  if (m_engine) m_engine->SetRingPosition(position);
}

// No engine counts as stopped, which makes PumpPlayEngine leave out the device writes.
BOOL CPlaybackService::IsStopped() { return m_engine ? m_engine->IsStopped() : TRUE; }

bool CPlaybackService::GetVideoPlayState(bool* plays) {
  if (plays) *plays = false;
  std::unique_lock lock(m_playerLock, std::try_to_lock);
  if (!lock.owns_lock()) return true;
  if (!m_engine || m_engine->IsOffline()) return false;
  for (int voice = 0; voice < CPlayEngine::kVoices; ++voice)
    if (m_engine->GetVoice(voice)->state == CPlayEngine::kPlaying && plays) *plays = true;
  return true;
}

// Counts its own calls as time, so it has to be called once per pump tick. Any activity, or a
// running slideshow, starts the count again.
bool CPlaybackService::IsQuiet() {
  CPlayEngine* engine = m_engine.get();
  // A running slideshow counts its slides on the pump's clock.
  IPlaybackController* controller = playback::GetController();
  const bool slideshow = controller && controller->IsSlideshowRunning();
  if (!engine || !engine->IsQuiet() || slideshow) {
    m_quietTicks = 0;
    return false;
  }
  // A quiet engine has filled the output ring with silence once the ring's
  // length has passed (and a second more); the looping output then plays
  // silence.
  const int ringMilliseconds = static_cast<int>(static_cast<long long>(engine->GetRingFrames()) * 1000 / 44100);
  // A ring of 88200 frames lasts 2000 ms; with the extra second that is 3000 / 25 = 120 ticks, so
  // the 121st quiet call in a row is the first to return true.
  return ++m_quietTicks > (ringMilliseconds + 1000) / 25;
}

void CPlaybackService::AudioPumpTick(double elapsedMilliseconds) {
  CPlayEngine* engine = m_engine.get();
  if (!engine) return;
  // Turns bytes into milliseconds of sound at 176400 bytes per second: 17640 bytes last 100 ms, so
  // a tick coming 120 ms after the last is late. With nothing rendered yet there is nothing to
  // fall behind, and the tick is not late.
  const double rendered = engine->GetRenderedBytes() * 1000.0 / 176400.0;
  const BOOL late = rendered > 0 && elapsedMilliseconds > rendered;
  if (engine->IsOffline()) return;
  // The controller is made by the start-up on the GUI thread; until then,
  // and after it is gone, nothing is due.
  IPlaybackController* controller = playback::GetController();
  if (!controller) return;
  const auto begun = std::chrono::steady_clock::now();
  // The player's lock, which the engine's work takes, is shared with the
  // windows' threads: how long the tick waited for it is told apart.
  { std::lock_guard probe(m_playerLock); }
  const auto locked = std::chrono::steady_clock::now();
  // The player lock is not held across this call; PumpPlayEngine takes it itself for the device
  // writes, so the players' step starts without it.
  PumpPlayEngine(*this, late, [controller](int frames) { controller->OnAudioTick(frames); });
  // An underrun is the device playing past what was written: these say
  // whether the pump was not given its turn or was held up in its work.
  const auto since = [begun](std::chrono::steady_clock::time_point then) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(then - begun).count();
  };
  // Measured from before the lock probe, so this figure includes the wait that the message also
  // gives separately.
  const auto worked = since(std::chrono::steady_clock::now());
  if (elapsedMilliseconds > kLatePumpMilliseconds || worked > kLatePumpMilliseconds)
    OutputDebugString(("audio pump: a tick " + std::to_string(static_cast<long>(elapsedMilliseconds)) +
                       " ms after the last, its work took " + std::to_string(worked) + " ms (" +
                       std::to_string(since(locked)) + " ms waiting for the player's lock)\n")
                          .c_str());
}

// Works through the interface alone. All parts are rendered before the first is written, so the
// lock taken here covers only the writes and the new ring position.
void PumpPlayEngine(IPlayEngine& engine, BOOL late, const std::function<void(int frames)>& tick) {
  engine.ApplyUnitMode();
  const int end = engine.GetRingFrames();
  if (end <= 0) return;
  int start = engine.GetRingPosition();
  if (start < 0 || start >= end) start = 0;
  // Limiting the refill to one ring length keeps it from overwriting its own start and guarantees
  // that two spans are enough.
  const int frames = std::clamp(engine.ComputeRefillFrames(late), 0, end);
  if (frames == 0) {
    tick(0);
    return;
  }
  int spans[2][2] = {};
  int count = 0;
  // In a ring of 1000 frames, a refill of 300 from 900 becomes 100 frames at 900 and 200 at 0, and
  // the next position is 200.
  const int first = std::min(frames, end - start);
  spans[count][0] = start;
  spans[count++][1] = first;
  if (frames > first) {
    spans[count][0] = 0;
    spans[count++][1] = frames - first;
  }
  for (int i = 0; i < count; ++i) {
    // The players step by exactly the frames of the part that follows, so that their changes are
    // in place before it is mixed.
    tick(spans[i][1]);
    engine.RenderBlock(spans[i][1], spans[i][0], late);
  }
  // The position is not advanced either, so the next pump renders from the same place again.
  if (engine.IsStopped()) return;
  // Locked by hand through the interface: a return added before UnlockPlayer would leave the
  // player locked.
  engine.LockPlayer();
  for (int unit = 0; unit < engine.GetUnitCount(); ++unit)
    for (int i = 0; i < count; ++i) engine.WriteBlockToDevice(unit, spans[i][0], spans[i][1], late);
  int next = start + frames;
  // One subtraction is enough, since start is below the ring's end and frames is at most its
  // length.
  if (next >= end) next -= end;
  engine.SetRingPosition(next);
  engine.UnlockPlayer();
}

int CPlaybackService::GetDeviceBufferSize() {
  std::lock_guard lock(m_playerLock);
  // Without an engine this is the size CreateEngine would use, so the default here has to match
  // the one there.
  return m_engine ? m_engine->GetDeviceBytes() : Setting("DSBufferSize", 352800);
}

void CPlaybackService::StopOutput() {
  std::lock_guard lock(m_playerLock);
  if (m_engine) m_engine->StopOutput();
}

BOOL CPlaybackService::ChangeBufferSize(int bytes) {
  std::lock_guard lock(m_playerLock);
  return m_engine ? m_engine->Restart(bytes) : FALSE;
}

void CPlaybackService::SetInputActive(BOOL on) {
  std::lock_guard lock(m_playerLock);
  // Remembered even without an engine, for CreateEngine to apply. Switching the input off leaves
  // the output running.
  m_inputActive = on;
  if (m_engine) m_engine->SetInputMonitor(on);
  if (on) RunOutput();
}

// The output runs only once something plays; the input and a recording
// need its blocks, and a resting pump renders again.
void CPlaybackService::RunOutput() {
  // Callers hold the player lock. The pump is woken even when the output already runs, because it
  // may be resting after a quiet spell.
  if (m_engine && m_engine->IsStopped()) m_engine->StartOutput();
  WakeAudioPump();
}

void CPlaybackService::SetUnitSilent(int unit, BOOL silent) {
  std::lock_guard lock(m_playerLock);
  if (m_engine) m_engine->SetUnitMute(unit, silent);
}

int CPlaybackService::GetPeakLevel() {
  // The meter's data guards itself; the player lock is not needed.
  CPlayEngine* engine = m_engine.get();
  return engine ? engine->GetPeakmeter().GetPeakAt(-1) : 0;
}

void CPlaybackService::SetRecorder(CAudioRecorder* recorder) {
  std::lock_guard lock(m_playerLock);
  // Not owned: the pointer is also handed to a later engine, so it has to be set to null before
  // the recorder is deleted. Detaching does not stop the output.
  m_recorder = recorder;
  if (m_engine) m_engine->SetRecorder(recorder);
  if (recorder) RunOutput();
}

void CPlaybackService::SetCaptureEngine(CDSCaptureEngine* engine) {
  std::lock_guard lock(m_playerLock);
  // Also not owned, and Finish calls into it, so it must live until then or be detached. Unlike a
  // recorder, attaching it does not start the output.
  m_capture = engine;
  if (m_engine) m_engine->SetCaptureEngine(engine);
}
