#include "skin/render/CRVTexFontDescription.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

long Clamp(long v) { return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v; }

// "%i": blanks, an optional sign, then decimal, 0x hexadecimal or 0 octal.
bool ReadInteger(const std::string& line, int& out) {
  const char* text = line.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 0);
  if (end == text) return false;
  out = static_cast<int>(Clamp(v));
  return true;
}

// The decimal number starting two characters after `at`; 0 without digits.
int DecimalAfter(const std::string& line, size_t at) {
  if (at + 2 > line.size()) return 0;
  const char* text = line.c_str() + at + 2;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  return end == text ? 0 : static_cast<int>(Clamp(v));
}

}  // namespace

bool CRVTexFontDescription::Parse(const std::string& text) {
  *this = CRVTexFontDescription();
  if (text.size() > kMaxFileSize) return false;
  // The newline that ends the last line makes no line of its own; a second
  // one is an empty line, which is refused below.
  std::vector<std::string> lines;
  {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      const bool last = end == std::string::npos;
      if (last) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      start = end + 1;
    }
  }
  if (lines.size() < 5) return false;
  header = lines[0].substr(0, kMaxHeaderLength);
  for (int i = 0; i < 3; ++i)
    if (!ReadInteger(lines[static_cast<size_t>(i) + 1], numbers[static_cast<size_t>(i)])) return false;
  if (!ReadInteger(lines[4], fontHeight)) return false;
  for (size_t i = 5; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t dot = line.find('.');
    const size_t colon = line.find(':');
    if (dot == std::string::npos || colon == std::string::npos) return false;
    const int code = DecimalAfter(line, dot);
    if (code == 0) return false;
    if (code < 0 || code > 255) continue;
    const int width = DecimalAfter(line, colon);
    if (width < 0) return false;
    widths[static_cast<size_t>(code)] = width;
    if (code < firstCode) firstCode = code;
    if (code > lastCode) lastCode = code;
  }
  return true;
}
