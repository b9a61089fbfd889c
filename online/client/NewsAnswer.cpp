/*
 * Turns the children of a parsed news document into records, passing over bad entries instead of
 * failing the whole answer. An entry without a usable id is skipped, while a bad number or date
 * only leaves its field at the default. ParseNewsDate resets its result before reading, so a
 * failed date keeps the form kNone and the reader can ignore the return value.
 */
#include "online/client/NewsAnswer.h"

#include <cstdlib>

namespace wlb {

namespace {

// The width counts a terminating null, so 256 keeps 255 bytes; it must be at least 1.
std::string Cut(const std::string& text, size_t width) { return text.substr(0, width - 1); }

// Plain decimal digits only, within [0, limit].
bool Digits(const std::string& text, int64_t limit, int64_t& value) {
  // Twelve digits stay far below the 64-bit limit, so the sum cannot overflow.
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}

}  // namespace

bool ParseNewsDate(const std::string& text, bool isEnd, NewsDate& date) {
  date = NewsDate{};
  int64_t value = 0;
  // Days stay within a 32-bit count of seconds of the epoch's range.
  constexpr int64_t kMaxDays = 36500;
  if (!text.empty() && text[0] == '+') {
    if (!Digits(text.substr(1), kMaxDays, value)) return false;
    date = {NewsDate::kRelative, 0, NewsDate::kInstallation, static_cast<int32_t>(value)};
    return true;
  }
  // Only an end may count from the entry's start: "start+14" gives kRelative, kOwnStart and 14
  // days, while the same text as a start falls through to Digits and fails.
  if (isEnd && text.rfind("start+", 0) == 0) {
    if (!Digits(text.substr(6), kMaxDays, value)) return false;
    date = {NewsDate::kRelative, 0, NewsDate::kOwnStart, static_cast<int32_t>(value)};
    return true;
  }
  if (!Digits(text, int64_t{1} << 40, value)) return false;
  date = {NewsDate::kAbsolute, value, 0, 0};
  return true;
}

bool ReadNewsAnswer(const AnswerElement& root, size_t max, std::vector<NewsEntry>& entries) {
  entries.clear();
  if (root.name != "news") return false;
  for (const AnswerElement& item : root.children) {
    // Skipped entries do not count towards the limit.
    if (entries.size() >= max) break;
    if (item.name != "entry") continue;
    NewsEntry entry;
    if (!item.IntAttribute("id", 0, 0x7fffffff, entry.id)) continue;
    if (!item.IntAttribute("category", -0x7fffffff, 0x7fffffff, entry.category)) entry.category = 0;
    if (!item.IntAttribute("kind", -0x7fffffff, 0x7fffffff, entry.linkKind)) entry.linkKind = 0;
    // A date the program cannot read makes the entry never due.
    ParseNewsDate(item.Attribute("start"), false, entry.start);
    ParseNewsDate(item.Attribute("end"), true, entry.end);
    entry.title = Cut(item.Attribute("title"), 256);
    entry.description = Cut(item.Attribute("description"), 1024);
    entry.link = Cut(item.Attribute("link"), 2048);
    entry.teaser = Cut(item.Attribute("teaser"), 256);
    entry.body = item.text;
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace wlb
