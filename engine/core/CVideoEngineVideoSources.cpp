// The video slots' own sources: video files read frame by frame through
// the registered video sources, and network streams by their address.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "effects/core/CEffectBlock.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineMeters.h"
#include "engine/core/IVideoSources.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "files/model/CFileInfo.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/dib/BlitScaled.h"
#include "imaging/dib/DibUtility.h"
#include "platform/gdi/GdiTypes.h"

using namespace effectblock;

namespace {

// The clip's words as the clip dialogs name them: its first frame and the
// first and last frames of its eight trigger ranges.
constexpr int kSourceFirstFrame = 3;
constexpr int kSourceRangeStart = 15;
constexpr int kSourceRangeEnd = 23;
constexpr int kSourceDibHeader = 40;
// Far larger than any video frame; a header claiming more is not read.
constexpr LONG kSourceLargestSide = 16384;

VideoSlot SlotOf(const CEffectBlock& block) {
  VideoSlot slot;
  slot.sourceId = block[kSourceHandle];
  slot.frameRate = static_cast<float>(block[kFramesPerSecond]);
  slot.currentFrame = block[kCurrentFrame];
  slot.firstFrame = block[kSourceFirstFrame];
  slot.lastFrame = block[kLastFrame];
  for (int i = 0; i < VideoSlot::kSubRanges; ++i) {
    slot.subStart[i] = block[kSourceRangeStart + i];
    slot.subEnd[i] = block[kSourceRangeEnd + i];
  }
  slot.width = block[kShownWidth];
  slot.height = block[kShownHeight];
  return slot;
}

void Store(const VideoSlot& slot, CEffectBlock& block) {
  block[kSourceHandle] = slot.sourceId;
  block[kFramesPerSecond] = static_cast<int32_t>(std::lround(slot.frameRate));
  block[kCurrentFrame] = slot.currentFrame;
  block[kSourceFirstFrame] = slot.firstFrame;
  block[kLastFrame] = slot.lastFrame;
  for (int i = 0; i < VideoSlot::kSubRanges; ++i) {
    block[kSourceRangeStart + i] = slot.subStart[i];
    block[kSourceRangeEnd + i] = slot.subEnd[i];
  }
  block[kShownWidth] = slot.width;
  block[kShownHeight] = slot.height;
}

// A stream's address names its protocol; the same kind bit marks a bitmap
// file's path in the engine's own setups.
bool IsStreamAddress(const std::string& name) { return name.find("://") != std::string::npos; }

// Copies a packed 24-bit DIB into the layer's rectangle with nearest-pixel
// steps and remembers its size as the layer's picture size.
bool CopyIntoLayer(const BYTE* packed, CEffectBlock& block, BYTE* bits, int width, int height) {
  const auto* source = reinterpret_cast<const BITMAPINFOHEADER*>(packed);
  if (!source || source->biWidth <= 0 || source->biWidth > kSourceLargestSide || source->biHeight == 0 ||
      std::labs(source->biHeight) > kSourceLargestSide)
    return false;
  CPerformanceMeterScope timing(&engine_meters::StretchCopy());
  auto* target = reinterpret_cast<BITMAPINFOHEADER*>(bits - kSourceDibHeader);
  InitDibHeader(target, width, height, 24);
  const int x = block[kDestination], y = block[kDestination + 1];
  if (!BlitScaled(source, target, x, y, block[kDestination + 2] - x, block[kDestination + 3] - y)) return false;
  block[kShownWidth] = source->biWidth;
  block[kShownHeight] = static_cast<int32_t>(std::labs(source->biHeight));
  return true;
}

}  // namespace

bool CVideoEngine::OpenSlotVideo(CEffectSetupRecord& slot) {
  std::lock_guard<std::mutex> hold(m_videoSourceLock);
  if (!m_videoSources) m_videoSources = engine::MakeVideoSources();
  if (!m_videoSources) return false;
  VideoSlot video = SlotOf(slot.block);
  auto* file = new CFileInfo(slot.fileRecord);
  file->AddRef();
  const BOOL opened = m_videoSources->AddSource(file, video);
  file->Release();
  // The slot keeps its new id even when the file did not open.
  Store(video, slot.block);
  m_redraw = 1;
  return opened != FALSE;
}

void CVideoEngine::ReleaseSlotVideo(CEffectBlock& slot) {
  std::lock_guard<std::mutex> hold(m_videoSourceLock);
  if (!m_videoSources || slot[kSourceHandle] == 0) return;
  VideoSlot video = SlotOf(slot);
  m_videoSources->RemoveSource(video);
  slot[kSourceHandle] = 0;
}

bool CVideoEngine::DrawSourceFrame(CEffectBlock& block, BYTE* bits, int width, int height) {
  std::lock_guard<std::mutex> hold(m_videoSourceLock);
  if (!m_videoSources) return false;
  const BYTE* frame = m_videoSources->GetSourceFrame(block[kSourceHandle], block[kCurrentFrame]);
  return frame && CopyIntoLayer(frame, block, bits, width, height);
}

void CVideoEngine::DrawStreamFrame(CEffectBlock& block, BYTE* bits, int width, int height) {
  IStreamSources* streams = engine::GetStreamSources();
  const char* path = block.Path(kStreamPath);
  const std::string name(path, strnlen(path, kPathBytes));
  if (!streams || !IsStreamAddress(name)) return;
  const BYTE* frame = streams->GetStreamFrame(name.c_str(), TRUE);
  if (!frame || !CopyIntoLayer(frame, block, bits, width, height))
    std::memset(bits, 0, static_cast<size_t>(DibStride(width, 24)) * static_cast<size_t>(height));
}
