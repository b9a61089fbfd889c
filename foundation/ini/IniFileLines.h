#pragma once
// The lines of a settings file's text, as the reader and the include
// expansion both take them.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"

// Hands a file's lines to `take` the way a text-mode stream reads them: LF
// ends a line, a CR directly before it is dropped. A line longer than the
// limit is cut there and the rest of that physical line is dropped, so that
// no part of an overlong value turns into a line of its own.
template <typename Take>
void ForEachIniFileLine(const std::string& data, Take take) {
  size_t pos = 0;
  const size_t n = data.size();
  while (pos < n) {
    const char* begin = data.data() + pos;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', n - pos));
    size_t end = lf ? static_cast<size_t>(lf - data.data()) : n;
    const size_t next = lf ? end + 1 : n;
    size_t stop = end;
    if (stop > pos && data[stop - 1] == '\r' && lf) --stop;
    if (const void* nul = std::memchr(begin, '\0', stop - pos)) stop = static_cast<size_t>(static_cast<const char*>(nul) - data.data());
    if (stop - pos > static_cast<size_t>(CRVIniFileReader::kMaxLineLength))
      stop = pos + CRVIniFileReader::kMaxLineLength;
    take(std::string_view(begin, stop - pos));
    pos = next;
  }
}

inline void SplitIniFileLines(const std::string& data, std::vector<std::string_view>& lines) {
  lines.reserve(lines.size() + data.size() / 24 + 1);
  ForEachIniFileLine(data, [&](std::string_view line) { lines.push_back(line); });
}
