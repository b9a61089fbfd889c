#pragma once
// Device contexts over surfaces owned elsewhere, for the window system: a
// window's DC draws into its top-level back-buffer at the window's client
// origin, limited to the part of the window that is visible. DeleteDC (or
// ReleaseDC above it) ends such a DC; the surface is never freed by it and
// must outlive it.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace lumira::gdi {

// `origin` is where the DC's (0, 0) lies on the surface. Null when the surface is null.
HDC CreateSurfaceDC(Surface* surface, POINT origin);
// Moves the DC's (0, 0) on the surface (the window moved inside its top-level window).
BOOL SetSurfaceDCOrigin(HDC hdc, POINT origin);
// Limits drawing to `visible`, a region in surface units (the window's visible
// part); null lifts the limit to the whole surface. The DC keeps a copy.
BOOL SetSurfaceDCVisibleRgn(HDC hdc, HRGN visible);

// Names the window the DC draws for in the text log (see TextLog.h).
void SetSurfaceDCOwner(HDC hdc, const char* owner);

}  // namespace lumira::gdi
