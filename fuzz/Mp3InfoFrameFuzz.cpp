// Feeds arbitrary bytes, as an MP3 on a user's drive, to the export of a
// region as the program makes it: ffmpeg's frame walk finds the region's
// bytes (the whole song and a part from its middle), they are cut out and
// led by the "Info" frame that counts them, and the program's own MP3
// reader reads that frame back as a player of the exported file would. It
// must never crash, hang or read past the end; a frame it builds is one
// whole frame, and the reader takes its count as the length, not as damage.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/files/MP3Frames.h"
#include "files/media/Mp3InfoFrame.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/media/MediaRegion.h"

namespace {

// The seeds are a few KiB; ffmpeg opens each input, so larger ones only
// slow the run.
constexpr size_t kMostBytes = 1 << 16;
// Region times in 100 ns.
constexpr int64_t kWhole = INT64_MAX;
constexpr int64_t kMiddleStart = 260000;
constexpr int64_t kMiddleEnd = 1300000;

void CheckFrame(const std::string& audio) {
  const std::string frame = BuildMp3InfoFrame(audio);
  if (frame.empty()) return;
  if (frame.size() < 4 || frame.size() > 1441) std::abort();
  const auto* header = reinterpret_cast<const uint8_t*>(frame.data());
  if (!MP3IsValidHeader(header) || static_cast<size_t>(MP3FrameLength(header)) != frame.size()) std::abort();
  MP3XingRecord record;
  if (!ReadXingHeader(record, header, frame.size()) || !record.info ||
      (record.flags & (MP3XingRecord::kFrames | MP3XingRecord::kBytes)) !=
          (MP3XingRecord::kFrames | MP3XingRecord::kBytes))
    std::abort();
  // The counted frames lie in the audio after the new frame.
  if (record.bytes < frame.size() || record.bytes - frame.size() > audio.size() ||
      !MP3FrameCountFits(header, record.frames, record.bytes - frame.size()))
    std::abort();
}

void Export(const std::string& path, const std::string& bytes, int64_t start, int64_t end) {
  int64_t first = 0, last = 0;
  if (!platform::FindAudioByteRange(path.c_str(), start, end, first, last)) return;
  if (first < 0 || last <= first || static_cast<uint64_t>(last) > bytes.size()) std::abort();
  CheckFrame(bytes.substr(static_cast<size_t>(first), static_cast<size_t>(last - first)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  static const std::filesystem::path file = fuzz::ScratchFolder("lumira-fuzz-mp3-info-frame") / "song.mp3";
  static const std::string path = platform::ToDrivePath(file.string());
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // A region that starts on the input's first byte.
  CheckFrame(bytes);
  fuzz::WriteBytes(file, data, size);
  Export(path, bytes, 0, kWhole);
  Export(path, bytes, kMiddleStart, kMiddleEnd);
  return 0;
}
