#include "browser/lists/CPlaylistBox.h"

#include "platform/base/WinTypes.h"

namespace {

// The group headers' picture keeps its magenta out.
constexpr COLORREF kHeaderColourKey = RGB(255, 0, 255);

}  // namespace

CPlaylistBox::CPlaylistBox() : CGroupedSortBase("GroupItemexplorerBG.bmp", &kHeaderColourKey, 10, 5, -12, 400) {}

CPlaylistBox::~CPlaylistBox() = default;
