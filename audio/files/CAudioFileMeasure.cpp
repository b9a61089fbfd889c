#include "audio/files/CAudioFileMeasure.h"

#include <memory>

#include "audio/files/CACMFileReader.h"
#include "audio/files/CQZFile.h"
#include "platform/media/Acm.h"

namespace {

constexpr int64_t kOutputRate = 44100;

}  // namespace

bool CAudioFileMeasure::Measure(const char* path, CFileInfo* tags, int64_t& frames, double& bytesPerSecond) {
  frames = 0;
  bytesPerSecond = 0;
  if (!path || !*path) return false;
  int error = 0;
  std::unique_ptr<CQZFile> reader = CACMFileReader::MakeReader(path, nullptr, &error);
  if (!reader || reader->Open(nullptr, 0, 0) != 0) return false;
  const WAVEFORMATEX* format = reader->GetFormat();
  if (!format || format->nBlockAlign == 0 || format->nSamplesPerSec == 0) return false;
  // The reader's own frames, at the rate every song is counted in.
  const uint64_t own = reader->GetLength64() / format->nBlockAlign;
  frames = static_cast<int64_t>(own / format->nSamplesPerSec * kOutputRate +
                                own % format->nSamplesPerSec * kOutputRate / format->nSamplesPerSec);
  // Bits per second; the video sound reader tells a fixed 128 kilobits.
  const double rate = reader->GetBitRate();
  bytesPerSecond = rate <= 0 ? 0 : rate < 1000 ? rate * 1000 / 8 : rate / 8;
  if (tags) reader->ReadTags(tags);
  reader->Close();
  return frames > 0;
}
