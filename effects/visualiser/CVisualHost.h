#pragma once
// Owns the audio visualisers and draws the one a visual setup names into
// the frame. Renderers 1-10 are built in; renderer 0, an outside
// visualisation component of the platform the program was made for, does
// not exist here: the host starts without it, says so once, and renderer 0
// draws nothing.

#include <cstdint>
#include <memory>

#include "effects/visual/IVisualiserHost.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVidParam;
class CVisRenderer;

// Whether the outside visualisation component is installed: never here.
bool IsVisualizationAvailable();

// The visualisation part of a visual setup.
struct CVisualSetup {
  int32_t renderer = 1;  // 0 the outside component, 1-10 built in
  int32_t keepBackground = 0;
  uint32_t options = 0;
  CString text;
};

class CVisualHost : public IVisualiserHost {
 public:
  static constexpr int kRenderers = 10;
  static constexpr const char* kNoComponent =
      "Unable to initialize audio visualization. Please run setup again to register that component.";

  CVisualHost();
  ~CVisualHost() override;

  // Creates the built-in renderers; the outside component is looked for once.
  void Create();
  void Destroy();
  // False for renderer 0 (absent) and for numbers without a renderer.
  bool Render(const CVisualSetup& setup, int width, int height, BYTE* frame, CVidParam* analysis);
  // The outside component's last picture: none here.
  const BYTE* GetPicture() const { return nullptr; }
  void SetLayers(uint32_t mask) override { m_layers = mask; }
  void Select(uint32_t kind, uint32_t variant) override;
  uint32_t GetLayers() const { return m_layers; }
  // Whether the outside component could be started.
  bool HasComponent() const { return false; }
  // How often the absence was reported in this process (once at most).
  static int AbsenceReports();

 private:
  std::unique_ptr<CVisRenderer> m_renderers[kRenderers + 1];
  uint32_t m_layers = 0;
};
