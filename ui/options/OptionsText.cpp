/*
 * Looks a text up by id; a null fallback gives an empty string.
 */
#include "ui/options/OptionsText.h"

#include "platform/base/ResourceStrings.h"

CString OptionsString(UINT id, const char* fallback) {
  if (auto text = ResourceStrings::Instance().Find(id)) return CString(text->c_str());
  return CString(fallback ? fallback : "");
}
