/*
 * Keeps the registered view in an atomic pointer, so threads read it whole, and defines the
 * destructors of two interfaces.
 */
#include "video/fullscreen/IFullscreenView.h"

#include <atomic>

#include "video/transport/ITransportBar.h"

namespace {
std::atomic<IFullscreenView*> g_fullscreenView{nullptr};
}  // namespace

ITransportBar::~ITransportBar() = default;
IFullscreenView::~IFullscreenView() = default;
IFullscreenView* GetFullscreenView() { return g_fullscreenView.load(); }
void SetFullscreenView(IFullscreenView* view) { g_fullscreenView = view; }
