#pragma once
// Files assigned to a category, or to it and its descendants.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CCategoryCnd : public CBaseCondition {
 public:
  CCategoryCnd(int categoryId, int withSubcategories);
  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  void AddEvents(CDBEvent& sink) override;
  CRVDBCol GetColumns() const override { return {}; }

 private:
  int withSubcategories_;
  int categoryId_;
};

}  // namespace rvdba
