/*
 * Appends text and numbers to a caller's buffer, dropping what does not fit and keeping it
 * terminated after each step.
 */
#include "foundation/crash/CrashText.h"

CrashText::CrashText(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) { Clear(); }

void CrashText::Clear() {
  used_ = 0;
  if (capacity_) buffer_[0] = '\0';
}

CrashText& CrashText::Add(const char* text) {
  while (text && *text && used_ + 1 < capacity_) buffer_[used_++] = *text++;
  if (capacity_) buffer_[used_] = '\0';
  return *this;
}

CrashText& CrashText::Add(char c) {
  const char text[2] = {c, '\0'};
  return Add(text);
}

// Digits come out lowest first and are copied in reverse: Hex(10, 2) collects a, then 0, and
// appends 0a. At most 24 digits are made.
CrashText& CrashText::Digits(uint64_t value, unsigned base, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value && n < 24);
  while (n < width && n < 24) digits[n++] = '0';
  while (n > 0 && used_ + 1 < capacity_) buffer_[used_++] = digits[--n];
  if (capacity_) buffer_[used_] = '\0';
  return *this;
}

CrashText& CrashText::Hex(uint64_t value, int width) { return Digits(value, 16, width); }

CrashText& CrashText::Dec(int64_t value, int width) {
  if (value < 0) {
    Add('-');
    // Negated as unsigned, because the smallest int64_t has no positive counterpart.
    return Digits(static_cast<uint64_t>(0) - static_cast<uint64_t>(value), 10, width);
  }
  return Digits(static_cast<uint64_t>(value), 10, width);
}
