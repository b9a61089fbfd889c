#pragma once
// What the engine asks of the video sources of its slots: open video files
// from which single frames are fetched by number, and the list of network
// streams. Both live above the engine; the program registers the maker of
// the file sources and the stream list at start, and the engine skips its
// video slots while either is absent.

#include <atomic>
#include <memory>

#include "files/riff/AviHeaderInfo.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

// The parts of a video slot that its source prepares and follows.
struct VideoSlot {
  static constexpr int kSubRanges = 8;
  LONG sourceId = 0;
  float frameRate = 0;
  LONG currentFrame = 0;
  LONG firstFrame = 0;
  LONG lastFrame = 0;
  LONG playStart = 0;
  LONG playEnd = 0;
  LONG subStart[kSubRanges] = {};
  LONG subEnd[kSubRanges] = {};
  LONG width = 0;
  LONG height = 0;
};

class IVideoSources {
 public:
  virtual ~IVideoSources() = default;
  // Opens the file as the slot's source (its old one goes first); TRUE when
  // it could be opened.
  virtual BOOL AddSource(CFileInfo* file, VideoSlot& slot) = 0;
  virtual void RemoveSource(VideoSlot& slot) = 0;
  // A packed 24-bit DIB owned by the source, or null.
  virtual const BYTE* GetSourceFrame(LONG sourceId, LONG frame) = 0;
  virtual BOOL GetSourceFormat(const VideoSlot& slot, VideoFormatInfo& format) = 0;
};

// The network video streams of stream slots, by name.
class IStreamSources {
 public:
  virtual ~IStreamSources() = default;
  // The stream's current picture (a packed 24-bit DIB) or null; connects
  // and starts it as needed, making the entry when `create` is set.
  virtual const BYTE* GetStreamFrame(const char* name, BOOL create) = 0;
  virtual void PauseStream(const char* name) = 0;
  virtual void ScheduleRelease(const char* name) = 0;
};

namespace engine {

using VideoSourcesMaker = std::unique_ptr<IVideoSources> (*)();

inline std::atomic<VideoSourcesMaker>& VideoSourcesMakerSlot() {
  static std::atomic<VideoSourcesMaker> maker{nullptr};
  return maker;
}
inline std::atomic<IStreamSources*>& StreamSourcesSlot() {
  static std::atomic<IStreamSources*> sources{nullptr};
  return sources;
}

// The engine makes its one set of file sources with the registered maker.
inline void SetVideoSourcesMaker(VideoSourcesMaker maker) { VideoSourcesMakerSlot() = maker; }
inline std::unique_ptr<IVideoSources> MakeVideoSources() {
  const VideoSourcesMaker maker = VideoSourcesMakerSlot().load();
  return maker ? maker() : nullptr;
}
// Not owned; null withdraws it.
inline void SetStreamSources(IStreamSources* sources) { StreamSourcesSlot() = sources; }
inline IStreamSources* GetStreamSources() { return StreamSourcesSlot().load(); }

}  // namespace engine
