#pragma once
// The AVI video streams of a song: every video slot that plays an AVI file
// owns an interval of one song-wide table of at most 30 streams, each with
// its own FFmpeg decoder. Loading and removing run on the GUI thread and
// drawing on the rendering thread; callers hold the song's lock.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IVideoSources.h"
#include "platform/base/WinTypes.h"

namespace platform {
class VideoFrameReader;
}
struct BITMAPINFOHEADER;

// What the AVI functions read and write of one slot of the song.
struct AviSlot {
  static constexpr int kVideoKind = 3;
  int kind = 0;
  BOOL playsAvi = FALSE;
  // Draw at a quarter of the size, in the middle.
  BOOL quarterSize = FALSE;
  // The slot's streams are [first, end) of the table; -1 and -1 for none.
  LONG first = -1;
  LONG end = -1;
  VideoSlot video;
};

class CSongAviStreams {
 public:
  static constexpr int kMaxStreams = 30;
  static constexpr int kSlots = 24;

  CSongAviStreams();
  ~CSongAviStreams();
  CSongAviStreams(const CSongAviStreams&) = delete;
  CSongAviStreams& operator=(const CSongAviStreams&) = delete;

  // Loads the video streams of the file into the slot, replacing the ones
  // it has; failures are shown and leave the song unchanged.
  void LoadAviIntoSong(const char* path, int slot);
  // Frees the slot's streams and moves the later slots' intervals down.
  void RemoveAviStreams(int slot);
  void OpenAviDecoders();
  void CloseAviDecoders();
  // Draws the slot's current frame into `output` (a packed 24-bit DIB):
  // fitted with its proportions on black, or at half the size in the
  // middle for a slot that asks for quarter size. The walk stops after the
  // first stream that has a decoder unless `all` is set, and at a frame
  // outside a stream or one that does not decode. FALSE when nothing was
  // drawn.
  BOOL DrawAviFrame(int slot, BITMAPINFOHEADER* output, BOOL all);

  int GetStreamCount() const { return m_count; }
  int GetFirstDecoder() const { return m_firstDecoder; }
  AviSlot& Slot(int index) { return m_slots[static_cast<size_t>(index)]; }

 private:
  struct Stream {
    std::string path;
    // Which video stream of the file.
    int number = 0;
    LONG length = 0;
    std::unique_ptr<platform::VideoFrameReader> decoder;
  };
  void AddAviStreams(const char* path, int slot);
  // The stream's current frame drawn into `output`; false when it gave none.
  bool DrawStreamFrame(Stream& stream, const AviSlot& slot, BITMAPINFOHEADER* output);

  std::array<Stream, kMaxStreams> m_streams;
  int m_count = 0;
  int m_firstDecoder = -1;
  std::array<AviSlot, kSlots> m_slots;
  // The decoded frame, kept between frames.
  std::vector<BYTE> m_picture;
};
