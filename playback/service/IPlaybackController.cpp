/*
 * Keeps one atomic, unowned pointer through which playback code reaches the registered controller;
 * null means none.
 */
#include "playback/service/IPlaybackController.h"

#include <atomic>

namespace {
std::atomic<IPlaybackController*> g_controller{nullptr};
}  // namespace

namespace playback {

IPlaybackController* GetController() { return g_controller.load(); }
void SetController(IPlaybackController* controller) { g_controller = controller; }

}  // namespace playback
