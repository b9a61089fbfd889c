#pragma once
// One file of one volume, named by folder and file name.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CFileCnd : public CBaseCondition {
 public:
  // `bound` is the same predicate with folder, volume and name as
  // parameters; without one the literal predicate serves reads as well.
  explicit CFileCnd(std::string predicate, CBoundSql bound = {});
  CRVDBCol GetColumns() const override;
  CBoundSql BoundFromWhere(const CRVDBCol& columns) override;

 private:
  CBoundSql bound_;
};

}  // namespace rvdba
