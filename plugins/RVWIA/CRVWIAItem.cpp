/*
 * Describes one camera item, asking the camera only when a getter needs it. File details come
 * through ReadInfo and preview bytes through GetThumbData; each keeps a success and asks again
 * after a failure. Both take the shared session's lock, a plain mutex, so neither may be called
 * while it is held. GetThumbDIB builds on the two, turning a JPEG or raw rows into a packed DIB.
 * Getters that need the camera answer zero, null or FALSE when it gives nothing.
 */
#include "plugins/RVWIA/CRVWIAItem.h"

#include "platform/base/DibTypes.h"
#include "platform/imaging/ImageCodecs.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

namespace rvwia {

namespace {

struct MimeFormat {
  const char* mimeType;
  LONG format;
  LONG kind;
};

// Several names may share a code, as both WAV spellings give 27. The text entries have a format
// but no kind.
constexpr MimeFormat kMimeFormats[] = {
    {"image/bmp", 2, RVWIA_KIND_IMAGE},         {"image/x-ms-bmp", 2, RVWIA_KIND_IMAGE},
    {"image/x-emf", 3, RVWIA_KIND_IMAGE},       {"image/x-wmf", 4, RVWIA_KIND_IMAGE},
    {"image/jpeg", 5, RVWIA_KIND_IMAGE},        {"image/png", 6, RVWIA_KIND_IMAGE},
    {"image/gif", 7, RVWIA_KIND_IMAGE},         {"image/tiff", 8, RVWIA_KIND_IMAGE},
    {"image/x-icon", 12, RVWIA_KIND_IMAGE},     {"image/x-canon-crw", 13, RVWIA_KIND_IMAGE},
    {"image/x-pict", 14, RVWIA_KIND_IMAGE},     {"image/jp2", 15, RVWIA_KIND_IMAGE},
    {"image/jpx", 16, RVWIA_KIND_IMAGE},        {"text/rtf", 17, RVWIA_KIND_NONE},
    {"text/xml", 18, RVWIA_KIND_NONE},          {"text/plain", 19, RVWIA_KIND_NONE},
    {"video/mpeg", 20, RVWIA_KIND_VIDEO},       {"video/x-msvideo", 21, RVWIA_KIND_VIDEO},
    {"video/x-ms-asf", 22, RVWIA_KIND_VIDEO},   {"text/x-dpof", 26, RVWIA_KIND_NONE},
    {"audio/wav", 27, RVWIA_KIND_AUDIO},        {"audio/x-wav", 27, RVWIA_KIND_AUDIO},
    {"audio/mpeg", 28, RVWIA_KIND_AUDIO},       {"audio/x-aiff", 29, RVWIA_KIND_AUDIO},
    {"audio/x-ms-wma", 30, RVWIA_KIND_AUDIO},   {"text/html", 31, RVWIA_KIND_NONE},
};

}  // namespace

LONG FormatOfMimeType(const std::string& mimeType) {
  // The match is exact and case-sensitive: "image/jpg" finds no entry and gives 0, while
  // "image/jpeg" gives 5.
  for (const MimeFormat& entry : kMimeFormats)
    if (mimeType == entry.mimeType) return entry.format;
  return 0;
}

// A file can have a kind without a format: "video/quicktime" is RVWIA_KIND_VIDEO here but 0 in
// FormatOfMimeType.
LONG KindOfMimeType(const std::string& mimeType) {
  for (const MimeFormat& entry : kMimeFormats)
    if (mimeType == entry.mimeType) return entry.kind;
  // Pictures, films and sound the table does not name (RAW files, QuickTime)
  // are still what they say they are.
  if (mimeType.rfind("image/", 0) == 0) return RVWIA_KIND_IMAGE;
  if (mimeType.rfind("video/", 0) == 0) return RVWIA_KIND_VIDEO;
  if (mimeType.rfind("audio/", 0) == 0) return RVWIA_KIND_AUDIO;
  return RVWIA_KIND_NONE;
}

namespace {

// A zeroed packed DIB of bottom-up 24-bit rows, its header written.
void ThumbnailDibHeader(std::vector<uint8_t>& dib, LONG width, LONG height, size_t imageSize) {
  dib.assign(40 + imageSize, 0);
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(imageSize);
  std::memcpy(dib.data(), &header, 40);
}

}  // namespace

std::vector<uint8_t> ThumbnailDib(LONG width, LONG height, const std::vector<uint8_t>& data) {
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return {};
  // Rows are padded to 4 bytes: width 5 gives 15 + 3 = 18, rounded down to 16, so two rows need 32
  // bytes. With both sides at most 65535 the 64-bit product cannot overflow.
  const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
  const uint64_t imageSize = stride * static_cast<uint64_t>(height);
  if (data.size() != imageSize) return {};
  std::vector<uint8_t> dib;
  ThumbnailDibHeader(dib, width, height, static_cast<size_t>(imageSize));
  std::memcpy(dib.data() + 40, data.data(), data.size());
  return dib;
}

std::vector<uint8_t> JpegThumbnailDib(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> dib;
  const bool decoded = lumira::imaging::DecodeJpegMemory(
      data.data(), data.size(), [&dib](int width, int height, int stride) -> uint8_t* {
        // Checked before the buffer is sized, so a huge claimed size allocates nothing here; 2048
        // x 2048 is exactly the limit and still passes.
        if (width <= 0 || height <= 0 || stride < width * 3 ||
            static_cast<int64_t>(width) * height > kMaxThumbnailPixels)
          return nullptr;
        ThumbnailDibHeader(dib, width, height, static_cast<size_t>(stride) * static_cast<size_t>(height));
        return dib.data() + 40;
      });
  // A decode that fails after the buffer was handed out leaves a header and perhaps some rows,
  // which must not pass for a picture.
  if (!decoded) dib.clear();
  return dib;
}

CRVWIAItem::CRVWIAItem(std::shared_ptr<CameraSession> session, std::string path, ItemType type)
    : m_session(std::move(session)), m_path(std::move(path)), m_type(type) {
  std::string folder;
  std::string name;
  SplitItemPath(m_path, folder, name);
  const size_t dot = name.rfind('.');
  // Splits at the last dot: "a.tar.gz" gives "a.tar" and "gz". A name whose only dot comes first,
  // such as ".hidden", stays whole, and so does a folder's name with a dot in it.
  if (m_type == ItemType::File && dot != std::string::npos && dot > 0) {
    m_name = name.substr(0, dot);
    m_extension = name.substr(dot + 1);
  } else {
    m_name = name;
  }
}

// The strings and buffers handed out belong to the item, so their pointers end here too.
void CRVWIAItem::Release() { delete this; }

bool CRVWIAItem::ReadInfo() {
  if (m_info) return true;
  if (m_type != ItemType::File) return false;
  std::string folder;
  std::string name;
  SplitItemPath(m_path, folder, name);
  platform::GphotoFileInfo info;
  std::lock_guard<std::mutex> guard(m_session->lock);
  if (!m_session->camera || !m_session->camera->FileInfo(folder, name, info)) return false;
  m_info = info;
  return true;
}

LONG CRVWIAItem::GetKind() {
  if (m_type != ItemType::File) return RVWIA_KIND_CONTAINER;
  return ReadInfo() ? KindOfMimeType(m_info->mimeType) : RVWIA_KIND_NONE;
}

LONG CRVWIAItem::GetFormat() { return m_type == ItemType::File && ReadInfo() ? FormatOfMimeType(m_info->mimeType) : 0; }

const char* CRVWIAItem::GetName() { return m_name.c_str(); }
const char* CRVWIAItem::GetFullName() { return m_path.c_str(); }
const char* CRVWIAItem::GetExtension() { return m_extension.c_str(); }

LONG CRVWIAItem::GetThumbWidth() { return ReadInfo() ? static_cast<LONG>(m_info->previewWidth) : 0; }
LONG CRVWIAItem::GetThumbHeight() { return ReadInfo() ? static_cast<LONG>(m_info->previewHeight) : 0; }

const BYTE* CRVWIAItem::GetThumbData() {
  if (!m_thumb && m_type == ItemType::File) {
    std::string folder;
    std::string name;
    SplitItemPath(m_path, folder, name);
    std::vector<uint8_t> data;
    std::lock_guard<std::mutex> guard(m_session->lock);
    // An empty preview counts as a failure, so m_thumb, once set, holds at least one byte and is
    // not replaced; its pointer stays good until Release.
    if (m_session->camera && m_session->camera->ReadFile(folder, name, true, data) && !data.empty())
      m_thumb = std::move(data);
  }
  return m_thumb ? m_thumb->data() : nullptr;
}

LONG CRVWIAItem::GetThumbSize() {
  GetThumbData();
  return m_thumb && m_thumb->size() <= static_cast<size_t>(std::numeric_limits<LONG>::max())
             ? static_cast<LONG>(m_thumb->size())
             : 0;
}

const BYTE* CRVWIAItem::GetThumbDIB() {
  if (m_dib.empty() && GetThumbData()) {
    const std::vector<uint8_t>& thumb = *m_thumb;
    const bool jpeg = thumb.size() >= 2 && thumb[0] == 0xFF && thumb[1] == 0xD8;
    // Raw rows carry no size of their own, so it comes from the file details; if those cannot be
    // read, 0 x 0 yields an empty DIB and the caller gets null.
    m_dib = jpeg ? JpegThumbnailDib(thumb) : ThumbnailDib(GetThumbWidth(), GetThumbHeight(), thumb);
  }
  return m_dib.empty() ? nullptr : m_dib.data();
}

BOOL CRVWIAItem::GetImageSize(LONG* pixelsPerLine, LONG* lines) {
  if (!pixelsPerLine || !lines || !ReadInfo()) return FALSE;
  // Clamped while still unsigned, so a huge value cannot turn negative in the cast: 70000 becomes
  // 65535.
  int width = static_cast<int>(std::min<unsigned>(m_info->width, 65535));
  int height = static_cast<int>(std::min<unsigned>(m_info->height, 65535));
  if (width <= 0 || height <= 0) {
    // Most cameras tell a picture's size only inside the file: its headers
    // are read where the camera reads part of a file, else the whole file.
    std::string folder;
    std::string name;
    SplitItemPath(m_path, folder, name);
    std::vector<uint8_t> head;
    {
      // The lock covers just the read; the headers are parsed after its release, so other items
      // need not wait for that.
      std::lock_guard<std::mutex> guard(m_session->lock);
      if (!m_session->camera || (!m_session->camera->ReadFileStart(folder, name, kImageHeaderBytes, head) &&
                                 !m_session->camera->ReadFile(folder, name, false, head)))
        return FALSE;
    }
    // The caller's values are written only past this point, so a failure leaves them untouched.
    if (!lumira::imaging::ReadImageMemorySize(head.data(), head.size(), width, height)) return FALSE;
  }
  *pixelsPerLine = width;
  *lines = height;
  return TRUE;
}

BOOL CRVWIAItem::GetItemTime(SYSTEMTIME* time) {
  if (!time || !ReadInfo() || m_info->modified <= 0) return FALSE;
  const time_t seconds = static_cast<time_t>(m_info->modified);
  // The library tells a moment (a disk's file time, a PTP camera's clock
  // read as this machine's local time); the item's time is the camera's
  // local time, as the photo's own date is.
  struct tm parts {};
  if (!localtime_r(&seconds, &parts)) return FALSE;
  // The tm fields count years from 1900 and months from 0, so 124 and 0 become 2024 and 1;
  // weekdays start at Sunday = 0 in both structures.
  time->wYear = static_cast<WORD>(parts.tm_year + 1900);
  time->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  time->wDay = static_cast<WORD>(parts.tm_mday);
  time->wHour = static_cast<WORD>(parts.tm_hour);
  time->wMinute = static_cast<WORD>(parts.tm_min);
  time->wSecond = static_cast<WORD>(parts.tm_sec);
  time->wMilliseconds = 0;
  return TRUE;
}

LONG CRVWIAItem::GetItemSize() {
  // A size above 2147483647 does not fit a LONG and gives 0, the same answer as for an empty file,
  // a folder or a failed read.
  if (!ReadInfo() || m_info->size > static_cast<uint64_t>(std::numeric_limits<LONG>::max())) return 0;
  return static_cast<LONG>(m_info->size);
}

}  // namespace rvwia
