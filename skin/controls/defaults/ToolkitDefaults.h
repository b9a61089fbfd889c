#pragma once
// Process-wide switches and defaults that many skinned controls consult.
// The application sets the switches during start-up; each setter returns
// the previous value. All of them belong to the user-interface thread.

#include "platform/gdi/GdiTypes.h"

extern BYTE g_bAnimatedControls;  // hover and state animations of buttons
extern BYTE g_bShapedControls;    // shape tests and forwarding of missed mouse messages
extern BYTE g_bTooltips;          // mouse moves relayed to tooltips
extern BYTE g_bDrawControls;      // buttons draw themselves
// The message a control sends its parent when a mouse button goes down on
// it (0: none); the application chooses the number at start-up.
extern UINT g_controlMouseDownMessage;
// The system button face colour, taken when the program starts.
extern COLORREF g_btnFaceColor;

bool SetAnimatedControls(bool on);
bool SetShapedControls(bool on);
bool SetTooltipsEnabled(bool on);
bool SetDrawControls(bool on);

// The toolkit's font: Arial, height 10, normal weight, antialiased, ANSI.
// Nothing for a null destination.
void GetDefaultLogFont(LOGFONT* font);
