/*
 * Holds the shared parts of the encoders, chiefly the dispatch of a buffer to Write or WriteFloat
 * by its sample format.
 */
#include "audio/encoders/CAudioEncoder.h"

#include "audio/buffer/CAudioBuffer.h"

BOOL CAudioEncoder::WriteFloat(const void*, DWORD) { return TRUE; }

void CAudioEncoder::SetFileInfo(const CFileInfo* record) {
  if (record) m_fileInfo = *record;
}

// Starts at the buffer's first frame; `frames` must not exceed what the buffer holds, as it is not
// checked here.
BOOL CAudioEncoder::EncodeBuffer(CAudioBuffer* buffer, int frames) {
  if (!buffer || frames < 0) return FALSE;
  const DWORD bytes = static_cast<DWORD>(buffer->GetChannels() * buffer->GetSampleSize() * frames);
  const void* data = buffer->GetFramePtr(0);
  if (buffer->GetFormat() == CAudioBuffer::kShort) return Write(data, bytes);
  if (buffer->GetFormat() == CAudioBuffer::kFloat) return WriteFloat(data, bytes);
  return FALSE;
}
