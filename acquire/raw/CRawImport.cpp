/*
 * Turns one RAW file into bottom-up 24-bit DIB rows in the caller's buffer. Open only keeps the
 * name, GetImageInfo reads the stored options and measures the picture or its thumbnail, and
 * ReadPixels develops and copies. The decoder is opened afresh for measuring, developing and the
 * thumbnail, while the sizes, the flip code and the last developed picture stay in members between
 * calls. Open drops the state of the picture before it.
 */
#include "acquire/raw/CRawImport.h"

#include <cstring>
#include <string>
#include <vector>

#include "files/model/RawPictureNames.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/Errors.h"

namespace {

unsigned RowsBytes(int width, int height) { return static_cast<unsigned>(ImportStride(width)) * height; }

// A picture larger than any DIB the program holds is refused before it is
// developed.
bool SizeAccepted(int width, int height) {
  // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, which would overflow an int
  // before the comparison.
  return width > 0 && height > 0 && int64_t{width} * height <= lumira::imaging::kMaxDecodedPixels;
}

// One row of R, G, B samples as the DIB's B, G, R.
void PutRow(const uint8_t* rgb, int width, BYTE* row) {
  for (int x = 0; x < width; ++x) row[3 * x] = rgb[3 * x + 2], row[3 * x + 1] = rgb[3 * x + 1], row[3 * x + 2] = rgb[3 * x];
}

// Top-down R, G, B rows into bottom-up B, G, R rows of the DIB stride.
void CopyBottomUp(const uint8_t* rgb, int width, int height, BYTE* rows) {
  const size_t stride = ImportStride(width);
  // With three rows, row 0 of the source goes to offset 2 * stride and row 2 to offset 0. The
  // source rows are packed, the target rows start at multiples of the stride.
  for (int y = 0; y < height; ++y) PutRow(rgb + size_t(y) * width * 3, width, rows + size_t(height - 1 - y) * stride);
}

}  // namespace

RawDevelopOptions RawDevelopOptions::ReadFor(const char* picturePath) {
  RawDevelopOptions options;
  CJpxFile file(picturePath);
  options.brightness = file.GetRawBrightness();
  options.blackPoint = file.GetRawBlackPoint();
  options.highlight = file.GetRawHighlight();
  options.useCameraWhiteBalance = file.GetRawUseCameraWhiteBalance();
  options.interpolationQuality = file.GetRawInterpolationQuality();
  options.halfSizeColorImage = file.GetRawHalfSizeColorImage();
  options.wholeImageWhiteBalance = file.GetRawWholeImageWhiteBalance();
  return options;
}

int CRawImport::Open(const char* name) {
  // The old picture's state goes before the name is checked, so a refused name leaves no path and
  // later calls answer IMPORT_NO_NAME.
  m_developed = m_identified = false;
  m_image = {};
  m_hasPath = false;
  if (!name || std::strlen(name) > kMaxPath || !HasRawPictureExtension(name)) return IMPORT_UNSUPPORTED;
  m_path = name;
  m_linuxPath.clear();
  m_hasPath = true;
  return IMPORT_OK;
}

// Returns false in each case, so that a caller can log and give up in one statement.
bool CRawImport::Fail(const std::string& why) {
  OutputDebugString(("RAW import: " + m_path + ": " + why + "\n").c_str());
  return false;
}

// Resolves the path at the first use after Open and then keeps it. On success the decoder stays
// open, and the caller must close it or run a step that does.
bool CRawImport::OpenDecoder(bool half) {
  if (m_linuxPath.empty() && !platform::ResolveLinuxPath(m_path, m_linuxPath)) return Fail("the path names no file");
  RawDecodeSettings settings;
  // Either the stored option or the caller's request is enough; a picture stored as half size is
  // never developed larger.
  settings.halfSize = m_options.HalfSize() || half;
  settings.userBlack = m_options.blackPoint;
  settings.userQuality = m_options.interpolationQuality;
  // Stored tenths become a factor: 10 gives 1.0 and 25 gives 2.5.
  settings.brightness = static_cast<float>(m_options.BrightnessFactor());
  settings.highlight = m_options.highlight;
  settings.cameraWhiteBalance = m_options.useCameraWhiteBalance != 0;
  settings.autoWhiteBalance = m_options.wholeImageWhiteBalance != 0;
  if (!m_decoder.Open(m_linuxPath, settings)) return Fail(m_decoder.Error());
  // The decoder already turns degrees into the flip codes 6, 3 and 5.
  m_flip = m_decoder.Flip();
  return true;
}

// Measures without developing. The first run gives the size under the stored options, the second
// asks what half size would give.
bool CRawImport::Identify() {
  m_identified = false;
  int width = 0, height = 0;
  if (!OpenDecoder()) return false;
  // The sides after half size, pixel aspect, Fuji layout and flip.
  if (!m_decoder.OutputSize(width, height)) return Fail(m_decoder.Error());
  m_decoder.Close();
  if (!SizeAccepted(width, height)) return Fail("no usable picture size");
  m_fullWidth = width, m_fullHeight = height;
  int halfWidth = 0, halfHeight = 0;
  // Odd sides round up: 6001 must give 3001. A failed second run only means that half size is not
  // offered; the picture still counts as identified. With half size already stored there is
  // nothing further to halve.
  m_halvesExactly = !m_options.HalfSize() && OpenDecoder(true) && m_decoder.OutputSize(halfWidth, halfHeight) &&
                    halfWidth == (width + 1) / 2 && halfHeight == (height + 1) / 2;
  m_decoder.Close();
  m_identified = true;
  return true;
}

bool CRawImport::Develop(bool half) {
  // One developed picture is kept, so asking for the other size replaces it.
  if (m_developed && m_developedHalf == half) return true;
  // The old picture is given up first, which frees its memory for the new one and leaves nothing
  // half valid if a step below fails.
  m_developed = false;
  m_image = {};
  // Sizing and developing are separate runs of the decoder; the size is
  // checked before any memory is taken for the picture.
  if (!m_identified && !Identify()) return false;
  if (!OpenDecoder(half)) return false;
  if (!m_decoder.Develop(m_image)) return Fail(m_decoder.Error());
  // The size the decoder really delivered is checked as well, since WriteRows relies on it.
  if (!SizeAccepted(m_image.width, m_image.height)) {
    m_image = {};
    return Fail("no usable picture size");
  }
  m_developed = true;
  m_developedHalf = half;
  return true;
}

int CRawImport::GetImageInfo(IMAGE_IMPORT_INFO* info, int /*kind*/, const IMAGE_READ_OPTIONS* options) {
  if (!m_hasPath) return IMPORT_NO_NAME;
  if (!info) return IMPORT_BAD_ARGUMENT;
  m_rowsIncomplete = m_thumbnailFailed = false;
  m_options = RawDevelopOptions::ReadFor(m_path.c_str());
  int width = 0, height = 0, thumbnail = 0;
  if (options && (options->flags & IMPORT_THUMBNAIL)) {
    if (!OpenDecoder()) return IMPORT_UNSUPPORTED;
    m_decoder.ThumbnailSize(width, height);
    m_decoder.Close();
    if (!SizeAccepted(width, height)) return IMPORT_UNSUPPORTED;
    // Bit value 4 is set in codes 5 and 6 but not in 3, so a 160 x 120 thumbnail is announced as
    // 120 x 160 for a quarter turn. WriteThumbnail turns the pixels to match.
    if (m_flip & 4) std::swap(width, height);
    thumbnail = 1;
  } else {
    if (!Identify()) return IMPORT_UNSUPPORTED;
    width = m_fullWidth;
    height = m_fullHeight;
  }
  const int capabilities = kCapabilities | (!thumbnail && m_halvesExactly ? IMPORT_HALF_SIZE : 0);
  *info = IMAGE_IMPORT_INFO{thumbnail, 1, width, height, static_cast<int>(RowsBytes(width, height)), capabilities};
  return IMPORT_OK;
}

void CRawImport::WriteRows() {
  const int width = m_image.width, height = m_image.height;
  const uint64_t stride = ImportStride(width);
  // From the buffer's end towards its start: the picture's first row is the
  // buffer's last (bottom-up rows), and a buffer too small loses the rows
  // at the picture's bottom. The padding at each row's end is left as it is.
  int written = 0;
  // With a stride of 12, three rows and a buffer of 30 bytes, row 0 goes to offset 18 and row 1 to
  // offset 6; row 2 would need 36 bytes, so the loop ends and the rows count as incomplete.
  for (int y = 0; y < height && uint64_t(y + 1) * stride <= m_bufferSize; ++y, ++written) {
    PutRow(m_image.rgb.data() + size_t(y) * width * 3, width, m_buffer + (m_bufferSize - uint64_t(y + 1) * stride));
  }
  if (written < height) m_rowsIncomplete = true;
}

void CRawImport::WriteThumbnail() {
  // Set first and cleared on the last line, so that each early return counts as a failure.
  m_thumbnailFailed = true;
  RawThumbnail thumbnail;
  const bool read = OpenDecoder() && m_decoder.Thumbnail(thumbnail);
  if (!read) {
    if (!m_decoder.Error().empty()) Fail(m_decoder.Error());
    return;
  }
  int width = 0, height = 0;
  std::vector<BYTE> rows;
  if (thumbnail.jpeg) {
    // The decode reports its size here; the buffer is made to fit, and width and height are kept
    // for the turn below.
    const auto allocate = [&](int w, int h, int stride) -> uint8_t* {
      width = w, height = h;
      rows.assign(size_t(stride) * h, 0);
      return rows.data();
    };
    if (!lumira::imaging::DecodeJpegMemory(thumbnail.bytes.data(), thumbnail.bytes.size(), allocate)) {
      Fail("the thumbnail does not decode");
      return;
    }
  } else {
    if (!SizeAccepted(thumbnail.width, thumbnail.height)) return;
    width = thumbnail.width, height = thumbnail.height;
    rows.assign(RowsBytes(width, height), 0);
    CopyBottomUp(thumbnail.bytes.data(), width, height, rows.data());
  }
  const bool quarter = m_flip == 5 || m_flip == 6;
  const int outWidth = quarter ? height : width, outHeight = quarter ? width : height;
  // The turned thumbnail must fill the buffer exactly. Unlike WriteRows, this writes nothing at
  // all when the sizes differ.
  if (m_bufferSize != RowsBytes(outWidth, outHeight)) return;
  switch (m_flip) {
    case 6: RotateDib90Clockwise(rows.data(), width, height, m_buffer); break;
    case 5: RotateDib90CounterClockwise(rows.data(), width, height, m_buffer); break;
    case 3: RotateDib180(rows.data(), width, height, m_buffer); break;
    default: std::memcpy(m_buffer, rows.data(), m_bufferSize); break;
  }
  m_outputWidth = outWidth;
  m_outputHeight = outHeight;
  m_thumbnailFailed = false;
}

int CRawImport::ReadPixels(BITMAPINFOHEADER* header, BYTE* pixels, unsigned size, const IMAGE_READ_OPTIONS* options) {
  if (!m_hasPath) return IMPORT_NO_NAME;
  if (!pixels) return IMPORT_BAD_ARGUMENT;
  m_buffer = pixels;
  m_bufferSize = size;
  m_rowsIncomplete = m_thumbnailFailed = false;
  if (options && (options->flags & IMPORT_THUMBNAIL)) {
    WriteThumbnail();
  } else {
    // Sizes already identified belong to the options read at that time, so the options are read
    // here only when nothing is identified yet.
    if (!m_identified) m_options = RawDevelopOptions::ReadFor(m_path.c_str());
    const bool known = m_identified || Identify();
    // Half size needs the request, exact halving and a buffer below the full size. For 4000 x 3000
    // pixels a smaller buffer gets 2000 x 1500, while one that holds the whole picture gets it at
    // full size despite the flag.
    const bool half = known && options && (options->flags & IMPORT_HALF_SIZE) && m_halvesExactly &&
                      size < RowsBytes(m_fullWidth, m_fullHeight);
    if (known && Develop(half)) {
      m_outputWidth = m_image.width;
      m_outputHeight = m_image.height;
      WriteRows();
    } else {
      m_rowsIncomplete = true;
    }
  }
  m_status = m_rowsIncomplete || m_thumbnailFailed ? IMPORT_FAILED : IMPORT_OK;
  // The header is filled only after a complete read, though the buffer may already hold some rows
  // after a failed one.
  if (m_status == IMPORT_OK) InitDibHeader(header, m_outputWidth, m_outputHeight, 24);
  // The buffer is the caller's and is not kept beyond the call.
  m_buffer = nullptr;
  return m_status;
}
