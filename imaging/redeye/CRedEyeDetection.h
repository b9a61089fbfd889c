#pragma once
// The automatic red-eye search over one picture: the faces the finder
// reports, the shape filter on each face's upper part, and the eyes mapped
// back to the picture. It works on a copy the caller hands in and keeps no
// lock, so a worker runs it while the engine goes on drawing.

#include <atomic>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class IRedEyeFaceFinder;

class CRedEyeDetection {
 public:
  // Told of each step; any thread.
  class IProgress {
   public:
    virtual ~IProgress() = default;
    // `textId` 64352 (prepare), 64353 (find), 64354 (face `face` of `faces`).
    virtual void Step(UINT textId, int face, int faces, int percent) = 0;
  };

  // `angle`: the clockwise turn the picture is shown with; the faces are
  // searched upright as shown.
  CRedEyeDetection(IRedEyeFaceFinder& finder, double angle) : m_finder(finder), m_angle(angle) {}

  // The red eyes of a packed 24-bit DIB, in its pixels with rows counted
  // from the top (as the red-eye list keeps them); empty when there are
  // none, no faces or the search was cancelled.
  std::vector<RECT> Run(const BITMAPINFOHEADER* picture, IProgress* progress, const std::atomic<bool>* cancel);

  // The smallest face the detector is asked for.
  static int MinimumFaceSize(int width, int height);
  // RedEyeDetection\LogLevel: above 4, 5 and 6 more diagnostic pictures.
  static int LogLevel();

 private:
  IRedEyeFaceFinder& m_finder;
  double m_angle;
};
