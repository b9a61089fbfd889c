/*
 * A lookup goes from key names to a parsed group of numbers: the getters try specific names first
 * and general ones later, and GetQuad asks the main file before the alternative for each name.
 * ReadQuad takes the text from the snapshot held by the Source, which Current renews when the
 * file's stamp has changed. The first key with a non-empty value ends the search.
 */
#include "skin/render/CIniFile.h"

#include <climits>
#include <cstdlib>

#include "platform/files/FileChangeStamp.h"

namespace {

constexpr int kValueBufferSize = 128;

}  // namespace

// The reference holds until the next call on this Source, which may replace the snapshot.
const platform::ProfileSnapshot& CIniFile::Source::Current() {
  platform::FileChangeStamp now;
  // A stamp that IsSettled refused is not trusted, so the next call reads the file again even if
  // the stamp is equal.
  if (values && trusted && platform::ReadFileChangeStamp(path.c_str(), now) && now == stamp) return *values;
  // The stamp before the text: a change made while the text is read shows
  // at the next read. A missing file reads as empty and is looked for again.
  trusted = !path.empty() && platform::ReadFileChangeStamp(path.c_str(), stamp) && platform::IsSettled(stamp);
  values = platform::ProfileSnapshot::Read(path.c_str());
  return *values;
}

// Up to four integers: each next one starts one character after the end of
// the previous, so an empty number ("5,,7") ends the reading.
bool CIniFile::ReadQuad(Source& source, const char* section, const char* key, int out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = 0;
  if (source.path.empty() || !section || !key) return false;
  char value[kValueBufferSize];
  // An empty value counts as missing, while text without a number still counts as found and gives
  // four zeros.
  if (source.Current().GetString(section, key, "", value, kValueBufferSize) == 0) return false;
  const char* p = value;
  for (int i = 0; i < 4 && *p; ++i) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) break;
    out[i] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    if (!*end) break;
    // Whatever single character follows the number is skipped, so "10-20" reads as 10 and 20.
    p = end + 1;
  }
  return true;
}

namespace {

std::string Join(const char* a, const char* b) { return std::string(a ? a : "") + (b ? b : ""); }

bool IsEmpty(const char* text) { return !text || !*text; }

}  // namespace

void CIniFile::SetFileName(const char* path, const char* alternative) {
  // A fresh Source also discards the values and stamp of the previous file.
  m_main = Source{};
  m_main.path = path ? path : "";
  if (!IsEmpty(alternative)) {
    m_alternative = Source{};
    m_alternative.path = alternative;
  }
}

bool CIniFile::GetQuad(const char* section, const char* key, int out[4]) const {
  if (!out) return false;
  if (ReadQuad(m_main, section, key, out)) return true;
  if (!m_alternative.path.empty() && ReadQuad(m_alternative, section, key, out)) return true;
  // Written on failure too, so callers that ignore the result still get a defined group.
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = 1;
  return false;
}

// Each failed step leaves 0, 0, 1, 1 in out, which the next one overwrites. A null prefix joins as
// empty text, so the bare name is tried first.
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
