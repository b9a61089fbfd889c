/*
 * Draws one glow for a paint request: RequestPaint leaves a position and a pending flag, and the
 * next Process takes them, draws at the current phase and advances it. Without a request the frame
 * stays untouched.
 */
#include "effects/distort/CMouseResponse.h"

#include "effects/colour/CVidEffPalette.h"
#include "effects/core/CVidParam.h"

CMouseResponse::CMouseResponse(const CVidEffDescriptor& descriptor) : CVidEff(descriptor) {
  m_groupMask = CEffectMask(0);
}

void CMouseResponse::RequestPaint(int x, int y) {
  m_mouseX = x;
  m_mouseY = y;
  m_pending = 1;
}

void CMouseResponse::Process(BYTE* frame, int, int width, int height, int, CVidParam* analysis) {
  if (!m_pending || m_busy) return;
  m_busy = 1;
  m_pending = 0;
  CGlowRequest request;
  request.bits = frame;
  request.width = width;
  request.height = height;
  request.x = m_mouseX;
  request.y = m_mouseY;
  request.radius = m_size;
  request.phase = m_phase;
  if (const CVidEffPalette* palette = analysis ? analysis->GetCurrentPalette() : nullptr) {
    const CVidEffPalette::Colour c = palette->Entry(m_size + 700);
    request.colour = static_cast<DWORD>(c.blue) | static_cast<DWORD>(c.green) << 8 | static_cast<DWORD>(c.red) << 16;
  }
  // A position outside the frame draws nothing, but still uses up the request and advances the
  // phase.
  if (request.x >= 0 && request.x < width && request.y >= 0 && request.y < height) m_glow.Draw(request);
  m_phase += 0.2f;
  // The phase runs 0, 0.2 and so on to 1.4; the next step, 1.6, wraps to 0.
  if (m_phase > 1.54f) m_phase = 0;
  m_busy = 0;
}
