/*
 * Pure functions without shared state: one parses a short number strictly, the other turns a file
 * count into a question policy.
 */
#include "ui/columnedit/ColumnEditRules.h"

namespace column_edit {

namespace {

constexpr int kAskAbove = 5;
constexpr int kAlwaysAskAbove = 40;
constexpr int kLargest = 9999;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ReadSmallNumber(const char* text, int* value) {
  if (!text || !value) return false;
  while (IsBlank(*text)) ++text;
  int number = 0;
  int digits = 0;
  for (; *text >= '0' && *text <= '9'; ++text, ++digits) {
    number = number * 10 + (*text - '0');
    // Tested after each digit, so `number` cannot overflow: "10000" fails at its fifth digit,
    // while "0007" gives 7.
    if (number > kLargest) return false;
  }
  while (IsBlank(*text)) ++text;
  if (digits == 0 || *text) return false;
  *value = number;
  return true;
}

BatchQuestion DecideBatchQuestion(int files, bool emptyValue) {
  BatchQuestion q{};
  // 5 files pass silently, 6 to 40 ask with a rememberable answer, and 41 always ask.
  q.ask = files > kAskAbove || emptyValue;
  q.rememberId = (files <= kAlwaysAskAbove && !emptyValue) ? kManyFilesQuestion : 0;
  return q;
}

}  // namespace column_edit
