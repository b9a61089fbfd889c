#include "engine/core/CVisualiserLayer.h"

#include <cstring>

#include "effects/core/CEffectBlock.h"
#include "effects/visualiser/CVisualHost.h"
#include "engine/setup/CEffectSetupRecord.h"

using namespace effectblock;

CVisualSetup CVisualiserLayer::ReadSetup(const CEffectSetupRecord& layer) {
  CVisualSetup setup;
  setup.renderer = layer.block[kVisualRenderer];
  setup.keepBackground = layer.block[kVisualKeepBackground];
  setup.options = static_cast<uint32_t>(layer.block[kVisualOptions]);
  const char* text = layer.block.Path(kVisualText);
  setup.text = CString(text, static_cast<int>(strnlen(text, kPathBytes)));
  return setup;
}

void CVisualiserLayer::Render(CEffectSetupRecord& layer, BYTE* frame, int width, int height, CVidParam* analysis) {
  // The host published is always the catalogue's CVisualHost; rendering
  // and the catalogue's teardown both run on the engine thread.
  auto* host = dynamic_cast<CVisualHost*>(IVisualiserHost::GetCurrent());
  if (!host) return;
  host->Render(ReadSetup(layer), width, height, frame, analysis);
}
