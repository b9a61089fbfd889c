/*
 * Keeps the streams of all slots packed in one table, where each slot owns the interval [first,
 * end). Loading checks the file, removes the slot's old interval, appends the new streams at the
 * table's end and reopens the decoders. Removing closes the gap and shifts the intervals behind
 * it, so stream indexes are valid only until the next removal. Drawing decodes the slot's current
 * frame into one shared buffer and scales it from there into the caller's DIB.
 */
#include "video/avi/CSongAviStreams.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "engine/core/EngineMeters.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/dib/BlitScaled.h"
#include "imaging/dib/DibUtility.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/media/VideoFrameReader.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "video/avi/AviErrors.h"
#include "video/avi/VideoMeters.h"

namespace {

// Size of the BITMAPINFOHEADER at the start of m_picture; the pixels follow it directly.
constexpr size_t kHeaderBytes = 40;

// Lowers the end and raises the start of a range into [low, high].
void ClipRange(LONG& start, LONG& end, LONG low, LONG high) {
  if (end > high) end = high;
  if (start < low) start = low;
}

}  // namespace

CSongAviStreams::CSongAviStreams() = default;

CSongAviStreams::~CSongAviStreams() { CloseAviDecoders(); }

void CSongAviStreams::LoadAviIntoSong(const char* path, int slot) {
  if (!path || slot < 0 || slot >= kSlots) return;
  const platform::VideoFileCheck check = platform::VideoFrameReader::CheckFile(path);
  if (check.error != platform::VideoFileError::kNone) {
    ShowAviError(check);
    return;
  }
  // The old interval goes first, so its places in the table are free for the new streams.
  if (m_slots[static_cast<size_t>(slot)].first != -1) RemoveAviStreams(slot);
  AddAviStreams(path, slot);
}

// Tries stream numbers 0, 1, 2 and so on until one does not open. The entries written here lie
// behind m_count and belong to no slot until the interval and the count are set at the end.
void CSongAviStreams::AddAviStreams(const char* path, int slotIndex) {
  AviSlot& slot = m_slots[static_cast<size_t>(slotIndex)];
  VideoSlot& video = slot.video;
  const int first = m_count;
  int index = first;
  bool limitHit = false;
  // Runs one step past the table so that a stream too many is noticed. With 28 streams in the
  // table and a file of three, places 28 and 29 are filled, the third stream meets index 30 and
  // brings the message, and the first two are kept.
  for (int number = 0; index <= kMaxStreams; ++number) {
    auto reader = std::make_unique<platform::VideoFrameReader>();
    if (!reader->Open(path, number)) break;
    if (index == kMaxStreams) {
      ShowAviMessage(avi_errors::kTooManyStreams);
      limitHit = true;
      break;
    }
    const platform::VideoFrameFormat& format = reader->GetFormat();
    Stream& stream = m_streams[static_cast<size_t>(index)];
    stream.path = path;
    stream.number = number;
    stream.length = static_cast<LONG>(std::min<int64_t>(format.frameCount, 0x7FFFFFFF));
    // Each stream overwrites these slot values, so after a file with several streams those of the
    // last one taken remain.
    video.firstFrame = 0;
    video.lastFrame = stream.length - 1;
    // The play range must be clipped before the sub-ranges, which are clipped into it.
    ClipRange(video.playStart, video.playEnd, video.firstFrame, video.lastFrame);
    for (int i = 0; i < VideoSlot::kSubRanges; ++i)
      ClipRange(video.subStart[i], video.subEnd[i], video.playStart, video.playEnd);
    video.frameRate = static_cast<float>(format.framesPerSecond);
    video.width = format.width;
    video.height = format.height;
    ++index;
  }
  if (index == first && !limitHit) {
    ShowAviMessage(avi_errors::kLoadFailed);
    return;
  }
  CloseAviDecoders();
  slot.first = first;
  slot.end = index;
  slot.playsAvi = TRUE;
  slot.kind = AviSlot::kVideoKind;
  // Must be set before the decoders open, because OpenAviDecoders walks only the first m_count
  // entries.
  m_count = index;
  OpenAviDecoders();
}

void CSongAviStreams::RemoveAviStreams(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= kSlots) return;
  AviSlot& slot = m_slots[static_cast<size_t>(slotIndex)];
  if (!slot.playsAvi || slot.first < 0 || slot.end < slot.first || slot.end > m_count) return;
  const int first = slot.first, end = slot.end, removed = end - first;
  for (int i = first; i < end; ++i) m_streams[static_cast<size_t>(i)] = Stream();
  // Removing [1, 3) from five streams moves entries 3 and 4 to places 1 and 2; the loop below then
  // empties places 3 and 4, and a slot that held [3, 5) becomes [1, 3).
  std::move(m_streams.begin() + end, m_streams.begin() + m_count, m_streams.begin() + first);
  for (int i = m_count - removed; i < m_count; ++i) m_streams[static_cast<size_t>(i)] = Stream();
  for (AviSlot& other : m_slots) {
    if (other.kind == AviSlot::kVideoKind && other.first >= end) {
      other.first -= removed;
      other.end -= removed;
    }
  }
  m_count -= removed;
  slot.first = slot.end = -1;
  if (m_firstDecoder >= m_count) m_firstDecoder = -1;
}

// Decoders that are already open are kept. A stream that does not open stays in the table without
// a decoder, and drawing passes over it. m_firstDecoder ends as the lowest index with a decoder,
// or -1.
void CSongAviStreams::OpenAviDecoders() {
  m_firstDecoder = -1;
  for (int i = 0; i < m_count; ++i) {
    Stream& stream = m_streams[static_cast<size_t>(i)];
    if (!stream.decoder) {
      auto reader = std::make_unique<platform::VideoFrameReader>();
      if (!reader->Open(stream.path.c_str(), stream.number)) continue;
      stream.decoder = std::move(reader);
    }
    if (m_firstDecoder < 0) m_firstDecoder = i;
  }
}

void CSongAviStreams::CloseAviDecoders() {
  for (Stream& stream : m_streams) stream.decoder.reset();
  m_firstDecoder = -1;
}

BOOL CSongAviStreams::DrawAviFrame(int slotIndex, BITMAPINFOHEADER* output, BOOL all) {
  if (slotIndex < 0 || slotIndex >= kSlots || !output) return FALSE;
  const AviSlot& slot = m_slots[static_cast<size_t>(slotIndex)];
  BOOL drawn = FALSE;
  // A slot without streams has first = -1, which ends the walk before it begins.
  for (int i = slot.first; i >= 0 && i < slot.end && i < m_count; ++i) {
    Stream& stream = m_streams[static_cast<size_t>(i)];
    if (stream.path.empty()) {
      ShowAviMessage(avi_errors::kNoStream);
      continue;
    }
    // Only video streams are taken into the table.
    if (!stream.decoder) continue;
    const LONG frame = slot.video.currentFrame;
    if (frame < 0 || frame > stream.length || !DrawStreamFrame(stream, slot, output)) break;
    drawn = TRUE;
    if (!all) break;
  }
  return drawn;
}

bool CSongAviStreams::DrawStreamFrame(Stream& stream, const AviSlot& slot, BITMAPINFOHEADER* output) {
  const platform::VideoFrameFormat& format = stream.decoder->GetFormat();
  const int w = format.width, h = format.height;
  if (w <= 0 || h <= 0) return false;
  const size_t bytes = static_cast<size_t>(DibStride(w, 24)) * static_cast<size_t>(h);
  // Resizing can move the buffer, so the picture pointer is taken only afterwards.
  m_picture.resize(kHeaderBytes + bytes);
  auto* picture = reinterpret_cast<BITMAPINFOHEADER*>(m_picture.data());
  InitDibHeader(picture, w, h, 24);
  {
    // The inner scope ends the decoding time before the copying time starts.
    CSharedPerformanceMeterScope timing(video_meters::Decompress());
    if (!stream.decoder->ReadFrame(slot.video.currentFrame, m_picture.data() + kHeaderBytes, bytes)) return false;
  }
  // The decoders deliver 24 bits, so no frame needs converting first.
  CPerformanceMeterScope timing(&engine_meters::StretchCopy());
  // A top-down DIB has a negative height, so only its magnitude is used.
  const LONG width = output->biWidth, height = std::labs(output->biHeight);
  // An output of 640 x 480 gets a picture of 320 x 240 at (160, 120): half of each side, a quarter
  // of the area.
  if (slot.quarterSize)
    return BlitScaled(picture, output, width / 4, height / 4, width / 2, height / 2) != 0;
  CDibStretchParams stretch;
  stretch.target = output;
  stretch.source = picture;
  stretch.keepAspect = 1;
  stretch.enlargeSmall = 1;
  stretch.fillBackground = 1;
  stretch.backgroundColour = 0;
  return HighQualityStretchDib(&stretch) != 0;
}
