#pragma once
// FFmpeg's view of a file set: the demuxer reads the parts as one stream
// through callbacks, so that a title set's parts need no joining on disk.

#include "plugins/RVMpeg2/MpegFileSet.h"
#include "platform/media/FfmpegInput.h"

namespace rvmpeg2 {

// The containers an MPEG import module reads: program and transport streams
// and bare MPEG video.
constexpr char kMpegFormats[] = "mpeg,mpegts,mpegvideo";

class MpegInput {
 public:
  MpegInput() = default;
  ~MpegInput();
  MpegInput(const MpegInput&) = delete;
  MpegInput& operator=(const MpegInput&) = delete;

  // The library's input over `files`, which must stay open while the input
  // lives; null when the bytes are no stream of kMpegFormats.
  AVFormatContext* Open(MpegFileSet& files, platform::ffmpeg::Deadline& deadline);
  // For a reader that keeps the input itself: the library's input, whose
  // byte callbacks this object keeps until it is closed.
  platform::ffmpeg::Input OpenDetached(MpegFileSet& files, platform::ffmpeg::Deadline& deadline);
  void Close();
  AVFormatContext* Get() const { return m_input.get(); }

 private:
  AVIOContext* MakeIo(MpegFileSet& files);

  platform::ffmpeg::Input m_input;
  AVIOContext* m_io = nullptr;
};

}  // namespace rvmpeg2
