#pragma once
// The browse state of an explorer list that shows the result of a database
// filter: the filter itself, named as the filter names itself.

#include <atomic>

#include "browser/stores/CBrowseFileInfo.h"
#include "platform/base/CString.h"

class CListboxFilter;

class CBFIDatabaseFilter : public CBrowseFileInfo {
 public:
  // Takes a reference on the filter.
  CBFIDatabaseFilter(int listId, CListboxFilter* filter);

  LONG AddRef() override;
  LONG Release() override;
  int GetListId() override { return m_listId; }
  const char* GetDisplayText() override { return m_text; }
  // Borrowed.
  CListboxFilter* GetFilter() const { return m_filter; }

 protected:
  ~CBFIDatabaseFilter() override;

 private:
  std::atomic<LONG> m_references{0};
  int m_listId;
  CListboxFilter* m_filter;
  CString m_text;
};
