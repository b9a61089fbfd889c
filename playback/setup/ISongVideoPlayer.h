#pragma once
// The player of a song's video file (one that the rendering engine does
// not decode itself). The video folder brings the player and registers its
// factory; without one a song opens no such video.

#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class CTessoSetup;

class ISongVideoPlayer {
 public:
  virtual ~ISongVideoPlayer() = default;
  // The player's own result: negative when the file cannot be played.
  virtual HRESULT Open(const char* path) = 0;
  // The picture as shown (aspect corrected); 0 x 0 without a video.
  virtual void GetFrameSize(int& width, int& height) = 0;
  // The file's length in samples at 44,100 Hz.
  virtual LONGLONG GetLengthSamples() = 0;
  virtual BOOL Start() = 0;
  virtual BOOL Pause() = 0;
  virtual BOOL Stop() = 0;
  virtual BOOL SetPosition(LONGLONG milliseconds) = 0;
  virtual BOOL SetPositions(LONGLONG startMs, LONGLONG stopMs) = 0;
  virtual BOOL SetRate(double rate) = 0;
  // -1 jumps back 10 s, 0 plays at the normal rate, 1 at double speed.
  virtual BOOL SetFastPlay(int mode) = 0;
  // Where the picture stands, in percent of the file's length.
  virtual double GetPositionPercent() = 0;
  // A linear factor, 0 (silent) to 1.
  virtual void SetVolume(float factor) = 0;
  // The window the picture is painted into (null hides it).
  virtual void SetTarget(HWND window) = 0;
  virtual HWND GetTarget() = 0;
  // The bars of the target's client area beside the picture, which the
  // target fills itself; FALSE when the picture covers it all.
  virtual BOOL GetUnusedBorders(RECT* first, RECT* second) {
    if (first) *first = RECT{};
    if (second) *second = RECT{};
    return FALSE;
  }
};

namespace songvideo {

using PlayerFactory = std::function<std::unique_ptr<ISongVideoPlayer>()>;
// Registered at start-up, before any song opens a video.
void SetPlayerFactory(PlayerFactory factory);
std::unique_ptr<ISongVideoPlayer> MakePlayer();

// The file-based sources of a song's video slots (clips the song's stream
// table plays). The video folder registers them at start-up; without them
// no slot opens a file.
struct SlotSources {
  // Opens `path` as the slot's source, in place of what it had; false when
  // the file gives no video.
  std::function<bool(CTessoSetup& song, int slot, const std::string& path)> open;
  // Lets go of the slot's source, if it has one.
  std::function<void(CTessoSetup& song, int slot)> close;
};
void SetSlotSources(SlotSources sources);
bool OpenSlotSource(CTessoSetup& song, int slot, const std::string& path);
void CloseSlotSource(CTessoSetup& song, int slot);

}  // namespace songvideo
