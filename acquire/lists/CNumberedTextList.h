#pragma once
// Texts kept under 16-bit numbers in ascending order of their numbers, with
// a cursor for walking them; what the numbers and texts mean is the
// caller's (the disc image reader's). Number 0 is never stored.

#include <cstdint>
#include <string>

class CNumberedTextList {
 public:
  struct Entry {
    std::string text;
    Entry* previous = nullptr;
    Entry* next = nullptr;
    uint16_t number = 0;
  };

  CNumberedTextList();
  ~CNumberedTextList();
  CNumberedTextList(const CNumberedTextList&) = delete;
  CNumberedTextList& operator=(const CNumberedTextList&) = delete;

  // 1 when a new entry was inserted; 0 when the number's entry only got the
  // text, for number 0, and when no memory was had (nothing is stored then).
  int SetText(const std::string& text, uint16_t number);
  Entry* FindEntry(uint16_t number);
  // 1 when the entry was removed. A cursor on it moves back to the entry
  // before it, so that Next gives the one that followed.
  int RemoveEntry(uint16_t number);
  // The entry of the smallest number (null for an empty list); the cursor
  // goes there.
  Entry* First();
  // The entry after the cursor, or null at the end, where the cursor stays
  // null until First.
  Entry* Next();
  uint16_t GetCount() const { return m_count; }

 private:
  Entry m_head;
  Entry* m_cursor = nullptr;
  uint16_t m_count = 0;
};
