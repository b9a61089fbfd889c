/*
 * Collects one picture in a padded 24-bit buffer and turns it into a BMP file in the destructor.
 * Both copy methods first fit the buffer through Resize, then set the written mark; without that
 * mark the destructor touches no file. The path is worked out at that moment, so the configuration
 * manager must still be there, or nothing is written.
 */
#include "imaging/diag/CDiagnosticBitmap.h"

#include <cstdint>

#include "foundation/config/CConfigurationManager.h"
#include "gfx/imagefile/DibLimits.h"
#include "imaging/dib/FastMemory.h"
#include "platform/imaging/CodecFiles.h"

namespace {

// The 14-byte file header and the 40-byte info header.
constexpr int kHeadersSize = 54;

void Put16(std::vector<BYTE>& out, uint16_t v) {
  out.push_back(static_cast<BYTE>(v & 0xFF));
  out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

}  // namespace

CDiagnosticBitmap::CDiagnosticBitmap(int width, int height, const char* fileName)
    : m_fileName(fileName ? fileName : "") {
  Resize(width, height);
}

CDiagnosticBitmap::~CDiagnosticBitmap() {
  if (!m_written) return;
  const std::string path = TargetPath(m_fileName.c_str());
  if (path.empty()) return;
  const std::vector<BYTE> bytes = FileBytes();
  // A diagnostic file that cannot be written is not worth a complaint.
  lumira::imaging::codec::WriteWholeFile(path.c_str(), bytes.data(), bytes.size());
}

bool CDiagnosticBitmap::Resize(int width, int height) {
  // The same size keeps the old pixels, so a later copy overwrites them in place.
  if (width == m_width && height == m_height) return true;
  // A zero side is accepted and gives an empty buffer; the DIB limit is asked only for a real
  // area.
  if (width < 0 || height < 0 || (int64_t{width} * height > 0 && !IsAcceptedDibSize(width, height, 24))) {
    m_width = m_height = m_size = 0;
    m_buffer.clear();
    return false;
  }
  m_width = width;
  m_height = height;
  m_size = ((3 * width + 3) & ~3) * height;
  m_buffer.assign(static_cast<size_t>(m_size), 0);
  return true;
}

void CDiagnosticBitmap::CopyPacked(const BYTE* source, int width, int height) {
  // Nothing to copy: the buffer must not be filled from a source that has
  // none of its size.
  if (width == 0 && height == 0) return;
  // The source must hold m_size bytes as set by the resize: 5 × 2 pixels take 16 bytes a row, 32
  // in all.
  if (!source || !Resize(width, height)) return;
  FastCopyMemory(m_buffer.data(), source, m_size);
  m_written = 1;
}

void CDiagnosticBitmap::CopyRows(const BYTE* source, int width, int height, int sourceStride) {
  if (width == 0 && height == 0) return;
  if (!Resize(width, height)) return;
  if (source && !m_buffer.empty() && width > 0 && height > 0 && sourceStride >= 3 * width) {
    // Just the 3 * width pixel bytes of a row are copied, so the buffer's own padding is left
    // alone and the source may be padded differently.
    const int stride = (3 * width + 3) & ~3;
    for (int y = 0; y < height; ++y)
      FastCopyMemory(m_buffer.data() + static_cast<size_t>(y) * stride, source + static_cast<size_t>(y) * sourceStride,
                     3 * width);
  }
  m_written = 1;
}

std::string CDiagnosticBitmap::TargetPath(const char* fileName) {
  if (!fileName || !*fileName) return std::string();
  std::string name = fileName;
  // A name such as "stages\blur.bmp" is cut to "blur.bmp"; the colon counts as a separator, so a
  // drive prefix goes too.
  const size_t separator = name.find_last_of("\\/:");
  if (separator != std::string::npos) name.erase(0, separator + 1);
  if (name.empty() || name == "." || name == "..") return std::string();
  CConfigurationManager* config = GetConfigurationManager();
  if (!config) return std::string();
  RvOSAL::RvPath folder;
  config->GetCommonFilePath(folder, "Diagnostics", CConfigurationManager::kItemFolder);
  std::string path = folder.GetFullPathString().GetString();
  if (path.empty()) return std::string();
  if (path.back() != '\\') path += '\\';
  return path + name;
}

std::vector<BYTE> CDiagnosticBitmap::FileBytes() const {
  std::vector<BYTE> out;
  out.reserve(static_cast<size_t>(kHeadersSize + m_size));
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<uint32_t>(m_size + kHeadersSize));
  Put32(out, 0);
  Put32(out, kHeadersSize);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(m_width));
  // A positive height declares the rows bottom-up, so the buffer's first row is the picture's
  // lowest line.
  Put32(out, static_cast<uint32_t>(m_height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, static_cast<uint32_t>(m_size));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  out.insert(out.end(), m_buffer.begin(), m_buffer.end());
  return out;
}
