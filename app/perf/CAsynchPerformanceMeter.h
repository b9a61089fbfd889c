#pragma once
// A named meter that the performance window lists: usually a static object
// of the measuring code, made at program start (registering with the
// window) and destroyed at its end (unregistering while the window still
// exists). It records which thread runs it; 0 means several.

#include <atomic>
#include <memory>
#include <string>

#include "app/perf/CPerformanceMeter.h"

class CAsynchPerformanceMeter : public CPerformanceMeter {
 public:
  // Without `unit`, a fixed window of `windowSize` calls is made; the meter
  // owns that one.
  CAsynchPerformanceMeter(const char* name, int windowSize, const char* group, CStatUnitBase* unit, int flags);
  ~CAsynchPerformanceMeter() override;

  void Start();
  // The name and the unit's report; clears the used flag.
  void GetText(std::string& text);
  // The window lets go of its meters when it goes first.
  virtual void ReleaseNames();

  const std::string& GetName() const { return m_name; }
  const std::string& GetGroup() const { return m_group; }
  bool IsUsed() const { return m_used.load() != 0; }
  DWORD GetThreadId() const { return m_threadId.load(); }
  int GetFlags() const { return m_flags; }

 private:
  std::unique_ptr<CStatUnitBase> m_ownUnit;
  std::string m_name;
  std::string m_group;
  std::atomic<LONG> m_used{0};
  std::atomic<LONG> m_threadKnown{0};
  std::atomic<DWORD> m_threadId{0};
  int m_flags;
};

// Measures the scope it lives in, without touching the meter's used flag
// or thread.
class CPerformanceMeterScope {
 public:
  explicit CPerformanceMeterScope(CPerformanceMeter* meter) : m_meter(meter) {
    if (m_meter) m_meter->Start();
  }
  ~CPerformanceMeterScope() {
    if (m_meter) m_meter->Stop();
    m_meter = nullptr;
  }
  CPerformanceMeterScope(const CPerformanceMeterScope&) = delete;
  CPerformanceMeterScope& operator=(const CPerformanceMeterScope&) = delete;

 private:
  CPerformanceMeter* m_meter;
};
