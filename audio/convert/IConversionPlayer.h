#pragma once
// What a conversion of songs asks of the program's player, which stands
// above this folder: the songs render one after another on the first deck,
// so the player's play mode is held at 0 meanwhile and given back after,
// and no deck may keep a reader of a file that is converted or written.
// The program's entry registers the main controller's answers; while none
// is registered (or no controller runs) a conversion leaves the player as
// it stands.

class IConversionPlayer {
 public:
  virtual ~IConversionPlayer() = default;
  // Sets the play mode to 0 and releases every deck's setup; false (and
  // nothing changed) while no controller runs. `previous` receives the
  // mode to give back.
  virtual bool Hold(int& previous) = 0;
  // Gives the play mode back, if a controller still runs.
  virtual void Restore(int previous) = 0;
};

// Not owned; null unregisters.
void SetConversionPlayer(IConversionPlayer* player);
IConversionPlayer* GetConversionPlayer();
