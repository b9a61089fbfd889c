#pragma once
// The pictures of an MPEG stream by their place in the order of showing.
// Opening scans the stream once for its frame table (or takes a stored
// one); a picture is then reached by decoding on from the last one or by a
// seek to the key picture before it.

#include <cstdint>
#include <memory>
#include <vector>

#include "plugins/RVMpeg2/FrameTable.h"
#include "plugins/RVMpeg2/MpegInput.h"

namespace rvmpeg2 {

struct VideoFacts {
  int width = 0;
  int height = 0;
  double frameRate = 0;
  bool mpeg2 = false;
  bool progressive = true;
  bool topFieldFirst = false;
  // Width over height of one sample; 1 when the stream does not say.
  double sampleAspect = 1;
  // The first picture's presentation time, in 90 kHz ticks.
  int64_t origin = 0;
};

class MpegVideoDecoder {
 public:
  static constexpr int kLargestSide = 8192;

  MpegVideoDecoder();
  ~MpegVideoDecoder();
  MpegVideoDecoder(const MpegVideoDecoder&) = delete;
  MpegVideoDecoder& operator=(const MpegVideoDecoder&) = delete;

  // False when the bytes hold no MPEG video the library decodes, or a
  // picture out of bounds. A stored table is used when it fits the stream.
  bool Open(MpegFileSet& files, const std::vector<FrameEntry>& stored);
  void Close();
  bool IsOpen() const;
  const VideoFacts& Facts() const { return m_facts; }
  const std::vector<FrameEntry>& Table() const { return m_table; }
  int64_t FrameCount() const { return static_cast<int64_t>(m_table.size()); }

  // The next picture in the order of showing, with its place; null at the
  // end of the stream or on an error. The frame stays valid until the next
  // call.
  const AVFrame* DecodeNext(int64_t* index);
  // Makes the next decoded pictures lead to `index` from its key picture.
  bool SeekTo(int64_t index);
  // A decoded picture's presentation time in 90 kHz ticks; INT64_MIN when
  // it has none.
  int64_t TicksOf(const AVFrame* frame) const;
  // The place of the picture DecodeNext gives next when nothing is sought.
  int64_t NextIndex() const { return m_next; }

  // Work done since the open, for the reader's choice between decoding on
  // and seeking.
  int64_t PicturesDecoded() const { return m_decoded; }
  int64_t Seeks() const { return m_seeks; }

 private:
  struct State;
  bool BuildTable();
  bool UseStored(const std::vector<FrameEntry>& stored);
  int64_t IndexOfTime(int64_t ticks) const;

  std::unique_ptr<State> m_state;
  VideoFacts m_facts;
  std::vector<FrameEntry> m_table;
  int64_t m_next = 0;
  int64_t m_decoded = 0;
  int64_t m_seeks = 0;
};

}  // namespace rvmpeg2
