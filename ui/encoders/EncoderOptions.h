#pragma once
// The encoder-specific settings records that the encoder option dialogs
// edit, owned by the caller (the per-encoder part of the conversion's
// encoder settings), and the conversion context that knows the codec's
// formats and the stored defaults. The conversion subsystem registers the
// context; without one, the Ogg defaults are the built-in ones and no
// Windows Media format is offered.

#include <vector>

#include "platform/base/WinTypes.h"

struct TOggEncoderOptions {
  int minBitRate = -1;  // bits per second, -1 = none
  int maxBitRate = -1;
  int nominalBitRate = 128000;
  BYTE variableBitRate = 0;  // 1 = quality-driven
  float quality = 0.0f;      // 0.0 to 1.0
};

struct TWMAEncoderOptions {
  int sampleRate = 0;  // Hz
  int bitRate = 0;     // bits per second
  int channels = 0;    // 2 = stereo, otherwise mono
  int useDrm = 0;
  int allowReplay = 0;
  int allowTransfer = 0;
  int allowCopy = 0;
};

struct TWMACodecFormat {
  int sampleRate = 0;
  int bitRate = 0;
  int channels = 0;
};

class IEncoderOptionsContext {
 public:
  virtual ~IEncoderOptionsContext() = default;
  // The formats of the Windows Media Audio encoder, in the codec's order.
  virtual std::vector<TWMACodecFormat> GetWMACodecFormats() = 0;
  // Forget the settings stored for the current encoding, then the defaults.
  virtual TOggEncoderOptions ResetOggOptions() = 0;
  virtual TWMAEncoderOptions ResetWMAOptions() = 0;
};

// The registered context, or null; not owned.
void SetEncoderOptionsContext(IEncoderOptionsContext* context);
IEncoderOptionsContext* GetEncoderOptionsContext();
