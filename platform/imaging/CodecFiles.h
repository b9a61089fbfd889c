#pragma once
// What the image codecs share: the row stride of a picture in memory, and
// whole-file reads and writes (a write replaces the file in one step).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumira::imaging::codec {

int DibStride(int width, int bitCount);
// Files larger than `limit` bytes are refused before anything is read.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& data, size_t limit = 0x7FFFFFFE);
// At most the first `limit` bytes of the file.
bool ReadFileStart(const char* path, size_t limit, std::vector<uint8_t>& data);
// On failure the old file stays and the thread's last error says why.
bool WriteWholeFile(const char* path, const uint8_t* data, size_t size);
// Keeps libtiff's own error and warning reports off stderr, for every TIFF
// reader and writer: their results say enough.
void SilenceTiffReports();

}  // namespace lumira::imaging::codec
