/*
 * Picks a ready-made preview out of a JPEG by following its Multi-Picture index. ReadMpfPreview
 * opens the file and wraps it in a bounds-checked reader, FindMpfImages walks the leading segments
 * with that reader, and ReadIndex turns the index it meets into absolute file ranges. The ranges
 * are candidates: ReadMpfPreview still checks each one's start-of-image bytes, frame size and
 * shape, and loads the full bytes of the winner alone.
 */
#include "platform/imaging/MpfImages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/files/FileApi.h"
#include "platform/imaging/ImageCodecs.h"

namespace lumira::imaging {

namespace {

constexpr int kMaxSegments = 64;
constexpr WORD kMpEntryTag = 0xB002;
constexpr WORD kUndefinedType = 7;
constexpr size_t kEntrySize = 16;
// A frame header lies within the first segments of an embedded image.
constexpr DWORD kFrameHeaderReach = 1u << 16;

// Reads numbers in the byte order the index declares: bytes 12 34 give 0x3412 when little-endian,
// 0x1234 otherwise. Word and Long check nothing themselves, so Has, or an equal size test, must
// come first.
class Fields {
 public:
  Fields(const BYTE* data, size_t size, bool little) : data_(data), size_(size), little_(little) {}
  // Subtracting after the first comparison keeps a huge `count` from wrapping the sum past the
  // end.
  bool Has(size_t at, size_t count) const { return at <= size_ && count <= size_ - at; }
  WORD Word(size_t at) const {
    return little_ ? static_cast<WORD>(data_[at] | data_[at + 1] << 8) : static_cast<WORD>(data_[at] << 8 | data_[at + 1]);
  }
  DWORD Long(size_t at) const {
    return little_ ? DWORD{Word(at)} | DWORD{Word(at + 2)} << 16 : DWORD{Word(at)} << 16 | DWORD{Word(at + 2)};
  }

 private:
  const BYTE* data_;
  size_t size_;
  bool little_;
};

// The index proper: a TIFF header and its first directory, whose offsets
// count from that header, which lies at `headerAt` in the file.
void ReadIndex(const BYTE* tiff, size_t size, unsigned long long headerAt, unsigned long long fileSize,
               std::vector<MpfImage>& images) {
  // Covers the byte order mark, the 42 and the directory offset, which are read below without
  // further checks.
  if (size < 8) return;
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    little = true;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    little = false;
  else
    return;
  const Fields f(tiff, size, little);
  if (f.Word(2) != 42) return;
  const DWORD directory = f.Long(4);
  if (!f.Has(directory, 2)) return;
  const WORD count = f.Word(directory);
  for (WORD i = 0; i < count; ++i) {
    // Directory entries are 12 bytes after a 2-byte count: with the directory at 8, entry 2 starts
    // at 34.
    const size_t entry = directory + 2 + size_t{12} * i;
    if (!f.Has(entry, 12)) return;
    if (f.Word(entry) != kMpEntryTag) continue;
    const DWORD bytes = f.Long(entry + 4);
    const DWORD at = f.Long(entry + 8);
    // A TIFF value of up to 4 bytes sits in the entry itself, so `at` is an offset only for longer
    // ones. As `bytes` is a multiple of 16 here, that test turns away an empty list.
    if (f.Word(entry + 2) != kUndefinedType || bytes % kEntrySize != 0 || bytes <= 4 || !f.Has(at, bytes)) return;
    // The cap counts the photo's own entry too, so at most 15 images come out.
    const size_t entries = std::min<size_t>(bytes / kEntrySize, kMaxMpfImages);
    // The first entry is the photo itself (offset 0).
    for (size_t j = 1; j < entries; ++j) {
      const size_t e = at + j * kEntrySize;
      const DWORD length = f.Long(e + 4);
      const DWORD offset = f.Long(e + 8);
      // A bad entry is skipped and the rest still count. The minimum of 4 bytes lets
      // ReadMpfPreview look at the first two without a size check.
      if (offset == 0 || length < 4) continue;
      const unsigned long long start = headerAt + offset;
      if (start >= fileSize || length > fileSize - start) continue;
      images.push_back(MpfImage{start, length});
    }
    return;
  }
}

// Cross-multiplied to stay in integers. For 6000 × 4000 against 1920 × 1080 the products are
// 6,480,000 and 7,680,000; the difference times 50 far exceeds the first, so the shapes differ. A
// 1620 × 1080 preview gives equal products and passes.
bool SameShape(long long w1, long long h1, long long w2, long long h2) {
  return std::llabs(w1 * h2 - h1 * w2) * 50 <= w1 * h2;
}

}  // namespace

std::vector<MpfImage> FindMpfImages(const ReadAt& read, unsigned long long soi, unsigned long long fileSize) {
  std::vector<MpfImage> images;
  unsigned long long at = soi + 2;
  for (int n = 0; n < kMaxSegments && at + 4 <= fileSize; ++n) {
    BYTE head[4];
    if (!read(at, sizeof head, head) || head[0] != 0xFF) break;
    const BYTE marker = head[1];
    if (!((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE)) break;
    const unsigned length = unsigned{head[2]} << 8 | head[3];
    if (length < 2 || at + 2 + length > fileSize) break;
    constexpr unsigned kSignature = 4;  // "MPF\0"
    // The length field counts its own 2 bytes, then come the signature and at least an 8-byte TIFF
    // header. Other APP2 data, such as a colour profile, fails the test below and the walk goes
    // on.
    if (marker == 0xE2 && length >= 2 + kSignature + 8) {
      std::vector<BYTE> payload(length - 2);
      if (!read(at + 4, payload.size(), payload.data())) break;
      if (std::memcmp(payload.data(), "MPF", 4) == 0) {
        // Offsets in the index count from the TIFF header, 8 bytes after the marker: for a segment
        // at 20, an entry offset of 1000 means file position 1028.
        ReadIndex(payload.data() + kSignature, payload.size() - kSignature, at + 4 + kSignature, fileSize, images);
        break;
      }
    }
    at += 2 + length;
  }
  return images;
}

bool ReadMpfPreview(const char* path, int width, int height, int minWidth, int minHeight,
                    std::vector<uint8_t>& jpeg, int& previewWidth, int& previewHeight) {
  jpeg.clear();
  previewWidth = previewHeight = 0;
  if (!path || width <= 0 || height <= 0) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool sized = GetFileSizeEx(file, &size) != FALSE && size.QuadPart > 0;
  const auto fileSize = sized ? static_cast<unsigned long long>(size.QuadPart) : 0ull;
  const ReadAt read = [&](unsigned long long offset, size_t count, BYTE* out) {
    // The last test keeps `count` within what the DWORD cast for ReadFile holds.
    if (offset > fileSize || count > fileSize - offset || count > 0x7FFFFFFF) return false;
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    DWORD got = 0;
    // The file is shared for writing and may shrink after its size was taken, so a short read
    // counts as failure.
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != FALSE &&
           ReadFile(file, out, static_cast<DWORD>(count), &got, nullptr) != FALSE && got == count;
  };
  bool found = false;
  long long best = 0;
  MpfImage chosen;
  for (const MpfImage& image : sized ? FindMpfImages(read, 0, fileSize) : std::vector<MpfImage>{}) {
    std::vector<uint8_t> head(std::min<DWORD>(image.length, kFrameHeaderReach));
    int w = 0, h = 0;
    if (!read(image.offset, head.size(), head.data()) || head[0] != 0xFF || head[1] != 0xD8) continue;
    if (!ReadImageMemorySize(head.data(), head.size(), w, h) || w < minWidth || h < minHeight) continue;
    if (!SameShape(width, height, w, h)) continue;
    const long long pixels = static_cast<long long>(w) * h;
    // On equal pixel counts the image listed first stays.
    if (!found || pixels < best) {
      found = true, best = pixels, chosen = image;
      previewWidth = w, previewHeight = h;
    }
  }
  if (found) {
    jpeg.resize(chosen.length);
    // `found` now also stands for the final read; if that fails, the cleanup below resets the size
    // already stored for the chosen image.
    found = read(chosen.offset, jpeg.size(), jpeg.data());
  }
  CloseHandle(file);
  if (!found) {
    jpeg.clear();
    previewWidth = previewHeight = 0;
  }
  return found;
}

}  // namespace lumira::imaging
