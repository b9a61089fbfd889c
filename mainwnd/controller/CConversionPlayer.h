#pragma once
// A conversion of songs holds the main controller's play mode at 0 and
// releases its decks; each answer asks the controller of the moment.

#include "audio/convert/IConversionPlayer.h"

class CConversionPlayer final : public IConversionPlayer {
 public:
  bool Hold(int& previous) override;
  void Restore(int previous) override;
};
