#pragma once
// Files visible to a user: flag A hides files hidden by the user (2) or
// missing on disk (8), flag B files left out of views (1) or missing (8);
// user selector 0 keeps the files of nobody and of the connection's user.

#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CVisibilityCnd : public CBaseCondition {
 public:
  CVisibilityCnd(int flagA, int flagB, int userSelector);
};

}  // namespace rvdba
