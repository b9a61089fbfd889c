/*
 * Opens the file and lets ReadBmp do the parsing, which pulls its bytes through a small adapter
 * over the handle. The adapter only borrows the handle; Load closes it after reading, whether or
 * not that succeeded.
 */
#include "gfx/imagefile/CRV_DIBLoaderFromBMP.h"

#include "gfx/dib/DIBData.h"
#include "gfx/imagefile/BmpReader.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Synch.h"

namespace rvlibs::graphics {
namespace {

class FileSource : public BmpByteSource {
 public:
  explicit FileSource(HANDLE file) : m_file(file) {}
  size_t Read(void* buffer, size_t size) override {
    DWORD read = 0;
    // A failed or oversized request answers zero bytes.
    if (size > 0x7FFFFFFF || !ReadFile(m_file, buffer, static_cast<DWORD>(size), &read, nullptr)) return 0;
    return read;
  }
  bool SeekTo(uint64_t offset) override {
    // Without a high word SetFilePointer takes a signed 32-bit distance, so larger offsets would
    // turn negative.
    if (offset > 0x7FFFFFFF) return false;
    return SetFilePointer(m_file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == offset;
  }

 private:
  HANDLE m_file;
};

}  // namespace

bool CRV_DIBLoaderFromBMP::Load(DIBData& data) {
  data = DIBData{};
  if (m_path.empty()) return false;
  HANDLE file = CreateFile(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FileSource source(file);
  const bool ok = ReadBmp(source, false, data);
  CloseHandle(file);
  return ok;
}

}  // namespace rvlibs::graphics
