#include "skin/treelist/TreeElement.h"

#include <cstring>

#include "platform/base/Utf8.h"

void TreeElement::SetText(const char* value) {
  if (!value) value = "";
  utf8::CopyTerminated(text, sizeof text, value, std::strlen(value));
}
