#pragma once
// One file of one volume, named by folder and file name.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CFileCnd : public CBaseCondition {
 public:
  explicit CFileCnd(std::string predicate);
  CRVDBCol GetColumns() const override;
};

}  // namespace rvdba
