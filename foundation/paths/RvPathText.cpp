#include "foundation/paths/RvPathText.h"

#include "platform/files/ShellPath.h"

namespace RvOSAL {

namespace {
bool RvPathTextIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

void AddTrailingBackslash(CString& text) {
  if (text.IsEmpty()) return;
  const char last = text[text.GetLength() - 1];
  if (last != '\\' && last != '/') text += '\\';
}

void RemoveTrailingBackslash(CString& text) {
  std::string s = text.str();
  if (!s.empty() && s.back() == '\\')
    while (!s.empty() && s.back() == '\\') s.pop_back();
  while (!s.empty() && RvPathTextIsBlank(s.back())) s.pop_back();
  text = CString(std::move(s));
}

void EnsureLeadingBackslash(CString& text) {
  if (text.IsEmpty() || text[0] == '\\' || text[0] == '/') return;
  text.Insert(0, '\\');
}

void EnsureLeadingDot(CString& text) {
  if (text.IsEmpty() || text[0] == '.') return;
  text.Insert(0, '.');
}

void NormalizeDrive(CString& drive) {
  if (drive.IsEmpty()) return;
  const bool unc = drive.GetLength() >= 2 && drive[0] == '\\' && drive[1] == '\\';
  if (unc || PathIsURL(drive) || drive.Find("://") >= 0) return;
  std::string s = drive.str();
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  const auto colon = s.find(':');
  if (colon == std::string::npos || colon + 1 != s.size()) s += ':';
  drive = CString(std::move(s));
}

int DriveLetterToNumber(const CString& drive) {
  const int n = drive.GetLength();
  if (n < 1 || n > 2 || drive.Find('\\') >= 0) return -1;
  const char c = drive[0];
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return -1;
}

CString DriveNumberToText(int index) {
  if (index < 0 || index > 25) return CString();
  CString text;
  text.Format("%c:", static_cast<char>('A' + index));
  return text;
}

int NextDriveIndex(int& index) {
  if (index < kDriveEnd) ++index;
  return index;
}

int PrevDriveIndex(int& index) {
  if (index > kDriveNone) --index;
  return index;
}

}  // namespace RvOSAL
