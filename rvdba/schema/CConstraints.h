#pragma once
// The 60 built-in keys, in creation order: primary keys, unique keys, then
// foreign keys with their referential actions.

#include <memory>
#include <vector>

#include "rvdba/schema/CConstraint.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CConstraints : public CNamedObjects {
 public:
  static constexpr int kCount = 60;
  CConstraints();
  ~CConstraints() override;

  // The second pass of the on-null-enabled unique keys, after the check's
  // commit: for those made in this check, or all with `force`.
  void RunNullRewrites(fb::FbTransaction& transaction, fb::FbDatabase& database, bool force);

 private:
  std::vector<std::unique_ptr<CConstraint>> constraints_;
};

}  // namespace rvdba
