#pragma once
// Files whose extension carries any bit of a media-type mask.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CMediatypeCondition : public CBaseCondition {
 public:
  explicit CMediatypeCondition(int mask);
  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  CRVDBCol GetColumns() const override;
};

}  // namespace rvdba
