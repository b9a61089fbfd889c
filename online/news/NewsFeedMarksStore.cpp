#include "online/news/NewsFeedMarksStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/ini/CRVIniFile.h"

namespace {

std::string KeyOf(int index) { return "Item_" + std::to_string(index); }

}  // namespace

bool NewsFeedMarksStore::ParseMark(const char* text, NewsFeedMark& mark) {
  if (!text) return false;
  errno = 0;
  char* end = nullptr;
  const long long id = std::strtoll(text, &end, 10);
  if (end == text || errno || id < INT32_MIN || id > INT32_MAX) return false;
  unsigned long long flags = 0;
  if (*end == ',') {
    const char* rest = end + 1;
    if (*rest == '-') return false;
    flags = std::strtoull(rest, &end, 10);
    if (end == rest || errno || flags > UINT32_MAX) return false;
  }
  if (*end) return false;
  mark = {static_cast<int32_t>(id), static_cast<uint32_t>(flags)};
  return true;
}

NewsFeedMarks NewsFeedMarksStore::Read(CRVIniFile& settings) {
  NewsFeedMarks marks;
  const int count = std::min(settings.GetInt(kSection, "ItemCount", 0), kMaxMarks);
  for (int i = 0; i < count; ++i) {
    NewsFeedMark mark;
    if (ParseMark(settings.GetString(kSection, KeyOf(i).c_str(), "").GetString(), mark)) marks.push_back(mark);
  }
  return marks;
}

void NewsFeedMarksStore::Write(CRVIniFile& settings, const NewsFeedMarks& marks) {
  const int count = std::min(static_cast<int>(marks.size()), kMaxMarks);
  settings.WriteInt(kSection, "ItemCount", count);
  for (int i = 0; i < count; ++i) {
    const NewsFeedMark& mark = marks[static_cast<size_t>(i)];
    char value[32];
    std::snprintf(value, sizeof value, "%d,%u", mark.id, mark.flags);
    settings.WriteString(kSection, KeyOf(i).c_str(), value);
  }
}
