/*
 * Opens a DirectSound device for one output unit, creates its looping buffers and keeps the byte
 * positions from which queued audio and latency are worked out. Open prepares the device, buffers,
 * rings and gains, Start begins playback and takes the first write position, and Close gives back
 * the device objects and the rings. GetQueuedBytes measures the play cursor and notes the time;
 * GetLatencyFrames extrapolates from that measurement without asking the device. The lock is
 * recursive because locked methods call one another, as Open does with SetVolume.
 */
#include "playback/unit/CPlayUnit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/buffer/CAudioBuffer.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/media/DirectSound.h"
#include "platform/registry/Profile.h"
#include "platform/user/User.h"
#include "playback/unit/IPlaybackHost.h"

namespace {

constexpr char kNoDevice[] = "There is no DirectSound device on this system.\nPlaying audio is not possible.";
constexpr char kDefaultName[] = "primary sound-driver";

bool IsZero(const GUID& guid) {
  static const GUID zero{};
  return std::memcmp(&guid, &zero, sizeof guid) == 0;
}


}  // namespace

// The format block gets its full size here and keeps it, so the pointer from GetFormat stays good
// for the unit's lifetime.
CPlayUnit::CPlayUnit() : m_format(kFormatBlockBytes, 0) {}

CPlayUnit::~CPlayUnit() { Close(); }

// Does nothing without a host or while the log name is empty. The section carries the unit index,
// so unit 0 writes to "DirectSound0", or to "DirectSoundPlayStart0" for a failure in Start.
void CPlayUnit::Log(const char* key, const char* value, bool start) {
  if (!m_host) return;
  const std::string file = m_host->GetTroubleshootingLog();
  if (file.empty()) return;
  char section[48];
  std::snprintf(section, sizeof section, start ? "DirectSoundPlayStart%d" : "DirectSound%d", m_index);
  WritePrivateProfileString(section, key, value, file.c_str());
}

BOOL CPlayUnit::Open(IPlaybackHost& host, int deviceBytes, int relaxedBytes, int index) {
  std::unique_lock lock(m_lock);
  m_host = &host;
  m_index = index;
  // Both sizes are cut to whole frames of 4 bytes (two 16-bit channels), so 17642 becomes 17640;
  // the ring arithmetic and the division into frames below rely on it.
  m_deviceBytes = deviceBytes - deviceBytes % 4;
  m_relaxedBytes = relaxedBytes - relaxedBytes % 4;
  m_mode = 1;
  m_writePosition = 0;
  m_underruns = 0;
  auto* format = reinterpret_cast<WAVEFORMATEX*>(m_format.data());
  *format = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 44100, kBytesPerSecond, 4, 16, 0};

  BOOL result = TRUE;
  bool deviceStepFailed = false;
  if (!m_device) {
    host.GetOutputDevice(index, m_deviceGuid, m_deviceName);
    if (m_deviceName.empty()) {
      m_deviceName = kDefaultName;
      host.SetOutputDevice(index, m_deviceGuid, m_deviceName);
    }
    m_defaultDevice = IsZero(m_deviceGuid);
    HRESULT created = host.CreateDevice(m_defaultDevice ? nullptr : &m_deviceGuid, &m_device);
    // A chosen device that cannot be created gives way to the default one, and the host is told,
    // so that its stored choice matches what is really opened. If the default fails as well,
    // m_device is null and the buffer steps are passed over.
    if (FAILED(created) && !m_defaultDevice) {
      m_deviceGuid = GUID{};
      m_defaultDevice = TRUE;
      m_deviceName = kDefaultName;
      host.SetOutputDevice(index, m_deviceGuid, m_deviceName);
      created = host.CreateDevice(nullptr, &m_device);
    }
    Log("Create DS-Object", SUCCEEDED(created) ? "O.K." : "failed");
    if (FAILED(created)) {
      m_device = nullptr;
      deviceStepFailed = true;
      result = FALSE;
    }
  }
  if (m_device) {
    HWND window = host.GetMainWindow();
    if (!window) window = GetDesktopWindow();
    const bool cooperative = SUCCEEDED(m_device->SetCooperativeLevel(window, DSSCL_PRIORITY));
    Log("SetCooperative Level", cooperative ? "O.K.." : "failed..");
    DSCAPS caps{};
    caps.dwSize = sizeof caps;
    const bool haveCaps = SUCCEEDED(m_device->GetCaps(&caps));
    Log("Get DS-Object Props", haveCaps ? "O.K." : "failed");
    if (haveCaps) Log("DS-Driver", (caps.dwFlags & DSCAPS_EMULDRIVER) ? "emulated." : "native.");
    // Failed capabilities count as having no usable device and lead to the message below; a failed
    // cooperative level or buffer just makes the result FALSE.
    deviceStepFailed = !haveCaps;
    if (!cooperative || !haveCaps) result = FALSE;
    if (!CreatePrimary() || !CreateSecondary()) result = FALSE;
  }

  // The engine renders into the unit whatever became of the device.
  m_copyRing = std::make_unique<CAudioBuffer>();
  m_copyRing->Create(static_cast<DWORD>(m_relaxedBytes / 4), CAudioBuffer::kShort);
  m_copyPosition = 0;
  if (index == 0) {
    m_leftGain = host.GetLeftGain();
    m_rightGain = host.GetRightGain();
  } else {
    m_leftGain = m_rightGain = 1.0f;
  }
  m_gainBypass = host.GetGainBypass();
  m_renderedBytes = 0;
  m_mixRing = std::make_unique<CAudioBuffer>();
  m_mixRing->Create(static_cast<DWORD>(m_deviceBytes / 4), CAudioBuffer::kFloat);
  SetVolume(host.GetOutputVolume());
  // The host may hold a message open for as long as the user likes, so the unit lock is given up
  // first; otherwise other calls on the unit would wait for it.
  lock.unlock();
  if (deviceStepFailed) host.ShowMessage(kNoDevice, MB_OK | MB_ICONWARNING);
  return result;
}

// Tries a hardware buffer first, then one without a location flag. Success hangs on SetFormat too,
// but a primary buffer that refused the format is kept and Start still plays it.
bool CPlayUnit::CreatePrimary() {
  DSBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_LOCHARDWARE;
  HRESULT made = m_device->CreateSoundBuffer(&description, &m_primary, nullptr);
  if (FAILED(made)) {
    Log("PrimaryBuffer DSBCAPS_LOCHARDWARE", "failed.");
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    made = m_device->CreateSoundBuffer(&description, &m_primary, nullptr);
    if (FAILED(made)) {
      m_primary = nullptr;
      Log("PrimaryBuffer DSBCAPS_LOCSOFTWARE also", "failed.");
      m_host->ShowError(made);
      return false;
    }
  }
  const bool formatSet = SUCCEEDED(m_primary->SetFormat(reinterpret_cast<WAVEFORMATEX*>(m_format.data())));
  Log("setting format on primary buffer", formatSet ? "succeeded." : "failed.");
  return formatSet;
}

// Tries hardware, then software. On failure m_secondary is left null, which the other methods take
// as the sign that there is nothing to play or measure.
bool CPlayUnit::CreateSecondary() {
  DSBUFFERDESC description{};
  description.dwSize = sizeof description;
  description.dwBufferBytes = static_cast<DWORD>(m_deviceBytes);
  description.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(m_format.data());
  const DWORD common = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME;
  description.dwFlags = common | DSBCAPS_LOCHARDWARE;
  HRESULT made = m_device->CreateSoundBuffer(&description, &m_secondary, nullptr);
  if (FAILED(made)) {
    Log("SecondaryBuffer DSBCAPS_LOCHARDWARE", "failed.");
    description.dwFlags = common | DSBCAPS_LOCSOFTWARE;
    made = m_device->CreateSoundBuffer(&description, &m_secondary, nullptr);
    if (FAILED(made)) {
      m_secondary = nullptr;
      Log("SecondaryBuffer DSBCAPS_LOCSOFTWARE also", "failed.");
      m_host->ShowError(made);
      return false;
    }
  }
  // A new buffer knows nothing of the unit's volume, so the last value set is handed to it here.
  m_secondary->SetVolume(m_volume);
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0, secondBytes = 0;
  if (SUCCEEDED(m_secondary->Lock(0, static_cast<DWORD>(m_deviceBytes), &first, &firstBytes, &second, &secondBytes, 0)))
    m_secondary->Unlock(first, firstBytes, second, secondBytes);
  DSBCAPS caps{};
  caps.dwSize = sizeof caps;
  if (FAILED(m_secondary->GetCaps(&caps))) {
    m_secondary->Release();
    m_secondary = nullptr;
    return false;
  }
  return true;
}

// The result does not tell failure from success; IsStopped does, because m_stopped is cleared only
// when the end is reached. A unit without buffers gets there as well and counts as started, so the
// engine can render into it.
BOOL CPlayUnit::Start() {
  std::lock_guard lock(m_lock);
  if (m_primary && FAILED(m_primary->Play(0, 0, DSBPLAY_LOOPING))) {
    Log("PrimaryBuffer Play", "failed..", true);
    return TRUE;
  }
  if (m_secondary) {
    m_secondary->SetCurrentPosition(0);
    const HRESULT played = m_secondary->Play(0, 0, DSBPLAY_LOOPING);
    if (FAILED(played)) {
      Log("SecondaryBuffer Play", "failed..", true);
      if (m_host && m_host->GetTroubleshootingLog().empty()) m_host->ShowError(played);
      return TRUE;
    }
    DWORD play = 0, write = 0;
    if (SUCCEEDED(m_secondary->GetCurrentPosition(&play, &write))) {
      m_writePosition = static_cast<int>(write);
      if (m_writePosition > m_deviceBytes) m_writePosition -= m_deviceBytes;
    } else {
      Log("SecondaryBuffer Init writepos", "failed..", true);
      m_writePosition = 0;
    }
  }
  m_underruns = 0;
  m_stopped = FALSE;
  return TRUE;
}

// The caller holds the lock. Buffers go before the device that made them, and the pointers are
// nulled so that a second Close, such as the destructor's, finds nothing left to release.
void CPlayUnit::ReleaseDevice() {
  if (m_secondary) {
    m_secondary->Stop();
    m_secondary->Release();
    m_secondary = nullptr;
  }
  if (m_primary) {
    m_primary->Release();
    m_primary = nullptr;
  }
  if (m_device) {
    m_device->Release();
    m_device = nullptr;
  }
}

BOOL CPlayUnit::Close() {
  std::lock_guard lock(m_lock);
  m_stopped = TRUE;
  ReleaseDevice();
  m_copyRing.reset();
  m_mixRing.reset();
  return FALSE;
}

BOOL CPlayUnit::IsStopped() {
  std::lock_guard lock(m_lock);
  return m_stopped;
}

bool CPlayUnit::IsPlaying() {
  std::lock_guard lock(m_lock);
  DWORD status = 0;
  return m_secondary && SUCCEEDED(m_secondary->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}

// With a device buffer of 40000 bytes, a write position of 1000 and a play cursor at 39000, the
// distance wraps to 2000 queued bytes. The cursor and the time are stored even on a resync, since
// GetLatencyFrames starts from them.
int CPlayUnit::GetQueuedBytes(BOOL resync) {
  std::lock_guard lock(m_lock);
  if (!IsPlaying() || m_deviceBytes <= 0) return 0;
  DWORD play = 0, write = 0;
  if (FAILED(m_secondary->GetCurrentPosition(&play, &write))) return 0;
  m_lastPlayCursor = static_cast<int>(play);
  m_lastPlayTime = timeGetTime();
  if (resync) {
    m_writePosition = static_cast<int>(write);
    return 0;
  }
  if (m_writePosition < 0 || m_writePosition > m_deviceBytes) m_writePosition = 0;
  // A write position that the write cursor has passed looks almost a whole ring ahead of it:
  // position 1000 with the cursor at 2000 gives 39000 of 40000 bytes. More than m_relaxedBytes is
  // therefore taken as an underrun, and writing resumes at the cursor.
  if (Ahead(m_writePosition, static_cast<int>(write), m_deviceBytes) > m_relaxedBytes) {
    m_writePosition = static_cast<int>(write);
    CountUnderrun();
    return 0;
  }
  const int queued = Ahead(m_writePosition, static_cast<int>(play), m_deviceBytes);
  return queued == 0 ? m_deviceBytes : queued;
}

void CPlayUnit::CountUnderrun() {
  ++m_underruns;
  char text[80];
  std::snprintf(text, sizeof text, "audio output: an underrun (%d in all)\n", m_underruns);
  OutputDebugString(text);
}

// Moves the last play cursor on by the bytes played since. From cursor 0, 10 ms later, the
// estimate is 1764 bytes; with the write position at 8820 that leaves 7056 bytes, or 1764 frames.
// The unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
int CPlayUnit::GetLatencyFrames() {
  std::lock_guard lock(m_lock);
  if (m_stopped || m_deviceBytes <= 0) return 0;
  // Before the first measurement the time since can be anything: the
  // estimate stays in 64 bits until it is brought into the ring.
  const DWORD elapsed = timeGetTime() - m_lastPlayTime;
  LONGLONG estimated = m_lastPlayCursor + static_cast<LONGLONG>(elapsed) * kBytesPerSecond / 1000;
  estimated -= estimated % 4;
  estimated %= m_deviceBytes;
  int ahead = Ahead(m_writePosition, static_cast<int>(estimated), m_deviceBytes);
  // Equal positions mean a full buffer, as in GetQueuedBytes.
  if (ahead == 0) ahead = m_deviceBytes;
  return (ahead - ahead % 4) / 4;
}

void CPlayUnit::SetVolume(float volume) {
  std::lock_guard lock(m_lock);
  if (m_host) m_host->StoreOutputVolume(volume);
  // Maps the linear volume to hundredths of a decibel: 1.0 gives 0, 0.5 gives -2500, and zero or
  // less the DirectSound minimum. Values above 1.0 are clamped here, though the host stores them
  // as given. GetVolume turns -2500 back into 0.5.
  m_volume = volume > 0.0f ? static_cast<LONG>(-5000 + 5000 * std::min(volume, 1.0f)) : DSBVOLUME_MIN;
  DWORD status = 0;
  if (m_secondary && SUCCEEDED(m_secondary->GetStatus(&status))) m_secondary->SetVolume(m_volume);
}

float CPlayUnit::GetVolume() {
  std::lock_guard lock(m_lock);
  return static_cast<float>((m_volume + 5000) * 0.0002);
}

void CPlayUnit::SetGainBypass(BOOL bypass) {
  std::lock_guard lock(m_lock);
  m_gainBypass = bypass;
}

BOOL CPlayUnit::ApplyCooperativeLevel(HWND window) {
  std::lock_guard lock(m_lock);
  // Without a device there is nothing to set, and that counts as done.
  if (!m_device) return TRUE;
  const bool done = SUCCEEDED(m_device->SetCooperativeLevel(window, DSSCL_PRIORITY));
  Log("SetCooperative Level", done ? "O.K.." : "failed..");
  return done ? TRUE : FALSE;
}

void CPlayUnit::ResetRenderInfo() {
  std::lock_guard lock(m_lock);
  m_renderedBytes = 0;
  m_renderInfo.Reset();
}

// The unit keeps ownership: the pointer is good until Close or the next Open replaces the ring,
// and null after Close.
CAudioBuffer* CPlayUnit::GetMixRing() {
  std::lock_guard lock(m_lock);
  return m_mixRing.get();
}

const WAVEFORMATEX* CPlayUnit::GetFormat() {
  std::lock_guard lock(m_lock);
  return reinterpret_cast<const WAVEFORMATEX*>(m_format.data());
}
