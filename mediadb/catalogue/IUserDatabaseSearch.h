#pragma once
// The database search that the "User defined:" source of the print and
// export dialog is made of. The search page lives in the file search
// subsystem above this one, which registers it at start; while none is
// registered the source is not offered.

#include "platform/base/CString.h"

namespace filemodel {
class CBrowseFileInfo;
}
namespace rvdba {
class IRVDBCondition;
}
class CWnd;

// What a confirmed search gives; the holder releases both references.
struct UserDatabaseSearch {
  UserDatabaseSearch() = default;
  ~UserDatabaseSearch();
  UserDatabaseSearch(const UserDatabaseSearch&) = delete;
  UserDatabaseSearch& operator=(const UserDatabaseSearch&) = delete;
  // Drops what is held.
  void Clear();

  // The search itself, to fill the page again next time.
  filemodel::CBrowseFileInfo* search = nullptr;
  rvdba::IRVDBCondition* condition = nullptr;
  CString text;
  int matches = 0;
};

class IUserDatabaseSearch {
 public:
  virtual ~IUserDatabaseSearch() = default;
  // Modal, filled from `current` (may be null). True when the user
  // confirmed a search; `result` then holds it.
  virtual bool Run(CWnd* parent, filemodel::CBrowseFileInfo* current, UserDatabaseSearch& result) = 0;
};

// Null until registered; not owned.
IUserDatabaseSearch* GetUserDatabaseSearch();
void SetUserDatabaseSearch(IUserDatabaseSearch* search);
