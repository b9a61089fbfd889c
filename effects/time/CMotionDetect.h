#pragma once
// Colours the difference to the previous frame through a palette: shift 5
// shows the plain difference; other shifts accumulate it per pixel, minus
// an offset each frame, so moving parts leave a fading trace.

#include <cstdint>

#include "effects/colour/CVidEffPalette.h"
#include "effects/time/CVidEffEcho.h"

struct CMotionDetectRecord {
  BYTE shift;
  int32_t clamp;
  uint16_t maximum;
  int32_t offset;
  const char* palette;
};

class CMotionDetect : public CVidEffEcho {
 public:
  static constexpr int32_t kAccumulatorKey = 0x10000000;

  CMotionDetect(const CMotionDetectRecord& record, const CVidEffDescriptor& descriptor);
  void Process(BYTE* frame, int size, int width, int height, int contextId, CVidParam* analysis) override;

  CVidEffPalette& GetPalette() { return m_palette; }

 private:
  CVidEffPalette m_palette;
  uint16_t m_maximum;
  int32_t m_offset;
  BYTE m_shift;
  int32_t m_clamp;
};
