#pragma once
// Wraps the plain text of a control into a textblock element with the
// control's font family and size, and its alignment. The content is not
// escaped, so markup inside a control's text takes effect.

#include <memory>
#include <string>

#include "platform/gdi/GdiTypes.h"

constexpr unsigned kComposeCenter = 1;
constexpr unsigned kComposeRight = 2;
// Asks for bottom alignment, which the reader does not know; it adds nothing,
// so that a composed document never carries two alignments.
constexpr unsigned kComposeBottom = 8;

std::string ComposeMarkup(const std::string& content, unsigned flags, std::shared_ptr<LOGFONT> font);
