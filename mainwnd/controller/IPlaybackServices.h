#pragma once
// What the main controller needs of the playback subsystem (the play engine,
// the setup playlists), which lives above this folder and registers itself
// at start. While nothing is registered the controller has no playlists and
// no engine, and every operation that needs one gives its null answer.

#include <memory>
#include <mutex>

#include "platform/base/WinTypes.h"

// The playlist behind a browser list (the album list or the explorer side).
class ISetupPlaylist {
 public:
  virtual ~ISetupPlaylist();
  // The browser list it belongs to.
  virtual int GetListId() const = 0;
  // A file or folder changed (see FileChangeRecord): the playlist adjusts
  // the entries of the old path. A playlist without paths keeps this.
  virtual void OnPathChanged(const char* oldPath, const char* newPath, int flags) {
    (void)oldPath;
    (void)newPath;
    (void)flags;
  }
};

// The play engine as the audio pump's step drives it: the refill of the
// units' ring, the render and the writes to the sound devices.
class IPlayEngine {
 public:
  virtual ~IPlayEngine();
  // The engine's clock, in milliseconds.
  virtual INT64 GetEngineTime() = 0;
  // Applies a unit mode requested since the last step.
  virtual void ApplyUnitMode() = 0;
  // Frames to render now; 0 while the device is full or absent.
  virtual int ComputeRefillFrames(BOOL late) = 0;
  virtual void RenderBlock(int frames, int ringPosition, BOOL late) = 0;
  virtual void WriteBlockToDevice(int unit, int ringPosition, int frames, BOOL late) = 0;
  virtual int GetUnitCount() = 0;
  // The units' ring, in frames, and its write position.
  virtual int GetRingFrames() = 0;
  virtual int GetRingPosition() = 0;
  virtual void SetRingPosition(int position) = 0;
  virtual BOOL IsStopped() = 0;
  // The player lock, re-entrant, around the device writes.
  virtual void LockPlayer() = 0;
  virtual void UnlockPlayer() = 0;
};

class CTessoMain;
class CTessoSetup;

// The playlist player as its owner, the controller, drives it: its two
// decks (the songs 0 and 1) and its step on every block of the audio pump.
class IControllerPlaylistPlayer {
 public:
  virtual ~IControllerPlaylistPlayer();
  // Deck 0 or 1; null for any other index.
  virtual CTessoSetup* GetDeck(int index) = 0;
  // Called by the pump's step under the setup lock.
  virtual void OnAudioBlock(int frames, int context) = 0;
  // The playlist the player plays (the controller's active list).
  virtual ISetupPlaylist* GetActivePlaylist() = 0;
  // Whether deck `index` has a play state other than stopped.
  virtual bool IsDeckActive(int index) = 0;
  // Both decks and the standing playlists take the crossfade time.
  virtual void SetCrossfadeTime(int milliseconds) = 0;
};

// The slideshow player as its owner, the controller, and the main window
// drive it: its step on every block of the audio pump (after the playlist
// player's), the start and stop of "Start slideshow" and the slide change
// of the main window's message 1362.
class IControllerSlideshowPlayer {
 public:
  virtual ~IControllerSlideshowPlayer();
  // Called by the pump's step under the setup lock.
  virtual void OnAudioBlock(int frames) = 0;
  // 1 when a slideshow runs (or ran already).
  virtual int Start(bool showMessage, bool fromGivenOnly, bool tryOtherList, bool item, const char* file) = 0;
  virtual int Stop() = 0;
  // On the GUI thread, for message 1362.
  virtual HRESULT NextSlide() = 0;
  virtual bool IsRunning() const = 0;
};

class IPlaybackServices {
 public:
  virtual ~IPlaybackServices();
  // A new playlist for list `listId`; null when it cannot be made.
  virtual std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) = 0;
  // Null while no engine runs.
  virtual IPlayEngine* GetPlayEngine() = 0;
  // The playlist player of `controller`, made once by it; null while no
  // engine runs.
  virtual std::unique_ptr<IControllerPlaylistPlayer> CreatePlaylistPlayer(CTessoMain& controller) {
    (void)controller;
    return nullptr;
  }
  // The slideshow player of `controller`, made once by it.
  virtual std::unique_ptr<IControllerSlideshowPlayer> CreateSlideshowPlayer(CTessoMain& controller) {
    (void)controller;
    return nullptr;
  }
  // The setup lock, taken before the player lock; null without one.
  virtual std::recursive_mutex* GetSetupLock() { return nullptr; }
};

// Null until the playback subsystem registers; not owned.
IPlaybackServices* GetPlaybackServices();
void SetPlaybackServices(IPlaybackServices* services);
