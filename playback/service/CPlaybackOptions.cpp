/*
 * Carries out the audio and slideshow choices of the options page on the running play engine.
 * Changes of device and buffers are stored first and then applied, so they outlast a failed
 * restart. Engine state is read under the player lock, but device enumeration and the modal dialog
 * stay outside it, since both may wait for the user. Where audio input has to follow the output,
 * it is restarted last and its result becomes part of the answer.
 */
#include "playback/service/CPlaybackOptions.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "audio/capture/CCaptureEngineProvider.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/capture/CDSDeviceDescDlg.h"
#include "audio/capture/CDSDeviceManager.h"
#include "playback/engine/CPlayEngine.h"
#include "playback/playlist/CSlideshowParameter.h"
#include "playback/service/CPlaybackService.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

// Audio input follows every restart of the output: made again when it was
// released, then started.
bool RestartCapture() {
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  // Capture that is switched off or has no engine counts as success, so the callers do not report
  // a working output as failed.
  if (!app || !app->IsCaptureEnabled()) return true;
  CDSCaptureEngine* capture = app->GetCaptureEngine();
  if (!capture) return true;
  // A released engine has to be created again before it can start; if that fails, no start is
  // tried.
  if (capture->IsReleased() && !capture->CreateCaptureLocked()) return false;
  return capture->Start() != FALSE;
}

// The page offers what the device manager knows, the list its choice is
// kept against; the primary driver's zero identifier is the entry without
// one. Without a manager nothing is offered.
void ListOutputDevices(std::vector<TAudioOutputDevice>& devices) {
  devices.clear();
  CDSDeviceManager* manager = GetCaptureDeviceManager();
  if (!manager) return;
  const int count = manager->GetOutputCount();
  for (int i = 0; i < count; ++i) {
    const DSDriverEntry* entry = manager->GetOutputEntry(i);
    if (!entry) break;
    const bool primary = IsDefaultDeviceGuid(entry->guid) != FALSE;
    // The primary driver is listed under the zero identifier, the same value for which
    // GetAudioState reports no chosen device.
    devices.push_back({manager->GetOutputName(i), !primary, primary ? GUID{} : entry->guid});
  }
}

}  // namespace

bool CPlaybackOptions::PrepareOutput() {
  CPlayEngine* engine = m_playback.GetEngine();
  if (!engine) return false;
  // An output that is already running is left alone; only a stopped one is started. Audio input is
  // restarted in both cases.
  if (engine->IsStopped() && !engine->StartOutput()) return false;
  return RestartCapture();
}

bool CPlaybackOptions::GetAudioState(TAudioEngineState& state) {
  CPlayEngine* engine = m_playback.GetEngine();
  if (!engine) return false;
  // Outside the player lock: a failed enumeration says so in a message box.
  ListOutputDevices(state.devices);
  std::lock_guard lock(engine->GetPlayerLock());
  state.bufferSize = static_cast<UINT>(engine->GetDeviceBytes());
  state.latency = static_cast<UINT>(engine->GetFastWriteBytes());
  state.diskBuffer = static_cast<UINT>(engine->GetLargestRefillBytes());
  state.bytesPerSecond = static_cast<UINT>(CPlayUnit::kBytesPerSecond);
  state.outputUnits = engine->GetUnitCount();
  std::string name;
  // Only the identifier is wanted here; the name is fetched because the call returns both.
  m_playback.GetHost().GetOutputDevice(0, state.device, name);
  const GUID zero{};
  state.hasDevice = std::memcmp(&state.device, &zero, sizeof zero) != 0;
  return true;
}

void CPlaybackOptions::SetOutputDevice(const GUID* id, const CString& name) {
  IPlaybackHost& host = m_playback.GetHost();
  GUID old{};
  std::string oldName;
  // Must be read before the new choice is stored, or the comparison below would find no change.
  host.GetOutputDevice(0, old, oldName);
  // A null identifier selects the primary driver, written as all zeros.
  const GUID chosen = id ? *id : GUID{};
  host.SetOutputDevice(0, chosen, name.GetString());
  CPlayEngine* engine = m_playback.GetEngine();
  // The engine opens the chosen device on a restart.
  if (engine && std::memcmp(&old, &chosen, sizeof old) != 0) engine->Restart(engine->GetDeviceBytes());
}

bool CPlaybackOptions::ChangeAudioBuffers(UINT bufferSize, UINT latency) {
  CPlayEngine* engine = m_playback.GetEngine();
  if (!engine) return false;
  // Stored only once an engine is known to exist, unlike the disk buffer size, which is kept
  // without one.
  m_playback.StoreSetting("DSBufferSize", static_cast<int>(bufferSize));
  m_playback.StoreSetting("DSWriteLen_Fast", static_cast<int>(latency));
  // One lock spans the restart, the write length and the input restart, so that others who take it
  // do not see the new buffer with the old write length.
  std::lock_guard lock(engine->GetPlayerLock());
  const BOOL restarted = engine->Restart(static_cast<int>(bufferSize));
  // Evaluated from left to right: if the restart or the write length fails, audio input is not
  // touched.
  return restarted && engine->SetWriteLength(static_cast<int>(latency)) && RestartCapture();
}

void CPlaybackOptions::SetDiskBuffer(UINT bytes) {
  m_playback.StoreSetting("FileBufferSize", static_cast<int>(bytes));
  if (CPlayEngine* engine = m_playback.GetEngine()) engine->SetFileBufferSize(static_cast<int>(bytes));
}

void CPlaybackOptions::ShowOutputDetails(int index, CWnd* parent) {
  CPlayEngine* engine = m_playback.GetEngine();
  if (!engine) return;
  // Filled completely under the lock and then shown from this copy, so playback is not held up
  // while the dialog is open.
  TOutputUnitDescription description;
  {
    std::lock_guard lock(engine->GetPlayerLock());
    CPlayUnit* unit = engine->GetUnit(index);
    if (!unit) return;
    description.deviceName = unit->GetDeviceName();
    description.underruns = unit->GetUnderruns();
    if (IDirectSound* device = unit->GetDevice()) {
      DSCAPS caps{};
      // DirectSound requires the structure's size to be set before GetCaps; without it the call
      // fails.
      caps.dwSize = sizeof caps;
      if (SUCCEEDED(device->GetCaps(&caps))) {
        description.deviceFlags = caps.dwFlags;
        // The free mixing buffers and the free memory of the full record.
        description.freeHardwareBuffers = caps.dwReserved[3];
        description.freeHardwareMemoryBytes = caps.dwReserved[13];
      }
    }
    // Device and buffer are queried independently; where one is missing or its call fails, its
    // part of the description keeps its initial values.
    if (IDirectSoundBuffer* buffer = unit->GetSecondaryBuffer()) {
      DSBCAPS caps{};
      caps.dwSize = sizeof caps;
      if (SUCCEEDED(buffer->GetCaps(&caps))) {
        description.bufferFlags = caps.dwFlags;
        description.playCpuOverhead = caps.dwPlayCpuOverhead;
      }
    }
  }
  CDSDeviceDescDlg(description, parent).DoModal();
}

void CPlaybackOptions::ApplySlideSettings() {
  // Works on the process-wide record itself, so the loop flag is reloaded too. Without a matching
  // application object the record stays as it is.
  CSlideshowParameter::Default().LoadSettings(dynamic_cast<CKestruneApp*>(GetApplicationObject()), "Slideshow");
}
