#pragma once
// The listener list of a drawer: the drawing manager registers here. The
// drawer delivers its events with the list's fan-out rule.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRVMemoryRCDrawerListenerAccu : public CRV_ListenerAccu {
 public:
  ~CRVMemoryRCDrawerListenerAccu() override = default;
};
