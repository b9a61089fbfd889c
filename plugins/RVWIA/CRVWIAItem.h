#pragma once
// The wrapper of one item on a camera: the top, a folder or a file. It keeps
// the camera session alive, so it stays usable after another selection and
// from any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugins/RVWIA/CameraSession.h"
#include "plugins/RVWIA/IRVWIA.h"

namespace rvwia {

enum class ItemType { Root, Folder, File };

class CRVWIAItem final : public IRVWIAItem {
 public:
  CRVWIAItem(std::shared_ptr<CameraSession> session, std::string path, ItemType type);
  ~CRVWIAItem() = default;

  void Release() override;
  LONG GetKind() override;
  LONG GetFormat() override;
  const char* GetName() override;
  const char* GetFullName() override;
  const char* GetExtension() override;
  LONG GetThumbWidth() override;
  LONG GetThumbHeight() override;
  LONG GetThumbSize() override;
  const BYTE* GetThumbData() override;
  const BYTE* GetThumbDIB() override;
  BOOL GetImageSize(LONG* pixelsPerLine, LONG* lines) override;
  BOOL GetItemTime(SYSTEMTIME* time) override;
  LONG GetItemSize() override;

  const std::string& Path() const { return m_path; }
  ItemType Type() const { return m_type; }
  const std::shared_ptr<CameraSession>& Session() const { return m_session; }

 private:
  bool ReadInfo();

  std::shared_ptr<CameraSession> m_session;
  std::string m_path;
  ItemType m_type;
  std::string m_name;
  std::string m_extension;
  std::optional<platform::GphotoFileInfo> m_info;
  std::optional<std::vector<uint8_t>> m_thumb;
  std::vector<uint8_t> m_dib;
};

// Format code of a file by its MIME type (0 when none fits).
LONG FormatOfMimeType(const std::string& mimeType);
// Kind of a file by its MIME type.
LONG KindOfMimeType(const std::string& mimeType);
// The packed bottom-up 24-bit DIB of raw thumbnail rows; empty when the byte
// count is not the padded rows' size.
std::vector<uint8_t> ThumbnailDib(LONG width, LONG height, const std::vector<uint8_t>& data);
// The same DIB of a preview the camera gives as a JPEG (most do); empty
// when it cannot be decoded or has more pixels than any preview has.
std::vector<uint8_t> JpegThumbnailDib(const std::vector<uint8_t>& data);
constexpr int64_t kMaxThumbnailPixels = int64_t{1} << 22;
// A photo's size is read from at most this much of its start (its frame
// header follows a few application segments of up to 64 KB).
constexpr size_t kImageHeaderBytes = 256 * 1024;

}  // namespace rvwia
