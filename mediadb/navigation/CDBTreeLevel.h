#pragma once
// One level of a navigation tree: the database column whose values become
// the folders of that level, and the value text of the row read last.

#include "platform/base/CString.h"
#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {
class IRVDBDataSet;
}

class CDBTreeLevel {
 public:
  bool IsEmpty() const { return columns.IsEmpty(); }
  // The row's value of this level's column; empty for a NULL value or a
  // column no tree uses, which makes the folder of records without a value.
  const CString& GetValueText(rvdba::IRVDBDataSet* row);

  rvdba::CRVDBCol columns;
  CString value;
};
