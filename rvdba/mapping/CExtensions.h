#pragma once
// The reader of T_Extension with its own read transaction and statement.

#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/mapping/CDBRowReader.h"
#include "rvdba/mapping/IRVDBExtensions.h"

namespace rvdba {

class CExtensions : public CRVDBObject<IRVDBExtensions> {
 public:
  uint32_t Execute() override;
  uint32_t Fetch(IRVDBExtension** out) override;

 private:
  CDBRowReader reader_{"CExtensions"};
};

}  // namespace rvdba
