/*
 * Reads BMP files into a bottom-up 24-bit buffer supplied by the caller. Open judges the name
 * alone; GetImageInfo checks the headers and reports the size, from which the caller can allocate
 * the buffer. ReadPixels repeats that check and then takes one of two paths: plain 24-bit files
 * are read straight into the buffer, and the rest go through the DIB loader and a row conversion.
 * Nothing but the name is kept between calls, so the file is opened anew for each step.
 */
#include "imaging/import/CBmpImport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/dib/DibRowConverters.h"
#include "gfx/imagefile/CRV_DIBLoaderFromBMP.h"
#include "gfx/imagefile/DibLimits.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/dib/FastMemory.h"
#include "platform/base/CRT.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/kernel/Synch.h"

namespace {

// The 14-byte file header plus the 40-byte BITMAPINFOHEADER.
constexpr size_t kBmpImportHeadersSize = 54;

// Bit fields are accepted at 16 and 32 bits only; run-length compression is refused at any depth.
bool IsReadableCompression(const BITMAPINFOHEADER& h) {
  return h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32));
}

// 1-bit rows through their two-entry colour table.
void Convert1BitRows(const BITMAPINFO* source, const BYTE* bits, const BITMAPINFO* target, BYTE* out) {
  const int width = source->bmiHeader.biWidth, height = std::abs(source->bmiHeader.biHeight);
  const RGBQUAD* table = source->bmiColors;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = GetRowPointer(source, bits, y, source->bmiHeader.biHeight);
    BYTE* row = GetRowPointer(target, out, y, target->bmiHeader.biHeight);
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it by 7 - 2 = 5.
      const RGBQUAD& c = table[(in[x / 8] >> (7 - x % 8)) & 1];
      row[x * 3] = c.rgbBlue, row[x * 3 + 1] = c.rgbGreen, row[x * 3 + 2] = c.rgbRed;
    }
  }
}

// A plain 24-bit file: its rows go from the file straight into the
// caller's buffer (then put bottom-up when the file stores them top-down).
// false when the file is shorter than its header says.
bool ReadRows24(const std::string& name, uint32_t offset, int width, int height, bool topDown, BYTE* pixels) {
  // Reading the rows in one block relies on ImportStride matching the file's row padding: BMP rows
  // are filled up to a multiple of four bytes, so 5 pixels take 16 bytes, not 15.
  const int64_t stride = ImportStride(width), bytes = stride * height;
  HANDLE file = CreateFile(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD read = 0;
  // ReadFile also succeeds when the file ends early, so the count has to be compared too. On
  // failure the buffer may already be partly overwritten.
  const bool ok = bytes <= 0x7FFFFFFF && SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset &&
                  ReadFile(file, pixels, static_cast<DWORD>(bytes), &read, nullptr) && read == bytes;
  CloseHandle(file);
  if (!ok) return false;
  // Rows are swapped in pairs from the outside in: with height 5, 0 and 4, then 1 and 3, while row
  // 2 stays.
  if (topDown)
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(pixels + top * stride, pixels + (top + 1) * stride, pixels + bottom * stride);
  return true;
}

}  // namespace

// Compares the last three characters without case and does not look for a dot. The name is kept
// even when the answer is IMPORT_UNSUPPORTED.
int CBmpImport::Open(const char* name) {
  m_name = name ? name : "";
  m_hasName = name != nullptr;
  const size_t n = m_name.size();
  return n >= 3 && _stricmp(m_name.c_str() + n - 3, "bmp") == 0 ? IMPORT_OK : IMPORT_UNSUPPORTED;
}

int CBmpImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!info) return IMPORT_BAD_ARGUMENT;
  std::vector<uint8_t> head;
  if (!lumira::imaging::codec::ReadFileStart(m_name.c_str(), kBmpImportHeadersSize, head) || head.size() < kBmpImportHeadersSize ||
      head[0] != 'B' || head[1] != 'M')
    return IMPORT_UNSUPPORTED;
  BITMAPINFOHEADER h{};
  uint32_t headerSize = 0;
  // The results of these reads need no check, because the head is known to hold 54 bytes and the
  // last field ends at byte 34.
  le::Get(head.data(), head.size(), 14, headerSize);
  le::Get(head.data(), head.size(), 18, h.biWidth);
  le::Get(head.data(), head.size(), 22, h.biHeight);
  le::Get(head.data(), head.size(), 28, h.biBitCount);
  le::Get(head.data(), head.size(), 30, h.biCompression);
  // A header size below 40 means the old 12-byte core header, whose fields lie at other offsets,
  // so the values just read would be meaningless.
  if (headerSize < 40 || !IsReadableCompression(h)) return IMPORT_UNSUPPORTED;
  // One cap for every depth, computed in 64 bits: a forged size is refused
  // before anything is allocated.
  const int64_t width = h.biWidth, height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
  // A height of -2147483648 becomes 2147483648 here, which an int could not hold. The casts to int
  // come after this test.
  if (!IsAcceptedDibSize(width, height, h.biBitCount)) return IMPORT_FAILED;
  *info = IMAGE_IMPORT_INFO{0, 1, static_cast<int>(width), static_cast<int>(height),
                            ImportStride(static_cast<int>(width)) * static_cast<int>(height), kCapabilities};
  return IMPORT_OK;
}

int CBmpImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS*) {
  if (!m_hasName) return IMPORT_NO_NAME;
  if (!header || !pixels) return IMPORT_BAD_ARGUMENT;
  IMAGE_IMPORT_INFO info{};
  if (const int result = GetImageInfo(&info, 1, nullptr); result != IMPORT_OK) return result;
  // The product is formed in 64 bits so that it cannot wrap and let a small buffer pass.
  if (uint64_t(ImportStride(info.width)) * info.height > size) return IMPORT_BAD_ARGUMENT;
  std::vector<uint8_t> head;
  uint32_t offset = 0;
  int32_t fileHeight = 0;
  uint16_t bits = 0;
  uint32_t compression = 0;
  // The direct path needs 24 bits, no compression and a pixel offset behind the headers. Once it
  // is taken, a failed read is final and the loader is not tried.
  if (lumira::imaging::codec::ReadFileStart(m_name.c_str(), kBmpImportHeadersSize, head) &&
      le::Get(head.data(), head.size(), 10, offset) && le::Get(head.data(), head.size(), 22, fileHeight) &&
      le::Get(head.data(), head.size(), 28, bits) && le::Get(head.data(), head.size(), 30, compression) &&
      bits == 24 && compression == BI_RGB && offset >= kBmpImportHeadersSize) {
    if (!ReadRows24(m_name, offset, info.width, info.height, fileHeight < 0, pixels)) return IMPORT_FAILED;
    InitDibHeader(header, info.width, info.height, 24);
    return IMPORT_OK;
  }
  DIBData data;
  rvlibs::graphics::CRV_DIBLoaderFromBMP loader(m_name.c_str());
  if (!loader.Load(data) || !data.header || !data.bits) {
    FreeDIBData(data);
    return IMPORT_FAILED;
  }
  // This refers into the loaded data, so FreeDIBData must wait until the last use of source.
  const BITMAPINFOHEADER& source = data.header->bmiHeader;
  int result = IMPORT_FAILED;
  // The buffer was measured against info, so a loaded picture of another size must not be copied
  // into it.
  if (source.biWidth == info.width && std::abs(source.biHeight) == info.height) {
    BITMAPINFO target{};
    // The target height is positive, so its rows run bottom-up. The source rows are addressed with
    // their own signed height, which turns a top-down picture over during the copy.
    InitDibHeader(&target.bmiHeader, info.width, info.height, 24);
    bool ok = true;
    if (source.biBitCount == 24) {
      for (int y = 0; y < info.height; ++y)
        FastCopyMemory(GetRowPointer(&target, pixels, y, info.height),
                       GetRowPointer(data.header, data.bits, y, source.biHeight), info.width * 3);
    } else if (source.biBitCount == 1) {
      Convert1BitRows(data.header, data.bits, &target, pixels);
    } else {
      ok = ConvertRowsTo24(data.header, data.bits, &target, pixels);
    }
    // The caller's header is filled in only after the rows have been converted; on failure it
    // keeps its old contents.
    if (ok) {
      *header = target.bmiHeader;
      result = IMPORT_OK;
    } else {
      result = IMPORT_NO_CONVERTER;
    }
  }
  FreeDIBData(data);
  return result;
}
