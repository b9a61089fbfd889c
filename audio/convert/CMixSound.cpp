#include "audio/convert/CMixSound.h"

#include <algorithm>
#include <utility>

#include "audio/convert/IConversionRenderer.h"
#include "files/model/CFileInfo.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/kernel/Synch.h"

namespace {

// The waiting window's messages are seen every this many blocks.
constexpr int kPumpEvery = 10;
constexpr DWORD kMostFrames = 0xFFFFFFFFu;

}  // namespace

CMixSound::CMixSound(std::vector<const CFileInfo*> songs, bool bypassEffects, CUserInterfaceCallback* progress,
                     HANDLE abortEvent)
    : m_songs(std::move(songs)), m_bypass(bypassEffects), m_progress(progress), m_abort(abortEvent) {}

CMixSound::~CMixSound() {
  // A rendered song lets go of the engine's deck before its job goes.
  m_sound.reset();
}

int CMixSound::OpenSong(size_t index, std::unique_ptr<IConversionSound>& sound,
                        std::unique_ptr<CConversionInfo>& job) {
  // Only one song can hold the engine's deck at a time.
  sound.reset();
  job = std::make_unique<CConversionInfo>(*m_songs[index], m_mix->GetSettings(), m_mix->GetTarget());
  if (IConversionRenderer* renderer = GetConversionRenderer())
    sound = renderer->MakeSound(*m_songs[index], m_mix->m_jobFlags, m_bypass);
  if (!sound) sound = MakeFileSound();
  return sound->Open(*job);
}

int CMixSound::Open(CConversionInfo& job) {
  m_mix = &job;
  m_lengths.clear();
  m_total = 0;
  m_sound.reset();
  if (m_songs.empty()) return kConvertNoOutput;
  for (size_t i = 0; i < m_songs.size(); ++i) {
    if (!m_songs[i]) return kConvertNoOutput;
    std::unique_ptr<IConversionSound> sound;
    std::unique_ptr<CConversionInfo> songJob;
    if (const int opened = OpenSong(i, sound, songJob); opened >= 0) return opened;
    const DWORD length = sound->GetFrameCount();
    sound.reset();
    if (length > kMostFrames - m_total) return kConvertNoOutput;
    m_lengths.push_back(length);
    m_total += length;
  }
  if (m_total == 0) return kConvertNoOutput;
  m_current = 0;
  m_songStart = 0;
  m_done = 0;
  m_reads = 0;
  if (m_lengths[0] > 0) {
    if (const int opened = OpenSong(0, m_sound, m_songJob); opened >= 0) return opened;
  }
  return -1;
}

int CMixSound::ReadFrames(DWORD frame, DWORD count, void* buffer) {
  // Songs are rendered in order only.
  if (!m_mix || frame != m_done || !buffer || count == 0) return 0;
  while (m_current < m_songs.size() && m_done - m_songStart >= m_lengths[m_current]) {
    m_songStart += m_lengths[m_current];
    m_sound.reset();
    m_songJob.reset();
    if (++m_current >= m_songs.size()) return 0;
    if (m_lengths[m_current] > 0 && OpenSong(m_current, m_sound, m_songJob) >= 0) return 0;
  }
  if (!m_sound) return 0;
  const DWORD left = m_lengths[m_current] - (m_done - m_songStart);
  const int read = m_sound->ReadFrames(m_done - m_songStart, std::min(count, left), buffer);
  if (read <= 0) return read;
  m_done += static_cast<DWORD>(read);
  if (m_progress) {
    m_progress->SetPosition(static_cast<int>(100ull * m_done / m_total));
    if (++m_reads % kPumpEvery == 0 && !m_progress->Continue() && m_abort) SetEvent(m_abort);
  }
  return read;
}
