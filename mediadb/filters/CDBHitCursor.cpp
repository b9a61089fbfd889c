/*
 * Keeps the rows fetched so far in a list, with one reference each, and moves an iterator over
 * them. Next first uses kept rows and then fetches one more from the open read; Previous uses kept
 * rows alone. The read is released once a fetch brings no row, while the kept rows stay until
 * Reset or the next Start.
 */
#include "mediadb/filters/CDBHitCursor.h"

#include "mediadb/filters/CListboxFilter.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

using namespace rvdba;

CDBHitCursor::CDBHitCursor() : m_position(m_rows.end()) {}

CDBHitCursor::~CDBHitCursor() { Reset(); }

void CDBHitCursor::Reset() {
  for (IRVDBDataSet* row : m_rows) row->Release();
  m_rows.clear();
  if (m_read) m_read->Release();
  m_read = nullptr;
  m_position = m_rows.end();
}

void CDBHitCursor::Start(CListboxFilter* filter) {
  Reset();
  if (!filter || !filter->CreateRead(&m_read)) return;
  // If either call fails the cursor is left without a read, and Next then returns false.
  if (m_read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0) != RVDB_OK ||
      m_read->Execute(-1) != RVDB_OK) {
    m_read->Release();
    m_read = nullptr;
  }
}

// The new reference is taken before the old one is dropped, so handing out the row the caller
// already holds does not destroy it.
void CDBHitCursor::HandOut(IRVDBDataSet* found, IRVDBDataSet** row) {
  found->AddRef();
  if (*row) (*row)->Release();
  *row = found;
}

bool CDBHitCursor::Next(IRVDBDataSet** row) {
  if (!row) return false;
  if (m_position != m_rows.end() && std::next(m_position) != m_rows.end()) {
    ++m_position;
    HandOut(*m_position, row);
    return true;
  }
  if (m_position == m_rows.end() && !m_rows.empty() && !m_read) {
    // Before the first row with everything fetched already.
    m_position = m_rows.begin();
    HandOut(*m_position, row);
    return true;
  }
  IRVDBDataSet* fetched = nullptr;
  if (m_read && m_read->Fetch(&fetched) == RVDB_OK && fetched) {
    // The list keeps the reference from Fetch; HandOut adds the caller's.
    m_rows.push_back(fetched);
    m_position = std::prev(m_rows.end());
    HandOut(fetched, row);
    return true;
  }
  if (m_read) m_read->Release();
  m_read = nullptr;
  // The cursor stays on the last row after the end: with rows A, B and C, a failed Next followed
  // by Previous gives B.
  if (!m_rows.empty()) m_position = std::prev(m_rows.end());
  return false;
}

bool CDBHitCursor::Previous(IRVDBDataSet** row) {
  if (!row || m_rows.empty() || m_position == m_rows.end() || m_position == m_rows.begin()) return false;
  --m_position;
  HandOut(*m_position, row);
  return true;
}
