/*
 * Combines regions and maps handles to wrappers; FromHandle gives null for another object type.
 */
#include "platform/mfc/CRgn.h"

CRgn* CRgn::FromHandle(HRGN region) { return dynamic_cast<CRgn*>(CGdiObject::FromHandle(region)); }

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  if (!a) return ERROR;
  return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
}
