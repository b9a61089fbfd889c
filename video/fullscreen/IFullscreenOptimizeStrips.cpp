/*
 * Holds a single maker: a later registration replaces the earlier one, and each request calls it
 * afresh.
 */
#include "video/fullscreen/IFullscreenOptimizeStrips.h"

namespace {

FullscreenOptimizeStripsMaker g_maker = nullptr;

}  // namespace

void SetFullscreenOptimizeStripsMaker(FullscreenOptimizeStripsMaker maker) { g_maker = maker; }

std::unique_ptr<IFullscreenOptimizeStrips> MakeFullscreenOptimizeStrips() { return g_maker ? g_maker() : nullptr; }
