#pragma once
// The base of the wipes: an 8-bit grey map ("File", a Windows bitmap of 8
// bits per pixel without compression, beside the definitions file) whose
// values are the order in which the pixels change. The map is loaded on the
// first mix and scaled to the picture size, kept until the size changes.

#include <cstdint>
#include <string>
#include <vector>

#include "effects/crossfade/IVideoCrossfade.h"

class CVCFAlphaBmp : public IVideoCrossfade {
 public:
  // Largest map accepted, in pixels: a map is a screen-sized picture.
  static constexpr long long kMaxMapPixels = 64ll * 1024 * 1024;

  void Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) override;
  // The folder the maps lie in, with its closing backslash.
  void SetFolder(const std::string& folder) { m_folder = folder; }
  // The full path of a map; empty for an empty name.
  std::string GetFilePath(const std::string& file) const;
  const std::string& GetFile() const { return File; }

  // An 8-bit map as the file holds it: rows of width bytes, the first the
  // picture's bottom row. False for anything else, reading headers only
  // when `pixels` is null.
  static bool ReadMap(const std::string& path, int& width, int& height, std::vector<uint8_t>* pixels);

 protected:
  bool ParseAttribute(const char* name, const char* value) override;
  virtual void PrepareMix(int progress, int width, int height) {
    (void)progress;
    (void)width;
    (void)height;
  }
  virtual void ApplyAlpha(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) = 0;
  // The map value of pixel (x, y), rows in the picture's order.
  const uint8_t* MapRow(int y) const { return m_scaled.data() + static_cast<size_t>(y) * m_scaledWidth; }

  std::string File;

 private:
  bool Load();
  bool Scale(int width, int height);

  std::string m_folder;
  bool m_loaded = false;
  bool m_failed = false;
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_map;
  int m_scaledWidth = 0;
  int m_scaledHeight = 0;
  std::vector<uint8_t> m_scaled;
};
