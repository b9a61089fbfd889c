/*
 * Keeps a rectangle in memory and moves it to and from the settings file as one line of text.
 */
#include "foundation/settings/CRegCRect.h"

#include <cstdio>

#include "foundation/ini/CRVIniFile.h"

CRegCRect::CRegCRect(LPCSTR section, LPCSTR key, const RECT& defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), CRect(defaultValue) {}

CRegCRect::~CRegCRect() = default;

void CRegCRect::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  const CString text = file.GetStringImpl(m_section, m_key, "NotFound");
  int l = 0, t = 0, r = 0, b = 0;
  // Parsed into locals first, so a text such as "10,20,30", which yields three numbers, or the
  // fallback "NotFound", which yields none, leaves the rectangle whole.
  if (std::sscanf(text.GetString(), "%i,%i,%i,%i", &l, &t, &r, &b) == 4) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
}

void CRegCRect::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  CString text;
  text.Format("%i,%i,%i,%i", left, top, right, bottom);
  file.WriteStringImpl(m_section, m_key, text);
}

CRegCRect& CRegCRect::operator=(const RECT& rect) {
  left = rect.left;
  top = rect.top;
  right = rect.right;
  bottom = rect.bottom;
  return *this;
}
