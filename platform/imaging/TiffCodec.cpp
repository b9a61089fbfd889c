// TIFF through libtiff, read from memory (mapped, so that uncompressed
// strips are not copied once more). 8-bit RGB pictures stored as
// chunky strips are copied row by row; every other layout (palette, grey,
// YCbCr, JPEG-in-TIFF, tiles, 16 bits) goes through libtiff's RGBA reader.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/files/FileApi.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/kernel/Synch.h"
#include "platform/imaging/PictureDecoders.h"

namespace lumira::imaging {

namespace codec {

// libtiff reports damaged files on stderr by default; the caller's result
// says enough.
void SilenceTiffReports() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

}  // namespace codec

namespace {

struct MemorySource {
  const uint8_t* data;
  toff_t size;
  toff_t position;
};

tsize_t ReadProc(thandle_t handle, tdata_t buffer, tsize_t count) {
  auto* source = static_cast<MemorySource*>(handle);
  if (count <= 0 || source->position >= source->size) return 0;
  const toff_t n = std::min<toff_t>(static_cast<toff_t>(count), source->size - source->position);
  std::memcpy(buffer, source->data + source->position, n);
  source->position += n;
  return static_cast<tsize_t>(n);
}

tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* source = static_cast<MemorySource*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = source->position;
  if (whence == SEEK_END) base = source->size;
  // Offsets are unsigned; a negative move arrives wrapped around.
  const toff_t target = base + offset;
  source->position = target;
  return target;
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) { return static_cast<MemorySource*>(handle)->size; }

int MapProc(thandle_t handle, tdata_t* base, toff_t* size) {
  auto* source = static_cast<MemorySource*>(handle);
  *base = const_cast<uint8_t*>(source->data);
  *size = source->size;
  return 1;
}

void UnmapProc(thandle_t, tdata_t, toff_t) {}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

bool CopyRgbStrips(TIFF* tiff, int width, int height, int samples, uint8_t* bits, int stride) {
  const tmsize_t stripSize = TIFFStripSize(tiff);
  uint32_t rowsPerStrip = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, static_cast<uint32_t>(height));
  const size_t rowBytes = static_cast<size_t>(width) * samples;
  if (stripSize <= 0 || static_cast<uint64_t>(stripSize) < rowBytes) return false;
  std::vector<uint8_t> strip(static_cast<size_t>(stripSize));
  for (uint32_t first = 0; first < static_cast<uint32_t>(height); first += rowsPerStrip) {
    const tstrip_t index = TIFFComputeStrip(tiff, first, 0);
    const tmsize_t got = TIFFReadEncodedStrip(tiff, index, strip.data(), stripSize);
    if (got < 0) return false;
    const uint32_t rows = std::min<uint32_t>(rowsPerStrip, static_cast<uint32_t>(height) - first);
    if (static_cast<uint64_t>(got) < rows * rowBytes) return false;
    for (uint32_t r = 0; r < rows; ++r) {
      const uint8_t* in = strip.data() + r * rowBytes;
      uint8_t* out = bits + static_cast<size_t>(height - 1 - (first + r)) * stride;
      for (int x = 0; x < width; ++x, in += samples, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
    }
  }
  return true;
}

bool CopyThroughRgba(TIFF* tiff, int width, int height, uint8_t* bits, int stride) {
  std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
  TIFFRGBAImage image{};
  char message[1024] = {};
  if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 0, message)) return false;
  // The reader would flip the rows and columns as the orientation says
  // (and never transpose them, so 5 to 8 came out wrong): taken as stored
  // from the top left, the rows come as stored and the loaders turn them.
  image.orientation = ORIENTATION_TOPLEFT;
  image.req_orientation = ORIENTATION_BOTLEFT;
  const int read = TIFFRGBAImageGet(&image, raster.data(), static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  TIFFRGBAImageEnd(&image);
  if (!read) return false;
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = raster.data() + static_cast<size_t>(y) * width;
    uint8_t* out = bits + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      out[0] = static_cast<uint8_t>(TIFFGetB(in[x]));
      out[1] = static_cast<uint8_t>(TIFFGetG(in[x]));
      out[2] = static_cast<uint8_t>(TIFFGetR(in[x]));
    }
  }
  return true;
}

bool DecodeOpened(std::unique_ptr<TIFF, TiffCloser> image, const PixelAllocator& allocate) {
  if (!image) return false;
  uint32_t w = 0, h = 0;
  if (!TIFFGetField(image.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(image.get(), TIFFTAG_IMAGELENGTH, &h))
    return false;
  if (w == 0 || h == 0 || w > 0x7FFFFFF || h > 0x7FFFFFF || int64_t{w} * h > kMaxDecodedPixels) return false;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  const int stride = codec::DibStride(width, 24);
  uint8_t* bits = allocate(width, height, stride);
  if (!bits) return false;
  uint16_t bitsPerSample = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG;
  TIFFGetFieldDefaulted(image.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(image.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(image.get(), TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(image.get(), TIFFTAG_PHOTOMETRIC, &photometric);
  const bool plainRgb = bitsPerSample == 8 && (samples == 3 || samples == 4) && photometric == PHOTOMETRIC_RGB &&
                        planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(image.get());
  // Alpha in a fourth sample is dropped, as the RGBA reader's colours of an
  // unassociated alpha are the stored ones.
  uint16_t extra = 0;
  uint16_t* extraTypes = nullptr;
  const bool associatedAlpha = TIFFGetField(image.get(), TIFFTAG_EXTRASAMPLES, &extra, &extraTypes) && extra > 0 &&
                               extraTypes && extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
  if (plainRgb && !associatedAlpha && CopyRgbStrips(image.get(), width, height, samples, bits, stride)) return true;
  return CopyThroughRgba(image.get(), width, height, bits, stride);
}

// A file read through the platform's file functions, strip by strip: a
// large picture is never held twice in memory.
tsize_t FileReadProc(thandle_t handle, tdata_t buffer, tsize_t count) {
  DWORD read = 0;
  if (count <= 0 || count > 0x7FFFFFFF || !ReadFile(handle, buffer, static_cast<DWORD>(count), &read, nullptr))
    return 0;
  return static_cast<tsize_t>(read);
}

toff_t FileSeekProc(thandle_t handle, toff_t offset, int whence) {
  const DWORD method = whence == SEEK_CUR ? FILE_CURRENT : whence == SEEK_END ? FILE_END : FILE_BEGIN;
  LONG high = static_cast<LONG>(offset >> 32);
  const DWORD low = SetFilePointer(handle, static_cast<LONG>(offset & 0xFFFFFFFFu), &high, method);
  return (static_cast<toff_t>(static_cast<DWORD>(high)) << 32) | low;
}

toff_t FileSizeProc(thandle_t handle) {
  DWORD high = 0;
  const DWORD low = GetFileSize(handle, &high);
  return (static_cast<toff_t>(high) << 32) | low;
}

int NoMapProc(thandle_t, tdata_t*, toff_t*) { return 0; }

}  // namespace

bool DecodeTiffMemory(const uint8_t* data, size_t size, const PixelAllocator& allocate) {
  if (!data || size < 8) return false;
  codec::SilenceTiffReports();
  MemorySource source{data, static_cast<toff_t>(size), 0};
  return DecodeOpened(std::unique_ptr<TIFF, TiffCloser>(TIFFClientOpen("picture", "r", &source, ReadProc, WriteProc,
                                                                       SeekProc, CloseProc, SizeProc, MapProc,
                                                                       UnmapProc)),
                      allocate);
}

namespace {

// A TIFF file opened for reading through the platform's file functions;
// null for other files. The file stays open while the TIFF does.
std::unique_ptr<TIFF, TiffCloser> OpenTiffFile(HANDLE file) {
  codec::SilenceTiffReports();
  return std::unique_ptr<TIFF, TiffCloser>(TIFFClientOpen("picture", "rm", file, FileReadProc, WriteProc,
                                                          FileSeekProc, CloseProc, FileSizeProc, NoMapProc,
                                                          UnmapProc));
}

}  // namespace

int ReadTiffOrientation(const char* path) {
  if (!path || !*path) return 0;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  BYTE head[4] = {};
  DWORD read = 0;
  int orientation = 0;
  // Only a TIFF's own signature: libtiff would report every other file.
  if (ReadFile(file, head, sizeof head, &read, nullptr) && read == sizeof head &&
      ((head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
       (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42)) &&
      SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0) {
    if (auto tiff = OpenTiffFile(file)) {
      uint16_t stored = ORIENTATION_TOPLEFT;
      TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &stored);
      orientation = stored >= 1 && stored <= 8 ? stored : 1;
    }
  }
  CloseHandle(file);
  return orientation;
}

bool DecodeTiffFile(const char* path, const PixelAllocator& allocate) {
  if (!path || !*path) return false;
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = DecodeOpened(OpenTiffFile(file), allocate);
  CloseHandle(file);
  return ok;
}

}  // namespace lumira::imaging
