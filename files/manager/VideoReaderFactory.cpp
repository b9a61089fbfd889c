/*
 * Keeps the registered factory in an atomic pointer and measures a video by opening it with a
 * fresh reader, destroyed on return.
 */
#include "files/manager/VideoReaderFactory.h"

#include <atomic>
#include <memory>

#include "files/manager/PlaybackComponents.h"
#include "files/riff/AviHeaderInfo.h"

namespace {

std::atomic<VideoReaderFactory> g_factory{nullptr};

}  // namespace

void SetVideoReaderFactory(VideoReaderFactory factory) { g_factory = factory; }

VideoReaderFactory GetVideoReaderFactory() { return g_factory.load(); }

bool MeasureVideoFile(const char* path, VideoFormatInfo& format) {
  const VideoReaderFactory factory = GetVideoReaderFactory();
  if (!path || !factory) return false;
  std::unique_ptr<IVideoReader> reader(factory());
  if (!reader) return false;
  // Cleared first, so that values the caller left in `format` cannot satisfy the test at the end.
  format = VideoFormatInfo();
  const bool opened = reader->Open(-1, path, 0, &format);
  reader->Close();
  return opened && format.frameCount > 0 && format.framesPerSecond > 0;
}
