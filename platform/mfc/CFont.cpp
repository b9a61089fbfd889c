/*
 * Narrows the base class's handle lookup to fonts, null for others.
 */
#include "platform/mfc/CFont.h"

CFont* CFont::FromHandle(HFONT font) { return dynamic_cast<CFont*>(CGdiObject::FromHandle(font)); }
