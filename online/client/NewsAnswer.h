#pragma once
// The service's news document (online/client/PROTOCOL.md, "News"): each
// entry read into the fields of the client's news record, every text cut to
// its field and every number checked.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "online/client/ServiceAnswer.h"

namespace wlb {

struct NewsDate {
  enum Form : int32_t { kNone = 0, kRelative = 1, kAbsolute = 2 };
  enum Reference : int32_t { kInstallation = 1, kOwnStart = 2 };
  int32_t form = kNone;
  int64_t time = 0;  // absolute: seconds since 1970, UTC
  int32_t reference = 0;
  int32_t days = 0;
};

struct NewsEntry {
  int32_t category = 0;  // 1, 2 or 3
  int32_t linkKind = 0;  // 1 web address, 2 program command
  NewsDate start;
  NewsDate end;
  std::string title;        // at most 255 bytes
  std::string description;  // at most 1,023 bytes
  std::string link;         // at most 2,047 bytes
  int32_t id = 0;
  std::string teaser;  // at most 255 bytes
  std::string body;    // ready-made markup; empty: none
};

inline constexpr size_t kMaxNewsEntries = 100;

// <news><entry id= category= kind= start= end= title= teaser= description=
// link=>body</entry>...</news>. A date is a decimal count of seconds
// (absolute), "+N" (N days after the installation) or, for the end,
// "start+N" (N days after the entry's start). Entries without a valid id
// are left out, and those beyond `max`; false when the root differs.
bool ReadNewsAnswer(const AnswerElement& root, size_t max, std::vector<NewsEntry>& entries);

// One date attribute as above; false for anything else.
bool ParseNewsDate(const std::string& text, bool isEnd, NewsDate& date);

}  // namespace wlb
