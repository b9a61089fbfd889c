#pragma once
// The peak history of the play engine's output: the renderer pushes the
// peak of each block with its sample time, the level meters ask for the
// peak that is audible now. Bounded, and nothing is pushed while no meter
// reads (the oldest entry has aged past twice the output latency).

#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

class CPeakmeterData {
 public:
  // What "now" is: the engine's sample time and unit 0's latency.
  class IClock {
   public:
    virtual ~IClock() = default;
    virtual LONGLONG GetSampleTime() = 0;
    virtual int GetLatencyFrames() = 0;
  };
  static constexpr size_t kMaxEntries = 10000;
  static constexpr size_t kKeptEntries = 1000;
  static constexpr int kWaitMilliseconds = 25;

  // The whole history is made here: the render path allocates nothing.
  explicit CPeakmeterData(IClock& clock) : m_clock(clock), m_ring(kMaxEntries + 1) {}

  void Clear();
  void Push(int peak, LONGLONG sampleTime);
  // -1: the time audible now. The largest peak pushed at or before `time`
  // (those entries are consumed), else the last peak returned.
  int GetPeakAt(LONGLONG time);
  size_t GetCount();

 private:
  struct Entry {
    int peak;
    LONGLONG time;
  };
  IClock& m_clock;
  std::timed_mutex m_mutex;
  Entry& At(size_t index) { return m_ring[(m_head + index) % m_ring.size()]; }
  void DropOldest(size_t count) {
    m_head = (m_head + count) % m_ring.size();
    m_count -= count;
  }

  std::vector<Entry> m_ring;
  size_t m_head = 0;
  size_t m_count = 0;
  int m_lastPeak = 0;
};
