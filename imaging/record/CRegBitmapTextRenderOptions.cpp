/*
 * Holds one shared set of text options and moves it between memory and an ini section. Load and
 * Save work on a local copy obtained through Get, and Load publishes its result with a single Set.
 * The mutex is taken just inside Get and Set, so the file is read and written without holding it.
 */
#include "imaging/record/CRegBitmapTextRenderOptions.h"

#include <cstring>

#include "foundation/ini/CRVIniFile.h"

namespace {

// Constructed with the program's statics, so that the default look is
// loaded and saved with every other setting.
[[maybe_unused]] CRegBitmapTextRenderOptions& g_listedAtStart = CRegBitmapTextRenderOptions::Instance();

}  // namespace

CRegBitmapTextRenderOptions::CRegBitmapTextRenderOptions() : CTessoDRBase("DefaultBitmapText", "InvalidEntry", 0) {}

CRegBitmapTextRenderOptions::~CRegBitmapTextRenderOptions() = default;

CRegBitmapTextRenderOptions& CRegBitmapTextRenderOptions::Instance() {
  // A local static is built on the first call, so Instance works during static initialisation
  // whatever order the source files are initialised in.
  static CRegBitmapTextRenderOptions instance;
  return instance;
}

void CRegBitmapTextRenderOptions::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  // The current values serve as the defaults passed to the reads below. Other threads see the old
  // set or the complete new one, not a half-loaded mixture.
  BitmapTextRenderOptions o = Get();
  const char* s = m_section.GetString();
  o.nFontHeight_twips = file.GetInt(s, "nFontHeight_twips", o.nFontHeight_twips);
  // Colours pass through the file as signed integers; the casts here and in Save keep their bits.
  o.crColor = static_cast<COLORREF>(file.GetInt(s, "crColor", static_cast<INT>(o.crColor)));
  const CString font = file.GetString(s, "szFont", o.szFont);
  // strncpy adds no terminator when the name fills the space, so the last byte is set by hand. A
  // longer font name is cut.
  std::strncpy(o.szFont, font.GetString(), sizeof o.szFont - 1);
  o.szFont[sizeof o.szFont - 1] = 0;
  o.bUseShadow = file.GetInt(s, "bUseShadow", o.bUseShadow);
  o.sShadowOffset.cx = file.GetInt(s, "sShadowOffset.cx", o.sShadowOffset.cx);
  o.sShadowOffset.cy = file.GetInt(s, "sShadowOffset.cy", o.sShadowOffset.cy);
  o.crShadowColor = static_cast<COLORREF>(file.GetInt(s, "crShadowColor", static_cast<INT>(o.crShadowColor)));
  o.dwRichEditEffects = file.GetInt(s, "dwRichEditEffects", o.dwRichEditEffects);
  o.dwCenterX = file.GetDouble(s, "dwCenterX", o.dwCenterX);
  o.dwCenterY = file.GetDouble(s, "dwCenterY", o.dwCenterY);
  o.bDrawRect = file.GetInt(s, "bDrawRect", o.bDrawRect);
  o.crRectColor = static_cast<COLORREF>(file.GetInt(s, "crRectColor", static_cast<INT>(o.crRectColor)));
  o.RectAlpha = file.GetInt(s, "RectAlpha", o.RectAlpha);
  const CString box = file.GetString(s, "TextBox", o.TextBox.ToText().c_str());
  // Text that does not parse leaves the box all zero, which means no box, rather than keeping the
  // previous one.
  o.TextBox.FromText(box.GetString());
  o.bScrollText = file.GetInt(s, "bScrollText", o.bScrollText);
  Set(o);
}

void CRegBitmapTextRenderOptions::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  const BitmapTextRenderOptions o = Get();
  const char* s = m_section.GetString();
  // The key names must match those in Load, or a saved value is not found again.
  file.WriteInt(s, "nFontHeight_twips", o.nFontHeight_twips);
  file.WriteInt(s, "crColor", static_cast<INT>(o.crColor));
  file.WriteString(s, "szFont", o.szFont);
  file.WriteInt(s, "bUseShadow", o.bUseShadow);
  file.WriteInt(s, "sShadowOffset.cx", o.sShadowOffset.cx);
  file.WriteInt(s, "sShadowOffset.cy", o.sShadowOffset.cy);
  file.WriteInt(s, "crShadowColor", static_cast<INT>(o.crShadowColor));
  file.WriteInt(s, "dwRichEditEffects", o.dwRichEditEffects);
  file.WriteDouble(s, "dwCenterX", o.dwCenterX);
  file.WriteDouble(s, "dwCenterY", o.dwCenterY);
  file.WriteInt(s, "bDrawRect", o.bDrawRect);
  file.WriteInt(s, "crRectColor", static_cast<INT>(o.crRectColor));
  file.WriteInt(s, "RectAlpha", o.RectAlpha);
  file.WriteString(s, "TextBox", o.TextBox.ToText().c_str());
  file.WriteInt(s, "bScrollText", o.bScrollText);
}

BitmapTextRenderOptions CRegBitmapTextRenderOptions::Get() const {
  std::lock_guard<std::mutex> guard(m_lock);
  // The copy is made before the guard is released, so the caller gets a consistent set.
  return m_options;
}

void CRegBitmapTextRenderOptions::Set(const BitmapTextRenderOptions& options) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_options = options;
}
