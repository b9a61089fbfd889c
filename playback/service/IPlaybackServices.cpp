/*
 * Keeps the registered playback services in one atomic, unowned pointer, null while none is set,
 * and defines the virtual destructors that derived playlists, players and engines run when they
 * go.
 */
#include "playback/service/IPlaybackServices.h"

#include <atomic>

namespace {
std::atomic<IPlaybackServices*> g_playbackServicesServices{nullptr};
}  // namespace

ISetupPlaylist::~ISetupPlaylist() = default;
IPlayEngine::~IPlayEngine() = default;
IPlaybackServices::~IPlaybackServices() = default;
IControllerPlaylistPlayer::~IControllerPlaylistPlayer() = default;
IControllerSlideshowPlayer::~IControllerSlideshowPlayer() = default;

IPlaybackServices* GetPlaybackServices() { return g_playbackServicesServices.load(); }
void SetPlaybackServices(IPlaybackServices* services) { g_playbackServicesServices = services; }
