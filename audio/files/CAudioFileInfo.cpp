/*
 * Opens a song for streaming and reads its head in advance. The calls build on each other: Open
 * gets the reader, Prepare makes the head buffer and the voice, and ReadHead fills the head from
 * startPosition before opening the voice.
 */
#include "audio/files/CAudioFileInfo.h"

namespace {
constexpr DWORD kHeadBlocks = 16;
}  // namespace

CAudioFileInfo::~CAudioFileInfo() { Close(); }

int CAudioFileInfo::Open(const CFileInfo& record, int openMode, int readerOption) {
  m_record = record;
  m_openMode = openMode;
  m_readerOption = readerOption;
  return CAudioStreamReader::OpenAudio(record, openMode, &m_reader, readerOption);
}

void CAudioFileInfo::Prepare(DWORD frames) {
  m_head.Free();
  m_head.Create(frames, CAudioBuffer::kShort);
  if (!m_voice) m_voice = std::make_unique<CAudioVoiceInfo>();
  m_voice->Create(frames);
}

BOOL CAudioFileInfo::ReadHead() {
  if (!m_voice) return FALSE;
  const DWORD block = m_head.GetFrameCount() / kHeadBlocks;
  BOOL ok = TRUE;
  // A failed block does not end the loop: the others are still read and the voice still opened,
  // but the result is FALSE.
  for (DWORD k = 0; k < kHeadBlocks; ++k) {
    if (CAudioStreamReader::ReadAudio(m_reader, static_cast<LONGLONG>(startPosition + k * block), &m_head,
                                      static_cast<int>(k * block), static_cast<int>(block)) != 0)
      ok = FALSE;
  }
  return m_voice->Open(this) && ok;
}

void CAudioFileInfo::Close() {
  // The voice goes first because it reads through the reader closed below.
  if (m_voice) {
    m_voice->Destroy();
    m_voice.reset();
  }
  m_head.Free();
  if (m_reader) CAudioStreamReader::CloseAudio(m_reader);
  m_reader = nullptr;
  m_record.Clear();
  startPosition = endPosition = 0;
  m_openMode = 0;
  owner = nullptr;
}
