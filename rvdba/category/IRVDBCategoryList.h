#pragma once
// A list of categories: the whole tree (with parent links and usage marks)
// or the categories of one file (with their face regions).

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBCategory;
class IRVDBCondition;

class IRVDBCategoryList : public IRVDBA {
 public:
  // Reads the list; with `reload` 0 a loaded list only restarts Fetch.
  virtual uint32_t Execute(int32_t reload) = 0;
  // The next category with one reference; RVDB_E_FAIL at the end.
  virtual uint32_t Fetch(IRVDBCategory** out) = 0;
  // The category of the id with one reference; RVDB_E_FAIL when not listed.
  virtual uint32_t GetCategory(int32_t id, IRVDBCategory** out) = 0;
  // Posts `message` (wParam 1 insert, 2 update, 4 delete; lParam this list)
  // when categories or assignments change, for the kinds set in `mask`.
  virtual uint32_t WatchEvent(int32_t mask, HWND window, UINT message) = 0;

 protected:
  ~IRVDBCategoryList() = default;
};

// The whole tree; usage marks evaluated against the condition (null: none).
uint32_t RVDBCreateCategoryList(IRVDBCondition* condition, IRVDBCategoryList** out);

}  // namespace rvdba
