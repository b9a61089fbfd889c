#include "acquire/lists/CNumberedTextList.h"

#include <new>

CNumberedTextList::CNumberedTextList() { m_head.previous = m_head.next = &m_head; }

CNumberedTextList::~CNumberedTextList() {
  Entry* entry = m_head.next;
  while (entry != &m_head) {
    Entry* next = entry->next;
    delete entry;
    entry = next;
  }
}

int CNumberedTextList::SetText(const std::string& text, uint16_t number) {
  if (number == 0) return 0;
  // From the last entry back over the greater numbers.
  Entry* at = m_head.previous;
  while (at != &m_head && at->number > number) at = at->previous;
  if (at != &m_head && at->number == number) {
    at->text = text;
    return 0;
  }
  // The count is 16-bit, as the numbers are: it cannot outgrow them.
  Entry* entry = new (std::nothrow) Entry;
  if (!entry) return 0;
  try {
    entry->text = text;
  } catch (const std::bad_alloc&) {
    delete entry;
    return 0;
  }
  entry->number = number;
  entry->previous = at;
  entry->next = at->next;
  at->next->previous = entry;
  at->next = entry;
  ++m_count;
  return 1;
}

CNumberedTextList::Entry* CNumberedTextList::FindEntry(uint16_t number) {
  for (Entry* entry = m_head.next; entry != &m_head; entry = entry->next)
    if (entry->number == number && number != 0) return entry;
  return nullptr;
}

int CNumberedTextList::RemoveEntry(uint16_t number) {
  Entry* entry = FindEntry(number);
  if (!entry) return 0;
  if (m_cursor == entry) m_cursor = entry->previous;
  --m_count;
  entry->previous->next = entry->next;
  entry->next->previous = entry->previous;
  delete entry;
  return 1;
}

CNumberedTextList::Entry* CNumberedTextList::First() {
  m_cursor = m_head.next != &m_head ? m_head.next : nullptr;
  return m_cursor;
}

CNumberedTextList::Entry* CNumberedTextList::Next() {
  if (!m_cursor) return nullptr;
  m_cursor = m_cursor->next != &m_head ? m_cursor->next : nullptr;
  return m_cursor;
}
