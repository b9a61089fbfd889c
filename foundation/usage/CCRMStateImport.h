#pragma once
// The trace of an import: sources are the import button, the online album and
// the import menu item; targets are the database scan, the camera import
// and the online album download. Counts go to [IMPORT].

#include "foundation/usage/CCRMStateBase.h"

class CCRMStateImport : public CCRMStateBase {
 public:
  void CountUnfinished() override;
  void Commit() override;
};
