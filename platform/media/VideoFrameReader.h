#pragma once
// Single frames of a video file, decoded through FFmpeg into the rows of a
// 24-bit DIB (blue, green, red; bottom-up; each row padded to 4 bytes), as
// the thumbnails of videos need them. Videos come from users' drives: the
// picture size, the frame count and the work spent on one frame are bounded,
// and a file that reads for too long is given up on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

struct VideoFrameFormat {
  int width = 0;
  int height = 0;
  // 0 when the file does not say, or says something absurd.
  double framesPerSecond = 0;
  // Counted by the container, else estimated from the length and the rate;
  // 0 when neither is known.
  int64_t frameCount = 0;
};

// Why a video file could not be opened, in the classes the program's
// messages tell apart.
enum class VideoFileError { kNone, kBadFormat, kNoMemory, kReadError, kOpenError, kOther };

struct VideoFileCheck {
  // The file was opened; its streams may still not have been measured.
  bool opened = false;
  VideoFileError error = VideoFileError::kNone;
  // The library's own words for kOther.
  std::string text;
};

class VideoFrameReader {
 public:
  static constexpr int kLargestSide = 16384;
  static constexpr int64_t kLargestPixelCount = int64_t{1} << 27;
  static constexpr int64_t kMostFrames = 0x7FFFFFFF;
  // Packets read for one frame at most, the way to it included.
  static constexpr int kMostPackets = 20000;
  // Frames ahead of the next one that are decoded on to rather than sought.
  static constexpr int64_t kMostSkipped = 50;

  VideoFrameReader();
  ~VideoFrameReader();
  VideoFrameReader(const VideoFrameReader&) = delete;
  VideoFrameReader& operator=(const VideoFrameReader&) = delete;

  // The first video stream of the file (with `videoStream` the one after
  // that many others), ready to decode. False when the file cannot be read,
  // holds no such video FFmpeg decodes or a picture out of bounds.
  bool Open(LPCSTR windowsPath, int videoStream = 0);
  // The first video of a network stream; only http, https, rtsp, rtmp and
  // mmsh names are opened (no local files through them), and connecting
  // and each read give up after 10 s. `error` receives the library's code.
  bool OpenNetwork(const char* url, int* error);
  // The frame after the one decoded last, for streams read as they come.
  bool ReadNextFrame(uint8_t* bits, size_t size);
  // Opens the file and measures its streams, telling why either failed.
  static VideoFileCheck CheckFile(LPCSTR windowsPath);
  void Close();
  bool IsOpen() const { return m_state != nullptr; }
  const VideoFrameFormat& GetFormat() const { return m_format; }
  // Frames are delivered scaled to this size (bounded as the picture is);
  // 0 x 0, the default, delivers them at the file's size. False when the
  // size is out of bounds (the size stays as it was).
  bool SetOutputSize(int width, int height);
  // DV pictures decoded at a reduced size from the next open on: 1, 2 or 3
  // (half, quarter, eighth), 0 full. Other codecs decode whole.
  void SetDvLowres(int lowres) { m_dvLowres = lowres < 0 || lowres > 3 ? 0 : lowres; }
  // The size the decoder gave the last frame in; 0 x 0 before the first.
  void GetDecodedSize(int& width, int& height) const;
  int GetOutputWidth() const { return m_outputWidth > 0 ? m_outputWidth : m_format.width; }
  int GetOutputHeight() const { return m_outputHeight > 0 ? m_outputHeight : m_format.height; }
  // The bytes of one frame's rows.
  size_t GetFrameSize() const;
  // Decodes frame `index` (0 is the first) into `bits`, which holds at least
  // GetFrameSize() bytes. A stream that ends before the frame (counts may be
  // estimates) gives its last frame. The frame after the one read last,
  // one a few frames after it, or one with no key frame between (a player
  // that fell behind), is decoded on from there, without a seek.
  bool ReadFrame(int64_t index, uint8_t* bits, size_t size);
  // A player's read: decodes the frame `clock` names (a film's clock as a
  // frame index) into `bits` and gives its index, -1 when none was decoded.
  // A player that fell behind catches the clock up: the clock is asked
  // again after every frame decoded on the way, the frames it has passed
  // are dropped unconverted and, where frames carry their times, those no
  // later frame refers to are not decoded at all. The chase ends at most
  // kMostChased frames past the first frame asked for, or once the clock
  // has run kLongestStand seconds of the film past it, with the frame it
  // reached: the next read chases on from there.
  int64_t ReadFrameAtClock(const std::function<int64_t()>& clock, uint8_t* bits, size_t size);
  static constexpr int64_t kMostChased = 250;
  static constexpr double kLongestStand = 0.5;

 private:
  struct State;
  bool Prepare(std::unique_ptr<State> state, int videoStream);
  bool Seek(int64_t index, uint8_t* bits, bool allowTime = true);
  // What the decoding step leaves out on its way: pictures shown before
  // the stream time `before` (less `tolerance`) that no other picture
  // refers to are not decoded. The default drops nothing.
  struct DropPolicy {
    int64_t before = INT64_MIN;
    int64_t tolerance = 0;
  };
  enum class Decoded { kFrame, kEnd, kGaveUp };
  // The one decoding step of every read: the decoder's next frame into the
  // state's frame, reading packets as it needs them (counted in `packets`,
  // kMostPackets at most) until the deadline. kEnd: the stream or the
  // decoder ended; kGaveUp: the bound, the deadline or the reader's
  // interruption stopped it.
  Decoded DecodeStep(int& packets, const DropPolicy& drop);
  // Without `bits` the frame is decoded and left unconverted.
  bool DecodeNext(uint8_t* bits);
  // Decodes frames on, unconverted, up to `index`.
  void SkipTo(int64_t index);
  // ReadFrameAtClock's decoding on from the next frame to `wanted`.
  int64_t ChaseClock(const std::function<int64_t()>& clock, int64_t wanted, uint8_t* bits);
  // A key frame stands after the next frame and at or before `index` (or
  // the container's index does not say).
  bool KeyFrameBefore(int64_t index) const;
  bool Convert(const void* decoded, uint8_t* bits);
  int m_outputWidth = 0;
  int m_outputHeight = 0;
  int m_dvLowres = 0;

  std::unique_ptr<State> m_state;
  VideoFrameFormat m_format;
};

}  // namespace platform
