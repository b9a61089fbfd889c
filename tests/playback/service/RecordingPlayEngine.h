#pragma once
// A play engine whose clock, ring and refill a test sets; it records the
// renders and the device writes and whether the player lock was held.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "playback/service/IPlaybackServices.h"

namespace lumira::test {

class RecordingPlayEngine : public IPlayEngine {
 public:
  INT64 GetEngineTime() override { return now; }
  void ApplyUnitMode() override { ++modesApplied; }
  int ComputeRefillFrames(BOOL) override { return due; }
  void RenderBlock(int frames, int start, BOOL) override { rendered.push_back({start, frames}); }
  void WriteBlockToDevice(int unit, int start, int frames, BOOL) override {
    EXPECT_TRUE(locked) << "device writes happen under the player lock";
    written.push_back({unit * 10000 + start, frames});
  }
  int GetUnitCount() override { return units; }
  int GetRingFrames() override { return ringFrames; }
  int GetRingPosition() override { return position; }
  void SetRingPosition(int next) override {
    EXPECT_TRUE(locked);
    position = next;
  }
  BOOL IsStopped() override { return stopped; }
  void LockPlayer() override { locked = true; }
  void UnlockPlayer() override { locked = false; }

  INT64 now = 0;
  int due = 0;
  int position = 0;
  int ringFrames = 1000;
  int units = 1;
  int modesApplied = 0;
  BOOL stopped = FALSE;
  bool locked = false;
  std::vector<std::pair<int, int>> rendered;
  std::vector<std::pair<int, int>> written;
};

}  // namespace lumira::test
