/*
 * Adds font creation, queries and handle conversion to the general drawing object.
 */
#pragma once
// The class library's font object.

#include "platform/mfc/CGdiObject.h"

class CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT font);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT

  // Attach refuses null, so a failed creation returns FALSE.
  BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
  int GetLogFont(LOGFONT* out) const { return GetObject(sizeof(LOGFONT), out); }
};
