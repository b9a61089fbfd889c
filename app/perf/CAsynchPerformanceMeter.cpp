/*
 * Keeps a named meter listed in the performance window from construction to destruction and notes
 * which thread starts it.
 */
#include "app/perf/CAsynchPerformanceMeter.h"

#include "app/perf/CPerformanceDialog.h"
#include "platform/base/Printf.h"
#include "platform/kernel/Threads.h"

CAsynchPerformanceMeter::CAsynchPerformanceMeter(const char* name, int windowSize, const char* group,
                                                 CStatUnitBase* unit, int flags)
    : CPerformanceMeter(nullptr),
      m_ownUnit(unit ? nullptr : new CStatFix(windowSize)),
      m_name(name ? name : ""),
      m_group(group ? group : ""),
      m_flags(flags) {
  // The base is built before m_ownUnit exists, so it begins with no unit and gets one here.
  SetUnit(unit ? unit : m_ownUnit.get());
  CPerformanceDialog::GetInstance()->AddMeter(this);
}

CAsynchPerformanceMeter::~CAsynchPerformanceMeter() {
  if (CPerformanceDialog::HasInstance()) CPerformanceDialog::GetInstance()->RemoveMeter(this);
}

void CAsynchPerformanceMeter::Start() {
  m_used = 1;
  const DWORD self = GetCurrentThreadId();
  // The first start stores its thread id. If thread 7 starts the meter and then thread 9 does, the
  // id becomes 0 and stays so.
  if (!m_threadKnown.exchange(1))
    m_threadId = self;
  else if (m_threadId.load() != self)
    m_threadId = 0;
  CPerformanceMeter::Start();
}

void CAsynchPerformanceMeter::GetText(std::string& text) {
  if (CStatUnitBase* unit = GetUnit()) {
    std::string report;
    unit->GetText(report);
    text = printf_format::Format("%-20.20s\t%s", m_name.c_str(), report.c_str());
  } else {
    text = printf_format::Format("%-20.20s\t[ no statistical evaluation unit]", m_name.c_str());
  }
  // Reading the report resets the flag, so "used" means started since the last report.
  m_used = 0;
}

void CAsynchPerformanceMeter::ReleaseNames() {
  m_name.clear();
  m_group.clear();
}
