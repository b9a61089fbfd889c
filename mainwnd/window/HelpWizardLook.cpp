/*
 * Reads the wizard's look from an ini section and paints outline rows with it. Two sets of
 * settings exist, one for categories and one for topics, each with a normal and a selected style;
 * whether an item has children picks the set, not its level. The constructor supplies a usable
 * look before Read is called, and Read replaces it key by key. The icon bar is optional: when it
 * cannot be loaded, rows are drawn with text alone.
 */
#include "mainwnd/window/HelpWizardLook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/ini/CRVIniFile.h"
#include "gfx/dib/CRV_DIB.h"
#include "mainwnd/messages/LinkTargets.h"
#include "mainwnd/window/HelpWizardFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"

namespace {

constexpr char kLayout[] = "Layout";

// Three numbers 0-255 apart by blanks; the fallback when they are not.
COLORREF ReadColour(CRVIniFile& ini, const char* key, COLORREF fallback) {
  // All three numbers must be there: "10 20" gives the fallback, while "300 -5 20" is clamped to
  // 255, 0, 20.
  const CString text = ini.GetString(kLayout, key, "");
  int r = 0, g = 0, b = 0;
  if (std::sscanf(text.GetString(), "%d %d %d", &r, &g, &b) != 3) return fallback;
  return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// A stored -1 counts as not set and gives the fallback; other negative values pass through.
int ReadInt(CRVIniFile& ini, const char* key, int fallback) {
  const int value = ini.GetInt(kLayout, key, fallback);
  return value == -1 ? fallback : value;
}

// A face and "points weight italic underline".
LOGFONT MakeFont(const char* face, const char* style) {
  // sscanf leaves unmatched variables alone, so these defaults fill a short style: "12 700" is
  // neither italic nor underlined.
  double points = 8;
  int weight = FW_NORMAL, italic = 0, underline = 0;
  std::sscanf(style, "%lf %d %d %d", &points, &weight, &italic, &underline);
  // %lf also accepts "nan" and "inf", and std::clamp would let a NaN through to lround.
  if (!std::isfinite(points)) points = 8;
  LOGFONT font{};
  // A negative height asks GDI for character height rather than cell height. At 96 dots per inch,
  // 8.5 points become 11.33 and so -11.
  font.lfHeight = -static_cast<LONG>(std::lround(std::clamp(points, 1.0, 200.0) * 96.0 / 72.0));
  font.lfWeight = std::clamp(weight, 0, 1000);
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  // Longer face names are cut to the size of the LOGFONT field, with the terminator kept.
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", face);
  return font;
}

// The prefix builds three of the keys: "CD" reads CDFont, CDFontstyle and CDTextcolor. The
// background key follows another pattern and is passed whole.
HelpWizardLook::RowStyle ReadStyle(CRVIniFile& ini, const std::string& prefix, const char* face,
                                   const char* fontStyle, COLORREF text, const char* backgroundKey,
                                   COLORREF background) {
  HelpWizardLook::RowStyle style;
  const CString faceName = ini.GetString(kLayout, (prefix + "Font").c_str(), face);
  const CString styleText = ini.GetString(kLayout, (prefix + "Fontstyle").c_str(), fontStyle);
  style.font = MakeFont(faceName.GetString(), styleText.GetString());
  style.text = ReadColour(ini, (prefix + "Textcolor").c_str(), text);
  style.background = ReadColour(ini, backgroundKey, background);
  return style;
}

// Two numbers apart by a blank; missing ones keep their values.
void ReadPair(CRVIniFile& ini, const char* key, int& first, int& second) {
  const CString text = ini.GetString(kLayout, key, "");
  std::sscanf(text.GetString(), "%d %d", &first, &second);
}

// An icon bar wider than this is not a row of icons.
constexpr int kMaxIconBarSide = 8192;

// A wide pen is centred on y, so callers move y inwards by about half the width. The old pen is
// selected back first, because a pen must not be deleted while the DC still uses it.
void Line(CDC& dc, const RECT& row, int y, int width, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HGDIOBJ previous = dc.SelectObject(pen);
  dc.MoveTo(row.left, y);
  dc.LineTo(row.right, y);
  dc.SelectObject(previous);
  DeleteObject(pen);
}

}  // namespace

// The styles, indents and numbering repeat the fallbacks in Read; change both together, or the
// look before and after reading an empty section will differ.
HelpWizardLook::HelpWizardLook()
    : m_background(RGB(228, 227, 232)), m_foreground(RGB(150, 148, 162)), m_shades(RGB(0, 0, 255)) {
  m_category.numbered = true;
  m_category.indent = 10;
  m_category.normal = {MakeFont("Arial Black", "8.5 400 0 0"), RGB(34, 45, 160), RGB(228, 227, 232)};
  m_category.selected = {MakeFont("Arial Black", "8.5 400 0 0"), RGB(0, 0, 255), RGB(228, 227, 232)};
  m_topic.indent = 30;
  m_topic.normal = {MakeFont("Arial", "8 400 0 0"), RGB(35, 51, 213), RGB(228, 227, 232)};
  m_topic.selected = {MakeFont("Arial", "8 400 0 1"), RGB(0, 0, 255), RGB(228, 227, 232)};
}

HelpWizardLook::~HelpWizardLook() = default;

// The most specific icon wins: slot 5 for selected and open, 2 for selected, 3 for open, then 0. A
// selected open row with only slots 2 and 3 set shows 2. An item with only slot 0 set keeps that
// icon in every state, and the fallbacks count only when slot 0 is -1.
int HelpWizardLook::ChooseIcon(const SHelpWizardItem& item, bool selected, bool open, int openFallback,
                               int lastFallback) {
  if (selected && open && item.icons[5] != -1) return item.icons[5];
  if (selected && item.icons[2] != -1) return item.icons[2];
  if (open && item.icons[3] != -1) return item.icons[3];
  int icon = item.icons[0];
  if (icon == -1 && open) icon = openFallback;
  return icon == -1 ? lastFallback : icon;
}

void HelpWizardLook::Read(CRVIniFile& ini, const std::string& programFolder) {
  // These three colours fall back to their present values, so a second Read without the keys keeps
  // the earlier colours, whereas the row styles return to fixed defaults.
  m_background = ReadColour(ini, "Background", m_background);
  m_foreground = ReadColour(ini, "Foreground", m_foreground);
  m_shades = ReadColour(ini, "Shades", m_shades);
  // A width of 0 turns the separating lines off in DrawRow.
  m_line = std::clamp(ReadInt(ini, "Line", 2), 0, 64);
  m_category.numbered = ReadInt(ini, "CIndexing", 1) != 0;
  m_category.indent = ReadInt(ini, "CIndent", 10);
  m_category.cutter = ReadInt(ini, "CCutter", 5);
  m_category.normal = ReadStyle(ini, "CD", "Arial Black", "8.5 400 0 0", RGB(34, 45, 160), "CDefault",
                                RGB(228, 227, 232));
  m_category.selected = ReadStyle(ini, "CS", "Arial Black", "8.5 400 0 0", RGB(0, 0, 255), "CSelected",
                                  RGB(228, 227, 232));
  m_topic.numbered = ReadInt(ini, "TIndexing", 0) != 0;
  m_topic.indent = ReadInt(ini, "TIndent", 30);
  m_topic.cutter = ReadInt(ini, "TCutter", 5);
  m_topic.normal = ReadStyle(ini, "TD", "Arial", "8 400 0 0", RGB(35, 51, 213), "TDefault", RGB(228, 227, 232));
  m_topic.selected = ReadStyle(ini, "TS", "Arial", "8 400 0 1", RGB(0, 0, 255), "TSelected", RGB(228, 227, 232));
  m_category.icons = ReadInt(ini, "CIcons", 1) != 0;
  m_category.spacer = ReadInt(ini, "CSpacer", 5);
  m_topic.icons = ReadInt(ini, "TIcons", 1) != 0;
  m_topic.spacer = ReadInt(ini, "TSpacer", 5);
  int unused = 0;
  // Each key holds two numbers but only one is kept: the second of "CDefIcons" and the first of
  // "TDefIcons". "CDefIcons=4 7" makes 7 the icon for open rows.
  ReadPair(ini, "CDefIcons", unused, m_openFallbackIcon);
  ReadPair(ini, "TDefIcons", m_lastFallbackIcon, unused);
  // "name count": the icons stand side by side in one picture.
  m_iconBar.reset();
  const CString bar = ini.GetString(kLayout, "Iconbar", "");
  char name[260] = "";
  int count = 0;
  std::string path;
  // The count may be missing and then stays 0; the name ends at the first blank, and 259
  // characters leave room for the terminator.
  if (std::sscanf(bar.GetString(), "%259s %d", name, &count) < 1 ||
      !linktargets::ResolveProgramFile(programFolder, name, path))
    return;
  auto picture = std::make_unique<CRV_DIB>();
  if (!picture->LoadFromFile(path.c_str())) return;
  const int width = picture->GetWidth(), height = picture->GetHeight();
  if (width <= 0 || height <= 0 || width > kMaxIconBarSide || height > kMaxIconBarSide) return;
  // A count no larger than the width keeps each icon at least one pixel wide. A 96-pixel bar with
  // count 6 gives 16-pixel icons; count 0 makes the whole picture one icon.
  m_iconCount = std::clamp(count, 0, width);
  m_iconWidth = m_iconCount > 0 ? width / m_iconCount : width;
  m_iconHeight = height;
  // Stored only after every check has passed, so a bar that is present always has matching icon
  // sizes.
  m_iconBar = std::move(picture);
}

std::string HelpWizardLook::RowText(const SHelpWizardItem& item) const {
  const Kind& kind = item.children > 0 ? m_category : m_topic;
  return kind.numbered ? item.number + " " + item.title : item.title;
}

void HelpWizardLook::DrawRow(CDC& dc, const RECT& row, const SHelpWizardItem& item, bool selected,
                             bool first) const {
  const bool category = item.children > 0;
  const Kind& kind = category ? m_category : m_topic;
  const RowStyle& style = selected ? kind.selected : kind.normal;
  dc.FillSolidRect(&row, style.background);
  const std::string text = RowText(item);
  int textLeft = row.left + kind.indent;
  if (m_iconBar && kind.icons) {
    const bool open = category && item.open;
    const int icon = ChooseIcon(item, selected, open, m_openFallbackIcon, m_lastFallbackIcon);
    // The lower bound of 1 lets a bar without a count still offer icon 0. An index outside the bar
    // draws nothing.
    if (icon >= 0 && icon < std::max(m_iconCount, 1)) {
      const int height = row.bottom - row.top;
      // Centres the icon, rounding an odd gap up: a 15-pixel icon in a 20-pixel row starts 3
      // pixels down.
      m_iconBar->DrawPart(dc.GetSafeHdc(), row.left + kind.indent, row.top + (height - m_iconHeight + 1) / 2,
                          m_iconWidth, m_iconHeight, icon * m_iconWidth, 0);
    }
    // The text moves over even if no icon was drawn, so the titles of a kind stay aligned.
    textLeft += m_iconWidth + kind.spacer;
  }
  RECT box{textLeft, row.top, row.right - kind.cutter, row.bottom};
  if (box.right > box.left) {
    HFONT font = CreateFontIndirect(&style.font);
    // If the font cannot be made, the text is still drawn in the font the DC already has.
    HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(style.text);
    dc.SetBkColor(style.background);
    dc.SetBkMode(TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in a title from turning into an underline.
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &box,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The font has to leave the DC before it is deleted.
    if (previous) dc.SelectObject(previous);
    if (font) DeleteObject(font);
  }
  if (!category || m_line <= 0) return;
  // With a width of 3, the centre lies at top + 1 here and at bottom - 2 below, which keeps both
  // lines inside the row.
  if (!first) Line(dc, row, row.top + m_line / 2, m_line, m_foreground);
  // An open category has no bottom line, so its children follow on directly.
  if (!item.open) Line(dc, row, row.bottom - (m_line + 1) / 2, m_line, m_shades);
}
