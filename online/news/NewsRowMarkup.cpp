#include "online/news/NewsRowMarkup.h"

#include <cstdio>

#include "online/news/INewsFeedItem.h"

std::string EscapeMarkupText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string MarkupColour(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X",
                static_cast<unsigned>((GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour)));
  return text;
}

std::string NewsRowMarkup(const INewsFeedItem& item, COLORREF colour, const std::string& linkText) {
  std::string title = EscapeMarkupText(item.GetTitle());
  if (!item.IsRead()) title = "<bold>" + title + "</bold>";
  const std::string body = item.GetBody();
  if (!body.empty())
    return "<textblock fontsize=\"16\" fontfamily=\"Tavik Corpid\" foreground=\"#" + MarkupColour(colour) + "\">" +
           title + "<linebreak /><textblock fontsize=\"15\" fontfamily=\"Tavik Corpid\"><linebreak />" +
           EscapeMarkupText(body) + "</textblock></textblock>";
  return "<textblock foreground=\"#" + MarkupColour(colour) + "\" fontsize=\"16\" fontfamily=\"Tavik Corpid\">" +
         title + "<linebreak /><textblock fontsize=\"15\" fontfamily=\"Tavik Corpid\"> <linebreak />" +
         EscapeMarkupText(item.GetDescription()) + " <hyperlink NavigateURL=\"" + EscapeMarkupText(item.GetLink()) +
         "\" Content=\"" + EscapeMarkupText(linkText) + "\"/></textblock></textblock>";
}

std::string PlaceholderRowMarkup(COLORREF colour, const std::string& emptyHint) {
  return "<textblock foreground=\"#" + MarkupColour(colour) + "\" fontsize=\"15\" fontfamily=\"Tavik Corpid\">" +
         EscapeMarkupText(emptyHint) + "</textblock>";
}
