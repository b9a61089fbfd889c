/*
 * Keeps a counted filter and the name it had at construction.
 */
#include "browser/explorer/CBFIDatabaseFilter.h"

#include "mediadb/filters/CListboxFilter.h"

CBFIDatabaseFilter::CBFIDatabaseFilter(int listId, CListboxFilter* filter) : m_listId(listId), m_filter(filter) {
  if (m_filter) {
    m_filter->AddRef();
    m_text = m_filter->GetName();
  }
}

CBFIDatabaseFilter::~CBFIDatabaseFilter() {
  if (m_filter) m_filter->Release();
}

// The count starts at zero, so a new state needs an AddRef before its first Release.
LONG CBFIDatabaseFilter::AddRef() { return ++m_references; }

LONG CBFIDatabaseFilter::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}
