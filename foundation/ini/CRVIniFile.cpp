#include "foundation/ini/CRVIniFile.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ini/CRVIniCache.h"
#include "foundation/ini/CRVIniContent.h"
#include "foundation/ini/CRVIniFileInternLock.h"
#include "foundation/ini/CRVIniValueText.h"

namespace {

constexpr DWORD kBlockPiece = 500;  // bytes stored under one key

std::string PieceKey(LPCSTR key, int piece) { return std::string(key) + "_" + std::to_string(piece); }

char HexDigit(unsigned v) { return "0123456789abcdef"[v & 0xF]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string ToHex(const BYTE* data, DWORD size) {
  std::string text(static_cast<size_t>(size) * 2, '0');
  for (DWORD i = 0; i < size; ++i) {
    text[2 * i] = HexDigit(data[i] >> 4);
    text[2 * i + 1] = HexDigit(data[i]);
  }
  return text;
}

}  // namespace

CRVIniFile::CRVIniFile() = default;

CRVIniFile::CRVIniFile(const CRVIniFile& other) { Attach(other.m_content); }

CRVIniFile& CRVIniFile::operator=(const CRVIniFile& other) {
  if (this != &other) {
    CRVIniContent* previous = m_content;
    const bool wasLocked = m_locked;
    m_content = nullptr;
    m_locked = false;
    Attach(other.m_content);
    if (previous) {
      previous->Touch();
      if (wasLocked) LeaveCriticalSection(previous->GetLock());
      previous->Release();
    }
  }
  return *this;
}

CRVIniFile::~CRVIniFile() { Release(); }

void CRVIniFile::Attach(CRVIniContent* content) {
  m_content = content;
  m_locked = false;
  if (m_content) m_content->AddRef();
}

void CRVIniFile::Release() {
  if (!m_content) return;
  CRVIniContent* content = m_content;
  content->Touch();
  if (m_locked) LeaveCriticalSection(content->GetLock());
  m_locked = false;
  m_content = nullptr;
  content->Release();
}

bool CRVIniFile::CRVIniFileOpen(LPCSTR path, DWORD flags, const SECURITY_ATTRIBUTES* attributes) {
  Close();
  if (!path || !*path) return false;
  m_content = CCache::OpenContent(path, flags & ~OPEN_LOCK, attributes);
  if (m_content && (flags & OPEN_LOCK)) Lock();
  return m_content != nullptr;
}

bool CRVIniFile::IsOpen() const { return m_content && m_content->IsLoaded(); }

bool CRVIniFile::IsReadOnlyContent() const { return !m_content || m_content->IsReadOnly(); }

bool CRVIniFile::CopyFrom(const CRVIniFile& other) {
  CBaseInternLock otherGuard(other);
  if (!otherGuard.IsValid()) return false;
  return CopyFromReader(*other.m_content);
}

bool CRVIniFile::CopyFromReader(const CRVIniFileReader& reader) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return false;
  return m_content->CopyFrom(reader);
}

// ---- public slots: forward to the implementations -------------------------

CString CRVIniFile::GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  return GetStringImpl(section, key, defaultValue);
}
int CRVIniFile::GetStringToBuffer(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  return GetStringToBufferImpl(section, key, defaultValue, buffer, size);
}
UINT CRVIniFile::GetUInt(LPCSTR section, LPCSTR key, UINT defaultValue) { return GetUIntImpl(section, key, defaultValue); }
bool CRVIniFile::WriteString(LPCSTR section, LPCSTR key, LPCSTR value) { return WriteStringImpl(section, key, value); }
int CRVIniFile::GetSectionNamesToBuffer(LPSTR buffer, int size) { return GetSectionNamesImpl(buffer, size); }
int CRVIniFile::GetSectionToBuffer(LPCSTR section, LPSTR buffer, int size) { return GetSectionImpl(section, buffer, size); }
bool CRVIniFile::WriteSectionFromBuffer(LPCSTR section, LPCSTR list) { return WriteSectionImpl(section, list); }
INT CRVIniFile::GetInt(LPCSTR section, LPCSTR key, INT defaultValue) { return GetIntImpl(section, key, defaultValue); }
INT64 CRVIniFile::GetInt64(LPCSTR section, LPCSTR key, INT64 defaultValue) {
  return GetInt64Impl(section, key, defaultValue);
}
double CRVIniFile::GetDouble(LPCSTR section, LPCSTR key, double defaultValue) {
  return GetDoubleImpl(section, key, defaultValue);
}
bool CRVIniFile::GetBinary(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                           DWORD defaultSize) {
  return GetBinaryImpl(section, key, buffer, size, defaultBlock, defaultSize);
}
bool CRVIniFile::WriteUInt(LPCSTR section, LPCSTR key, UINT value) { return WriteUIntImpl(section, key, value); }
bool CRVIniFile::WriteInt64(LPCSTR section, LPCSTR key, INT64 value) { return WriteInt64Impl(section, key, value); }
bool CRVIniFile::WriteInt(LPCSTR section, LPCSTR key, INT value) { return WriteIntImpl(section, key, value); }
bool CRVIniFile::WriteDouble(LPCSTR section, LPCSTR key, double value) { return WriteDoubleImpl(section, key, value); }
bool CRVIniFile::WriteBinary(LPCSTR section, LPCSTR key, const void* block, DWORD size) {
  return WriteBinaryImpl(section, key, block, size);
}

// ---- strings ----------------------------------------------------------------

CString CRVIniFile::GetStringImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return CString();
  std::string value;
  if (section && key && m_content->GetValue(section, key, value)) return CString(std::move(value));
  if (!section || !key) {
    // The list forms of a null section or key.
    const int needed = !section ? m_content->GetSectionNames(nullptr, 0) : m_content->GetSection(section, nullptr, 0);
    if (needed <= 0) return CString();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    const int n = GetStringToBufferImpl(section, key, defaultValue, buffer.data(), needed + 1);
    return CString(buffer.data(), n);
  }
  return CString(defaultValue ? defaultValue : "");
}

int CRVIniFile::GetStringToBufferImpl(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  return m_content->GetString(section, key, defaultValue, buffer, size);
}

bool CRVIniFile::WriteStringImpl(LPCSTR section, LPCSTR key, LPCSTR value) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || m_content->IsReadOnly() || !section) return false;
  return m_content->WriteString(section, key, value) != 0;
}

// ---- numbers ----------------------------------------------------------------

UINT CRVIniFile::GetUIntImpl(LPCSTR section, LPCSTR key, UINT defaultValue) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  std::string value;
  if (!section || !key || !m_content->GetValue(section, key, value) || value.empty()) return defaultValue;
  // Every value WriteUInt stores reads back as written; negative values keep
  // their 32-bit pattern.
  const INT64 parsed = CRVIniValueText::ParseDecimal(value, std::numeric_limits<INT>::min(),
                                                     std::numeric_limits<UINT>::max(), nullptr);
  return static_cast<UINT>(parsed);
}

INT CRVIniFile::GetIntImpl(LPCSTR section, LPCSTR key, INT defaultValue) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  std::string value;
  if (!section || !key || !m_content->GetValue(section, key, value) || value.empty()) return defaultValue;
  return static_cast<INT>(CRVIniValueText::ParseDecimal(value, std::numeric_limits<INT>::min(),
                                                        std::numeric_limits<INT>::max(), nullptr));
}

INT64 CRVIniFile::GetInt64Impl(LPCSTR section, LPCSTR key, INT64 defaultValue) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  std::string value;
  if (!section || !key || !m_content->GetValue(section, key, value)) return defaultValue;
  bool converted = false;
  const INT64 parsed = CRVIniValueText::ParseDecimal(value, std::numeric_limits<INT64>::min(),
                                                     std::numeric_limits<INT64>::max(), &converted);
  return converted ? parsed : defaultValue;
}

double CRVIniFile::GetDoubleImpl(LPCSTR section, LPCSTR key, double defaultValue) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  std::string value;
  double parsed = 0;
  if (!section || !key || !m_content->GetValue(section, key, value) || !CRVIniValueText::ParseDouble(value, parsed))
    return defaultValue;
  return parsed;
}

INT64 CRVIniFile::GetInt64Hex(LPCSTR section, LPCSTR key, INT64 defaultValue) {
  const CString value = GetString(section, key, "");
  INT64 parsed = 0;
  return CRVIniValueText::ParseHex64(value.str(), parsed) ? parsed : defaultValue;
}

bool CRVIniFile::WriteUIntImpl(LPCSTR section, LPCSTR key, UINT value) {
  return WriteStringImpl(section, key, std::to_string(value).c_str());
}

bool CRVIniFile::WriteIntImpl(LPCSTR section, LPCSTR key, INT value) {
  return WriteStringImpl(section, key, std::to_string(value).c_str());
}

bool CRVIniFile::WriteInt64Impl(LPCSTR section, LPCSTR key, INT64 value) {
  return WriteStringImpl(section, key, std::to_string(value).c_str());
}

bool CRVIniFile::WriteDoubleImpl(LPCSTR section, LPCSTR key, double value) {
  return WriteStringImpl(section, key, CRVIniValueText::FormatDouble(value).c_str());
}

bool CRVIniFile::WriteInt64Hex(LPCSTR section, LPCSTR key, INT64 value) {
  return WriteString(section, key, CRVIniValueText::FormatHex64(value).c_str());
}

// ---- byte blocks --------------------------------------------------------------

bool CRVIniFile::HasBinary(LPCSTR section, LPCSTR key) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || !section || !key) return false;
  std::string value;
  return m_content->GetValue(section, key, value) || m_content->GetValue(section, PieceKey(key, 0).c_str(), value);
}

bool CRVIniFile::WriteBinaryImpl(LPCSTR section, LPCSTR key, const void* block, DWORD size) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || m_content->IsReadOnly() || !section || !key || (!block && size)) return false;
  const auto* bytes = static_cast<const BYTE*>(block);
  std::string dummy;
  int stalePiece = 0;
  bool ok;
  if (size <= kBlockPiece) {
    ok = m_content->WriteString(section, key, ToHex(bytes, size).c_str()) != 0;
  } else {
    ok = true;
    for (DWORD offset = 0; ok && offset < size; offset += kBlockPiece, ++stalePiece) {
      const DWORD n = std::min(kBlockPiece, size - offset);
      ok = m_content->WriteString(section, PieceKey(key, stalePiece).c_str(), ToHex(bytes + offset, n).c_str()) != 0;
    }
    // The single-key form would win over the pieces at the next read.
    if (ok && m_content->GetValue(section, key, dummy)) m_content->WriteString(section, key, nullptr);
  }
  // Pieces left from an earlier, longer block would be read as part of it.
  if (ok)
    for (int piece = stalePiece; m_content->GetValue(section, PieceKey(key, piece).c_str(), dummy); ++piece)
      m_content->WriteString(section, PieceKey(key, piece).c_str(), nullptr);
  return ok;
}

bool CRVIniFile::GetBinaryImpl(LPCSTR section, LPCSTR key, void* buffer, DWORD* size, const void* defaultBlock,
                               DWORD defaultSize) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || !section || !key || !size) return false;
  std::string digits;
  bool exists = m_content->GetValue(section, key, digits);
  if (!exists) {
    std::string piece;
    for (int i = 0; m_content->GetValue(section, PieceKey(key, i).c_str(), piece); ++i) {
      if (piece.size() % 2) return false;
      digits += piece;
      exists = true;
    }
  }
  if (digits.size() % 2) return false;
  for (char c : digits)
    if (HexValue(c) < 0) return false;
  const DWORD stored = static_cast<DWORD>(digits.size() / 2);
  if (!buffer) {
    *size = stored;
    return exists;
  }
  if (!exists || stored == 0) {
    if (defaultBlock) {
      const DWORD n = std::min(*size, defaultSize);
      // memmove: the default may overlap the target buffer.
      std::memmove(buffer, defaultBlock, n);
      *size = n;
      return false;
    }
    *size = 0;
    return exists;
  }
  const DWORD n = std::min(*size, stored);
  auto* out = static_cast<BYTE*>(buffer);
  for (DWORD i = 0; i < n; ++i)
    out[i] = static_cast<BYTE>(HexValue(digits[2 * i]) << 4 | HexValue(digits[2 * i + 1]));
  *size = n;
  return true;
}

// ---- rectangles -----------------------------------------------------------------

bool CRVIniFile::GetRect(LPCSTR section, LPCSTR key, RECT& rect) {
  rect = RECT{0, 0, 0, 0};
  char buffer[128] = "";
  if (GetStringToBuffer(section, key, "", buffer, sizeof buffer) <= 0) return false;
  LONG* fields[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  std::string_view text(buffer);
  for (LONG* field : fields) {
    const size_t comma = text.find(',');
    const std::string piece(text.substr(0, comma));
    *field = static_cast<LONG>(CRVIniValueText::ParseDecimal(piece, std::numeric_limits<LONG>::min(),
                                                             std::numeric_limits<LONG>::max(), nullptr));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

bool CRVIniFile::WriteRect(LPCSTR section, LPCSTR key, const RECT& rect) {
  const std::string text = std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                           std::to_string(rect.right) + "," + std::to_string(rect.bottom);
  return WriteString(section, key, text.c_str());
}

// ---- sections ---------------------------------------------------------------------

int CRVIniFile::GetSectionNamesImpl(LPSTR buffer, int size) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return 0;
  return m_content->GetSectionNames(buffer, size);
}

int CRVIniFile::GetSectionImpl(LPCSTR section, LPSTR buffer, int size) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || !section) return 0;
  return m_content->GetSection(section, buffer, size);
}

bool CRVIniFile::WriteSectionImpl(LPCSTR section, LPCSTR list) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || m_content->IsReadOnly() || !section || !list) return false;
  for (const char* p = list; *p; p += std::strlen(p) + 1) {
    const char* eq = std::strchr(p, '=');
    const std::string name = eq ? std::string(p, eq) : std::string(p);
    if (!WriteStringImpl(section, name.c_str(), eq ? eq + 1 : "")) return false;
  }
  return true;
}

namespace {
// Reads a list of NUL-terminated strings through a size query and a read.
template <typename Read>
bool ReadList(Read read, CStringArray& out) {
  const int needed = read(nullptr, 0);
  if (needed <= 0) return false;
  std::vector<char> buffer(static_cast<size_t>(needed) + 1, '\0');
  const int n = read(buffer.data(), needed + 1);
  if (n <= 0) return false;
  for (const char* p = buffer.data(); *p && p < buffer.data() + n; p += std::strlen(p) + 1) out.Add(CString(p));
  return true;
}
}  // namespace

bool CRVIniFile::GetSectionNames(CStringArray& names) {
  return ReadList([&](LPSTR b, int s) { return GetSectionNamesImpl(b, s); }, names);
}

bool CRVIniFile::GetSectionLines(LPCSTR section, CStringArray& lines) {
  return ReadList([&](LPSTR b, int s) { return GetSectionImpl(section, b, s); }, lines);
}

bool CRVIniFile::GetSectionEntries(LPCSTR section, CStringArray& keys, CStringArray& values) {
  if (!values.IsEmpty()) return false;
  if (!GetSectionLines(section, keys)) return false;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    const CString line = keys[i];
    const int eq = line.Find('=');
    if (eq < 0) return false;
    values.Add(line.Mid(eq + 1));
    keys[i] = line.Left(eq);
  }
  return true;
}

bool CRVIniFile::WriteSectionLines(LPCSTR section, const CStringArray& lines) {
  // The list form ends at an empty string and splits at every NUL, so an
  // empty line would silently drop every line after it: such a list is
  // refused before anything is written.
  for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    if (lines[i].IsEmpty() || lines[i].str().find('\0') != std::string::npos) return false;
  std::string list;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    list += lines[i].str();
    list += '\0';
  }
  list += '\0';
  return WriteSectionFromBuffer(section, list.c_str());
}

bool CRVIniFile::HasSection(LPCSTR section) {
  CBaseInternLock guard(*this);
  return guard.IsValid() && section && m_content->HasSection(section);
}

bool CRVIniFile::HasKey(LPCSTR section, LPCSTR key) {
  CBaseInternLock guard(*this);
  if (!guard.IsValid() || !section || !key) return false;
  const int index = m_content->FindSection(section);
  return index >= 0 && m_content->FindKey(index, key, nullptr) >= 0;
}

bool CRVIniFile::HasData() const { return m_content && m_content->Exists(); }

CString CRVIniFile::GetFilePath() const {
  if (!m_content) return CString();
  const char* path = m_content->GetFilePath();
  return CString(path ? path : "");
}

// ---- lifetime --------------------------------------------------------------------

bool CRVIniFile::Flush() {
  if (!m_content) return false;
  return m_content->SaveContent();
}

void CRVIniFile::Lock() {
  if (!m_content || m_locked) return;
  EnterCriticalSection(m_content->GetLock());
  m_locked = true;
}

void CRVIniFile::Unlock() {
  if (!m_content || !m_locked) return;
  m_locked = false;
  LeaveCriticalSection(m_content->GetLock());
}

bool CRVIniFile::DeleteContent() {
  CBaseInternLock guard(*this);
  if (!guard.IsValid()) return false;
  m_content->SetKeep(false);
  m_content->MarkForPurge();
  const bool deleted = m_content->DeleteContentAndFile();
  m_content->ClearDirty();
  return deleted;
}

bool CRVIniFile::DeleteFile() {
  if (!m_content) return false;
  const bool deleted = DeleteContent();
  Close();
  return deleted;
}

bool CRVIniFile::Close() {
  const bool had = m_content != nullptr;
  Release();
  return had;
}

void CRVIniFile::Touch() {
  if (m_content) m_content->Touch();
}

void CRVIniFile::FlushAll(bool purge) { CCache::FlushAll(purge); }
