/*
 * Sorts a row of a grouped list into its group. GetGroupOfItem clears the key, sends folders and
 * playlists to the folder group and chooses a rule by the column for the rest. RecordGroup checks
 * that a record's value is valid and passes it to the rule for it. The letter, duration and size
 * rules set an order number, while tempo, counter, volume and plain text columns leave it 0 and
 * are ordered by label. A label still empty at the end becomes "Other", which is how a row without
 * a usable value is handled.
 */
#include "browser/grouping/CGroupKeyRules.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "browser/items/CYVTessoItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "platform/kernel/Time.h"

namespace {

constexpr UINT kFolderText = 59551;
constexpr UINT kOtherText = 62864;
constexpr UINT kNoRatingText = 64636;
constexpr UINT kPlaylistClass = 4;

struct Named {
  UINT id;
  const char* text;
  LONG key;
};

// The numbers rise towards today, so ascending order runs from old to new. Whole years get
// negative numbers in DateGroup and therefore come before these.
constexpr Named kStartOfYear{64259, "Start of this year", 2};
constexpr Named kTwoMonthsAgo{64260, "Two months ago", 3};
constexpr Named kLastMonth{64251, "Last month", 4};
constexpr Named kStartOfMonth{64252, "Start of this month", 5};
constexpr Named kLastWeek{64253, "Last week", 7};
constexpr Named kStartOfWeek{64254, "Start of the week", 8};
constexpr Named kYesterday{64255, "Yesterday", 9};
constexpr Named kToday{64141, "Today", 10};

void GroupKeyRulesSet(CGroupKey& key, const Named& group) {
  key.key = group.key;
  key.SetLabel(ProgramText(group.id, group.text));
}

// Local calendar time of a date, with the C run time's daylight-saving rule.
std::time_t CalendarTime(const SYSTEMTIME& t, int* weekday) {
  std::tm parts{};
  parts.tm_year = t.wYear - 1900;
  parts.tm_mon = t.wMonth - 1;
  parts.tm_mday = t.wDay;
  parts.tm_hour = t.wHour;
  parts.tm_min = t.wMinute;
  parts.tm_sec = t.wSecond;
  // -1 leaves it to mktime to find out whether daylight saving time applied on that date.
  parts.tm_isdst = -1;
  const std::time_t result = std::mktime(&parts);
  // Monday 0 to Sunday 6.
  if (weekday) *weekday = (parts.tm_wday + 6) % 7;
  return result;
}

// Lists the columns RecordGroup can handle, so the two must be changed together. A column missing
// here is grouped by its displayed text.
bool IsRecordColumn(int column) {
  switch (column) {
    case CGroupKeyRules::kPath:
    case CGroupKeyRules::kLength:
    case CGroupKeyRules::kLengthInSamples:
    case CGroupKeyRules::kCreationDate:
    case CGroupKeyRules::kLastModified:
    case CGroupKeyRules::kFileCreationDate:
    case CGroupKeyRules::kFileSize:
    case CGroupKeyRules::kTempo:
    case CGroupKeyRules::kMyValuation:
    case CGroupKeyRules::kCounter:
    case CGroupKeyRules::kAutoVolume:
      return true;
    default:
      return false;
  }
}

bool LocalDate(const FILETIME* time, SYSTEMTIME& out) {
  FILETIME local{};
  // A null time or a failed conversion gives false, and the row then has no date group.
  return time && FileTimeToLocalFileTime(time, &local) && FileTimeToSystemTime(&local, &out);
}

}  // namespace

CGroupKeyRules::CGroupKeyRules(Clock clock) : m_clock(std::move(clock)) {}

SYSTEMTIME CGroupKeyRules::Now() const {
  // A clock given to the constructor replaces the system's local time, which makes the date groups
  // repeatable.
  if (m_clock) return m_clock();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

void CGroupKeyRules::LetterGroup(const char* text, CGroupKey& key) {
  // The cast is needed because toupper is undefined for negative values, which a plain char above
  // 127 can have.
  const int first = text ? std::toupper(static_cast<unsigned char>(text[0])) : 0;
  if (first >= 'A' && first <= 'Z') {
    const char letter[2] = {static_cast<char>(first), 0};
    key.key = first;
    key.SetLabel(letter);
  } else {
    // 91 is one past 'Z', so names that start with something else come after the letters. The
    // empty label is filled in by GetGroupOfItem.
    key.key = 91;
    key.SetLabel("");
  }
}

// Takes milliseconds. Each bound belongs to the next band: 45000 is below 59000 and gets key 2,
// while 59000 itself gets key 3.
void CGroupKeyRules::DurationGroup(INT64 d, CGroupKey& key) {
  // The bands end at 59 s and 58 min 1 s, not at whole minutes and hours.
  static const struct {
    INT64 below;
    const char* label;
  } kBands[] = {
      {10000, "00:00 - 00:10"}, {59000, "00:10 - 00:59"}, {359000, "01:00 - 05:59"}, {3481000, "06:00 - 59:59"}};
  for (LONG i = 0; i < 4; ++i) {
    if (d < kBands[i].below) {
      key.key = i + 1;
      key.SetLabel(kBands[i].label);
      return;
    }
  }
  key.key = 5;
  key.SetLabel(" > 59:59");
}

// The first bound above the size wins: 0 bytes is "Zero", and 0x8000 bytes is no longer "Very
// small" but "Small".
void CGroupKeyRules::SizeGroup(ULONGLONG s, CGroupKey& key) {
  static const struct {
    ULONGLONG below;
    UINT id;
    const char* text;
  } kBands[] = {{1, 62865, "Zero"},          {0x8000, 62866, "Very small"}, {0x20000, 62867, "Small"},
                {0x100000, 62868, "Medium"}, {0x1000000, 62869, "Large"},   {0x10000000, 62870, "Very large"}};
  UINT id = 62871;
  const char* text = "Huge";
  for (const auto& band : kBands) {
    if (s < band.below) {
      id = band.id;
      text = band.text;
      break;
    }
  }
  // The text ids follow one another from kOtherText, so their distance is the order: 62865 gives 1
  // for "Zero" and 62871 gives 7 for "Huge". New ids must keep that sequence.
  key.key = static_cast<LONG>(id - kOtherText);
  key.SetLabel(ProgramText(id, text));
}

void CGroupKeyRules::DateGroup(const SYSTEMTIME& t, const SYSTEMTIME& now, CGroupKey& key) {
  SYSTEMTIME n = now;
  // Today's date is given the row's time of day, so that calendar days are counted and not elapsed
  // hours. 23:00 yesterday seen at 01:00 today is 2 hours old but counts as 1 day.
  n.wHour = t.wHour;
  n.wMinute = t.wMinute;
  n.wSecond = t.wSecond;
  n.wMilliseconds = t.wMilliseconds;
  int wt = 0, wn = 0;
  const std::time_t timeT = CalendarTime(t, &wt);
  const std::time_t timeN = CalendarTime(n, &wn);
  const long long days = static_cast<long long>(std::difftime(timeN, timeT)) / 86400;
  const int yd = n.wYear - t.wYear;

  auto yearGroup = [&] {
    char text[16];
    std::snprintf(text, sizeof text, "%04i", static_cast<int>(t.wYear));
    // A date from 2021 seen in 2024 gets -3, so older years come first.
    key.key = t.wYear - n.wYear;
    key.SetLabel(text);
  };
  // The weekday tells whether a week began in between. Seen on a Wednesday (2), the Saturday (5) 4
  // days before is not smaller and lies in last week, while the Monday (0) 2 days before belongs
  // to this week. From 8 to 14 days the same test parts last week from earlier ones.
  auto previousMonth = [&] {
    if (days <= 1)
      GroupKeyRulesSet(key, kYesterday);
    else if (days <= 7)
      GroupKeyRulesSet(key, wt >= wn ? kLastWeek : kStartOfWeek);
    else if (days <= 14)
      GroupKeyRulesSet(key, wt >= wn ? kLastMonth : kLastWeek);
    else
      GroupKeyRulesSet(key, kLastMonth);
  };
  auto sameMonth = [&] {
    // A date later in the month than today has a negative count and is shown as "Today".
    if (days <= 0)
      GroupKeyRulesSet(key, kToday);
    else if (days == 1)
      GroupKeyRulesSet(key, kYesterday);
    else if (days <= 7)
      GroupKeyRulesSet(key, wt >= wn ? kLastWeek : kStartOfWeek);
    else if (days <= 14)
      GroupKeyRulesSet(key, wt >= wn ? kStartOfMonth : kLastWeek);
    else
      GroupKeyRulesSet(key, kStartOfMonth);
  };

  if (yd > 1) return yearGroup();
  if (yd == 1) {
    // The 12 bridges the turn of the year: December seen in January is 1 - 12 + 12 = 1, the
    // previous month, and November is 2.
    const int m = n.wMonth - t.wMonth + 12;
    if (m > 2) return yearGroup();
    if (m == 2) return GroupKeyRulesSet(key, kTwoMonthsAgo);
    if (m == 1) return previousMonth();
    return;  // cannot happen with valid dates; the row falls into "Other"
  }
  const int m = n.wMonth - t.wMonth;
  if (m > 2) return GroupKeyRulesSet(key, kStartOfYear);
  if (m == 2) return GroupKeyRulesSet(key, kTwoMonthsAgo);
  if (m == 1) return previousMonth();
  sameMonth();
}

void CGroupKeyRules::RatingGroup(int r, CGroupKey& key) {
  // The best rating comes first: five stars give 0, one star gives 4 and no rating gives 5.
  key.key = 5 - r;
  if (r == 0) {
    key.SetLabel(ProgramText(kNoRatingText, "No rating"));
  } else if (r >= 1 && r <= 5) {
    key.SetLabel(std::string(static_cast<size_t>(r), '*').c_str());
  } else {
    key.SetLabel("");
  }
}

void CGroupKeyRules::TempoGroup(float beatsPerMinute, CGroupKey& key) {
  char text[32];
  // Rounds down to steps of five: 128 * 0.2 is 25.6, cut to 25, and the label reads "125 BPM".
  std::snprintf(text, sizeof text, "%i BPM", static_cast<int>(beatsPerMinute * 0.2f) * 5);
  key.key = 0;
  key.SetLabel(text);
}

void CGroupKeyRules::CounterGroup(LONG count, CGroupKey& key) {
  // The next power of ten above the count, so that the groups read
  // "< 1", "< 10", "< 100", ... and sort as text in that order.
  long long bound = 1;
  while (bound <= count && bound < 1000000000LL) bound *= 10;
  char text[32];
  std::snprintf(text, sizeof text, "< %lld", bound);
  key.key = 0;
  key.SetLabel(text);
}

void CGroupKeyRules::AutoVolumeGroup(float decibels, CGroupKey& key) {
  char text[32];
  // The cut goes towards zero, so -7 gives -1.4, then -1, and the label reads "-5 db".
  std::snprintf(text, sizeof text, "%i db", static_cast<int>(decibels * 0.2f) * 5);
  key.key = 0;
  key.SetLabel(text);
}

bool CGroupKeyRules::RecordGroup(CGroupKey& key, const CFileInfo& r, int column) const {
  SYSTEMTIME date{};
  switch (column) {
    case kPath:
      LetterGroup(r.GetDisplayName(), key);
      return true;
    case kLength:
    case kLengthInSamples:
      if (!(r.m_streamFlags & CStreamInfo::LengthValid)) return false;
      // m_length counts units of 100 ns; 10000 of them make the millisecond that DurationGroup
      // expects.
      DurationGroup(r.m_length / 10000, key);
      return true;
    case kCreationDate:
      // A date from the file's tags takes precedence over the creation time.
      if (r.GetTagFlags() & CContentInfo::HasDate) {
        date = r.m_date;
      } else if (r.HasCreationTime()) {
        r.GetCreationTimeLocal(date);
      } else {
        return false;
      }
      DateGroup(date, Now(), key);
      return true;
    case kLastModified:
    case kFileCreationDate:
      if (!LocalDate(column == kLastModified ? r.GetLastWriteTime() : r.GetCreationTime(), date)) return false;
      DateGroup(date, Now(), key);
      return true;
    case kFileSize:
      SizeGroup(r.GetFileSize(), key);
      return true;
    case kTempo:
      if (!(r.m_streamFlags & CStreamInfo::TempoValid)) return false;
      TempoGroup(r.m_tempo, key);
      return true;
    case kMyValuation:
      RatingGroup(r.m_rating.GetStars(), key);
      return true;
    case kCounter:
      CounterGroup(r.GetTotalUsage(), key);
      return true;
    case kAutoVolume:
      if (!(r.m_streamFlags & CStreamInfo::LoudnessValid)) return false;
      AutoVolumeGroup(r.m_loudness, key);
      return true;
    default:
      return false;
  }
}

void CGroupKeyRules::GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column) const {
  // The key is reset first, so nothing of an earlier row remains when a rule sets no group.
  key = CGroupKey();
  if (!item) return;
  CFileInfo* record = item->GetFileInfo(TRUE);
  if (item->IsFolder() || (record && record->GetMediaClass() == kPlaylistClass)) {
    key.folder = 1;
    key.SetLabel(ProgramText(kFolderText, "Folder"));
    return;
  }
  // Without a record the path column falls back to the row's text, the same rule the name column
  // uses.
  if (column == kName || (column == kPath && !record)) {
    LetterGroup(item->GetText(), key);
  } else if (IsRecordColumn(column)) {
    // The result is not needed: on false the label is still empty and becomes "Other" below.
    if (record) RecordGroup(key, *record, column);
  } else {
    char text[CGroupKey::kMaxLabel] = {};
    // The text is limited to the size of a label and the number stays 0, so Compare orders these
    // groups by their text.
    item->GetColumnText(column, text, sizeof text);
    key.SetLabel(text);
  }
  if (!key.label[0]) key.SetLabel(ProgramText(kOtherText, "Other"));
}
