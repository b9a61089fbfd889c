#include "foundation/text/ProgramText.h"

#include <string>

CString ProgramText(UINT id, const char* fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback ? fallback : "";
  return text;
}

CString ProgramTextWith(UINT id, const char* fallback, const char* value) {
  std::string text(ProgramText(id, fallback).GetString());
  if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value ? value : "");
  return CString(text.c_str());
}
