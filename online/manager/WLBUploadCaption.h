#pragma once
// A photo's caption, from the comment of its side file, laid out for the
// service to draw over the uploaded photo at the same place and in the same
// look: its centre and top as fractions of the edited picture, nudged so
// that the whole text stays inside, the font size scaled to the service's
// measure, the shadow and, for a scrolling caption, the text's width.

#include <string>

namespace wlb {
struct UploadCaption;
}

// False when the photo at the Linux path `linuxPath` (of `width` × `height`
// pixels as stored) has no caption: no side file, no comment or no text box.
bool ReadUploadCaption(const std::string& linuxPath, int width, int height, wlb::UploadCaption& caption);

// The caption's horizontal centre for a stored position `posX` and a text
// box of half width `halfWidth`; `centred` (a scrolling caption, or a font
// far from the stored size) puts it in the middle.
double UploadCaptionCentreX(double posX, double halfWidth, bool centred);
// The caption's vertical position for a stored `posY` and a text box of
// half height `halfHeight`.
double UploadCaptionTopY(double posY, double halfHeight);
