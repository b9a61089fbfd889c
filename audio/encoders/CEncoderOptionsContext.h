#pragma once
// What the encoder option dialogs ask of the encoders: the Windows Media
// formats and the reset of a type's stored settings to its defaults.

#include "ui/encoders/EncoderOptions.h"

class CEncoderOptionsContext : public IEncoderOptionsContext {
 public:
  std::vector<TWMACodecFormat> GetWMACodecFormats() override;
  TOggEncoderOptions ResetOggOptions() override;
  TWMAEncoderOptions ResetWMAOptions() override;
};

// Registers the program's one context with the dialogs.
void RegisterEncoderOptionsContext();
