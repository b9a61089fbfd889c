/*
 * Mixes sound in blocks and hands it to the output device. Channels are mixed into buses, buses
 * into the float ring of a unit, and the ring then passes through the unit's gains and the master
 * effects. For live output, ComputeRefillFrames() tells how much is due, RenderBlock() mixes that
 * much into the ring, and WriteBlockToDevice() copies the same stretch to the DirectSound buffer
 * as 16-bit samples. The mix buffers exist only between Init() and Release(). The shared state is
 * guarded by a recursive lock, so methods that hold it can call one another.
 */
#include "playback/engine/CPlayEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/buffer/CTableInfo.h"
#include "audio/capture/CAudioRecorder.h"
#include "audio/capture/CDSCaptureEngine.h"
#include "audio/effects/CAudioEffChain.h"
#include "audio/effects/MasterAudioFX.h"
#include "platform/media/DirectSound.h"
#include "playback/midi/CMidiSong.h"
#include "playback/engine/TPlaySlot.h"
#include "playback/unit/CPlayUnit.h"
#include "playback/unit/IPlaybackHost.h"

CPlayEngine::CPlayEngine(int deviceBytes, std::recursive_mutex& playerLock, IPlaybackHost& host)
    : m_playerLock(playerLock), m_host(host), m_peaks(*this) {
  SetSizes(deviceBytes);
  // ComputeRefillFrames() uses the first unit without a check, so this list must not become empty.
  m_units.push_back(std::make_unique<CPlayUnit>());
}

CPlayEngine::~CPlayEngine() {
  StopOutput();
  // The slot records may be gone before the engine: they are not touched.
  for (TPlayVoice& voice : m_voices) voice.object = nullptr;
  Release();
  // Release() leaves the effect chain alone so that a later Init() finds it again; the engine
  // gives it up here.
  if (m_masterChain) m_masterChain->Release();
}

void CPlayEngine::SetSizes(int deviceBytes) {
  // The floor of 32 frames keeps the sizes below from becoming zero. With 4-byte frames, 65536
  // bytes give a fast target of 4096 bytes, a relaxed one of 32768 and a mix block of 2048 frames.
  deviceBytes = std::max(deviceBytes, 32 * kFrameBytes);
  m_deviceBytes = deviceBytes - deviceBytes % kFrameBytes;
  m_fastWriteBytes = (deviceBytes / 16) - (deviceBytes / 16) % kFrameBytes;
  m_relaxedWriteBytes = (deviceBytes / 4) * 2;
  m_mixBlockFrames = deviceBytes / 32;
}

void CPlayEngine::SetUnitCount(int count) {
  // One output is all this system drives.
  if (count >= 1 && count <= 1) m_unitCount = count;
}

BOOL CPlayEngine::SetWriteLength(int bytes) {
  // Cutting to whole frames comes first, so a length shorter than one frame becomes 0 and is
  // refused. An accepted length lasts until SetSizes() computes a new one.
  bytes -= bytes % kFrameBytes;
  if (bytes > m_deviceBytes || bytes <= 0) return FALSE;
  m_fastWriteBytes = bytes;
  return TRUE;
}

void CPlayEngine::SetFileBufferSize(int bytes) {
  // Works in steps of 32768: 100000 becomes 98304, and anything below one step leaves the old
  // limit in place.
  const int cut = bytes - bytes % 32768;
  if (cut > 0) m_largestRefillBytes = cut;
}

BOOL CPlayEngine::Init() {
  std::lock_guard lock(m_playerLock);
  // Starting from a released state lets Init() be called again at any time; voices in use are
  // detached from their objects by this.
  Release();
  for (int b = 0; b < kBuses; ++b) {
    auto bus = std::make_unique<CTableInfo>(m_mixBlockFrames, b);
    if (!bus->GetBuffer() || bus->GetBuffer()->GetFrameCount() == 0) {
      Release();
      return FALSE;
    }
    m_buses.push_back(std::move(bus));
  }
  for (int c = 0; c < kChannels; ++c) {
    TPlayChannel& channel = m_channels[static_cast<size_t>(c)];
    // Volume, pan and the enabled flag fall back to their defaults here, so channel settings made
    // before Init() are lost.
    channel = TPlayChannel{};
    channel.index = c;
    channel.buffer = std::make_unique<CAudioBuffer>();
    if (!channel.buffer->Create(static_cast<DWORD>(m_mixBlockFrames), CAudioBuffer::kFloat)) {
      Release();
      return FALSE;
    }
  }
  for (TPlayVoice& voice : m_voices) {
    ResetVoice(voice);
    voice.buffer = std::make_unique<CAudioBuffer>();
    if (!voice.buffer->Create(static_cast<DWORD>(m_mixBlockFrames), CAudioBuffer::kShort)) {
      Release();
      return FALSE;
    }
  }
  // The loop above reset this channel too; m_inputActive outlives a Release() and brings input
  // monitoring back.
  m_channels[31].enabled = m_inputActive;
  m_inputReset = TRUE;
  m_masterValues.fill(0.0);
  if (!m_masterChain) InitMasterAudioFXChain(&m_masterChain);
  m_clock.Restart();
  // Set last, because RenderFrames() goes by this flag and does not check the channel buffers
  // itself.
  m_initialised = true;
  return TRUE;
}

void CPlayEngine::Release() {
  std::lock_guard lock(m_playerLock);
  m_buses.clear();
  for (TPlayChannel& channel : m_channels) channel.buffer.reset();
  for (TPlayVoice& voice : m_voices) {
    // The object remembers its voice by index; -1 tells it that the voice is no longer its own.
    if (voice.object) voice.object->voice = -1;
    ResetVoice(voice);
    voice.buffer.reset();
  }
  m_initialised = false;
}

BOOL CPlayEngine::Restart(int deviceBytes) {
  std::lock_guard lock(m_playerLock);
  StopOutput();
  Release();
  // The buffers are sized from these values, so they are released before the change and built
  // again after it.
  SetSizes(deviceBytes);
  if (!StartOutput()) {
    // The buffers are rebuilt at the new size even though the device did not open, and the caller
    // still gets FALSE.
    Init();
    return FALSE;
  }
  return Init();
}

BOOL CPlayEngine::StartOutput() {
  std::lock_guard lock(m_playerLock);
  bool opened = true;
  for (int u = 0; u < m_unitCount; ++u)
    if (!m_units[static_cast<size_t>(u)]->Open(m_host, m_deviceBytes, m_relaxedWriteBytes, u)) opened = false;
  m_songs[0].accumulator = m_songs[1].accumulator = 0.0;
  if (!opened) return FALSE;
  // No unit starts unless all of them opened.
  for (int u = 0; u < m_unitCount; ++u) m_units[static_cast<size_t>(u)]->Start();
  m_ringPosition = 0;
  // RenderBlock() and CopyHeardAudio() do nothing until this is cleared.
  m_stopped = FALSE;
  m_peaks.Clear();
  return TRUE;
}

void CPlayEngine::StopOutput() {
  std::lock_guard lock(m_playerLock);
  // The exchange lets only the first call close the units, so Restart() and the destructor may
  // stop an output that has already stopped.
  if (m_stopped.exchange(TRUE)) return;
  for (auto& unit : m_units) unit->Close();
}

void CPlayEngine::SetOfflineMode(BOOL offline) {
  std::lock_guard lock(m_playerLock);
  m_offline = offline;
  if (!offline) {
    // Undoes the bypass forced at the end of this method by taking the host's setting again.
    if (!m_units.empty()) m_units[0]->SetGainBypass(m_host.GetGainBypass());
    return;
  }
  for (auto& unit : m_units) {
    IDirectSoundBuffer* buffer = unit->GetSecondaryBuffer();
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0, secondBytes = 0;
    // With DSBLOCK_ENTIREBUFFER the byte count is ignored, hence the 0. Zeroing everything keeps
    // old sound from being heard again while rendering does not feed the device.
    if (buffer && SUCCEEDED(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER))) {
      std::memset(first, 0, firstBytes);
      if (second) std::memset(second, 0, secondBytes);
      buffer->Unlock(first, firstBytes, second, secondBytes);
    }
  }
  if (!m_units.empty()) m_units[0]->SetGainBypass(TRUE);
}

void CPlayEngine::RequestUnitMode(int mode) {
  std::lock_guard lock(m_playerLock);
  if (m_units.empty() || mode == m_units[0]->GetMode()) return;
  m_pendingMode = mode;
  m_modePending = true;
}

void CPlayEngine::ApplyUnitMode() {
  // This look without the lock spares calls with nothing pending a wait for a running render. The
  // flag is tested again under the lock, since another thread may have served the request in
  // between.
  if (!m_modePending) return;
  std::lock_guard lock(m_playerLock);
  if (m_modePending && !m_units.empty() && m_pendingMode != m_units[0]->GetMode())
    for (auto& unit : m_units) unit->SetMode(m_pendingMode);
  m_modePending = false;
}

void CPlayEngine::ApplyCooperativeLevel(HWND window) {
  if (m_stopped) return;
  for (auto& unit : m_units) unit->ApplyCooperativeLevel(window);
}

CPlayUnit* CPlayEngine::GetUnit(int unit) {
  return unit >= 0 && unit < static_cast<int>(m_units.size()) ? m_units[static_cast<size_t>(unit)].get() : nullptr;
}

void CPlayEngine::SetUnitVolume(int unit, float volume) {
  if (CPlayUnit* found = GetUnit(unit)) found->SetVolume(volume);
}

float CPlayEngine::GetUnitVolume(int unit) {
  CPlayUnit* found = GetUnit(unit);
  return found ? found->GetVolume() : 0.0f;
}

void CPlayEngine::SetUnitMute(int unit, BOOL mute) {
  if (CPlayUnit* found = GetUnit(unit)) found->SetMuted(mute);
}

int CPlayEngine::GetLatencyFrames() { return m_units.empty() ? 0 : m_units[0]->GetLatencyFrames(); }

int CPlayEngine::ComputeRefillFrames(BOOL) {
  // The pump asks while the options may restart the output.
  std::lock_guard lock(m_playerLock);
  CPlayUnit& unit = *m_units[0];
  int frames = 0;
  if (unit.GetSecondaryBuffer()) {
    const int target = unit.GetMode() == 1 ? m_relaxedWriteBytes : m_fastWriteBytes;
    const int queued = unit.GetQueuedBytes(FALSE);
    for (size_t u = 1; u < m_units.size(); ++u) m_units[u]->GetQueuedBytes(FALSE);
    int bytes = target - queued;
    // Less than 64 bytes is not worth a block and yields 0 frames. With a target of 32768 and
    // 30000 bytes queued, 2768 bytes are due, which is 692 frames of 4 bytes.
    if (bytes >= 64) {
      // RenderFrames() cuts longer requests to one mix block, so without this cap the count
      // returned here could exceed what is really mixed.
      bytes = std::min({bytes, m_largestRefillBytes, m_mixBlockFrames * kFrameBytes});
      bytes -= bytes % kFrameBytes;
      m_renderedBytes += bytes;
      frames = bytes / kFrameBytes;
    }
  }
  m_renderedSum += frames;
  ++m_refills;
  // The divisor was just incremented and cannot be zero; calls that asked for no frames count too
  // and lower the average.
  m_averageRefill = m_renderedSum / m_refills;
  m_largestRefillFrames = std::max(m_largestRefillFrames, frames);
  return frames;
}

void CPlayEngine::RenderBlock(int frames, int ringPosition, BOOL late) {
  std::lock_guard lock(m_playerLock);
  if (m_stopped) return;
  RenderFrames(frames, ringPosition, late);
}

void CPlayEngine::RenderBlockForExport(int bytes, BOOL late) {
  std::lock_guard lock(m_playerLock);
  // Runs on a stopped output as well. Each block lands at the front of the ring and overwrites the
  // one before, so it has to be fetched before the next call.
  RenderFrames(bytes / kFrameBytes, 0, late);
}

void CPlayEngine::RenderFrames(int frames, int ringPosition, BOOL) {
  if (!m_initialised || frames <= 0) return;
  // Every buffer holds one mix block; the ring ends at the device size.
  frames = std::min(frames, m_mixBlockFrames);
  // A block that would cross the end of the ring is dropped, not split, and the clock does not
  // advance for it.
  if (ringPosition < 0 || ringPosition + frames > GetRingFrames()) return;
  m_clock.Advance(frames * kFrameBytes);
  ApplySongJumps(0);
  ApplySongJumps(1);
  if (m_capture && m_channels[31].enabled && !m_offline) {
    m_capture->Read(m_channels[31].buffer.get(), 0, frames, m_inputReset);
    m_inputReset = FALSE;
  } else if (m_channels[31].enabled) {
    // Without a capture engine, or offline, the channel is still mixed; its buffer would otherwise
    // repeat the last captured block.
    m_channels[31].buffer->ClearFrames(0, frames);
  }
  // All buses must be filled before the first unit mixes, because units read the bus buffers. Song
  // positions move on only after the block is complete.
  for (int b = 0; b < static_cast<int>(m_buses.size()); ++b) MixBus(b, frames);
  for (int u = 0; u < m_unitCount; ++u) MixUnit(u, ringPosition, frames);
  AdvanceSongPositions(0, frames);
  AdvanceSongPositions(1, frames);
}

void CPlayEngine::MixBus(int index, int frames) {
  CTableInfo& bus = *m_buses[static_cast<size_t>(index)];
  CAudioBuffer* buffer = bus.GetBuffer();
  buffer->ClearFrames(0, frames);
  // Bit 0 is worked out afresh for each block: it is set when at least one channel of the bus is
  // enabled.
  bus.m_flags &= ~1;
  for (int c = bus.m_firstChannel; c < bus.m_channelLimit; ++c)
    if (m_channels[static_cast<size_t>(c)].enabled) bus.m_flags |= 1;
  for (int c = bus.m_firstChannel; c < bus.m_channelLimit; ++c) {
    TPlayChannel& channel = m_channels[static_cast<size_t>(c)];
    if (!channel.enabled) continue;
    RenderChannel(channel, frames);
    // Pan runs from 0 to 200 with 100 as the centre: 0 gives -32768, 150 gives 16384, and 200
    // would give 32768, which the clamp brings to 32767.
    const int pan = std::clamp((channel.pan - 100) * 32768 / 100, -32768, 32767);
    buffer->MixFrom(channel.buffer.get(), 0, 0, frames, channel.volume, pan, 0, 0);
  }
  // Without streamed objects the audio-track slot never sets the pace.
  bus.m_rateRatio = 1.0;
}

void CPlayEngine::MixUnit(int index, int ringPosition, int frames) {
  CPlayUnit& unit = *m_units[static_cast<size_t>(index)];
  CAudioBuffer* ring = unit.GetMixRing();
  if (!ring) return;
  ring->ClearFrames(ringPosition, frames);
  for (auto& bus : m_buses) {
    // Unit 0 is bit 1 of the mask, so a bus with mask 2 feeds the first unit; bit 0 selects no
    // unit.
    if (!(bus->m_routingMask & (1 << (index + 1)))) continue;
    // The volume returned is where the next block's ramp starts, so a changed level carries on
    // smoothly across blocks.
    bus->m_currentVolume = ring->MixFromRamped(bus->GetBuffer(), 0, ringPosition, frames, bus->m_targetVolume,
                                               bus->m_currentVolume, 0, 0, 0);
  }
  if (!unit.GetGainBypass()) {
    const float left = unit.GetLeftGain();
    const float right = unit.GetRightGain();
    if (left == right) {
      if (left != 1.0f) ring->ApplyGain(ringPosition, frames, left);
    } else {
      // Unequal gains go in as integers with 32767 for 1.0, so 0.5 becomes 16383.
      ring->ApplyChannelGains(ringPosition, frames, static_cast<int>(left * 32767), static_cast<int>(right * 32767));
    }
  }
  // Master effects, the output copy, peaks and recording belong to the first unit alone.
  if (index != 0) return;
  // The bypass counts only offline; in live playback the effects run whatever it says.
  if (!(m_offline && m_masterBypass))
    ProcessMasterFX(m_masterChain, static_cast<float*>(ring->GetFramePtr(ringPosition)), frames);
  // Taken after gains and effects, so the copy holds the finished sound. It wraps at its own size:
  // with 1000 frames, position 900 and a block of 300, runs of 100 and 200 are copied and the
  // position ends at 200.
  if (CAudioBuffer* copy = unit.GetOutputCopyRing(); copy && copy->GetFrameCount() > 0) {
    const int size = static_cast<int>(copy->GetFrameCount());
    int position = unit.GetCopyPosition() % size;
    for (int done = 0; done < frames;) {
      const int run = std::min(frames - done, size - position);
      copy->CopyFrom(position, ring, ringPosition + done, run);
      done += run;
      position = (position + run) % size;
    }
    unit.SetCopyPosition(position);
  }
  if (!m_offline) m_peaks.Push(ring->GetPeak(ringPosition, frames), GetSampleTime());
  if (m_recorder && !m_offline) m_recorder->Write(ring, ringPosition, frames);
}

bool CPlayEngine::CopyHeardAudio(int16_t* stereo, int frames) {
  // Gives up at once when another thread holds the engine, so the caller must cope with false and
  // an untouched buffer.
  std::unique_lock lock(m_playerLock, std::try_to_lock);
  if (!lock.owns_lock() || !stereo || frames <= 0 || m_stopped || m_units.empty()) return false;
  CPlayUnit& unit = *m_units[0];
  CAudioBuffer* copy = unit.GetOutputCopyRing();
  const int size = copy ? static_cast<int>(copy->GetFrameCount()) : 0;
  if (size < frames) return false;
  // Offline renders reach no device: what they made last is what counts.
  const int latency = m_offline ? 0 : std::clamp(unit.GetLatencyFrames(), 0, size - frames);
  // Steps back from the newest frame by the latency and the window's length. The remainder of a
  // negative number is negative in C++, hence the added size: position 100, latency 500 and 200
  // frames in a ring of 4096 give -600, then 3496.
  int position = ((unit.GetCopyPosition() - latency - frames) % size + size) % size;
  for (int done = 0; done < frames;) {
    const int run = std::min(frames - done, size - position);
    copy->CopyToShort(stereo + 2 * done, position, run);
    done += run;
    position = (position + run) % size;
  }
  return true;
}

double CPlayEngine::GetPlayingTempo() {
  // Asked from the rendering thread: while a render holds the engine, the
  // tempo found last stands.
  std::unique_lock lock(m_playerLock, std::try_to_lock);
  if (!lock.owns_lock()) return m_playingTempo.load();
  double tempo = 0.0;
  for (const TPlaySong& song : m_songs) {
    if (!song.sequencer) continue;
    const int state = song.sequencer->GetPlayState();
    // The first song whose state is neither 0 nor 3 decides, even if the other one qualifies too;
    // with none the tempo is 0.
    if (state != 0 && state != 3) {
      tempo = song.tempo;
      break;
    }
  }
  m_playingTempo = tempo;
  return tempo;
}

void CPlayEngine::WriteBlockToDevice(int index, int ringPosition, int frames, BOOL) {
  std::lock_guard lock(m_playerLock);
  CPlayUnit* unit = GetUnit(index);
  if (!unit || frames <= 0 || !unit->IsPlaying()) return;
  IDirectSoundBuffer* device = unit->GetSecondaryBuffer();
  CAudioBuffer* ring = unit->GetMixRing();
  DWORD play = 0, write = 0;
  if (!ring || FAILED(device->GetCurrentPosition(&play, &write))) return;
  const int size = unit->GetDeviceBytes();
  const int n = frames * kFrameBytes;
  int position = unit->GetWritePosition();
  int source = ringPosition;
  int bytes = n;
  bool silence = unit->IsMuted();
  // More queued than the relaxed amount means that the play cursor has overtaken the write
  // position. With size 65536, relaxed 32768, write position 1000 and play cursor 1400, the
  // distance wraps to 65136, and 400 bytes of the block come too late.
  if (CPlayUnit::Ahead(position, static_cast<int>(play), size) > unit->GetRelaxedBytes()) {
    unit->CountUnderrun();
    const int stale = CPlayUnit::Ahead(static_cast<int>(play), position, size);
    position = static_cast<int>(play);
    if (n >= stale) {
      // The late part is skipped in the source as well: of 1024 bytes, 624 are written at 1400,
      // starting 100 frames into the block.
      bytes = n - stale;
      source = ringPosition + stale / kFrameBytes;
    } else {
      // The whole block is too late, so the entire device buffer is silenced instead of replaying
      // old sound.
      bytes = size;
      silence = true;
    }
  }
  if (bytes > 0) {
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0, secondBytes = 0;
    // A stretch that crosses the end of the device buffer comes back in two parts; otherwise the
    // second pointer is null.
    const HRESULT locked = device->Lock(static_cast<DWORD>(position), static_cast<DWORD>(bytes), &first, &firstBytes,
                                       &second, &secondBytes, 0);
    if (FAILED(locked)) {
      m_host.ShowError(locked);
      return;
    }
    if (silence) {
      std::memset(first, 0, firstBytes);
      if (second) std::memset(second, 0, secondBytes);
    } else {
      ring->CopyToShort(static_cast<int16_t*>(first), source, static_cast<int>(firstBytes) / kFrameBytes);
      if (second)
        ring->CopyToShort(static_cast<int16_t*>(second), source + static_cast<int>(firstBytes) / kFrameBytes,
                          static_cast<int>(secondBytes) / kFrameBytes);
    }
    const HRESULT unlocked = device->Unlock(first, firstBytes, second, secondBytes);
    if (FAILED(unlocked)) m_host.ShowError(unlocked);
  }
  // Advances by the full block even when part of it was skipped. In the example above, 1000 + 1024
  // is 2024, exactly where the shortened write from 1400 ended.
  unit->SetWritePosition((unit->GetWritePosition() + n) % size);
}

void CPlayEngine::SetCrossfade(int position) {
  position = std::clamp(position, 0, 126);
  // Both buses are at full level in the middle: position 0 gives 126 and 0, 63 gives 126 and 126,
  // and 100 gives 52 and 126.
  SetBusVolume(0, position <= 62 ? 126 : (126 - position) * 2);
  SetBusVolume(1, position <= 62 ? position * 2 : 126);
}

void CPlayEngine::SetBusVolume(int bus, int level) {
  std::lock_guard lock(m_playerLock);
  // Only the target changes, and MixUnit() ramps towards it; level 63 becomes 16383. While no
  // buses exist the level is not remembered.
  if (CTableInfo* found = GetBus(bus)) found->m_targetVolume = std::clamp(level, 0, 126) * 32767 / 126;
}

void CPlayEngine::SetInputMonitor(BOOL on) {
  std::lock_guard lock(m_playerLock);
  // Only a change from off to on asks for a reset, so switching on twice does not disturb running
  // input.
  if (on && !m_inputActive) m_inputReset = TRUE;
  m_inputActive = on ? TRUE : FALSE;
  m_channels[31].enabled = on ? 1 : 0;
}

void CPlayEngine::SetCaptureEngine(CDSCaptureEngine* engine) {
  std::lock_guard lock(m_playerLock);
  // Later renders read through this pointer, so null must be set before the capture engine is
  // destroyed.
  m_capture = engine;
  m_inputReset = TRUE;
}

void CPlayEngine::SetRecorder(CAudioRecorder* recorder) {
  std::lock_guard lock(m_playerLock);
  m_recorder = recorder;
}

void CPlayEngine::StopRecordingForSong() {
  std::lock_guard lock(m_playerLock);
  if (!m_recorder || !m_recorder->IsRecording()) return;
  // The file keeps the tags it was opened with.
  m_recorder->StopRecording(CFileInfo());
  if (m_capture && !m_capture->IsReleased()) {
    m_capture->Stop();
    m_capture->Start();
    m_inputReset = TRUE;
  }
}

void CPlayEngine::SetMasterEffectParam(int band, int value) {
  if (band < 0 || band > 9) return;
  std::lock_guard lock(m_playerLock);
  // Maps 0 to -12.5, 63 to about 0 and 126 to about +12.5. The value is stored even when there is
  // no chain to receive it.
  const double db = (value * 0.3968254 - 25) * 0.5;
  m_masterValues[static_cast<size_t>(band + kMasterFirstBand)] = db;
  MasterFXCommandRecord record;
  record.chain = m_masterChain;
  record.command = MasterFXCommandRecord::kSetValue;
  record.code = MasterFXCommandRecord::kFirstBandCode + band;
  record.value = static_cast<float>(db);
  if (m_masterChain) MasterFXCommand(&record);
}

int CPlayEngine::GetMasterEffectParam(int band) {
  if (band < 0 || band > 9) return 0;
  std::lock_guard lock(m_playerLock);
  double p = m_masterValues[static_cast<size_t>(band + kMasterFirstBand)];
  MasterFXCommandRecord record;
  record.chain = m_masterChain;
  record.command = MasterFXCommandRecord::kGetValue;
  record.code = MasterFXCommandRecord::kFirstBandCode + band;
  if (m_masterChain && MasterFXCommand(&record) == 0) p = record.answer;
  // Reverses the mapping of SetMasterEffectParam(), so 0 gives 63 again; rounding absorbs the
  // inexact factor. The stored value serves when the chain gives no answer.
  return static_cast<int>(std::lround((p * 2 + 25) * 2.52));
}

bool CPlayEngine::SetMasterEffectOption(int element, int value) {
  std::lock_guard lock(m_playerLock);
  if (!m_masterChain) return false;
  MasterFXCommandRecord record;
  record.chain = m_masterChain;
  record.command = MasterFXCommandRecord::kApplyPreset;
  record.code = element;
  record.value = static_cast<float>(value);
  return MasterFXCommand(&record) == 0;
}

void CPlayEngine::SetMasterBypass(BOOL bypass) {
  std::lock_guard lock(m_playerLock);
  m_masterBypass = bypass;
}

LONGLONG CPlayEngine::SyncWallClock() {
  std::lock_guard lock(m_playerLock);
  return m_clock.SyncWallClock();
}

void CPlayEngine::SyncAudioClock() {
  std::lock_guard lock(m_playerLock);
  m_clock.SyncFrameTime();
}

const WAVEFORMATEX* CPlayEngine::GetUnitFormat(int unit) {
  CPlayUnit* found = GetUnit(unit);
  return found ? found->GetFormat() : nullptr;
}

CTableInfo* CPlayEngine::GetBus(int index) {
  // The pointer holds only until the next Release(), which destroys the buses.
  return index >= 0 && index < static_cast<int>(m_buses.size()) ? m_buses[static_cast<size_t>(index)].get() : nullptr;
}

TPlayChannel* CPlayEngine::GetChannel(int index) {
  // Channels, like voices, are members of the engine, so this pointer outlives a Release(), but
  // the buffer inside does not.
  return index >= 0 && index < kChannels ? &m_channels[static_cast<size_t>(index)] : nullptr;
}

TPlayVoice* CPlayEngine::GetVoice(int index) {
  return index >= 0 && index < kVoices ? &m_voices[static_cast<size_t>(index)] : nullptr;
}
