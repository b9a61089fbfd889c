#pragma once
// Times a hot section with the high-resolution performance counter: Start
// before it, Stop after it. Each stop feeds a statistics unit, either a
// fixed window that reports every N calls (calls per second, mean, minimum,
// maximum, share of wall time spent inside) or a running total. Start and
// Stop read the counter once and allocate nothing, so they may sit in
// per-frame and per-item code; one thread at a time runs a meter.

#include <string>

#include "platform/base/WinTypes.h"

class CPerformanceMeter {
 public:
  class CStatUnitBase {
   public:
    virtual ~CStatUnitBase() = default;
    // One call's duration and the time since the previous stop, in ms.
    virtual void Add(float duration, float interval);
    virtual void GetText(std::string& text);
  };

  class CStatFix : public CStatUnitBase {
   public:
    explicit CStatFix(int windowSize);
    void Add(float duration, float interval) override;
    void GetText(std::string& text) override;

    bool HasReport() const { return m_hasReport; }
    float GetCallsPerSecond() const { return m_callsPerSecond; }
    short GetRealTimeShare() const { return m_realTimeShare; }
    float GetMean() const { return m_reportMean; }

   private:
    void StartWindow();

    int m_windowSize;
    int m_count = 0;
    float m_minimum = 1e32f;
    float m_maximum = -1.0f;
    float m_durationSum = 0.0f;
    float m_callsPerSecond = 0.0f;
    float m_intervalSum = 0.0f;
    short m_realTimeShare = 0;
    float m_reportMinimum = 0.0f;
    float m_reportMaximum = 0.0f;
    float m_reportMean = 0.0f;
    bool m_hasReport = false;
  };

  class CStatTotal : public CStatUnitBase {
   public:
    void Add(float duration, float interval) override;
    void GetText(std::string& text) override;

   private:
    float m_minimum = 0.0f;
    float m_maximum = 0.0f;
    float m_mean = 0.0f;
    float m_sum = 0.0f;
    int m_count = 0;
  };

  // `unit` is not owned; null measures without statistics.
  explicit CPerformanceMeter(CStatUnitBase* unit);
  virtual ~CPerformanceMeter() = default;

  void Start();
  // The elapsed ms; -1 (and nothing else) when not running.
  float Stop();
  CStatUnitBase* GetUnit() const { return m_unit; }

 protected:
  void SetUnit(CStatUnitBase* unit) { m_unit = unit; }

 private:
  LONG m_running = 0;
  LONGLONG m_start = 0;
  LONGLONG m_stop = 0;
  CStatUnitBase* m_unit;
};
