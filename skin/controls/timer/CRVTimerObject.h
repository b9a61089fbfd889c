#pragma once
// The skinned controls' process-wide timer object: it owns the shared map
// from timer identifiers to stopwatches and refuses a second live instance
// with a CRVTextException. The last instance kills every listed timer.

#include <map>

#include "platform/base/WinTypes.h"

class CRVHighPerformanceTimer;
class CRVTimerObject;

// The live instance, made by the toolkit's start-up object; null without one.
extern CRVTimerObject* g_pRVTimerObject;

class CRVTimerObject {
 public:
  using TimerMap = std::map<UINT, CRVHighPerformanceTimer*>;

  CRVTimerObject();
  virtual ~CRVTimerObject();
  CRVTimerObject(const CRVTimerObject&) = delete;
  CRVTimerObject& operator=(const CRVTimerObject&) = delete;

  // The shared map; null while no instance lives.
  static TimerMap* GetTimerMap();
  static int GetInstanceCount();
};
