#pragma once
// Dialog templates in the platform's binary layout (DLGTEMPLATE and
// DLGTEMPLATEEX, UTF-16 texts, items aligned to four bytes): read with
// bounds checks, and written, so that templates can be made in memory.

#include <optional>
#include <string>
#include <vector>

#include "platform/user/UserTypes.h"

namespace lumira::user {

struct DialogItemDescription {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::string className;  // predefined classes by their names ("Button", "Static", ...)
  std::string title;      // UTF-8; an ordinal title (an image id) as "#<number>"
  std::vector<BYTE> creationData;
};

struct DialogDescription {
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD helpId = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string menu;
  std::string className;
  std::string title;
  WORD pointSize = 0;  // with DS_SETFONT
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charSet = 0;
  std::string face;
  std::vector<DialogItemDescription> items;

  // Appends a visible child control.
  void AddItem(const char* itemClass, int id, DWORD itemStyle, short left, short top, short width, short height,
               const char* text = "");

  // Either layout; nothing for a template that is cut short or malformed.
  static std::optional<DialogDescription> Parse(const void* data, size_t size);
  // The extended layout, DWORD-aligned at its start.
  std::vector<BYTE> Build() const;
};

// The client area, in pixels, that a dialog made from the template gets:
// its dialog units measured in its own font.
SIZE DialogClientSize(const DialogDescription& d);

}  // namespace lumira::user
