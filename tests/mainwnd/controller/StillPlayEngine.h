#pragma once
// A play engine whose clock stands where the test puts it: the controller
// reads its time and asks whether it renders offline, and nothing plays.

#include "playback/service/IPlaybackServices.h"

namespace mainwnd_test {

class StillPlayEngine : public IPlayEngine {
 public:
  INT64 GetEngineTime() override { return now; }
  // Off the plain conversion, so that a test sees which clock was read.
  INT64 GetSampleClock() override { return now * 441 / 10 + 7; }
  BOOL IsOffline() override { return offline ? TRUE : FALSE; }
  void ApplyUnitMode() override {}
  int ComputeRefillFrames(BOOL) override { return 0; }
  void RenderBlock(int, int, BOOL) override {}
  void WriteBlockToDevice(int, int, int, BOOL) override {}
  int GetUnitCount() override { return 1; }
  int GetRingFrames() override { return 1000; }
  int GetRingPosition() override { return 0; }
  void SetRingPosition(int) override {}
  BOOL IsStopped() override { return FALSE; }
  bool EnsureOutput() override { return true; }
  void LockPlayer() override {}
  void UnlockPlayer() override {}
  INT64 now = 1000;
  bool offline = false;
};

}  // namespace mainwnd_test
