/*
 * Opens a capture device with a looping ring buffer and turns the movement of the card's cursor
 * into blocks for the play engine. CreateCapture makes the objects, Start sets the ring going and
 * notes the cursor, and each Read adds the bytes captured since the last call and copies out what
 * the block needs. The difference between captured and consumed is the backlog, which decides
 * between silence, audio and a drop. The capture lock guards the offsets and counts that Start,
 * Stop and Read share.
 */
#include "audio/capture/CDSCaptureEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/core/CKestruneApp.h"
#include "audio/buffer/CAudioBuffer.h"
#include "audio/capture/CDSDeviceManager.h"
#include "audio/capture/IRecordingPlayEngine.h"
#include "ui/options/IOptionsServices.h"
#include "platform/kernel/Errors.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "ui/info/ShowErrorForResult.h"

namespace {

constexpr int kFrameBytes = 4;

// A steady clock never runs backwards, so the elapsed time in Read, an unsigned difference, cannot
// wrap when the system time is set back.
ULONGLONG SteadyMilliseconds() {
  return static_cast<ULONGLONG>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

bool IsZero(const GUID& guid) {
  static const GUID zero{};
  return std::memcmp(&guid, &zero, sizeof guid) == 0;
}

}  // namespace

CDSCaptureEngine::CDSCaptureEngine(int bufferSize, CKestruneApp* app, CDSDeviceManager* manager, Creator create,
                                   Clock clock)
    : m_app(app),
      m_manager(manager),
      m_create(create ? create : &DirectSoundCaptureCreate),
      m_clock(clock ? clock : &SteadyMilliseconds),
      m_bufferSize(bufferSize) {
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

// The mutex is recursive because one thread takes it again: SetAudioInput holds it while
// SetEnabled calls CreateCaptureLocked.
std::recursive_mutex& CDSCaptureEngine::GetPlayerLock() { return m_app ? m_app->GetPlayerLock() : m_ownLock; }

CKestruneApp::TDeviceSelection& CDSCaptureEngine::GetSelection() {
  return m_app ? m_app->GetCaptureSelection() : m_ownSelection;
}

// sectionFormat must hold one %d for the unit's index: "DirectSound%d" becomes "DirectSound0".
void CDSCaptureEngine::Diagnose(const char* sectionFormat, const char* key, const char* value) {
  if (!m_app || !m_app->IsLogEnabled()) return;
  char section[48];
  std::snprintf(section, sizeof section, sectionFormat, m_unit.index);
  WritePrivateProfileString(section, key, value, m_app->GetLogFilePath().c_str());
}

void CDSCaptureEngine::Report(const char* text) { MessageBox(nullptr, text, "Audio input", MB_OK | MB_ICONERROR); }

// Takes no lock itself; that is left to the caller or to CreateCaptureLocked. When OpenUnit fails
// halfway, the device object stays in the unit for a later ReleaseUnit.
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
  // name points into the selection itself, so the fallback text stays there for later readers too.
  if (!*name) std::strcpy(name, "primary capture-driver");
  std::snprintf(unit.deviceName, sizeof unit.deviceName, "%s", name);
  unit.defaultDevice = IsZero(unit.guid);
  HRESULT result = m_create(unit.defaultDevice ? nullptr : &unit.guid, &unit.capture, nullptr);
  if (FAILED(result) && !unit.defaultDevice) {
    // The chosen device would not open, so the default one is tried. Only the unit's GUID is
    // cleared; the selection keeps the choice for the next CreateCapture.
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
  // The buffer goes before the device that made it, and the null pointers let a second call do
  // nothing.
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
  std::lock_guard lock(m_captureLock);
  unit.readOffset = 0;
  unit.consumed = 0;
  unit.captured = 0;
  unit.rolling = false;
  unit.lastReadTime = m_clock();
  // The next Read is the reference point: the play engine asks with reset
  // after a start, and an ordinary Read counts from the cursor it finds.
  if (unit.buffer) unit.buffer->GetCurrentPosition(nullptr, &unit.lastPosition);
  unit.readOffset = static_cast<LONG>(unit.lastPosition);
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
  std::lock_guard lock(m_captureLock);
  unit.readOffset = 0;
  unit.rolling = false;
  return TRUE;
}

void CDSCaptureEngine::ReleaseCapture() {
  // SetEnabled(FALSE) releases nothing, and this does nothing once input is disabled, so the unit
  // stays open and serves again when input is switched back on.
  if (!m_enabled) return;
  std::lock_guard lock(GetPlayerLock());
  if (m_released) return;
  m_released = TRUE;
  ReleaseUnit(m_unit);
}

BOOL CDSCaptureEngine::Recreate(int size) {
  if (!m_released) ReleaseCapture();
  // Rounds down to whole 4-byte frames, 352802 to 352800, so that no frame is split where the ring
  // wraps.
  m_bufferSize = size & ~3;
  if (!CreateCapture()) return FALSE;
  m_released = FALSE;
  return TRUE;
}

void CDSCaptureEngine::SetEnabled(BOOL on) {
  if (on && m_released) {
    // A failed creation returns early, so the play engine and m_enabled keep their earlier state.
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
  // A unique_lock, since the failure paths below give up the lock before their message box, which
  // would otherwise hold it until the user answers.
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
    // Needed even when SetEnabled has started the capture, because Recreate leaves its new ring
    // stopped.
    Start();
  } else {
    SetEnabled(FALSE);
  }
  return TRUE;
}

void CDSCaptureEngine::Read(CAudioBuffer* buffer, int first, int frames, BOOL reset) {
  if (!buffer || frames <= 0) return;
  const LONG bytes = frames * kFrameBytes;
  // While input is disabled the block is left as it came, not cleared.
  if (!m_enabled) return;
  std::lock_guard lock(m_captureLock);
  DSCaptureUnit& unit = m_unit;
  DWORD status = 0;
  DWORD position = 0;
  // Without a running ring and a cursor inside it, the block is silence and audio waits for a new
  // pre-roll. The size test also keeps the modulo steps further down from dividing by zero.
  if (!unit.buffer || FAILED(unit.buffer->GetStatus(&status)) || !(status & DSCBSTATUS_CAPTURING) ||
      FAILED(unit.buffer->GetCurrentPosition(nullptr, &position)) || unit.bufferBytes == 0 ||
      position >= unit.bufferBytes) {
    unit.rolling = false;
    buffer->ClearFrames(first, frames);
    return;
  }
  const LONG ring = static_cast<LONG>(unit.bufferBytes);
  const ULONGLONG now = m_clock();
  if (reset) {
    // The reference point: what the ring held before is not this input's.
    unit.lastPosition = position;
    unit.readOffset = static_cast<LONG>(position);
    unit.captured = 0;
    unit.consumed = 0;
    unit.rolling = false;
    unit.largestBlock = 0;
    unit.lastReadTime = now;
    buffer->ClearFrames(first, frames);
    return;
  }
  // Bytes since the last call, across the ring's end if needed: in a ring of 352800, a cursor
  // going from 350000 to 2000 gives 352800 - 350000 + 2000 = 4800.
  LONG delta = position >= unit.lastPosition ? static_cast<LONG>(position - unit.lastPosition)
                                             : static_cast<LONG>(unit.bufferBytes - unit.lastPosition + position);
  // The cursor alone cannot show a whole turn of the ring; the clock can.
  const ULONGLONG elapsed = now - unit.lastReadTime;
  // Compares the bytes due by the clock with the cursor's distance plus one full turn: after 2100
  // ms, 370440 bytes are due, so a delta of 17640 in a ring of 352800 means that a turn was
  // missed.
  const bool lapped = elapsed * 176400 / 1000 >= static_cast<ULONGLONG>(delta) + static_cast<ULONGLONG>(ring);
  unit.lastPosition = position;
  unit.lastReadTime = now;
  unit.captured += delta;
  unit.largestBlock = std::max(unit.largestBlock, bytes);
  // A ring smaller than a few periods (never the program's) still works.
  const LONG period = std::min<LONG>(kCapturePeriodFrames * kFrameBytes, ring / 16 / kFrameBytes * kFrameBytes);
  // For 1024-frame blocks and a ring of 352800 this is 4096 + 2 * 1764 = 7624 bytes, about 43 ms.
  // The upper limit keeps a fresh pre-roll from tripping the overrun test below.
  const LONG preroll = std::min(unit.largestBlock + 2 * period, ring - period);
  const LONG backlog = unit.captured - unit.consumed;
  if (lapped || backlog > ring - period) {
    // The card has written (or is about to write) over audio not yet
    // handed out: the oldest goes, once, and the gap is counted.
    if (unit.rolling) CountGap("the oldest audio was dropped");
    Resynchronise(unit, preroll);
  } else if (!unit.rolling) {
    // captured is kept on this return, so the backlog grows from call to call. With a pre-roll of
    // 7624 and 4096 new bytes each time, the first call gives silence; the second, at 8192, starts
    // the audio and leaves 3528 bytes, two periods, in reserve.
    if (backlog < preroll) {
      buffer->ClearFrames(first, frames);
      return;
    }
    // Audio starts at the pre-roll: older capture is from before.
    Resynchronise(unit, preroll);
  }
  unit.rolling = true;
  // With 3000 bytes left for a 4096-byte block, 750 frames are copied and the last 274 cleared.
  LONG handed = std::min(bytes, unit.captured - unit.consumed);
  handed -= handed % kFrameBytes;
  if (handed < bytes) {
    // The capture ran dry: the rest of this block has no audio, and the
    // next starts after a new pre-roll.
    CountGap("the capture ran dry");
    unit.rolling = false;
    buffer->ClearFrames(first + handed / kFrameBytes, frames - handed / kFrameBytes);
  }
  if (handed > 0) CopyOut(unit, buffer, first, handed);
  // Only the difference matters; keeping the counts small lets a recording
  // run for days without the 32-bit totals overflowing.
  unit.captured -= unit.consumed;
  unit.consumed = 0;
}

void CDSCaptureEngine::CountGap(const char* why) {
  const DWORD gaps = ++m_gaps;
  char text[96];
  std::snprintf(text, sizeof text, "audio input: a gap, %s (%lu in all)\n", why, static_cast<unsigned long>(gaps));
  OutputDebugString(text);
}

void CDSCaptureEngine::Resynchronise(DSCaptureUnit& unit, LONG preroll) {
  const LONG ring = static_cast<LONG>(unit.bufferBytes);
  // lastPosition must be current. Adding the ring keeps the offset from going negative: a cursor
  // at 2000 and a pre-roll of 7624 give 2000 - 7624 + 352800 = 347176.
  unit.readOffset = (static_cast<LONG>(unit.lastPosition) - preroll % ring + ring) % ring;
  unit.captured = preroll;
  unit.consumed = 0;
}

void CDSCaptureEngine::CopyOut(DSCaptureUnit& unit, CAudioBuffer* buffer, int first, LONG bytes) {
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD length1 = 0, length2 = 0;
  // The range comes in two parts when it crosses the ring's end: 4096 bytes from 351000 give 1800
  // and 2296, so the second part starts 450 frames later in the block. On failure the offset and
  // counts stay unchanged, and the audio remains in the backlog.
  if (FAILED(unit.buffer->Lock(static_cast<DWORD>(unit.readOffset), static_cast<DWORD>(bytes), &part1, &length1,
                               &part2, &length2, 0))) {
    buffer->ClearFrames(first, bytes / kFrameBytes);
    return;
  }
  const LONG one = std::min<LONG>(bytes, static_cast<LONG>(length1));
  buffer->Lock();
  buffer->CopyFromShort(static_cast<const int16_t*>(part1), first, one / kFrameBytes);
  const LONG remaining = bytes - one;
  if (remaining > 0 && part2 && length2 > 0) {
    const LONG two = std::min<LONG>(remaining, static_cast<LONG>(length2));
    buffer->CopyFromShort(static_cast<const int16_t*>(part2), first + static_cast<int>(length1) / kFrameBytes,
                          two / kFrameBytes);
  }
  buffer->Unlock();
  unit.readOffset = (unit.readOffset + bytes) % static_cast<LONG>(unit.bufferBytes);
  unit.consumed += bytes;
  unit.buffer->Unlock(part1, length1, part2, length2);
}
