#include "skin/controls/timer/CRVTimerObject.h"

#include "platform/user/User.h"
#include "skin/controls/timer/CRVTextException.h"
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"

CRVTimerObject* g_pRVTimerObject = nullptr;

namespace {

// Construction and destruction happen on the GUI thread at start-up and
// shutdown; the counter and the map need no lock.
int g_instances = 0;
CRVTimerObject::TimerMap* g_timers = nullptr;

}  // namespace

CRVTimerObject::CRVTimerObject() {
  if (++g_instances > 1) {
    --g_instances;
    throw CRVTextException("CRVTimerObject::CRVTimerObject (): More than one instance requested. \n");
  }
  if (!g_timers) g_timers = new TimerMap;
}

CRVTimerObject::~CRVTimerObject() {
  if (--g_instances > 0 || !g_timers) return;
  for (auto& [id, stopwatch] : *g_timers) {
    KillTimer(nullptr, id);
    delete stopwatch;
  }
  delete g_timers;
  g_timers = nullptr;
}

CRVTimerObject::TimerMap* CRVTimerObject::GetTimerMap() { return g_timers; }

int CRVTimerObject::GetInstanceCount() { return g_instances; }
