#pragma once
// What the playlist player reports. Raised on the thread that made the
// change (the audio pump for most): a listener that owns windows posts
// itself a message and touches its controls there.

#include "platform/base/WinTypes.h"

class CPlaylistPlayer;

class IPlaylistPlayerListener {
 public:
  virtual ~IPlaylistPlayerListener() = default;
  // A deck was started or resumed.
  virtual void OnDeckStarted(int deck) { (void)deck; }
  virtual void OnDeckStopped(int deck) { (void)deck; }
  // Paused or resumed by PauseDeck.
  virtual void OnDeckPaused(int deck) { (void)deck; }
  // The position to show for the deck, in frames: the song position while
  // it plays, the song's start after a start, a stop or a load.
  virtual void OnDeckPosition(int deck, LONGLONG position) {
    (void)deck;
    (void)position;
  }
  virtual void OnDeckRoutingChanged(CPlaylistPlayer* player, int deck) {
    (void)player;
    (void)deck;
  }
  virtual void OnDeckContentChanged(CPlaylistPlayer* player, int deck) {
    (void)player;
    (void)deck;
  }
  virtual void OnDeckSetupEvent(CPlaylistPlayer* player, int deck) {
    (void)player;
    (void)deck;
  }
  // Kept for its place in the listener table; the player never raises it.
  virtual void OnReserved() {}
  virtual void OnEntryLoaded(CPlaylistPlayer* player, int deck) {
    (void)player;
    (void)deck;
  }
};
