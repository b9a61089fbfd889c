#pragma once
// The 20 built-in triggers: derived values, inherited folder flags and owners,
// change events, cascades of container files and stream-marker checks.

#include <memory>
#include <vector>

#include "rvdba/schema/CNamedObjects.h"
#include "rvdba/schema/CTrigger.h"

namespace rvdba {

class CTriggers : public CNamedObjects {
 public:
  static constexpr int kCount = 20;
  CTriggers();
  ~CTriggers() override;

 private:
  std::vector<std::unique_ptr<CTrigger>> triggers_;
};

}  // namespace rvdba
