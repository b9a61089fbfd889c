#pragma once
// The interface of script extension libraries (".gvx" files beside the
// player program): plain C, so that a library built by anyone with any
// compiler can add functions to the script language. A library exports
//   int GetServiceInfo(int query, void* reserved);       non-zero for 4
//   int GetSyntaxTables(const GvxFunction** table, void* reserved);  0
// and its table ends with an entry whose name is null. Tables stay valid
// while the program runs.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { kGvxMaxArguments = 16 };

// An argument or result: type 1 int, 2 string, 3 float, 4 date, 5 time.
typedef struct GvxValue {
  int32_t type;
  int32_t number;
  double real;
  int64_t count;
  const char* text;  // a result's text is copied as soon as the call returns
} GvxValue;

// `arguments[i]` is null when the script left the argument out. Returns 0
// or a script error number.
typedef int (*GvxHandler)(const GvxValue* const* arguments, int32_t count, GvxValue* result);

typedef struct GvxFunction {
  const char* name;
  int32_t resultType;  // 1-5, or 255 when the handler sets the type
  GvxHandler handler;
  int32_t argumentCount;
  int32_t argumentTypes[kGvxMaxArguments];  // 1, 2 or 255
} GvxFunction;

#ifdef __cplusplus
}
#endif
