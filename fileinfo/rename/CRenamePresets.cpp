/*
 * Reads named masks from a small text file into a sorted map, lets a caller walk and edit them,
 * and writes them back on closing. Open settles the path and calls Load, which passes the bytes to
 * Parse. Set and Remove raise the changed flag, without which Close writes nothing. GetFirst and
 * GetNext share one cursor that successful edits move to the end, so a walk has to start again
 * after an edit.
 */
#include "fileinfo/rename/CRenamePresets.h"

#include <array>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/paths/RvPath.h"
#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"

namespace {

constexpr char kFileName[] = "RenPresets.svd";

// The characters of the Windows-1252 bytes 0x80 to 0xFF.
const std::array<char32_t, 128>& HighCharacters() {
  // Built once by turning ToWindows1252 round. Bytes start as their own code points, then 0x80 to
  // 0x9F are overwritten where a higher character maps to them: U+20AC, the euro sign, lands at
  // index 0.
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> out{};
    for (int b = 0x80; b < 0x100; ++b) out[b - 0x80] = static_cast<char32_t>(b);
    for (char32_t cp = 0x100; cp < 0x2200; ++cp) {
      const int b = utf8::ToWindows1252(cp);
      if (b >= 0x80 && b < 0xA0) out[b - 0x80] = cp;
    }
    return out;
  }();
  return table;
}

// Valid UTF-8 stays; every other byte is read as Windows-1252.
std::string ToUtf8(const std::string& line) {
  std::string out;
  const char* p = line.c_str();
  const char* end = p + line.size();
  while (p < end) {
    size_t length = 0;
    const char32_t cp = utf8::Decode(p, end, &length);
    if (length == 0) length = 1;
    // Decode reports a bad byte as a code point from 0xDC80 to 0xDCFF with length 1. Such a byte
    // is at least 0x80, which keeps the table index below between 0 and 127.
    const bool malformed = cp >= 0xDC80 && cp <= 0xDCFF && length == 1;
    if (*p == '\0')
      ;  // a text ends at a NUL where it is used: none is kept
    else if (malformed)
      utf8::Append(out, HighCharacters()[static_cast<unsigned char>(*p) - 0x80]);
    else
      out.append(p, length);
    p += length;
  }
  return out;
}

bool IsOneLine(const char* text) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p)
    if (*p == '\r' || *p == '\n') return false;
  return true;
}

}  // namespace

std::map<std::string, std::string> CRenamePresets::Parse(const std::string& bytes) {
  std::map<std::string, std::string> presets;
  size_t at = 0;
  // Skips whole runs of line ends first, so CR LF counts as one end and a blank line is never
  // taken for a name or a mask.
  const auto nextLine = [&](std::string& line) {
    while (at < bytes.size() && (bytes[at] == '\r' || bytes[at] == '\n')) ++at;
    if (at >= bytes.size()) return false;
    const size_t stop = bytes.find_first_of("\r\n", at);
    const size_t end = stop == std::string::npos ? bytes.size() : stop;
    line = bytes.substr(at, end - at);
    at = end;
    return true;
  };
  std::string name, mask;
  // Lines are consumed in pairs; a last name without a mask is dropped.
  while (nextLine(name) && nextLine(mask)) {
    const std::string key = ToUtf8(name);
    const std::string value = ToUtf8(mask);
    if (key.empty() || value.empty()) continue;
    // A full list still takes a new mask for a name it has, but the first new name ends the
    // reading.
    if (presets.size() >= kMaxPresets && presets.find(key) == presets.end()) break;
    presets[key] = value;
  }
  return presets;
}

std::string CRenamePresets::Serialize(const std::map<std::string, std::string>& presets) {
  std::string out;
  for (const auto& [name, mask] : presets) {
    // A line break or an empty text inside a pair would shift all later names and masks by a line
    // when the file is read again.
    if (!IsOneLine(name.c_str()) || !IsOneLine(mask.c_str())) continue;
    out += name + "\r\n" + mask + "\r\n";
  }
  return out;
}

void CRenamePresets::Open(const char* path) {
  m_presets.clear();
  m_position = m_presets.end();
  m_discarded = false;
  m_changed = false;
  if (path) {
    m_path = path;
  } else if (CConfigurationManager* manager = GetConfigurationManager()) {
    RvOSAL::RvPath file;
    manager->GetDataFilePath(file, kFileName, CConfigurationManager::kItemFileOrEmpty);
    m_path = file.GetFullPathString();
  } else {
    m_path.Empty();
  }
  Load();
}

void CRenamePresets::Load() {
  m_presets.clear();
  m_position = m_presets.end();
  std::string bytes;
  // A failed read leaves an empty list, not an error; the caller is not told.
  if (m_path.IsEmpty() || CRVIniFileIO::ReadFile(m_path.GetString(), bytes, kMaxFileBytes) != ERROR_SUCCESS) return;
  m_presets = Parse(bytes);
  m_position = m_presets.end();
}

void CRenamePresets::Close() {
  // Reading the presets (the dialog's menu) leaves the file alone.
  if (m_changed && !m_discarded && !m_path.IsEmpty())
    CRVIniFileIO::WriteFileAtomically(m_path.GetString(), Serialize(m_presets), nullptr);
  m_presets.clear();
  m_position = m_presets.end();
}

bool CRenamePresets::GetFirst(CString& name, CString& mask) {
  m_position = m_presets.begin();
  return GetNext(name, mask);
}

bool CRenamePresets::GetNext(CString& name, CString& mask) {
  if (m_position == m_presets.end()) return false;
  name = m_position->first.c_str();
  mask = m_position->second.c_str();
  ++m_position;
  return true;
}

bool CRenamePresets::Set(const char* name, const char* mask) {
  if (!IsOneLine(name) || !IsOneLine(mask)) return false;
  // At the limit an existing preset can still be changed, only a new name is refused.
  if (m_presets.size() >= kMaxPresets && m_presets.find(name) == m_presets.end()) return false;
  m_presets[name] = mask;
  m_position = m_presets.end();
  m_changed = true;
  return true;
}

bool CRenamePresets::Remove(const char* name) {
  if (!name || m_presets.erase(name) == 0) return false;
  // The cursor may have stood on the erased entry, which would leave it invalid.
  m_position = m_presets.end();
  m_changed = true;
  return true;
}

bool CRenamePresets::Lookup(const char* name, CString& mask) const {
  const auto found = name ? m_presets.find(name) : m_presets.end();
  if (found == m_presets.end()) return false;
  mask = found->second.c_str();
  return true;
}
