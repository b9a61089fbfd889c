#pragma once
// What the main controller needs of the playback subsystem (the play engine,
// the setup playlists), which lives above this folder and registers itself
// at start. While nothing is registered the controller has no playlists and
// no engine, and every operation that needs one gives its null answer.

#include <memory>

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

// The play engine's audio ring and clock, as the audio pump drives them.
class IPlayEngine {
 public:
  virtual ~IPlayEngine();
  // The engine's clock, in milliseconds.
  virtual INT64 GetEngineTime() = 0;
  // Applies an output request made since the last step (a device change).
  virtual void ApplyPendingOutputRequest() = 0;
  // Samples due since the last step.
  virtual int GetDueSamples() = 0;
  // The ring's write position in samples, and its size in bytes (four bytes
  // per sample).
  virtual int GetRingPosition() = 0;
  virtual int GetRingBytes() = 0;
  // Renders `count` samples into the ring from `start`.
  virtual void Render(int start, int count) = 0;
  // Under the engine's position lock: tells every play unit the rendered
  // ranges and sets the ring position to `next`.
  virtual void CommitRendered(const int (*ranges)[2], int rangeCount, int next) = 0;
};

class IPlaybackServices {
 public:
  virtual ~IPlaybackServices();
  // A new playlist for list `listId`; null when it cannot be made.
  virtual std::unique_ptr<ISetupPlaylist> CreateSetupPlaylist(int listId) = 0;
  // Null while no engine runs.
  virtual IPlayEngine* GetPlayEngine() = 0;
};

// Null until the playback subsystem registers; not owned.
IPlaybackServices* GetPlaybackServices();
void SetPlaybackServices(IPlaybackServices* services);
