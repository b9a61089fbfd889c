#pragma once
// A hover effect of a skinned button: the button's image is changed in
// place frame by frame. The level fades in over `duration`, then swings
// between 255 and the low level with a period of twice the duration, and
// fades out on request; each frame cross-fades the effect image with the
// pixels saved at the start. The pixels and both work buffers belong to
// the button; time comes from the platform's timeGetTime.

#include <cstddef>

#include "platform/imaging/Ipl.h"
#include "skin/render/CGuiFadeMix.h"

class CGUIAnimation {
 public:
  CGUIAnimation();
  virtual ~CGUIAnimation();
  CGUIAnimation(const CGUIAnimation&) = delete;
  CGUIAnimation& operator=(const CGUIAnimation&) = delete;

  virtual void FadeOut();
  virtual bool IsFullyIn() const { return mix.factor > 254; }
  // Shows the frame for `level`; true when the effect has ended.
  virtual bool RenderFrame(int level, unsigned int elapsed);
  virtual void ComputeEffect() = 0;
  virtual int CurrentLevel() const;
  virtual void SetParameters(int first, int second);

  // Rows of ((bits × width + 31) / 32) × 4 bytes, bottom row first.
  void Start(unsigned char* live, unsigned char* effect, unsigned char* saved, int width, int height,
             unsigned int duration, int first, int second, int bitCount);
  // One frame; true when the effect has ended (a restart pending fades in
  // again instead).
  bool Step();
  void Reset();

  int GetLowLevel() const { return lowLevel; }

 protected:
  size_t ImageBytes() const;
  void CopyImage(const IplImage* from, IplImage* to) const;

  CGuiFadeMix mix{255};
  IplImage* live = nullptr;
  IplImage* effect = nullptr;
  IplImage* saved = nullptr;
  int width = 0;
  int height = 0;
  int bitCount = 24;
  int frames = 0;
  unsigned int startTime = 0;
  unsigned int duration = 500;
  int fadingOut = 0;
  int levelAtFadeOut = 0;
  int lowLevel = 180;
  int restartPending = 0;

 private:
  void FreeHeaders();
};
