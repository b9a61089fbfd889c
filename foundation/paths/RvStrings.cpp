#include "foundation/paths/RvStrings.h"

#include <cstring>

#include "platform/kernel/Errors.h"

namespace RvOSAL {

bool FormatSystemMessage(CString& text, DWORD error) {
  char buffer[1024] = {};
  const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
  if (n == 0) return false;
  text = buffer;
  return true;
}

void SplitString(const CString& text, LPCSTR separator, CStringArray& pieces) {
  pieces.RemoveAll();
  if (!separator || !*separator) {
    if (!text.IsEmpty()) pieces.Add(text);
    return;
  }
  const std::string& s = text.str();
  const char sep = separator[0];
  size_t start = 0;
  for (size_t p = s.find(sep); p != std::string::npos; p = s.find(sep, start)) {
    if (!(p == 0 && start == 0)) pieces.Add(CString(s.substr(start, p - start)));
    start = p + 1;
  }
  if (start < s.size()) pieces.Add(CString(s.substr(start)));
}

bool StartsWith(const CString& text, LPCSTR prefix) {
  if (!prefix || !*prefix) return false;
  const size_t n = std::strlen(prefix);
  if (static_cast<size_t>(text.GetLength()) < n) return false;
  return text.str().compare(0, n, prefix) == 0;
}

bool EndsWith(const CString& text, LPCSTR suffix) {
  if (!suffix || !*suffix) return false;
  const size_t n = std::strlen(suffix);
  const size_t length = static_cast<size_t>(text.GetLength());
  if (length < n) return false;
  return text.str().compare(length - n, n, suffix) == 0;
}

bool StringEquals(const CString& text, LPCSTR other) { return text.str() == (other ? other : ""); }

bool StringLess(const CString& a, const CString& b) { return a.str() < b.str(); }

}  // namespace RvOSAL
