// The comment of a picture and the look it is drawn with.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/text/CScrollingTextGenerator.h"
#include "files/model/CContentInfo.h"
#include "imaging/bake/CommentDrawing.h"
#include "imaging/record/BitmapTextRenderOptions.h"
#include "imaging/record/CRegBitmapTextRenderOptions.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/base/CRT.h"

namespace {

constexpr const char* kDescription = "Description";

}  // namespace

int CJpxFile::GetComment(char* buffer, int size) { return GetString(kDescription, "Comment", "", buffer, size); }

// Null is stored as the empty text, so a null pointer is never handed on to WriteString from here.
bool CJpxFile::SetComment(const char* text) { return WriteString(kDescription, "Comment", text ? text : ""); }

// A null default becomes the empty name. GetTextOptions relies on an empty name to tell that there
// is no font to draw with.
int CJpxFile::GetFont(char* buffer, int size, const char* defaultFont) {
  return GetString(kDescription, "Font", defaultFont ? defaultFont : "", buffer, size);
}

bool CJpxFile::SetFont(const char* font) { return WriteString(kDescription, "Font", font ? font : ""); }

// Both arguments are read as well as written: the value passed in is the fallback for a missing
// entry, so the caller must set them first.
void CJpxFile::GetShadowOffset(int& x, int& y) {
  x = GetInt(kDescription, "ShadowOffsetHOR", x);
  y = GetInt(kDescription, "ShadowOffsetVERT", y);
}

// The second write is made only if the first succeeds, so after false the horizontal offset may
// already be the new one.
bool CJpxFile::SetShadowOffset(int x, int y) {
  return SetInt(kDescription, "ShadowOffsetHOR", x) && SetInt(kDescription, "ShadowOffsetVERT", y);
}

bool CJpxFile::SetTextPos(double x, double y) {
  return SetDouble(kDescription, "PosX", x) && SetDouble(kDescription, "PosY", y);
}

// As with GetShadowOffset, the values passed in are the fallbacks and must be set before the call.
void CJpxFile::GetCommentBackground(int& on, COLORREF& color, int& alpha) {
  on = GetInt(kDescription, "bUseCommentBG", on);
  color = GetColor(kDescription, "CommentBGClr", color);
  alpha = GetInt(kDescription, "BGAlpha", alpha);
}

bool CJpxFile::SetCommentBackground(int on, COLORREF color, int alpha) {
  return SetInt(kDescription, "bUseCommentBG", on) && SetColor(kDescription, "CommentBGClr", color) &&
         SetInt(kDescription, "BGAlpha", alpha);
}

// A missing entry reaches FromText as the empty text, and FromText alone decides whether a box was
// given. Use the box only after true.
bool CJpxFile::GetTextBox(CRelativeRect& box) {
  char text[256] = {};
  GetString(kDescription, "TextBox", "", text, sizeof text);
  return box.FromText(text) != 0;
}

bool CJpxFile::SetTextBox(const CRelativeRect& box) {
  return WriteString(kDescription, "TextBox", box.ToText().c_str());
}

bool CJpxFile::SetCommentFromFileInfo(const CContentInfo& record) { return SetComment(record.GetComment()); }

void CJpxFile::CopyTagsToFileInfo(CContentInfo& record) {
  const struct {
    const char* key;
    void (CContentInfo::*set)(const char*);
  } tags[] = {{"Title", &CContentInfo::SetTitle},
              {"Album", &CContentInfo::SetAlbum},
              {"Artist", &CContentInfo::SetArtist},
              {"Genre", &CContentInfo::SetGenre},
              {"Comment", &CContentInfo::SetComment}};
  // A tag without text is skipped, so the record keeps what it already holds in that field. The
  // buffer is made anew and zeroed for each tag, so no text carries over from the one before.
  for (const auto& tag : tags) {
    std::vector<char> text(2048);
    if (GetString(kDescription, tag.key, "", text.data(), static_cast<int>(text.size())) > 0) (record.*tag.set)(text.data());
  }
}

// Eight bytes are enough, as the text is only tested for being there and not used.
bool CJpxFile::HasStaticComment() {
  char comment[8] = {};
  return GetComment(comment, sizeof comment) > 0 && GetScrollText() == 0;
}

// Each look value comes from this side file, with the program-wide default standing in for a
// missing one. False is returned before anything is written to the options, so the caller's values
// are then unchanged.
bool CJpxFile::GetTextOptions(BitmapTextRenderOptions& options) {
  const BitmapTextRenderOptions defaults = CRegBitmapTextRenderOptions::Instance().Get();
  char font[128] = {};
  GetFont(font, sizeof font, defaults.szFont);
  // GetFont has already been offered the default font, so an empty name here leaves nothing to
  // draw with.
  if (!font[0]) return false;
  std::memset(options.szFont, 0, sizeof options.szFont);
  // lstrcpyn counts the terminator in the size, so a longer name is cut to fit and still ends in a
  // zero.
  lstrcpyn(options.szFont, font, static_cast<int>(sizeof options.szFont));
  options.crColor = GetTextColor(defaults.crColor);
  options.nFontHeight_twips = GetFontSize(defaults.nFontHeight_twips);
  options.bUseShadow = GetUseShadow(defaults.bUseShadow);
  options.dwRichEditEffects = GetEffects(1);
  options.crShadowColor = defaults.crShadowColor;
  int x = defaults.sShadowOffset.cx, y = defaults.sShadowOffset.cy;
  // With the shadow off, a stored shadow colour and offset are ignored and the defaults are
  // reported.
  if (options.bUseShadow) {
    options.crShadowColor = GetShadowColor(defaults.crShadowColor);
    GetShadowOffset(x, y);
  }
  options.sShadowOffset = SIZE{x, y};
  options.dwCenterX = GetTextPosX(defaults.dwCenterX);
  options.dwCenterY = GetTextPosY(defaults.dwCenterY);
  // These three must be filled before GetCommentBackground, which takes their present values as
  // its fallbacks.
  options.bDrawRect = defaults.bDrawRect;
  options.crRectColor = defaults.crRectColor;
  options.RectAlpha = defaults.RectAlpha;
  GetCommentBackground(options.bDrawRect, options.crRectColor, options.RectAlpha);
  options.bScrollText = GetScrollText();
  CRelativeRect box;
  // When no box can be read, a fresh one is used instead of whatever the attempt left in the local
  // one.
  options.TextBox = GetTextBox(box) ? box : CRelativeRect();
  return true;
}

// Gives the font size at which the comment fits its text box, never larger than the stored size. 0
// means there is no comment or no font. Without a usable box the stored size is returned
// unmeasured.
int CJpxFile::GetCommentFontSize(int width, int height) {
  char comment[256] = {};
  if (GetComment(comment, sizeof comment) <= 0) return 0;
  BitmapTextRenderOptions look;
  if (!GetTextOptions(look)) return 0;
  RECT box{};
  if (look.TextBox.IsZero() || !look.TextBox.ToPixels(width, height, box)) return look.nFontHeight_twips;
  CScrollingTextGenerator text;
  SetUpCommentText(text, look, comment, width);
  const int stored = text.GetFontHeight();
  const int fitted = text.FitFontHeight(box.right - box.left, width);
  // Both heights are the generator's own and are compared as such. With 40 stored and 30 fitted,
  // 30 is converted to a size relative to the width; with 50 fitted, the stored size is returned
  // as it is, without a conversion.
  return fitted >= stored ? look.nFontHeight_twips : CScrollingTextGenerator::RelativeSizeOf(fitted, width);
}

// Copies the look but not the comment text. Entries missing in the source are written here as
// explicit defaults, so they replace what this file held.
void CJpxFile::CopyDescriptionFrom(CJpxFile& source) {
  const BitmapTextRenderOptions defaults = CRegBitmapTextRenderOptions::Instance().Get();
  char font[256] = {};
  source.GetFont(font, sizeof font, defaults.szFont);
  SetFont(font);
  SetTextColor(source.GetTextColor(defaults.crColor));
  SetShadowColor(source.GetShadowColor(defaults.crShadowColor));
  SetUseShadow(source.GetUseShadow(defaults.bUseShadow));
  SetFontSize(source.GetFontSize(defaults.nFontHeight_twips));
  SetEffects(source.GetEffects(defaults.dwRichEditEffects));
  int x = defaults.sShadowOffset.cx, y = defaults.sShadowOffset.cy;
  source.GetShadowOffset(x, y);
  SetShadowOffset(x, y);
  SetTextPos(source.GetTextPosX(defaults.dwCenterX), source.GetTextPosY(defaults.dwCenterY));
  // The background falls back on these fixed values and not on the defaults used above.
  int on = 0, alpha = 128;
  COLORREF color = 0;
  source.GetCommentBackground(on, color, alpha);
  SetCommentBackground(on, color, alpha);
  SetScrollText(source.GetScrollText());
  CRelativeRect box;
  // Without a readable box in the source, this file keeps its own.
  if (source.GetTextBox(box)) SetTextBox(box);
}
