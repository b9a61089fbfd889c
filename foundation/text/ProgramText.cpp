#include "foundation/text/ProgramText.h"

CString ProgramText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback ? fallback : "";
  return text;
}
