#pragma once
// The pictures of the link rows of every program tooltip, taken from the
// skin: "LnkPlain", "LnkPress" and "LnkMover" in the current skin's folder,
// else in the default skin's, else the program's bitmap 18038. A skin
// without them leaves the tooltip's own link sheets in place.

class CRV_DIB;

// A new picture of `name`.`extension`, or null when none of the three
// places has one. The caller owns it.
CRV_DIB* LoadLinkBitmap(const char* name, const char* extension);
// Hands the three pictures to every tooltip (each replaces the one before).
void LoadToolTipLinkBitmaps();
