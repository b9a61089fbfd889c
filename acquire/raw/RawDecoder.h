#pragma once
// LibRaw behind a small interface of its own: LibRaw's headers define types
// that the program's Windows types define differently, so only this file's
// source sees them. One decoder state per object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LibRaw;

struct RawDecodeSettings {
  bool halfSize = false;
  int userBlack = -1;    // -1: the camera's
  int userQuality = -1;  // -1: automatic
  float brightness = 1.0f;
  int highlight = 0;
  bool cameraWhiteBalance = false;
  bool autoWhiteBalance = false;
};

// 8-bit R, G, B rows, top-down, turned as the file says.
struct RawRgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

struct RawThumbnail {
  bool jpeg = false;  // else 8-bit R, G, B rows of width × height
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
};

class RawDecoder {
 public:
  RawDecoder();
  ~RawDecoder();
  RawDecoder(const RawDecoder&) = delete;
  RawDecoder& operator=(const RawDecoder&) = delete;

  // Identifies the file; false with the decoder's reason in Error().
  bool Open(const std::string& linuxPath, const RawDecodeSettings& settings);
  // The flip code of the opened picture (0, 3, 5, 6, ...).
  int Flip() const;
  // The size of the developed picture: half size, pixel aspect, Fuji
  // layout and flip applied. Only before Develop.
  bool OutputSize(int& width, int& height);
  // The embedded thumbnail's size as the file declares it (0 without one).
  void ThumbnailSize(int& width, int& height) const;
  bool Develop(RawRgbImage& image);
  // A JPEG thumbnail comes with an Exif segment put in front when it has
  // none (the decoder's own TIFF header for the picture).
  bool Thumbnail(RawThumbnail& thumbnail);
  // Lets the file and the working memory go.
  void Close();
  const std::string& Error() const { return m_error; }

 private:
  bool Failed(const char* step, int code);

  std::unique_ptr<LibRaw> m_raw;
  std::string m_error;
};
