#pragma once
// A folder query with its own read transaction and statement, made on the
// first Execute and reused by later runs.

#include <string>

#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/mapping/CDBRowReader.h"
#include "rvdba/mapping/IRVDBDirIterator.h"

namespace rvdba {

class CDBDirIterator : public CRVDBObject<IRVDBDirIterator> {
 public:
  CDBDirIterator(int flags, int mode);
  // The folder and every folder below it on its volume; an empty query when
  // the folder's volume id or text is not known.
  explicit CDBDirIterator(CDBDirectory& folder);

  uint32_t Execute() override;
  uint32_t Fetch(CDBDirectory** out) override;

  static uint32_t GetSubDirsOf(IRVDBDirIterator** out, CDBDirectory& folder);

  const std::string& Query() const { return query_; }

 private:
  CDBRowReader reader_{"CDBDirIterator"};
  std::string query_;
};

}  // namespace rvdba
