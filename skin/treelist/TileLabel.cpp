#include "skin/treelist/TileLabel.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Utf8.h"
#include "platform/gdi/Gdi.h"

namespace tile_label {
namespace {

int Width(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  if (!text.empty()) ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The longest start of `word` (whole characters) that fits with `tail`.
std::string Cut(HDC dc, const std::string& word, int width, const char* tail) {
  std::string best;
  for (size_t at = 0; at < word.size();) {
    const size_t next = at + std::max<size_t>(1, utf8::SequenceLength(word.c_str() + at, word.c_str() + word.size()));
    const std::string candidate = word.substr(0, std::min(next, word.size()));
    if (Width(dc, candidate + tail) > width) break;
    best = candidate;
    at = next;
  }
  return best + tail;
}

}  // namespace

std::vector<std::string> BreakLines(HDC dc, const char* text, int width, bool markCut) {
  std::vector<std::string> lines;
  if (!text) return lines;
  std::string line;
  const char* p = text;
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char* end = p;
    while (*end && *end != ' ') ++end;
    std::string word(p, end);
    p = end;
    if (Width(dc, word) > width) word = Cut(dc, word, width, markCut ? ".." : "");
    if (line.empty()) {
      line = word;
    } else if (Width(dc, line + " " + word) <= width) {
      line += " " + word;
    } else {
      lines.push_back(line);
      line = word;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Fold(HDC dc, const std::vector<std::string>& lines, int height) {
  TEXTMETRIC metrics{};
  ::GetTextMetrics(dc, &metrics);
  const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
  const size_t fit = static_cast<size_t>(std::max(1, height / lineHeight));
  std::vector<std::string> kept = lines;
  bool folded = false;
  while (kept.size() > fit && kept.size() > 2) {
    kept.erase(kept.end() - 2);
    folded = true;
  }
  if (kept.size() > fit) {
    // Room for one line only: the start of the name.
    kept.resize(1);
    return kept[0] + "..";
  }
  std::string out;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += (folded && i + 1 == kept.size()) ? "..\n.." : "\n";
    out += kept[i];
  }
  return out;
}

}  // namespace tile_label
