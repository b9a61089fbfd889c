#pragma once
// Two conditions joined by AND or OR; each part is held with a reference.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CCombinedCondition : public CBaseCondition {
 public:
  CCombinedCondition(CBaseCondition* first, CBaseCondition* second, int orFlag);
  ~CCombinedCondition() override;

  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  void AddEvents(CDBEvent& sink) override;
  void MakePermanent() override;
  CRVDBCol GetColumns() const override;

 private:
  CBaseCondition* first_;
  CBaseCondition* second_;
  int or_;
};

}  // namespace rvdba
