#pragma once
// One file, its volume named by the location clause of its path. Throws the
// clause's error for a path whose volume is not known.

#include "rvdba/conditions/CFileCnd.h"

namespace rvdba {

class CLocalFileCnd : public CFileCnd {
 public:
  explicit CLocalFileCnd(const char* path);
};

}  // namespace rvdba
