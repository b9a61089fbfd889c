#pragma once
// What the screen shows: the shown top-level windows composed bottom to top
// with their shapes, colour keys and opacity. The headless display takes its
// screenshots from here; the SDL display shows each window's picture.

#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/Surface.h"
#include "platform/user/Region.h"
#include "platform/user/UserTypes.h"

namespace lumira::user {

// Draws the desktop colour and every shown top-level window into `screen`,
// whose top-left corner is the screen's (0, 0).
void ComposeScreen(gdi::Surface& screen, COLORREF desktop);
// The same for the screen's `area` only, whose top-left corner is the
// picture's (0, 0): a translucent window composes what lies under it.
void ComposeScreen(gdi::Surface& picture, COLORREF desktop, const RECT& area);
// A copy of a top-level window's picture as shown, with alpha per pixel
// (255 where it is opaque, 0 where its shape or colour key cuts it away);
// colours are premultiplied by that alpha. Null for an unknown window.
std::unique_ptr<gdi::Surface> SnapshotWindow(HWND window);
// Hands `show` the window's picture as shown. Where nothing of the window is
// cut away and its surface is laid out as the copy would be (32 bits, rows
// top-down), that is its own surface, under its locks and with `opaque` true
// (every pixel shows; the fourth byte of each means nothing), so that a
// window shown many times a second is not copied each time; otherwise it is
// SnapshotWindow's copy, made in `copy` (kept from one showing to the next,
// so that its memory is not taken anew each time) and handed over after the
// locks are let go. `cut` is not null when the window's region alone cuts
// it (no colour key, no per-pixel alpha): then the shape is that region's,
// in the picture's coordinates, and a shape already given to the desktop
// for an equal region need not be worked out from the pixels again. False
// for an unknown window.
bool ShowWindowPicture(
    HWND window, std::unique_ptr<gdi::Surface>& copy,
    const std::function<void(const gdi::Surface& picture, bool opaque, const Region* cut)>& show);
// The window's constant opacity (255 unless layered with an alpha).
BYTE WindowOpacity(HWND window);
// The window's text as its caption shows it, read without asking the
// window (whose thread may be busy).
std::string WindowCaption(HWND window);
// The icon the desktop shows for the window: the one given with
// WM_SETICON, else its class's; null when it has neither.
HICON WindowIcon(HWND window);
// Whether parts of the window are cut away: a window region, a colour key
// or per-pixel alpha.
bool WindowHasCutouts(HWND window);

}  // namespace lumira::user
