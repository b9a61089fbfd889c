#pragma once
// A folder watched for changes: the path, the change handle (null while not
// watched), what to watch for and whether the folders below count too.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFSNotificationItem {
 public:
  CFSNotificationItem() = default;
  CFSNotificationItem(const CString& path, DWORD filter, BOOL watchSubtree)
      : m_path(path), m_filter(filter), m_watchSubtree(watchSubtree) {}
  CFSNotificationItem(const CFSNotificationItem&) = default;
  CFSNotificationItem& operator=(const CFSNotificationItem&) = default;
  virtual ~CFSNotificationItem() = default;

  CString m_path;
  HANDLE m_hChange = nullptr;
  DWORD m_filter = 0;
  BOOL m_watchSubtree = FALSE;
};
