#pragma once
// Which group a row of a grouped list falls into for a sort column: letters
// for names, bands for lengths and sizes, calendar groups for dates ("Today",
// "Last week", a year), stars, tempo steps, or the column's own text.
// Folders and play lists always form the folder group. The clock is
// injectable, so that the calendar groups can be tested on a fixed day.

#include <functional>

#include "browser/grouping/CGroupKey.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CYVTessoItem;

class CGroupKeyRules {
 public:
  // The current local date and time.
  using Clock = std::function<SYSTEMTIME()>;

  // Sort columns with rules of their own.
  static constexpr int kName = 1;
  static constexpr int kLength = 2;
  static constexpr int kCreationDate = 5;
  static constexpr int kPath = 8;
  static constexpr int kFileSize = 10;
  static constexpr int kLastModified = 11;
  static constexpr int kLengthInSamples = 18;
  static constexpr int kTempo = 20;
  static constexpr int kFileCreationDate = 22;
  static constexpr int kCounter = 23;
  static constexpr int kAutoVolume = 24;
  static constexpr int kMyValuation = 34;

  // Without a clock the system's local time.
  explicit CGroupKeyRules(Clock clock = {});

  void GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column) const;
  // The rules' clock: the injected one, else the local time.
  SYSTEMTIME Now() const;

  // The groups of one value each; an empty label stands for "Other".
  static void LetterGroup(const char* text, CGroupKey& key);
  static void DurationGroup(INT64 milliseconds, CGroupKey& key);
  static void SizeGroup(ULONGLONG bytes, CGroupKey& key);
  static void DateGroup(const SYSTEMTIME& date, const SYSTEMTIME& now, CGroupKey& key);
  static void RatingGroup(int stars, CGroupKey& key);
  static void TempoGroup(float beatsPerMinute, CGroupKey& key);
  static void CounterGroup(LONG count, CGroupKey& key);
  static void AutoVolumeGroup(float decibels, CGroupKey& key);

 private:
  // False when the record gives no value for the column (the row then falls
  // into "Other").
  bool RecordGroup(CGroupKey& key, const CFileInfo& record, int column) const;

  Clock m_clock;
};
