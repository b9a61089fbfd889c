/*
 * Turns the text of skin values into flag words and integers, reading numbers that are missing or
 * unreadable as 0.
 */
#include "gfx/draw/SkinValueParsing.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "gfx/draw/CRVStringAndIntTable.h"

int ParseFlags(const CRVStringAndIntTable* table, const char* text, int defaultValue) {
  if (!table) return defaultValue;
  int value = 0;
  table->ParseFlags(text, &value);
  return value;
}

bool ParseRect(const char* text, int out[4]) {
  std::string s = text ? text : "";
  for (char& c : s)
    if (c == ',') c = ' ';
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(p, &end, 10);
    out[i] = end == p ? 0 : static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    // Without digits p stays put, so the remaining numbers read 0 as well: "12,x,7" gives 12, 0,
    // 0, 0.
    if (end != p) p = end;
  }
  return true;
}
