#pragma once
// Everything a file list box can browse (a folder, a search, a database
// filter): reference counted, with a kind and a name; two are the same when
// both kinds are equal and the names are equal ignoring case.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The browser's history keeps its own places under the same name
// (browser/stores); this one lives in its own namespace so that a program
// holding both has one definition of each.
namespace filemodel {

class CBrowseFileInfo {
 public:
  virtual ~CBrowseFileInfo() = default;
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual DWORD GetKind() = 0;
  virtual CString GetName() = 0;
  virtual BOOL IsSame(CBrowseFileInfo* other);
};

}  // namespace filemodel
