/*
 * Finds tunables by name and converts their values to and from editable text. The two getters do
 * not consult the list.
 */
#include "app/runtime/RuntimeParameterStore.h"

#include <cstdlib>

#include "platform/base/CRT.h"

RuntimeParameterStore& RuntimeParameterStore::Instance() {
  static RuntimeParameterStore store;
  return store;
}

CRuntimeParameter* RuntimeParameterStore::Find(LPCSTR name) {
  if (!name) return nullptr;
  // Returns the address of the list's own record, so a change through it changes the store.
  for (auto& parameter : m_parameters)
    if (_stricmp(parameter.name.GetString(), name) == 0) return &parameter;
  return nullptr;
}

// An integer 12 gives "12"; a floating-point 0.5 gives "0.500000".
CString RuntimeParameterStore::FormatValue(const CRuntimeParameter& parameter) {
  CString text;
  if (parameter.type == CRuntimeParameter::kInteger)
    text.Format("%i", parameter.intValue);
  else
    text.Format("%f", static_cast<double>(parameter.floatValue));
  return text;
}

void RuntimeParameterStore::SetValueFromText(CRuntimeParameter& parameter, LPCSTR text) {
  if (!text) text = "";
  // As atoi and atof, but an out-of-range integer is clamped rather than
  // undefined, and a decimal point is read whatever the user's locale.
  if (parameter.type == CRuntimeParameter::kInteger) {
    // Text that does not start with a number gives 0.
    const long value = std::strtol(text, nullptr, 10);
    // Where long has 64 bits, "3000000000" arrives intact and is cut to 2147483647; a 32-bit long
    // is already limited by strtol.
    parameter.intValue = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
  } else {
    parameter.floatValue = static_cast<float>(_strtod_c(text, nullptr));
  }
}

float GetRuntimeParameterFloat(LPCSTR, float defaultValue, float, float, int) { return defaultValue; }

int GetRuntimeParameterInt(LPCSTR, int defaultValue, int, int, int) { return defaultValue; }
