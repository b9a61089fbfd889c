/*
 * Holds a text setting in its CString base and copies it to and from the settings file.
 */
#include "foundation/settings/CRegCString.h"

#include "foundation/ini/CRVIniFile.h"

namespace {
constexpr size_t kMaxLength = 1023;
}

CRegCString::CRegCString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), CString(defaultValue ? defaultValue : "") {}

CRegCString::CRegCString(LPCSTR section, LPCSTR key, const CString& defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), CString(defaultValue) {}

CRegCString::~CRegCString() = default;

void CRegCString::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  std::string text = file.GetStringImpl(m_section, m_key, GetString()).str();
  if (text.size() > kMaxLength) {
    // text[end] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut
    // moves back: a three-byte character at 1022 to 1024 is dropped whole, leaving 1022 bytes.
    size_t end = kMaxLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
  }
  CString::operator=(CString(std::move(text)));
}

void CRegCString::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  file.WriteStringImpl(m_section, m_key, GetString());
}

CRegCString& CRegCString::operator=(LPCSTR text) {
  // A null text is stored as an empty one.
  CString::operator=(text ? text : "");
  return *this;
}

CRegCString& CRegCString::operator=(const CString& text) {
  CString::operator=(text);
  return *this;
}
