#pragma once
// What the engine reaches outside itself, registered by the program's entry
// (tests register their own): the main window, the video-target registry of
// the output windows and the renderers of layer sources. Each may be absent;
// the engine then skips what needs it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CEffectBlock;
class CEffectSetupRecord;
class CVidParam;
class IVideoArrangement;
class CVideoEngine;

// The registry of the output windows that show the engine's frames.
class IVideoTargetRegistry {
 public:
  virtual ~IVideoTargetRegistry() = default;
  virtual bool AnyTargetActive() = 0;
  // The highest-priority active target asks the engine for a frame and
  // passes it to the others.
  virtual void RenderToTargets(CVideoEngine& engine) = 0;
  virtual void RepaintAll() = 0;
};

// Draws a layer's source (video file, visualiser, bitmap file) into a frame;
// `analysis` is the frame's audio analysis, which the visualisers draw.
class ILayerSourceRenderer {
 public:
  virtual ~ILayerSourceRenderer() = default;
  virtual void Render(CEffectSetupRecord& layer, BYTE* frame, int width, int height, CVidParam* analysis) = 0;
};

// The engine's folder slideshow as its dialog sets it up: the picture to
// begin with, or, for all pictures of a folder, the folder (ending with a
// backslash).
struct FolderSlideshow {
  std::string path;
  bool wholeFolder = true;
  bool keepProportions = true;
  int seconds = 7;
  bool fade = true;
  int fadeMs = 1000;
};

struct EngineServices {
  // The registry, or null while it has no window. Registered (before the
  // engine thread starts) by the code that brings output windows; without
  // it the engine runs no frame timer.
  std::function<IVideoTargetRegistry*()> targets;
  // The play engine: false while it is absent or offline, else true with
  // `plays` telling whether one of its voices plays. Without it the engine
  // counts as online with nothing playing.
  std::function<bool(bool* plays)> playEngine;
  ILayerSourceRenderer* videoFiles = nullptr;
  ILayerSourceRenderer* visualisers = nullptr;
  ILayerSourceRenderer* bitmapFiles = nullptr;
  // Draws a clip (the file of song slot `clip` word 0 at the clip's current
  // frame) fitted into the frame: a preview's own clip, and the layers of
  // the song's video slots that play a file (video files without their
  // own renderer, and live sources). False when it shows no picture
  // there; without it such a clip stays black.
  std::function<bool(IVideoArrangement* song, const CEffectBlock& clip, BYTE* frame, int width, int height)> drawClip;
  // Program settings; absent ones read their defaults and are not written.
  std::function<int(const char* section, const char* key, int defaultValue)> readSetting;
  std::function<void(const char* section, const char* key, int value)> writeSetting;
  // Makes the engine's own song (the program's song setup); without it the
  // engine keeps a stand-in that plays no song.
  std::function<std::unique_ptr<IVideoArrangement>()> makeOwnSong;
  // Asks the user for the address of the engine's Internet stream source
  // (GUI thread); false when cancelled, `address` then unchanged. Without
  // it the stream source cannot be chosen.
  std::function<bool(std::string& address)> askStreamAddress;
  // Asks the user for the file of the video file and movie sources (GUI
  // thread), offering `path`; true with the chosen path and its player file
  // record. Without it those sources cannot be chosen.
  std::function<bool(std::string& path, std::vector<uint8_t>& record)> askVideoFile;
  // Runs the folder slideshow's dialog on `values`, whose path the engine
  // fills with its current picture (GUI thread); false when cancelled.
  // Without it the folder slideshow cannot be chosen.
  std::function<bool(FolderSlideshow& values)> askFolderSlideshow;
  // Hands a chosen folder slideshow to the main window: `pictures` are the
  // folder's photos for the whole folder, else the one picture to show.
  std::function<void(const FolderSlideshow& values, const std::vector<std::string>& pictures)> startFolderSlideshow;
  // Links copies of the engine's own video layers (for slots A and B) with
  // the song the program plays from its album (GUI thread): the album entry
  // keeps them and the playing song takes them. False when no album song
  // plays; without it nothing is linked.
  std::function<bool(const std::vector<CEffectSetupRecord>& layers)> connectToPlayingSong;
  // The songs that play let go of their video layers, so that the engine's
  // own arrangement shows.
  std::function<void()> releasePlayerVideo;
  // The songs of the playlist player: the current deck's and the other
  // one's (null where there is none); false while they cannot be looked
  // at now (the frame keeps its last choice). Without it the engine shows
  // its own arrangement only.
  std::function<bool(IVideoArrangement** current, IVideoArrangement** other)> playerSongs;
};

namespace engine {

// Registered before the engine thread starts.
void SetServices(EngineServices services);
const EngineServices& GetServices();
// A value of the engine's settings section, or the default without a
// settings service.
inline int ReadEngineSetting(const char* key, int defaultValue) {
  const EngineServices& services = GetServices();
  return services.readSetting ? services.readSetting("VideoEngine", key, defaultValue) : defaultValue;
}

}  // namespace engine
