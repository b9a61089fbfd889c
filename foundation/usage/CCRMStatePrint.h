#pragma once
// The trace of a print: sources are the online print service, the print button
// and the print menu item; targets are the photo print dialog, the online
// print order and the online book order. Counts go to [PRINT].

#include "foundation/usage/CCRMStateBase.h"

class CCRMStatePrint : public CCRMStateBase {
 public:
  void CountUnfinished() override;
  void Commit() override;
};
