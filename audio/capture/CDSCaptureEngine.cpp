#include "audio/capture/CDSCaptureEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CDSDeviceManager.h"
#include "audio/capture/IRecordingPlayEngine.h"
#include "mainwnd/options/IOptionsServices.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "ui/info/ShowErrorForResult.h"

namespace {

constexpr int kFrameBytes = 4;

bool IsZero(const GUID& guid) {
  static const GUID zero{};
  return std::memcmp(&guid, &zero, sizeof guid) == 0;
}

}  // namespace

CDSCaptureEngine::CDSCaptureEngine(int bufferSize, CKestruneApp* app, CDSDeviceManager* manager, Creator create)
    : m_app(app), m_manager(manager), m_create(create ? create : &DirectSoundCaptureCreate), m_bufferSize(bufferSize) {
  if (m_manager) m_manager->EnumerateCapture();
  if (m_app) {
    m_enabled = m_app->GetSettingInt("Recording", "EnableAudioInput", 0) ? TRUE : FALSE;
    m_app->WriteSettingInt("Recording", "EnableAudioInput", m_enabled ? 1 : 0);
  }
}

CDSCaptureEngine::~CDSCaptureEngine() {
  // Whatever the callers left open goes with the engine: the card must not
  // write into a ring that no longer exists.
  ReleaseUnit(m_unit);
}

std::recursive_mutex& CDSCaptureEngine::GetPlayerLock() { return m_app ? m_app->GetPlayerLock() : m_ownLock; }

CKestruneApp::TDeviceSelection& CDSCaptureEngine::GetSelection() {
  return m_app ? m_app->GetCaptureSelection() : m_ownSelection;
}

void CDSCaptureEngine::Diagnose(const char* sectionFormat, const char* key, const char* value) {
  if (!m_app || !m_app->IsLogEnabled()) return;
  char section[48];
  std::snprintf(section, sizeof section, sectionFormat, m_unit.index);
  WritePrivateProfileString(section, key, value, m_app->GetLogFilePath().c_str());
}

void CDSCaptureEngine::Report(const char* text) { MessageBox(nullptr, text, "Audio input", MB_OK | MB_ICONERROR); }

BOOL CDSCaptureEngine::CreateCapture() {
  if (m_manager) m_manager->EnumerateCapture();
  DSCaptureUnit& unit = m_unit;
  // The objects of a failed earlier try are let go before the record is
  // cleared, so that none leaks.
  ReleaseUnit(unit);
  unit = DSCaptureUnit{};
  unit.bufferBytes = static_cast<DWORD>(m_bufferSize);
  if (!OpenUnit(unit)) return FALSE;
  m_released = FALSE;
  return TRUE;
}

BOOL CDSCaptureEngine::CreateCaptureLocked() {
  std::lock_guard lock(GetPlayerLock());
  return CreateCapture();
}

BOOL CDSCaptureEngine::OpenUnit(DSCaptureUnit& unit) {
  unit.format = WAVEFORMATEX{};
  unit.format.wFormatTag = WAVE_FORMAT_PCM;
  unit.format.nChannels = 2;
  unit.format.nSamplesPerSec = 44100;
  unit.format.nAvgBytesPerSec = 176400;
  unit.format.nBlockAlign = kFrameBytes;
  unit.format.wBitsPerSample = 16;
  unit.format.cbSize = 0;
  if (unit.capture) return TRUE;
  unit.guid = GetSelection().guid;
  char* name = GetSelection().name;
  if (!*name) std::strcpy(name, "primary capture-driver");
  std::snprintf(unit.deviceName, sizeof unit.deviceName, "%s", name);
  unit.defaultDevice = IsZero(unit.guid);
  HRESULT result = m_create(unit.defaultDevice ? nullptr : &unit.guid, &unit.capture, nullptr);
  if (FAILED(result) && !unit.defaultDevice) {
    result = m_create(nullptr, &unit.capture, nullptr);
    if (SUCCEEDED(result)) unit.guid = GUID{};
  } else if (SUCCEEDED(result)) {
    Diagnose("DirectSound%d", "Create DS-Object", "O.K.");
  }
  if (FAILED(result)) {
    unit.capture = nullptr;
    Diagnose("DirectSound%d", "Create DS-Object", "failed");
    Report("Calling the primary DirectSound-driver failed. \n Please check your system for a correctly installed "
           "sound device.");
    ShowErrorForResult(result);
    return FALSE;
  }
  unit.caps = DSCCAPS{};
  unit.caps.dwSize = sizeof(DSCCAPS);
  result = unit.capture->GetCaps(&unit.caps);
  if (FAILED(result)) {
    Diagnose("DirectSound%d", "Get DS-Object Props", "failed");
    ShowErrorForResult(result);
    return FALSE;
  }
  Diagnose("DirectSound%d", "Get DS-Object Props", "O.K.");
  Diagnose("DirectSound%d", "DS-Driver", unit.caps.dwFlags & DSCCAPS_EMULDRIVER ? "emulated." : "native.");
  DSCBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwBufferBytes = unit.bufferBytes;
  description.lpwfxFormat = &unit.format;
  result = unit.capture->CreateCaptureBuffer(&description, &unit.buffer, nullptr);
  if (FAILED(result)) {
    unit.buffer = nullptr;
    Diagnose("DirectSound%d", "PrimaryBuffer", "failed.");
    ShowErrorForResult(result);
    return FALSE;
  }
  return TRUE;
}

void CDSCaptureEngine::ReleaseUnit(DSCaptureUnit& unit) {
  if (unit.buffer) unit.buffer->Release();
  if (unit.capture) unit.capture->Release();
  unit.buffer = nullptr;
  unit.capture = nullptr;
}

BOOL CDSCaptureEngine::Start() {
  DSCaptureUnit& unit = m_unit;
  if (unit.buffer) {
    const HRESULT result = unit.buffer->Start(DSCBSTART_LOOPING);
    if (FAILED(result)) {
      Diagnose("DirectSoundRecordStart%d", "CaptureBufferStart", "failed..");
      ShowErrorForResult(result);
      return FALSE;
    }
  }
  unit.readOffset = 0;
  unit.consumed = 0;
  unit.captured = 0;
  // The next Read is the reference point: the play engine asks with reset
  // after a start, and an ordinary Read counts from the cursor it finds.
  if (unit.buffer) unit.buffer->GetCurrentPosition(nullptr, &unit.lastPosition);
  return TRUE;
}

BOOL CDSCaptureEngine::Stop() {
  DSCaptureUnit& unit = m_unit;
  if (unit.buffer) {
    const HRESULT result = unit.buffer->Stop();
    if (FAILED(result)) {
      Diagnose("DirectSoundRecordStop%d", "CaptureBufferStart", "failed..");
      ShowErrorForResult(result);
      return FALSE;
    }
  }
  unit.readOffset = 0;
  return TRUE;
}

void CDSCaptureEngine::ReleaseCapture() {
  if (!m_enabled) return;
  std::lock_guard lock(GetPlayerLock());
  if (m_released) return;
  m_released = TRUE;
  ReleaseUnit(m_unit);
}

BOOL CDSCaptureEngine::Recreate(int size) {
  if (!m_released) ReleaseCapture();
  m_bufferSize = size & ~3;
  if (!CreateCapture()) return FALSE;
  m_released = FALSE;
  return TRUE;
}

void CDSCaptureEngine::SetEnabled(BOOL on) {
  if (on && m_released) {
    if (!CreateCaptureLocked()) return;
    Start();
  }
  if (IRecordingPlayEngine* engine = GetRecordingPlayEngine()) engine->SetInputActive(on);
  m_enabled = on;
}

BOOL CDSCaptureEngine::SetAudioInput(BOOL on) {
  IRecordingPlayEngine* engine = GetRecordingPlayEngine();
  const bool differs = engine && engine->GetDeviceBufferSize() != m_bufferSize;
  if (differs)
    if (IOptionsServices* options = GetOptionsServices()) options->RelocateAllSetups();
  std::unique_lock lock(GetPlayerLock());
  if (differs) {
    if (m_enabled) ReleaseCapture();
    engine->StopOutput();
    if (!engine->ChangeBufferSize(engine->GetDeviceBufferSize())) {
      lock.unlock();
      Report("SoundBufferChanging failed");
      return FALSE;
    }
  }
  if (on) {
    SetEnabled(TRUE);
    if (differs && !Recreate(m_bufferSize)) {
      lock.unlock();
      MessageBox(nullptr, "CaptureSoundBufferChanging Failed", "", MB_OK);
      return FALSE;
    }
    Start();
  } else {
    SetEnabled(FALSE);
  }
  return TRUE;
}

void CDSCaptureEngine::Read(CAudioBuffer* buffer, int first, int frames, BOOL reset) {
  if (!buffer || frames <= 0) return;
  LONG bytes = frames * kFrameBytes;
  if (!m_enabled) return;
  DSCaptureUnit& unit = m_unit;
  DWORD status = 0;
  DWORD position = 0;
  if (!unit.buffer || FAILED(unit.buffer->GetStatus(&status)) || !(status & DSCBSTATUS_CAPTURING) ||
      FAILED(unit.buffer->GetCurrentPosition(nullptr, &position)) || unit.bufferBytes == 0) {
    buffer->ClearFrames(first, frames);
    return;
  }
  if (reset) {
    unit.lastPosition = position;
    unit.captured = 0;
    unit.consumed = 0;
  }
  const LONG delta = position >= unit.lastPosition
                         ? static_cast<LONG>(position - unit.lastPosition)
                         : static_cast<LONG>(unit.bufferBytes - unit.lastPosition + position);
  unit.lastPosition = position;
  unit.captured += delta;
  if (unit.captured < unit.consumed + bytes) {
    bytes = unit.captured - unit.consumed;
    // Frames that no capture has reached yet are silence, never what the
    // buffer held from an earlier block.
    const int handed = std::max<LONG>(bytes, 0) / kFrameBytes;
    buffer->ClearFrames(first + handed, frames - handed);
    if (bytes <= 0) return;
  }
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD length1 = 0, length2 = 0;
  if (FAILED(unit.buffer->Lock(static_cast<DWORD>(unit.readOffset), static_cast<DWORD>(bytes), &part1, &length1,
                               &part2, &length2, 0))) {
    buffer->ClearFrames(first, frames);
    return;
  }
  const LONG one = std::min<LONG>(bytes, static_cast<LONG>(length1));
  buffer->Lock();
  buffer->CopyFromShort(static_cast<const int16_t*>(part1), first, one / kFrameBytes);
  unit.readOffset += one;
  const LONG remaining = bytes - one;
  if (remaining > 0 && part2 && length2 > 0) {
    const LONG two = std::min<LONG>(remaining, static_cast<LONG>(length2));
    buffer->CopyFromShort(static_cast<const int16_t*>(part2), first + static_cast<int>(length1) / kFrameBytes,
                          two / kFrameBytes);
    unit.readOffset += two;
  }
  buffer->Unlock();
  unit.readOffset %= static_cast<LONG>(unit.bufferBytes);
  unit.consumed += bytes;
  // Only the difference matters; keeping the counts small lets a recording
  // run for days without the 32-bit totals overflowing.
  unit.captured -= unit.consumed;
  unit.consumed = 0;
  unit.buffer->Unlock(part1, length1, part2, length2);
}
