/*
 * Dispatches a visual setup to one of the built-in renderers. Create fills the slots, and Render
 * then checks the request, clears the frame if asked, hands over options and text and lets the
 * chosen renderer draw. Renderers live until Destroy or the next Create, so their angles and
 * cached pictures survive between frames. Before Create, Render returns false for every setup.
 */
#include "effects/visualiser/CVisualHost.h"

#include <atomic>
#include <cstring>
#include <new>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "effects/visualiser/CAnalyzer.h"
#include "effects/visualiser/CFFTLine.h"
#include "effects/visualiser/CFFTMover.h"
#include "effects/visualiser/CFracTree.h"
#include "effects/visualiser/CPowerOut.h"
#include "effects/visualiser/CSnowflake.h"
#include "effects/visualiser/CVisFFTCircle.h"
#include "effects/visualiser/CVisOutText.h"
#include "effects/visualiser/CVisRenderer.h"
#include "effects/visualiser/CVisSpectro.h"
#include "effects/visualiser/CWaveRenderer.h"
#include "platform/kernel/Errors.h"

namespace {
std::atomic<int> g_absenceReports{0};
}  // namespace

bool IsVisualizationAvailable() { return false; }

CVisualHost::CVisualHost() = default;

// Defined here because the header only declares CVisRenderer, and deleting the renderers needs the
// complete type.
CVisualHost::~CVisualHost() { Destroy(); }

int CVisualHost::AbsenceReports() { return g_absenceReports.load(); }

void CVisualHost::Create() {
  // The index is the number a setup stores, so the order must not change. A failed allocation
  // leaves its slot null, which Render rejects.
  m_renderers[1].reset(new (std::nothrow) CAnalyzer);
  m_renderers[2].reset(new (std::nothrow) CFFTMover);
  m_renderers[3].reset(new (std::nothrow) CVisOutText);
  m_renderers[4].reset(new (std::nothrow) CVisSpectro);
  m_renderers[5].reset(new (std::nothrow) CVisFFTCircle);
  m_renderers[6].reset(new (std::nothrow) CPowerOut);
  m_renderers[7].reset(new (std::nothrow) CFFTLine);
  m_renderers[8].reset(new (std::nothrow) CWaveRenderer);
  m_renderers[9].reset(new (std::nothrow) CSnowflake);
  m_renderers[10].reset(new (std::nothrow) CFracTree);
  // The outside component cannot exist on this platform: the built-in
  // renderers serve alone and no visualiser effect is registered for it.
  int expected = 0;
  // Only the first caller in the process swaps 0 for 1 and writes the message, even if several
  // hosts are created at once.
  if (g_absenceReports.compare_exchange_strong(expected, 1)) {
    OutputDebugString(kNoComponent);
    OutputDebugString("\n");
  }
}

void CVisualHost::Destroy() {
  for (auto& renderer : m_renderers) renderer.reset();
}

void CVisualHost::Select(uint32_t, uint32_t) {}

bool CVisualHost::Render(const CVisualSetup& setup, int width, int height, BYTE* frame, CVidParam* analysis) {
  static CAsynchPerformanceMeter meter("RenderVisual", 25, "VideoEngine", nullptr, 0);
  CPerformanceMeterScope timing(&meter);
  if (!frame || width <= 0 || height <= 0) return false;
  // Checked before the number is used as an index.
  if (setup.renderer < 1 || setup.renderer > kRenderers) return false;
  CVisRenderer* renderer = m_renderers[setup.renderer].get();
  if (!renderer) return false;
  const long stride = CVisRenderer::Stride(width);
  // Covers the row padding too, so the frame must hold stride times height bytes.
  if (!setup.keepBackground) std::memset(frame, 0, static_cast<size_t>(stride) * static_cast<size_t>(height));
  // Passed on every call, since setups naming the same renderer may differ in both.
  renderer->SetOptions(setup.options);
  renderer->SetText(setup.text);
  renderer->Render(frame, static_cast<int>(stride * height), width, height, 0, analysis);
  // True means that a renderer ran, not that it drew anything.
  return true;
}
