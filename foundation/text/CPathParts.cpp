#include "foundation/text/CPathParts.h"

#include <cstring>

#include "platform/base/CRT.h"

namespace {

// _splitpath cuts to the platform's own limits; the parts here are smaller.
void CopyPart(char* destination, int size, const char* source) {
  std::memset(destination, 0, static_cast<size_t>(size));
  std::memcpy(destination, source, strnlen(source, static_cast<size_t>(size - 1)));
}

}  // namespace

CPathParts::CPathParts() { Clear(); }

CPathParts::CPathParts(LPCSTR path) : m_path(path ? path : "") { Clear(); }

CPathParts& CPathParts::operator=(const CPathParts& other) {
  if (this == &other) return *this;
  m_path = other.m_path;
  std::memcpy(m_drive, other.m_drive, sizeof m_drive);
  std::memcpy(m_folder, other.m_folder, sizeof m_folder);
  std::memcpy(m_title, other.m_title, sizeof m_title);
  std::memcpy(m_extension, other.m_extension, sizeof m_extension);
  return *this;
}

void CPathParts::Clear() {
  m_drive[0] = m_folder[0] = m_title[0] = m_extension[0] = '\0';
}

void CPathParts::Split() {
  for (int pass = 0; pass < 2; ++pass) {
    char drive[_MAX_DRIVE] = {};
    char folder[_MAX_DIR] = {};
    char title[_MAX_FNAME] = {};
    char extension[_MAX_EXT] = {};
    _splitpath(m_path.GetString(), drive, folder, title, extension);
    CopyPart(m_drive, kDriveSize, drive);
    CopyPart(m_folder, kPartSize, folder);
    CopyPart(m_title, kPartSize, title);
    CopyPart(m_extension, kPartSize, extension);
    if (pass > 0 || m_title[0] == '\0' || m_extension[0] != '\0') return;
    m_path += "\\";
  }
}
