#include "skin/controls/defaults/ToolkitDefaults.h"

#include <cstring>

#include "platform/gdi/Gdi.h"

BYTE g_bAnimatedControls = 0;
BYTE g_bShapedControls = 0;
BYTE g_bTooltips = 0;
BYTE g_bDrawControls = 0;
UINT g_controlMouseDownMessage = 0;
COLORREF g_btnFaceColor = GetSysColor(COLOR_BTNFACE);

namespace {

bool Swap(BYTE& flag, bool on) {
  const bool previous = flag != 0;
  flag = on ? 1 : 0;
  return previous;
}

}  // namespace

bool SetAnimatedControls(bool on) { return Swap(g_bAnimatedControls, on); }
bool SetShapedControls(bool on) { return Swap(g_bShapedControls, on); }
bool SetTooltipsEnabled(bool on) { return Swap(g_bTooltips, on); }
bool SetDrawControls(bool on) { return Swap(g_bDrawControls, on); }

void GetDefaultLogFont(LOGFONT* font) {
  if (!font) return;
  *font = LOGFONT{};
  font->lfHeight = 10;
  font->lfWeight = FW_NORMAL;
  font->lfCharSet = ANSI_CHARSET;
  font->lfOutPrecision = OUT_DEFAULT_PRECIS;
  font->lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font->lfQuality = ANTIALIASED_QUALITY;
  font->lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  std::strncpy(font->lfFaceName, "Arial", LF_FACESIZE - 1);
}
