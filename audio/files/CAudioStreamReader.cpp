#include "audio/files/CAudioStreamReader.h"

#include <algorithm>
#include <cstring>

#include "audio/buffer/CAudioBuffer.h"
#include "audio/files/CACMFile.h"
#include "audio/files/CFlipBuffer.h"
#include "files/model/CFileInfo.h"
#include "platform/media/Acm.h"

namespace {

constexpr int kAudioStreamReaderFrameBytes = 4;
// The play engine's reads run at the fill thread's high priority.
constexpr int kFillPriority = 1;
constexpr int kNoReader = 2;

}  // namespace

CAudioStreamReader::CAudioStreamReader() = default;

CAudioStreamReader::~CAudioStreamReader() {
  // Queued requests name this reader: they end before it goes.
  m_fill.Release();
  if (m_file) m_file->Close();
}

int CAudioStreamReader::Open(const CString& path) {
  m_file = CACMFile::Create();
  if (!m_file || path.IsEmpty()) return kNoReader;
  WAVEFORMATEX target{};
  target.wFormatTag = WAVE_FORMAT_PCM;
  target.nChannels = 2;
  target.nSamplesPerSec = 44100;
  target.wBitsPerSample = 16;
  target.nBlockAlign = kAudioStreamReaderFrameBytes;
  target.nAvgBytesPerSec = 44100 * kAudioStreamReaderFrameBytes;
  if (const int error = m_file->Open(0, path, nullptr, &target, nullptr, 0); error != 0) return error;
  m_path = path;
  m_frames = m_file->GetFrameCount();
  m_fill.Acquire(GetFillDriveKey(path), kFillPriority);
  return 0;
}

int CAudioStreamReader::OpenAudio(const CFileInfo& record, int, CAudioStreamReader** reader, int) {
  if (!reader) return kNoReader;
  *reader = nullptr;
  CString path;
  record.GetPhysicalPath(path);
  auto opened = std::make_unique<CAudioStreamReader>();
  if (const int error = opened->Open(path); error != 0) return error;
  *reader = opened.release();
  return 0;
}

void CAudioStreamReader::CloseAudio(CAudioStreamReader* reader) { delete reader; }

int CAudioStreamReader::ReadFrames(DWORD position, int count, void* target) {
  if (!target || count <= 0) return 0;
  std::lock_guard hold(m_readLock);
  if (!m_file) return -1;
  return m_file->ReadFrames(position, static_cast<DWORD>(count), target);
}

int CAudioStreamReader::ReadWholeFile(IFillAudioBuffer* buffer) {
  if (!buffer) return -1;
  void* target = buffer->GetFrameAddress(0);
  return target ? ReadFrames(0, static_cast<int>(m_frames), target) : -1;
}

int CAudioStreamReader::ReadAudio(CAudioStreamReader* reader, LONGLONG frame, CAudioBuffer* buffer, int offset,
                                  int frames) {
  if (!reader || !buffer || offset < 0 || frames < 0 || frame < 0) return 1;
  const int room = static_cast<int>(buffer->GetFrameCount()) - offset;
  if (frames > room) return 1;
  if (frames == 0) return 0;
  buffer->ClearFrames(offset, frames);
  if (frame > 0xFFFFFFFFLL) return 1;
  const int got = reader->ReadFrames(static_cast<DWORD>(frame), frames, buffer->GetFramePtr(offset));
  return got > 0 ? 0 : 1;
}

int CAudioStreamReader::QueueFill(CAudioStreamReader* reader, FlipReadRequest* slot, IFillAudioBuffer* buffer) {
  if (!reader || !slot || slot->length == 0 || !buffer) return 1;
  FillMessage message;
  message.kind = FillMessage::kReadAudioFrames;
  message.audio = reader;
  message.request = &slot->slot;
  message.buffer = buffer;
  message.bufferFrame = static_cast<int32_t>(slot->offset);
  message.position = slot->filePosition;
  message.frameCount = static_cast<int32_t>(slot->length);
  // A job that cannot run is failed at once, which retires the slot.
  reader->m_fill.Post(message);
  return 0;
}
