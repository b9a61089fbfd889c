#include "skin/render/CIniFile.h"

#include <climits>
#include <cstdlib>

#include "platform/registry/Profile.h"

namespace {

constexpr int kValueBufferSize = 128;

// Up to four integers: each next one starts one character after the end of
// the previous, so an empty number ("5,,7") ends the reading.
bool ReadProfileQuad(const std::string& path, const char* section, const char* key, int out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = 0;
  if (path.empty() || !section || !key) return false;
  char value[kValueBufferSize];
  if (GetPrivateProfileString(section, key, "", value, kValueBufferSize, path.c_str()) == 0) return false;
  const char* p = value;
  for (int i = 0; i < 4 && *p; ++i) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) break;
    out[i] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    if (!*end) break;
    p = end + 1;
  }
  return true;
}

std::string Join(const char* a, const char* b) { return std::string(a ? a : "") + (b ? b : ""); }

bool IsEmpty(const char* text) { return !text || !*text; }

}  // namespace

void CIniFile::SetFileName(const char* path, const char* alternative) {
  m_path = path ? path : "";
  if (!IsEmpty(alternative)) m_alternative = alternative;
}

bool CIniFile::GetQuad(const char* section, const char* key, int out[4]) const {
  if (!out) return false;
  if (ReadProfileQuad(m_path, section, key, out)) return true;
  if (!m_alternative.empty() && ReadProfileQuad(m_alternative, section, key, out)) return true;
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = 1;
  return false;
}

bool CIniFile::GetButtonQuad(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                             int out[4]) const {
  if (GetQuad(section, Join(prefix, name).c_str(), out)) return true;
  if (GetQuad(section, Join("Btn", name).c_str(), out)) return true;
  return !IsEmpty(defaultPrefix) && GetQuad("Default", Join(defaultPrefix, name).c_str(), out);
}

bool CIniFile::GetStaticQuad(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                             int out[4]) const {
  if (GetQuad(section, Join(prefix, name).c_str(), out)) return true;
  if (GetQuad(section, Join("STAT", name).c_str(), out)) return true;
  return GetQuad("Default", IsEmpty(defaultPrefix) ? Join("STAT", name).c_str() : Join(defaultPrefix, name).c_str(),
                 out);
}
