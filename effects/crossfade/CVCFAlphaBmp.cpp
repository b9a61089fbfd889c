/*
 * Reads the grey map of a wipe and runs the steps the wipes share. Mix loads the map once, scales
 * it to the picture, clamps the progress and then calls PrepareMix and ApplyAlpha, where the
 * derived class does its own blending through MapRow. The scaled copy is kept between frames, so a
 * steady picture size costs one resize.
 */
#include "effects/crossfade/CVCFAlphaBmp.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CRT.h"
#include "platform/files/CFile.h"
#include "platform/imaging/ImagePrimitives.h"

namespace {

constexpr UINT kFileHeaderBytes = 14;
constexpr UINT kInfoHeaderBytes = 40;

uint32_t Le32(const uint8_t* p) {
  // The bytes are widened to unsigned before shifting; as an int, a top byte of 128 or more would
  // shift into the sign bit.
  return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool CVCFAlphaBmp::ReadMap(const std::string& path, int& width, int& height, std::vector<uint8_t>* pixels) {
  if (path.empty()) return false;
  try {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return false;
    uint8_t header[kFileHeaderBytes + kInfoHeaderBytes];
    if (file.Read(header, sizeof header) != sizeof header) return false;
    if (header[0] != 'B' || header[1] != 'M') return false;
    const uint8_t* info = header + kFileHeaderBytes;
    const int32_t w = static_cast<int32_t>(Le32(info + 4));
    const int32_t h = static_cast<int32_t>(Le32(info + 8));
    // Accepts longer info headers too, but needs 8 bits per pixel and a compression field of 0.
    if (Le32(info) < kInfoHeaderBytes || Le16(info + 14) != 8 || Le32(info + 16) != 0) return false;
    // A negative height marks a top-down file and is allowed. INT32_MIN is refused because its
    // magnitude does not fit the int height.
    if (w <= 0 || h == 0 || h == INT32_MIN) return false;
    const long long rows = h < 0 ? -static_cast<long long>(h) : h;
    // Multiplied in 64 bits, as the product can exceed an int. A map of 8192 x 8192 is exactly at
    // the limit and passes.
    if (static_cast<long long>(w) * rows > kMaxMapPixels) return false;
    // Set before the pixels are read, so a later failure can return false with the sizes already
    // changed.
    width = w;
    height = static_cast<int>(rows);
    if (!pixels) return true;
    // The rows of the file are padded to 4 bytes; kept as they are read,
    // the map's rows are width bytes.
    const size_t stride = (static_cast<size_t>(w) + 3) & ~static_cast<size_t>(3);
    // A width of 5 gives a stride of 8: the loop below copies 5 bytes of each row and drops 3.
    std::vector<uint8_t> data(stride * static_cast<size_t>(rows));
    const ULONGLONG offset = Le32(header + 10);
    // The sum is 64-bit, so a large offset from the header cannot wrap past this test.
    if (offset + data.size() > file.GetLength()) return false;
    file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
    if (file.Read(data.data(), static_cast<UINT>(data.size())) != data.size()) return false;
    pixels->assign(static_cast<size_t>(w) * static_cast<size_t>(rows), 0);
    for (long long y = 0; y < rows; ++y) {
      // A top-down file (negative height) gives the picture's bottom row last.
      const long long from = h < 0 ? rows - 1 - y : y;
      std::memcpy(pixels->data() + static_cast<size_t>(y) * w, data.data() + static_cast<size_t>(from) * stride,
                  static_cast<size_t>(w));
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool CVCFAlphaBmp::ParseAttribute(const char* name, const char* value) {
  if (_stricmp(name, "File") == 0) {
    File = value;
    return true;
  }
  return IVideoCrossfade::ParseAttribute(name, value);
}

std::string CVCFAlphaBmp::GetFilePath(const std::string& file) const {
  if (file.empty()) return std::string();
  return m_folder + file;
}

bool CVCFAlphaBmp::Load() {
  if (m_loaded) return true;
  // A map that did not load is not read again at every frame.
  if (m_failed) return false;
  m_loaded = ReadMap(GetFilePath(File), m_width, m_height, &m_map);
  // Failure is final for this object: changing File or the folder afterwards does not trigger
  // another read.
  m_failed = !m_loaded;
  if (!m_loaded) m_map.clear();
  return m_loaded;
}

bool CVCFAlphaBmp::Scale(int width, int height) {
  if (width == m_scaledWidth && height == m_scaledHeight && !m_scaled.empty()) return true;
  std::vector<uint8_t> scaled(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Both maps are packed without row padding, so each stride equals its width. The members change
  // only after success, leaving the earlier scaled map and its sizes consistent if the resize
  // fails.
  if (!imgprim::ResizeLinear(m_map.data(), static_cast<size_t>(m_width), m_width, m_height, scaled.data(),
                             static_cast<size_t>(width), width, height, static_cast<double>(width) / m_width,
                             static_cast<double>(height) / m_height))
    return false;
  m_scaled = std::move(scaled);
  m_scaledWidth = width;
  m_scaledHeight = height;
  return true;
}

void CVCFAlphaBmp::Mix(BITMAPINFOHEADER* target, const BITMAPINFOHEADER* other, int progress) {
  // SameSize comes first: it rules out null pictures and zero sizes, which the scaling below
  // relies on.
  if (!crossfade::SameSize(target, other) || !Load()) return;
  const int width = target->biWidth;
  const int height = target->biHeight < 0 ? -target->biHeight : target->biHeight;
  if (!Scale(width, height)) return;
  progress = std::clamp(progress, 0, 255);
  PrepareMix(progress, width, height);
  ApplyAlpha(target, other, progress);
}
