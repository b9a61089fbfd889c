/*
 * One video file is opened through the shared file manager and decoded a frame at a time into a
 * single buffer. Open describes the file in the slot and sizes the buffer; GetFrame then works
 * only in the kOpen state, which a failed read ends until Open succeeds again. CloseFile gives the
 * reader back and does nothing more when called a second time.
 */
#include "video/sources/CVideoSource.h"

#include <new>

#include "files/manager/CTavikQZ.h"
#include "files/manager/PlaybackComponents.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "video/avi/VideoMeters.h"
#include "video/files/CVCMFile.h"

CVideoSource::~CVideoSource() { CloseFile(); }

void CVideoSource::CloseFile() {
  if (m_file)
    if (CTavikQZ* files = GetTavikQZ()) files->CloseVideoFile(m_file);
  m_file = nullptr;
}

BOOL CVideoSource::Open(CFileInfo* file, VideoSlot& slot) {
  CTavikQZ* files = GetTavikQZ();
  IVideoReader* reader = nullptr;
  VideoFormatInfo format;
  if (!files || !file || files->OpenVideoFile(file, &reader, 0, &format, 0) != 0 || !reader) return FALSE;
  m_file = reader;
  if (format.frameCount == 0 || format.width <= 0 || format.height <= 0) {
    CloseFile();
    return FALSE;
  }
  m_format = format;
  slot.sourceId = m_sourceId;
  slot.frameRate = format.framesPerSecond;
  slot.currentFrame = 0;
  slot.firstFrame = 0;
  slot.lastFrame = static_cast<LONG>(format.frameCount) - 1;
  // For 100 frames lastFrame is 99, while the play range and each sub-range end at 98.
  const LONG end = static_cast<LONG>(format.frameCount) - 2;
  slot.playStart = 0;
  slot.playEnd = end;
  for (int i = 0; i < VideoSlot::kSubRanges; ++i) {
    slot.subStart[i] = 0;
    slot.subEnd[i] = end;
  }
  slot.width = format.width;
  slot.height = format.height;
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const size_t row = (static_cast<size_t>(format.width) * 3 + 3) & ~size_t{3};
  try {
    m_frameBuffer.assign(row * static_cast<size_t>(format.height) + sizeof(BITMAPINFOHEADER), 0);
  } catch (const std::bad_alloc&) {
    CloseFile();
    return FALSE;
  }
  m_currentFrame = -1;
  m_state = kOpen;
  return TRUE;
}

const BYTE* CVideoSource::GetFrame(LONG frame) {
  if (m_state != kOpen) return nullptr;
  // The same frame asked for again comes straight from the buffer; a different one overwrites it,
  // so the returned picture holds only until then.
  if (frame == m_currentFrame) return m_frameBuffer.data();
  CTavikQZ* files = GetTavikQZ();
  const auto* reader = dynamic_cast<CVCMFile*>(m_file);
  const int failedBefore = reader ? reader->GetFailedFrames() : 0;
  // Stays -1, and so counts as a failure, when there is no file manager.
  int result = -1;
  {
    CSharedPerformanceMeterScope timing(video_meters::Decompress());
    if (files)
      result = files->VideoRequestSync(m_file, frame, 1, m_frameBuffer.data(), static_cast<LONG>(m_frameBuffer.size()));
  }
  // A frame that did not decode is a read error as much as a failed request.
  if (result != 0 || (reader && reader->GetFailedFrames() != failedBefore)) {
    m_state = kFailed;
    return nullptr;
  }
  m_currentFrame = frame;
  return m_frameBuffer.data();
}
