#pragma once
// Told whenever the main window sets a setup's pause button: the state of
// the setup that plays, for windows that follow the playback as a whole.

class IEngineListener {
 public:
  virtual ~IEngineListener() = default;
  // `playingSetup` 0 or 1 (-1 without a player); `contentState` 1 while the
  // playing setup holds a song; `bothEmpty` while neither does; `listId`
  // the list the player plays, -1 without one.
  virtual void OnEngineState(int playingSetup, int reserved, int contentState, bool bothEmpty, int listId) = 0;
};
