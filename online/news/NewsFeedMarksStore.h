#pragma once
// The news items' read and deleted marks between runs, in the user
// settings: section "NewsFeedControl", "ItemCount" and "Item_%d" values
// "id,flags". The settings file is the user's: a value that does not parse
// is skipped, and at most kMaxMarks are read or written (the ones after
// them, the oldest in the feed's order, are dropped).

#include "online/news/NewsFeedSettings.h"

class CRVIniFile;

class NewsFeedMarksStore {
 public:
  static constexpr const char* kSection = "NewsFeedControl";
  static constexpr int kMaxMarks = 500;

  static NewsFeedMarks Read(CRVIniFile& settings);
  // Keys of a former larger count stay and are not read again.
  static void Write(CRVIniFile& settings, const NewsFeedMarks& marks);
  // "id" or "id,flags"; false for anything else.
  static bool ParseMark(const char* text, NewsFeedMark& mark);
};
