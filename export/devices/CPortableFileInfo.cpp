#include "export/devices/CPortableFileInfo.h"

#include <cstring>

#include "files/model/MediaTypes.h"
#include "platform/base/CRT.h"

namespace {

struct ExtensionCode {
  const char* extension;
  int32_t code;
};

constexpr ExtensionCode kPictureCodes[] = {
    {"JPG", RVP_MEDIA_JPEG}, {"JPEG", RVP_MEDIA_JPEG}, {"TIFF", RVP_MEDIA_TIFF}, {"TIF", RVP_MEDIA_TIFF},
    {"FPX", RVP_MEDIA_FLASHPIX}, {"BMP", RVP_MEDIA_BMP}, {"CIFF", RVP_MEDIA_CIFF}, {"CIF", RVP_MEDIA_CIFF},
    {"GIF", RVP_MEDIA_GIF}, {"JFIF", RVP_MEDIA_JFIF}, {"PCD", RVP_MEDIA_PHOTO_CD}, {"PICT", RVP_MEDIA_PICT},
    {"PNG", RVP_MEDIA_PNG},
};

const char* Extension(const char* path) {
  if (!path) return "";
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '\\');
  return dot && (!slash || dot > slash) ? dot + 1 : "";
}

}  // namespace

int32_t CPortableFileInfo::HostToInterfaceType(DWORD hostType, const char* path, bool isProtected) {
  const char* extension = Extension(path);
  int32_t code = 0;
  if (hostType == FileTypeImportedAudio) {
    code = _stricmp(extension, "ASF") == 0 ? RVP_MEDIA_ASF
           : _stricmp(extension, "AIF") == 0 ? RVP_MEDIA_AIFF
                                             : RVP_MEDIA_OTHER_AUDIO;
  } else if (hostType == FileTypePicture) {
    code = RVP_MEDIA_PICTURE;
    for (const ExtensionCode& entry : kPictureCodes)
      if (_stricmp(extension, entry.extension) == 0) code = entry.code;
  } else if (hostType == 38) {
    code = RVP_MEDIA_FLAC;
  } else if (hostType >= 1 && hostType <= 35) {
    code = static_cast<int32_t>(hostType);
  }
  return code == RVP_MEDIA_WMA && isProtected ? RVP_MEDIA_PROTECTED_WMA : code;
}

DWORD CPortableFileInfo::InterfaceToHostType(int32_t type) {
  if (type >= 1 && type <= 35) return static_cast<DWORD>(type);
  if (type >= RVP_MEDIA_JPEG && type <= RVP_MEDIA_WM_PHOTO) return FileTypePicture;
  if (type >= RVP_MEDIA_PICTURE_ALBUM && type <= RVP_MEDIA_PLS) return 8;
  if (type == RVP_MEDIA_FLAC) return 38;
  return 0;
}

DWORD CPortableFileInfo::HostTypeOfName(const char* path) { return GetFileTypeOfExtension(path); }

void CPortableFileInfo::SetPath(const char* path) {
  std::string text = path ? path : "";
  m_prefix = text.substr(0, 3);
  if (m_prefix == "__\\") text.erase(0, 2);
  m_path = text;
  const size_t slash = m_path.find_last_of('\\');
  m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

int32_t CPortableFileInfo::GetSize(uint64_t* size) {
  if (size) *size = m_size;
  return RVP_OK;
}

int32_t CPortableFileInfo::GetMediaType() { return HostToInterfaceType(m_hostType, m_path.c_str(), m_protected); }

int32_t CPortableFileInfo::GetDuration(uint64_t* samples) {
  if (m_length < 0) return RVP_UNKNOWN_VALUE;
  if (samples) *samples = static_cast<uint64_t>(m_length) * 441 / 100000;
  return RVP_OK;
}

int32_t CPortableFileInfo::SetDuration(DWORD low, DWORD high) {
  const uint64_t samples = (static_cast<uint64_t>(high) << 32) | low;
  m_length = static_cast<int64_t>(samples * 100000 / 441);
  return RVP_OK;
}
