#pragma once
// Free helpers that the skin toolkit uses around its windows: a free dialog
// item id, clipping enclosed siblings out of a paint, docking one window to
// another, adjusting a rectangle for a window's frame, showing a control,
// rescaling a dialog laid out for other dialog units and the language class
// that decides whether dialog fonts are substituted.

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"

class CDC;
class CWnd;


// The first id from 101 upward that no item of the dialog uses; 0 for a null
// window and when every id up to `lastId` (0xE000, where the framework's
// own command ids begin) is taken.
UINT FindFreeDialogItemId(CWnd* dialog, UINT lastId = 0xE000);

// Excludes every visible sibling that lies wholly inside the window from the
// DC's clip region (coordinates relative to the window). False when either is null.
bool ExcludeOverlappingSiblings(CDC* dc, CWnd* window);

// AdjustWindowRectEx with the window's styles and menu; false when either is null.
bool AdjustRectForWindow(CWnd* window, RECT* rect);

// ShowWindow for a window object; false when it has no window.
bool ShowControlWindow(CWnd* window, int command);

// Moves (resize 0) or stretches (resize 1) the window so that its edges in
// `winEdges` sit on the reference's edges in `refEdges`, `offset` (dx, dy)
// away (edge codes RVGUI_LEFT ... RVGUI_BOTTOM); RVGUI_INVALIDATE in either word invalidates that window.
bool DockWindowToWindow(CWnd* window, CWnd* reference, DWORD refEdges, DWORD winEdges, int resize,
                        const POINT* offset, UINT extraSwpFlags = 0);

// 2 when the system language (LC_ALL, LC_MESSAGES, LANG) is Chinese,
// Japanese or Korean, else 1.
int IsCjkSystemLanguage();
// The same for the given values of LC_ALL, LC_MESSAGES and LANG (null or
// empty: not set); the first one set decides.
int LanguageClassOf(const char* lcAll, const char* lcMessages, const char* lang);

// Rescales a dialog and its children from its dialog units to the reference
// units 6 x 13; false without a window.
bool RescaleDialogToReferenceUnits(CWnd* dialog);
// Shrinks a dialog larger than `area` (a screen's size) to fit it, its
// children in proportion, and moves it wholly into the area; false without
// a window.
bool ShrinkDialogToFit(CWnd* dialog, SIZE area);
