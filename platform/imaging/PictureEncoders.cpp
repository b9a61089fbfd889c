// TIFF written through libtiff into memory (one strip per 64 KiB of rows,
// RGB samples, top-down, so that every reader takes it as it stands), and
// 24-bit PNG through the 32-bit PNG writer.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureEncoders.h"

namespace lumira::imaging {

namespace {

// The vector belongs to the caller of EncodeTiffMemory. The position may lie beyond its end after
// a seek; the next write then grows the vector.
struct MemorySink {
  std::vector<uint8_t>* data;
  toff_t position;
};

// Reading at or past the end gives 0 bytes. That test comes before the subtraction because toff_t
// is unsigned and size - position would wrap.
tsize_t SinkRead(thandle_t handle, tdata_t buffer, tsize_t count) {
  auto* sink = static_cast<MemorySink*>(handle);
  const toff_t size = sink->data->size();
  if (count <= 0 || sink->position >= size) return 0;
  const toff_t n = std::min<toff_t>(static_cast<toff_t>(count), size - sink->position);
  std::memcpy(buffer, sink->data->data() + sink->position, n);
  sink->position += n;
  return static_cast<tsize_t>(n);
}

tsize_t SinkWrite(thandle_t handle, tdata_t buffer, tsize_t count) {
  auto* sink = static_cast<MemorySink*>(handle);
  if (count <= 0) return 0;
  const toff_t end = sink->position + static_cast<toff_t>(count);
  // Keeps the file below 2 GiB. The 0 returned is a short write, which libtiff treats as a
  // failure.
  if (end > toff_t{0x7FFFFFFF}) return 0;
  // Only grows: going back to patch bytes already written leaves the length alone, and a gap left
  // by a seek is filled with zeros.
  if (sink->data->size() < end) sink->data->resize(end);
  std::memcpy(sink->data->data() + sink->position, buffer, static_cast<size_t>(count));
  sink->position = end;
  return count;
}

// Offsets are unsigned, so a move backwards arrives wrapped and the addition wraps it back: from
// position 100, an offset of -20 gives 80.
toff_t SinkSeek(thandle_t handle, toff_t offset, int whence) {
  auto* sink = static_cast<MemorySink*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = sink->position;
  if (whence == SEEK_END) base = sink->data->size();
  sink->position = base + offset;
  return sink->position;
}

int SinkClose(thandle_t) { return 0; }
toff_t SinkSize(thandle_t handle) { return static_cast<MemorySink*>(handle)->data->size(); }
// Answering 0 says there is no mapping, so libtiff keeps to the read and seek functions.
int SinkMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void SinkUnmap(thandle_t, tdata_t, toff_t) {}

bool WriteRows(TIFF* tiff, const uint8_t* bits, int width, int height, bool bottomUp, TiffCompression compression,
               int quality) {
  const bool jpeg = compression != TiffCompression::None;
  const bool ycc = compression == TiffCompression::Jpeg422 || compression == TiffCompression::Jpeg411;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The compression goes in before the JPEG quality and colour mode, because libtiff knows those
  // two tags only once its JPEG codec is chosen.
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, jpeg ? COMPRESSION_JPEG : COMPRESSION_NONE);
  if (jpeg) {
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, std::clamp(quality, 1, 100));
    if (ycc) {
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
      TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, compression == TiffCompression::Jpeg411 ? 4 : 2, 1);
      // libtiff converts the RGB rows it is given into YCbCr itself.
      TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    } else {
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  }
  // JPEG strips must hold whole blocks of 8 or 16 rows.
  const int rowsPerStrip = std::max(16, (65536 / std::max(1, 3 * width)) / 16 * 16);
  // At width 100 a row has 300 bytes: 65536 / 300 = 218, cut to 208 rows. At width 5000 the
  // quotient is 4, so the minimum of 16 applies and the strip exceeds 64 KiB.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rowsPerStrip));
  const int stride = codec::DibStride(width, 24);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    // Output runs top-down, so a bottom-up source of height 3 is read in the order 2, 1, 0. The
    // stride includes the DIB padding, which the packed row lacks: 16 bytes against 15 at width 5.
    const uint8_t* from = bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = from[3 * x + 2];
      row[3 * x + 1] = from[3 * x + 1];
      row[3 * x + 2] = from[3 * x];
    }
    if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0) return false;
  }
  return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace

bool EncodeTiffMemory(const uint8_t* bits, int width, int height, bool bottomUp, TiffCompression compression,
                      int jpegQuality, std::vector<uint8_t>& out) {
  out.clear();
  // The product is formed in 64 bits so that large sizes cannot overflow int before the
  // comparison.
  if (!bits || width < 1 || height < 1 || static_cast<int64_t>(width) * height > kMaxDecodedPixels) return false;
  codec::SilenceTiffReports();
  MemorySink sink{&out, 0};
  TIFF* tiff = TIFFClientOpen("picture", "w", &sink, SinkRead, SinkWrite, SinkSeek, SinkClose, SinkSize, SinkMap,
                              SinkUnmap);
  if (!tiff) return false;
  const bool ok = WriteRows(tiff, bits, width, height, bottomUp, compression, jpegQuality);
  // Closing may still write through the sink, so it happens while the sink lives and before the
  // result is looked at.
  TIFFClose(tiff);
  // A failure midway leaves a partial file in the vector; the caller gets an empty one instead.
  if (!ok) out.clear();
  return ok && !out.empty();
}

// Widens B, G, R to four bytes a pixel for EncodePngMemory. Rows keep their stored order, and
// bottomUp is passed on for the writer to apply.
bool EncodePng24Memory(const uint8_t* bits, int width, int height, bool bottomUp, std::vector<uint8_t>& out) {
  out.clear();
  if (!bits || width < 1 || height < 1 || static_cast<int64_t>(width) * height > kMaxDecodedPixels) return false;
  const int from = codec::DibStride(width, 24);
  // Four bytes a pixel need no row padding, so this packed buffer already has the stride of a
  // 32-bit DIB.
  std::vector<uint8_t> wide(static_cast<size_t>(width) * 4 * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = bits + static_cast<size_t>(y) * from;
    uint8_t* to = wide.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x)
      to[4 * x] = in[3 * x], to[4 * x + 1] = in[3 * x + 1], to[4 * x + 2] = in[3 * x + 2], to[4 * x + 3] = 255;
  }
  // With alpha off, the writer drops the 255 in each fourth byte and the file holds plain RGB.
  return EncodePngMemory(wide.data(), width, height, bottomUp, false, out);
}

}  // namespace lumira::imaging
