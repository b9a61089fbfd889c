#pragma once
// Text built in fixed memory with hand-made number formatting: the crash
// report is written from a fault handler, where the heap and printf's family
// may be what faulted. Text past the capacity is dropped.

#include <cstddef>
#include <cstdint>

class CrashText {
 public:
  CrashText(char* buffer, size_t capacity);

  void Clear();
  CrashText& Add(const char* text);
  CrashText& Add(char c);
  // Lower-case hex, zero-padded to at least `width` digits.
  CrashText& Hex(uint64_t value, int width = 1);
  // Decimal, zero-padded to at least `width` digits.
  CrashText& Dec(int64_t value, int width = 1);

  const char* Text() const { return buffer_; }
  size_t Length() const { return used_; }

 private:
  CrashText& Digits(uint64_t value, unsigned base, int width);

  char* buffer_;
  size_t capacity_;
  size_t used_ = 0;
};
