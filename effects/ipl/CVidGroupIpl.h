#pragma once
// Wraps the engine's frame in an image header for the image-processing
// effects, once per frame: the header points at the frame's own pixels, so
// what the effects write lands in the frame. The catalogue makes one and
// publishes it as the current group.

#include "effects/core/CVidEffGroup.h"

struct IplImage;

class CVidGroupIpl : public CVidEffGroup {
 public:
  CVidGroupIpl();
  ~CVidGroupIpl() override;

  void Begin(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis,
             CEffectBlock* setup) override;
  void End() override;
  // The header of the frame being rendered, or null outside a frame.
  IplImage* GetImage() const { return m_image; }

  static CVidGroupIpl* GetCurrent();
  // The current group's header, or null.
  static IplImage* CurrentImage();
  static void SetCurrent(CVidGroupIpl* group);

 private:
  IplImage* m_image = nullptr;
};
