#pragma once
// The faces of the automatic red-eye removal, from the face detector
// library: made on first use with the cascade beside the program and the
// red-eye pruning mode of the face options, kept until the end of the run.

#include <mutex>

#include "faces/binding/MirvoBinding.h"
#include "imaging/redeye/IRedEyeFaceFinder.h"

class IGXRDetector;

class CRedEyeFaceDetector : public IRedEyeFaceFinder {
 public:
  CRedEyeFaceDetector();
  ~CRedEyeFaceDetector() override;
  bool FindFaces(const BYTE* bits, int width, int height, int stride, std::vector<RECT>& faces) override;

 private:
  bool Ready();

  // One detector serves one thread at a time.
  std::mutex m_lock;
  MirvoRef<IGXRDetector> m_detector;
  bool m_tried = false;
};

// Registers the process's detector as the red-eye face finder.
void RegisterRedEyeFaceDetector();
