#pragma once
// The audio buffer a layer's audio analysis reads. The audio folder, which
// stands above the engine, supplies it; the layer only resets it.

class ILayerAudioBuffer {
 public:
  virtual ~ILayerAudioBuffer() = default;
  virtual void Reset() = 0;
};
