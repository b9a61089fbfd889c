/*
 * Asks its own copy of the listeners in turn, one for each portion, until none is left.
 */
#include "foundation/threads/CStopList.h"

namespace {
constexpr DWORD kListenerWaitMs = 5;
}  // namespace

CStopList::CStopList(const std::list<IBkgActivityControlListener*>& listeners, int level)
    : m_listeners(listeners), m_cursor(m_listeners.begin()), m_level(level) {}

void CStopList::DoPortion() {
  if (m_cursor == m_listeners.end()) {
    if (m_listeners.empty()) return;
    m_cursor = m_listeners.begin();
  }
  if ((*m_cursor)->OnActivityLevel(m_level, kListenerWaitMs)) {
    // erase returns the following element, so the cursor stays valid and no listener is passed
    // over.
    m_cursor = m_listeners.erase(m_cursor);
  } else {
    ++m_cursor;
  }
}

bool CStopList::IsDone() const { return m_listeners.empty(); }

void CStopList::OnGiveUp() {}
