#pragma once
// What the visual switching effects tell the audio visualiser host: the
// visualisers requested for a frame, and a visualiser variant to select.
// The host registers itself while it lives.

#include <cstdint>

class IVisualiserHost {
 public:
  virtual ~IVisualiserHost() = default;
  virtual void SetLayers(uint32_t mask) = 0;
  virtual void Select(uint32_t kind, uint32_t variant) = 0;

  // The host in use, or null.
  static IVisualiserHost* GetCurrent();
  static void SetCurrent(IVisualiserHost* host);
};
