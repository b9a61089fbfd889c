#include "foundation/paths/CTessoPath.h"

#include <array>

#include "foundation/paths/RvPathText.h"
#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"

namespace {

// What becomes of each byte: 0 dropped, the byte itself kept, another byte
// its replacement. Bytes from 0x80 up are kept, so multi-byte characters
// stay whole.
constexpr std::array<unsigned char, 256> MakeCleaningTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 0; c < 0x20; ++c) table[c] = 0;
  table['?'] = 0;
  table[0x7F] = 0;
  table['"'] = '\'';
  table['*'] = '-';
  table['/'] = '-';
  table[':'] = ';';
  table['<'] = '(';
  table['>'] = ')';
  table['|'] = '!';
  return table;
}

constexpr auto kCleaning = MakeCleaningTable();

}  // namespace

CTessoPath::~CTessoPath() = default;

CTessoPath& CTessoPath::Assign(const RvOSAL::RvPath& other) {
  RvPath::Assign(other);
  return *this;
}

CTessoPath& CTessoPath::SetPath(const CString& text) {
  RvPath::SetPath(text);
  return *this;
}

CTessoPath& CTessoPath::SetPathText(LPCSTR text) {
  RvPath::SetPathText(text);
  return *this;
}

CTessoPath& CTessoPath::SetPathFromCString(const CString& text) { return SetPathText(text); }

void CTessoPath::MakeValid() {
  if (IsRemote()) return;
  CString drive, folder, title, extension;
  Decompose(drive, folder, title, extension);
  MakeValidPathText(drive);
  MakeValidPathText(folder);
  MakeValidPathText(title);
  MakeValidPathText(extension);
  Compose(drive, folder, title, extension);
}

bool CTessoPath::IsPlainFilePath() const {
  if (IsFolder() || IsRoot()) return false;
  const CString name = GetFileName();
  return name.FindOneOf("*?") < 0;
}

unsigned char CleanedPathByte(unsigned char c) { return kCleaning[c]; }

std::string CleanNamePart(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    const unsigned char cleaned = kCleaning[static_cast<unsigned char>(c == '\\' ? '/' : c)];
    if (cleaned) out += static_cast<char>(cleaned);
  }
  if (out == "." || out == "..") out.clear();
  return out;
}

void MakeValidPathText(CString& text) {
  if (text.IsEmpty()) return;
  const std::string in = text.str();
  const bool driveColon = in.size() >= 2 && in[1] == ':';
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = kCleaning[static_cast<unsigned char>(in[i])];
    if (c == 0) continue;
    out += static_cast<char>(c);
    const bool atEnd = i + 1 == in.size() || in[i + 1] == '\\';
    if ((c == ' ' || c == '.') && atEnd) out.pop_back();
  }
  if (driveColon && out.size() >= 2) out[1] = ':';
  text = CString(std::move(out));
}

int MakeTempFilePath(const RvOSAL::RvPath& folder, LPCSTR prefixText, int number, CTessoPath& out) {
  const char* prefix = prefixText ? prefixText : "";
  out.Assign(folder);
  CString name;
  if (number != 0) {
    name.Format("%s%d.tmp", prefix, number);
    out.SetFileName(name);
    return number;
  }
  int candidate = 1;
  for (;; ++candidate) {
    name.Format("%s%d.tmp", prefix, candidate);
    out.SetFileName(name);
    HANDLE file = CreateFile(out.GetFullPathString(), GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return candidate + 1;
}

void EnsureTrailingBackslash(CString& text) { RvOSAL::AddTrailingBackslash(text); }
