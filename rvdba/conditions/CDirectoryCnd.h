#pragma once
// The files directly in one folder of one volume.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CDirectoryCnd : public CBaseCondition {
 public:
  explicit CDirectoryCnd(std::string predicate);
  CRVDBCol GetColumns() const override;
};

}  // namespace rvdba
