#pragma once
// The process-wide store of named tunables. Every getter answers the
// caller's default, so each tunable keeps the value its caller passes; the
// list is empty unless a development build adds records, which a developer
// then edits while the program runs.

#include <list>

#include "platform/base/CString.h"
#include "platform/kernel/CMutex.h"

struct CRuntimeParameter {
  enum { kInteger = 0, kFloat = 1 };
  CString name;
  int type = kInteger;
  float floatValue = 0.0f;
  int intValue = 0;
};

class RuntimeParameterStore {
 public:
  static RuntimeParameterStore& Instance();

  // Waits without limit; the list is read and changed only while it is held.
  CMutex& GetMutex() { return m_mutex; }
  std::list<CRuntimeParameter>& GetParameters() { return m_parameters; }

  // The first record of that name, ignoring case; null when none. The
  // caller holds the mutex.
  CRuntimeParameter* Find(LPCSTR name);

  // "%i" for an integer, "%f" for a floating-point record.
  static CString FormatValue(const CRuntimeParameter& parameter);
  // The edited text as a number of the record's type: decimal conversion
  // (as atoi, so "12.7" is 12) or floating point (as atof).
  static void SetValueFromText(CRuntimeParameter& parameter, LPCSTR text);

 private:
  RuntimeParameterStore() = default;
  CMutex m_mutex;
  std::list<CRuntimeParameter> m_parameters;
};

// The getters of the tunables: name, default, minimum, maximum, reserved.
// They answer the default.
float GetRuntimeParameterFloat(LPCSTR name, float defaultValue, float minimum, float maximum, int reserved);
int GetRuntimeParameterInt(LPCSTR name, int defaultValue, int minimum, int maximum, int reserved);
