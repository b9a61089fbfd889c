#pragma once
// The records of one tooltip tool: its rows, laid-out lines, links, static
// images and fonts. The tool owns its text, links and images.

#include <memory>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/base/WinTypes.h"

#include "platform/mfc/CFont.h"

struct tagsTTRow {
  COLORREF background = 0;
  COLORREF textColor = 0;
  int bandHeight = 0;  // computed by the layout
  int lines = 0;
  int alignment = 6;  // 0 left, 2 right, 6 centred, other values x 0
  COLORREF borderColor = 0;
  int borderWidth = 0;
  int spacing[4] = {3, 3, 3, 3};  // left, top, right, bottom
};

struct tagsTTLine {
  int width = 0;
  int height = 0;
};

struct tagsTTLink {
  RECT rect{0, 0, 0, 0};  // hit area, written while painting
  bool graphic = false;
  std::unique_ptr<CRV_DIB> hover, pressed, normal;
  std::string label;
  COLORREF normalColor = 0, hoverColor = 0, pressedColor = 0;
  int leftCap = -1, rightCap = -1;  // -1 = no stretching
  int actionKind = 0;
  std::string actionText;
  int font = 0;   // index into the font table
  int state = 1;  // 1 normal, 2 hover, 3 pressed
};

struct tagsTTStatic {
  std::unique_ptr<CRV_DIB> image;
  int band = 8;  // 1 header, 2 body, 4 footer, other whole window
  int startX = -1, startY = -1;
  int reserved = 0;
  int alignment = 4;
  int hStretch[2] = {-1, -1};
  int vStretch[2] = {-1, -1};
};

struct tagsTTTool {
  RECT rect{0, 0, 0, 0};
  int id = -1;
  bool hasText = false;
  std::string text;  // parsed text: characters, newlines, link placeholders
  std::vector<tagsTTLine> lines;
  std::vector<tagsTTLink> links;
  int style = 0;  // 1 rounded, 2 balloon
  COLORREF borderColor = 0;
  int borderWidth = 2;
  int spacing[4] = {3, 3, 3, 3};
  int rounding[2] = {11, 11};
  tagsTTRow header, body, footer;
  std::vector<tagsTTStatic> statics;
  int forcedWidth = -1;

  // Copies the style (everything but id and content) of `source`.
  void CopyStyle(const tagsTTTool& source);
  void ClearContent();
};

struct tagsTTFont {
  char section[100] = {};
  std::unique_ptr<CFont> font;
};
