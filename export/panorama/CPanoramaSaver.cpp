/*
 * Collects a picture row by row in one memory block and writes it as JPEG, PNG or BMP. The block
 * is a 40-byte bitmap header followed by padded 24-bit rows, bottom row first. GetRowBuffer hands
 * out one shared buffer, so a row reaches the block only on the next call, or when GetPicture or
 * Save stores the last one. Save picks the writer by extension and lets it fill a temporary file,
 * which takes the target's name only if writing worked.
 */
#include "export/panorama/CPanoramaSaver.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/memory/TypedAlloc.h"
#include "foundation/paths/RvPath.h"
#include "imaging/dib/DibUtility.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/files/ReplacingFile.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

constexpr size_t kHeaderSize = 40;

// The block in memory already has the layout of a BMP file after its 14-byte file header, so only
// that header is added. The pixel offset in it is 14 + 40 = 54.
bool WriteBmp(const char* path, const uint8_t* picture, size_t size) {
  std::vector<uint8_t> file = {'B', 'M'};
  le::Put<uint32_t>(file, static_cast<uint32_t>(14 + size));
  le::Put<uint32_t>(file, 0);
  le::Put<uint32_t>(file, static_cast<uint32_t>(14 + kHeaderSize));
  file.insert(file.end(), picture, picture + size);
  return lumira::imaging::codec::WriteWholeFile(path, file.data(), file.size());
}

bool WritePng(const char* path, const uint8_t* bits, int width, int height, int stride) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Source rows are `stride` bytes apart, padding included; the rows built here are packed.
      const uint8_t* from = bits + static_cast<size_t>(y) * stride + x * 3;
      uint8_t* to = rows.data() + (static_cast<size_t>(y) * width + x) * 4;
      to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
    }
  return lumira::imaging::EncodePngFile(path, rows.data(), width, height, true, false);
}

// An Exif block with nothing but the shooting date: the first IFD points to
// the Exif IFD, which holds DateTimeOriginal.
std::vector<uint8_t> ExifDateSegment(const SYSTEMTIME& date) {
  char text[32];
  // The remainders hold each field to its digits, so the text is 19 characters whatever the date
  // holds. The count and offsets below rely on that.
  std::snprintf(text, sizeof text, "%04u:%02u:%02u %02u:%02u:%02u", date.wYear % 10000u, date.wMonth % 100u,
                date.wDay % 100u, date.wHour % 100u, date.wMinute % 100u, date.wSecond % 100u);
  std::vector<uint8_t> tiff = {'I', 'I', 42, 0};
  le::Put<uint32_t>(tiff, 8);
  // Writes a whole directory with a single entry: 2 + 12 + 4 = 18 bytes. Offsets count from the
  // start of `tiff`, so after the 8-byte header the second directory is at 26 and the text at 44.
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    le::Put<uint16_t>(tiff, 1);
    le::Put<uint16_t>(tiff, tag);
    le::Put<uint16_t>(tiff, type);
    le::Put<uint32_t>(tiff, count);
    le::Put<uint32_t>(tiff, value);
    le::Put<uint32_t>(tiff, 0);
  };
  entry(0x8769, 4, 1, 26);   // the Exif IFD follows this one
  entry(0x9003, 2, 20, 44);  // the date text follows that one
  tiff.insert(tiff.end(), text, text + 19);
  tiff.push_back(0);
  std::vector<uint8_t> segment = {0xFF, 0xE1};
  // Counts its own two bytes and the six of the Exif mark, but not the FF E1 marker: 2 + 6 + 64 =
  // 72. JPEG wants the high byte first, unlike the block inside.
  const size_t length = 2 + 6 + tiff.size();
  segment.push_back(static_cast<uint8_t>(length >> 8));
  segment.push_back(static_cast<uint8_t>(length & 0xFF));
  for (char c : {'E', 'x', 'i', 'f'}) segment.push_back(static_cast<uint8_t>(c));
  segment.push_back(0);
  segment.push_back(0);
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

bool WriteJpeg(const char* path, const uint8_t* bits, int width, int height, int quality, const SYSTEMTIME* date) {
  if (!date) return lumira::imaging::EncodeJpegFile(path, bits, width, height, true, quality);
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(bits, width, height, true, quality, jpeg) || jpeg.size() < 2) return false;
  const std::vector<uint8_t> exif = ExifDateSegment(*date);
  jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());  // right after the start marker
  return lumira::imaging::codec::WriteWholeFile(path, jpeg.data(), jpeg.size());
}

}  // namespace

CPanoramaSaver::~CPanoramaSaver() {
  Free(m_picture, m_pictureSize);
  Free(m_row, m_rowSize);
}

void* CPanoramaSaver::Alloc(size_t size) {
  // TypedAlloc takes an int, so a larger size must not reach the cast.
  if (size == 0 || size > 0x7FFFFFFF) return nullptr;
  return TypedAlloc(static_cast<int>(size), kAllocType);
}

void CPanoramaSaver::Free(void* block, size_t size) {
  if (block) TypedFree(block, static_cast<int>(size), kAllocType);
}

// The count starts at 0, so a holder must call AddRef before its Release.
ULONG CPanoramaSaver::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// Rows are padded to a multiple of 4 bytes: a width of 5 gives 15, rounded up to 16.
int CPanoramaSaver::Stride() const { return (m_width * 3 + 3) & ~3; }

bool CPanoramaSaver::Init(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || m_picture) return false;
  m_width = width;
  m_height = height;
  // Sides within the limit can still be too much: 30000 by 30000 needs 2,700,000,040 bytes, which
  // Alloc refuses.
  const size_t size = static_cast<size_t>(Stride()) * height + kHeaderSize;
  m_picture = static_cast<uint8_t*>(Alloc(size));
  m_rowSize = static_cast<size_t>(width) * 4;
  m_row = static_cast<uint8_t*>(Alloc(m_rowSize));
  if (!m_picture || !m_row) return false;
  m_pictureSize = size;
  InitDibHeader(reinterpret_cast<BITMAPINFOHEADER*>(m_picture), width, height, 24);
  return true;
}

void CPanoramaSaver::StoreRow(int row) {
  if (row < 0 || row >= m_height) return;
  // Row 0 is the top and is stored last: with a height of 3 it goes to stored row 2.
  uint8_t* to = m_picture + kHeaderSize + static_cast<size_t>(m_height - 1 - row) * Stride();
  for (int x = 0; x < m_width; ++x) std::memcpy(to + x * 3, m_row + x * 4, 3);
}

// The caller must finish a row before asking for the next, and fill its whole width: the buffer
// still holds the previous row.
uint8_t* CPanoramaSaver::GetRowBuffer(int row) {
  if (!m_picture || !m_row) return nullptr;
  if (m_pending >= 0) StoreRow(m_pending);
  m_pending = row;
  return m_row;
}

void CPanoramaSaver::StorePending() {
  if (m_pending >= 0) StoreRow(m_pending);
  m_pending = -1;
}

const BITMAPINFOHEADER* CPanoramaSaver::GetPicture() {
  StorePending();
  return reinterpret_cast<const BITMAPINFOHEADER*>(m_picture);
}

bool CPanoramaSaver::Save(const char* path, bool replaceExisting) {
  if (!path || !*path || !m_picture) return false;
  StorePending();
  CString extension = RvOSAL::RvPath(path).GetExtensionString();
  extension.MakeLower();
  const bool jpeg = extension == ".jpg" || extension == ".jpeg";
  if (!jpeg && extension != ".png" && extension != ".bmp") return false;  // no writer takes this kind of file
  platform::ReplacingFile file;
  if (!file.Create(path, false, platform::ReplacingFile::Naming::kTargetsExtension)) return false;
  const char* temporary = file.GetTemporaryPath().c_str();
  const uint8_t* bits = m_picture + kHeaderSize;
  const bool written = jpeg ? WriteJpeg(temporary, bits, m_width, m_height, m_quality, m_hasDate ? &m_date : nullptr)
                       : extension == ".png" ? WritePng(temporary, bits, m_width, m_height, Stride())
                                             : WriteBmp(temporary, m_picture, m_pictureSize);
  if (written && file.Commit(replaceExisting)) return true;
  // The temporary goes with `file`; the failed step's error stays for the
  // message.
  const DWORD error = GetLastError();
  file.Discard();
  SetLastError(error);
  return false;
}
