#pragma once
// The markup of the news center's rows: a news row (bold title while the
// item is unread, then its body or its description and link) and the
// placeholder row of an empty list. Every text of the service is escaped,
// so it shows as it stands and never changes the markup around it.

#include <string>

#include "platform/base/WinTypes.h"

class INewsFeedItem;

// "<", ">", "&" and both quotes as character references.
std::string EscapeMarkupText(const std::string& text);
// The list's text colour as "RRGGBB".
std::string MarkupColour(COLORREF colour);
std::string NewsRowMarkup(const INewsFeedItem& item, COLORREF colour, const std::string& linkText);
std::string PlaceholderRowMarkup(COLORREF colour, const std::string& emptyHint);
