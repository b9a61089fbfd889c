// A script extension library for the tests: `twice(n)`, `greet(name)`,
// and functions named like the built-in GetComputerName and the command
// Exit.
#include <cstdio>

#include "programs/player/ScriptPlugin.h"

namespace {

int Twice(const GvxValue* const* arguments, int32_t, GvxValue* result) {
  if (arguments[0] == nullptr) return 21105;
  result->number = arguments[0]->number * 2;
  return 0;
}

int Greet(const GvxValue* const* arguments, int32_t, GvxValue* result) {
  static char text[64];
  std::snprintf(text, sizeof text, "hello %s", arguments[0] != nullptr ? arguments[0]->text : "nobody");
  result->text = text;
  return 0;
}

int Fixed(const GvxValue* const*, int32_t, GvxValue* result) {
  result->type = 2;
  result->text = "from the extension";
  return 0;
}

const GvxFunction kTable[] = {
    {"twice", 1, Twice, 1, {1}},
    {"greet", 2, Greet, 1, {2}},
    {"GetComputerName", 255, Fixed, 0, {}},
    {"Exit", 1, Fixed, 0, {}},
    {nullptr, 0, nullptr, 0, {}},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int GetServiceInfo(int query, void*) { return query == 4 ? 1 : 0; }

extern "C" __attribute__((visibility("default"))) int GetSyntaxTables(const GvxFunction** table, void*) {
  *table = kTable;
  return 0;
}
