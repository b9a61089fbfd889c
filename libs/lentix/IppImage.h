#pragma once
// The in-memory image of the identification libraries and the face
// detector: pixel rows padded to a multiple of 4 bytes, a row step, a size
// and a region of interest, laid out so that pointer, step and size go to
// the image primitives unchanged. It owns, borrows, allocates and copies
// pixel memory and never reorders rows: the orientation code only says
// which picture row the first memory row holds (0 bottom, 1 top).
//
// Depth codes: the low byte is bits per sample, (depth >> 3) & 0x1F bytes
// per sample; 8, 0x110, 0x120, 0x220 (float), 0x240 (double); bit 0x400
// doubles an interleaved row (two values per sample).

#include <cstdint>
#include <exception>
#include <string>

#include "libs/lentix/CImgBase.h"

class ImgException : public std::exception {
 public:
  ImgException(std::string message, std::string source, int line)
      : m_message(std::move(message)), m_source(std::move(source)), m_line(line) {}
  const char* what() const noexcept override { return m_message.c_str(); }
  const std::string& source() const { return m_source; }
  int line() const { return m_line; }

 private:
  std::string m_message;
  std::string m_source;
  int m_line;
};

class IppImageException : public std::exception {
 public:
  explicit IppImageException(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  std::string m_message;
};

struct IppiRoi {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct IppiSize2 {
  int32_t width = 0;
  int32_t height = 0;
};

enum : int32_t {
  kDepth8u = 8,
  kDepth16 = 0x110,
  kDepth32 = 0x120,
  kDepth32f = 0x220,
  kDepth64f = 0x240,
  kDepthDoubleRow = 0x400,
};

enum : int32_t {
  kFormatGrey = 1,
  kFormatRgb = 2,
  kFormatBgr = 3,
};

enum : int32_t {
  kOrientBottomLeft = 0,
  kOrientTopLeft = 1,
};

class IppImage : public CImgBase {
 public:
  explicit IppImage(int32_t format = kFormatRgb) : m_format(format) {}
  IppImage(const IppImage& other) { copyFrom(other); }
  IppImage& operator=(const IppImage& other);
  ~IppImage() override { release(); }

  bool isValid() const override { return m_data != nullptr; }
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  unsigned step() const override { return m_step; }
  int rowAlignment() const override { return 4; }
  int formatCode() const override { return m_format; }
  int orientation() const override { return m_orientation; }
  unsigned channels() const override { return m_channels; }
  int bitsPerSample() const override { return m_depth & 0xFF; }
  int colourModel() const override;
  unsigned totalSize() const override { return m_total; }
  const unsigned char* data() const override { return m_data; }
  unsigned char* data() override { return m_data; }
  void release() override;
  bool load(const char* path) override;
  bool save(const char* path) const override;
  bool allocateBits(int height, int width, int channels, int bits, int format, int orientation) override;

  unsigned char* allocate(int height, int width, unsigned channels, int32_t depth, bool planar, int32_t format,
                          int32_t orientation);
  void ensureGeometry(int height, int width, unsigned channels, int32_t depth, bool planar);
  void ensureLike(const IppImage& other);
  void copyFrom(const IppImage& source);
  void wrap(const IppImage& other);
  void wrapMemory(int height, int width, unsigned channels, int32_t depth, bool planar, unsigned step,
                  unsigned char* data, IppiSize2 size, IppiRoi roi, int32_t format, int32_t orientation);
  void wrapMemory(int height, int width, unsigned channels, int32_t depth, bool planar, unsigned step,
                  unsigned char* data, int32_t format, int32_t orientation);

  int32_t depth() const { return m_depth; }
  bool planar() const { return m_planar != 0; }
  bool borrowed() const { return m_borrowed != 0; }
  IppiSize2 size() const { return m_size; }
  IppiRoi roi() const { return m_roi; }
  unsigned char* row(int r) { return m_data + static_cast<std::size_t>(r) * m_step; }
  const unsigned char* row(int r) const { return m_data + static_cast<std::size_t>(r) * m_step; }
  template <typename T>
  T* rowAs(int r) {
    return reinterpret_cast<T*>(row(r));
  }
  template <typename T>
  const T* rowAs(int r) const {
    return reinterpret_cast<const T*>(row(r));
  }

 private:
  int32_t m_format = kFormatRgb;
  int32_t m_width = 0;
  int32_t m_height = 0;
  uint32_t m_step = 0;
  uint32_t m_total = 0;
  uint32_t m_channels = 0;
  uint8_t m_planar = 0;
  IppiSize2 m_size;
  IppiRoi m_roi;
  unsigned char* m_data = nullptr;
  int32_t m_depth = 0;
  uint8_t m_borrowed = 0;
  int32_t m_orientation = kOrientBottomLeft;
};

// The names by which users state the pixel type they allocate.
template <typename T>
class IppImageC1 : public IppImage {
 public:
  using IppImage::IppImage;
  ~IppImageC1() override = default;
};

template <typename T>
class IppImageC3 : public IppImage {
 public:
  using IppImage::IppImage;
  ~IppImageC3() override = default;
};
