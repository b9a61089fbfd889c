/*
 * Holds a reference on each part from construction to destruction, so the parts live at least as
 * long as the combined filter.
 */
#include "mediadb/filters/CListboxFilter.h"

#include "mediadb/filters/CDatabaseFilter.h"

CListboxFilter::CListboxFilter(CDatabaseFilter* first, CDatabaseFilter* second, int op)
    : m_first(first), m_second(second), m_operator(op) {
  if (m_first) m_first->AddRef();
  if (m_second) m_second->AddRef();
}

CListboxFilter::~CListboxFilter() {
  if (m_second) m_second->Release();
  if (m_first) m_first->Release();
}
