/*
 * Holds the registered picture view in one atomic pointer, which a later registration simply
 * replaces.
 */
#include "playback/player/IPictureView.h"

#include <atomic>

namespace {
std::atomic<IPictureView*> g_pictureView{nullptr};
}  // namespace

IPictureView::~IPictureView() = default;
IPictureView* GetPictureView() { return g_pictureView.load(); }
void SetPictureView(IPictureView* view) { g_pictureView = view; }
