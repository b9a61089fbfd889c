#pragma once
// Files of one or more extensions. Several extensions are matched through a
// view over T_Extension made on first use ("DYN_VIEW_nnnn") and dropped
// with the condition; a view that another attachment still uses when it is
// dropped is left to the clean-up at the next start.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CExtensionCnd : public CBaseCondition {
 public:
  explicit CExtensionCnd(const std::string& extension);
  // The extensions of both, joined by OR; both stay as they are.
  CExtensionCnd(const CExtensionCnd& first, const CExtensionCnd& second);
  ~CExtensionCnd() override;

  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  void MakePermanent() override;
  CRVDBCol GetColumns() const override;

  int MergeCount() const { return mergeCount_; }
  const std::string& ViewName() const { return viewName_; }
  const std::string& ExtensionPredicate() const { return predicate_; }

 private:
  int mergeCount_ = 1;
  std::string viewName_;
  std::string predicate_;
};

}  // namespace rvdba
