/*
 * Supplies PCM to code that asks CACMFile for a source, with failures on demand. TestWaveSources
 * registers a maker that builds a WaveSource for each request, and its destructor clears it. A
 * WaveSource loads the whole data chunk on Open and serves frames of 4 bytes from memory.
 * ReadWaveSamples uses the same chunk search.
 */
#include "tests/audio/files/TestWaveSource.h"

#include <cstring>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace lumira::test {

namespace {

uint32_t Le32(const std::string& data, size_t at) {
  // Bytes are made unsigned first to avoid sign extension, and the top one is widened so that
  // shifting by 24 cannot overflow an int.
  return static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8 |
         static_cast<uint8_t>(data[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3])) << 24;
}

std::string DataChunk(const std::string& file) {
  // Starts behind "RIFF", the size and the form type.
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint32_t size = Le32(file, at + 4);
    if (file.compare(at, 4, "data") == 0) return file.substr(at + 8, size);
    // Chunks are padded to even length: a size of 5 advances by 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

class WaveSource : public CACMFile {
 public:
  WaveSource(int failWith, long failReadAt) : m_failWith(failWith), m_failReadAt(failReadAt) {}
  int Open(BYTE, LPCSTR path, HWND, const WAVEFORMATEX*, const CCDInfo*, int) override {
    if (m_failWith) return m_failWith;
    std::string linux;
    if (!platform::ToLinuxPath(path, linux)) return 1;
    m_data = DataChunk(TempDir::read(linux));
    return m_data.empty() ? 9 : 0;
  }
  void Close() override { m_data.clear(); }
  DWORD GetFrameCount() override { return static_cast<DWORD>(m_data.size() / 4); }
  int ReadFrames(DWORD frame, DWORD count, void* buffer) override {
    // Only the first frame of a request counts, so a read that starts earlier and crosses the
    // limit succeeds.
    if (m_failReadAt >= 0 && static_cast<long>(frame) >= m_failReadAt) return -1;
    const DWORD frames = GetFrameCount();
    if (frame >= frames) return 0;
    const DWORD n = std::min(count, frames - frame);
    std::memcpy(buffer, m_data.data() + static_cast<size_t>(frame) * 4, static_cast<size_t>(n) * 4);
    return static_cast<int>(n);
  }
  double GetBitRate() override { return 1411200.0; }
  int IsVariableBitRate() override { return 0; }
  bool ReadTags(CFileInfo*) override { return false; }

 private:
  int m_failWith;
  long m_failReadAt;
  std::string m_data;
};

}  // namespace

TestWaveSources::TestWaveSources(int failWith, long failReadAt) {
  CACMFile::SetMaker([failWith, failReadAt] { return std::make_unique<WaveSource>(failWith, failReadAt); });
}

// Clears the maker without restoring an earlier one, so lifetimes must not overlap.
TestWaveSources::~TestWaveSources() { CACMFile::SetMaker(nullptr); }

std::vector<int16_t> ReadWaveSamples(const std::string& linuxPath) {
  const std::string data = DataChunk(TempDir::read(linuxPath));
  std::vector<int16_t> samples(data.size() / 2);
  std::memcpy(samples.data(), data.data(), samples.size() * 2);
  return samples;
}

}  // namespace lumira::test
