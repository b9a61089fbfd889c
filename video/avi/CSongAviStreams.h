#pragma once
// The AVI video streams of a song: every video slot that plays an AVI file
// owns an interval of one song-wide table of at most 30 streams, each with
// its own FFmpeg decoder. Loading and removing run on the GUI thread and
// drawing on the rendering thread; callers hold the song's lock.

#include <array>
#include <memory>
#include <string>

#include "engine/core/IVideoSources.h"
#include "platform/base/WinTypes.h"

namespace platform {
class VideoFrameReader;
}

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
  // Decodes the slot's current frame of its first stream into `bits`
  // (bottom-up 24-bit rows of the stream's size); FALSE when the frame lies
  // outside the stream or does not decode.
  BOOL DecodeSlotFrame(int slot, BYTE* bits, size_t size);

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

  std::array<Stream, kMaxStreams> m_streams;
  int m_count = 0;
  int m_firstDecoder = -1;
  std::array<AviSlot, kSlots> m_slots;
};
