#pragma once
// Files on volumes of some location kinds (1 fixed disks, 2 local media,
// 3 everything, 4 fixed disks and network) in folders whose type lies in a mask.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CLocationCnd : public CBaseCondition {
 public:
  CLocationCnd(int directoryTypeMask, int location);
  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  CRVDBCol GetColumns() const override;

 private:
  int location_;
  int mask_;
};

}  // namespace rvdba
