/*
 * Links and unlinks ring elements without special cases, since the sentinel gives even an empty
 * ring two neighbours.
 */
#include "audio/buffer/CMRListElem.h"

CMRListElem::CMRListElem() : m_prev(this), m_next(this), m_data(this) {}

CMRListElem::CMRListElem(CMRListElem* after, void* data) : m_prev(after), m_next(after->m_next), m_data(data) {
  // m_next already holds the old successor, so overwriting after->m_next below loses nothing.
  m_next->m_prev = this;
  after->m_next = this;
}

CMRListElem::~CMRListElem() {
  if (m_prev) m_prev->m_next = m_next;
  if (m_next) m_next->m_prev = m_prev;
  m_prev = m_next = nullptr;
  m_data = nullptr;
}

void* CMRListElem::SetData(void* data) {
  void* previous = m_data;
  m_data = data;
  return previous;
}

CMRListElem* CMRListElem::NextOrNull() const { return m_next == this ? nullptr : m_next; }

CMRListElem* CMRListElem::PrevOrNull() const { return m_prev == this ? nullptr : m_prev; }
