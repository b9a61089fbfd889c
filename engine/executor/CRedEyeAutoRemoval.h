#pragma once
// One automatic red-eye removal of the photo on show. The search runs on a
// worker over its own decoded copy of the photo, so the engine goes on
// drawing and no picture lock is held; the GUI thread shows the progress
// and can cancel. The eyes found reach the engine only when the search
// ended without a cancel, and its next picture frame adds them as one
// undoable step.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "imaging/redeye/CRedEyeDetection.h"
#include "platform/base/CString.h"

class CVideoEngine;
class CWnd;
class IRedEyeFaceFinder;

class CRedEyeAutoRemoval : private CRedEyeDetection::IProgress {
 public:
  static constexpr UINT kCaptionText = 64351;
  static constexpr UINT kFoundText = 64380;
  static constexpr UINT kNoneText = 64381;
  static constexpr UINT kProgressTemplate = 3101;

  struct Outcome {
    int eyes = 0;
    bool cancelled = false;
    // The message to show; 0 after a cancel.
    UINT messageId = 0;
  };
  struct Stage {
    UINT textId = 0;
    int face = 0;
    int faces = 0;
    int percent = 0;
  };

  // `rotation`: the clockwise turn the photo is shown with.
  CRedEyeAutoRemoval(IRedEyeFaceFinder* finder, std::string path, double rotation);
  // Cancels and waits for a search still running.
  ~CRedEyeAutoRemoval() override;
  CRedEyeAutoRemoval(const CRedEyeAutoRemoval&) = delete;
  CRedEyeAutoRemoval& operator=(const CRedEyeAutoRemoval&) = delete;

  // Starts the search; false without a face finder or photo.
  bool Start();
  bool IsDone() const { return m_done; }
  void Cancel() { m_cancel = true; }
  Stage GetStep();
  // Waits for the search and hands its eyes to `engine` (may be null).
  Outcome Finish(CVideoEngine* engine);
  // Start, a progress window over `parent` until the search ends or is
  // cancelled, then Finish.
  Outcome Run(CVideoEngine* engine, CWnd* parent);

  // The message of an outcome, with the number of eyes.
  static CString MessageText(const Outcome& outcome);
  // The progress window's line for a step.
  static CString StepText(const Stage& step);
  const std::vector<RECT>& GetEyes() const { return m_eyes; }

 private:
  void Step(UINT textId, int face, int faces, int percent) override;
  void Work();

  IRedEyeFaceFinder* m_finder;
  std::string m_path;
  double m_rotation;
  std::thread m_worker;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_done{false};
  std::mutex m_lock;
  Stage m_step;
  std::vector<RECT> m_eyes;
};
