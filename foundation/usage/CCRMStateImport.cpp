#include "foundation/usage/CCRMStateImport.h"

#include "foundation/usage/CCRMInt.h"

namespace {

constexpr UINT kCRMStateImportImport = 12;

CCRMInt& Unfinished() {
  static CCRMInt counter(kCRMStateImportImport, "Trace_Unfinished", 1);
  return counter;
}

// [source][target]; null where the combination is not counted.
CCRMInt* Combination(int source, int target) {
  static CCRMInt counters[] = {
      {kCRMStateImportImport, "Trace_Button_Import_DB", 1}, {kCRMStateImportImport, "Trace_Button_Import_Device", 1},
      {kCRMStateImportImport, "Trace_Button_Import_WLB", 1}, {kCRMStateImportImport, "Trace_Button_WLB_WLB", 1},
      {kCRMStateImportImport, "Trace_Menu_DB", 1},          {kCRMStateImportImport, "Trace_Menu_Device", 1},
      {kCRMStateImportImport, "Trace_Menu_WLB", 1},
  };
  static CCRMInt* const table[3][3] = {
      {&counters[0], &counters[1], &counters[2]},
      {nullptr, nullptr, &counters[3]},
      {&counters[4], &counters[5], &counters[6]},
  };
  return table[source][target];
}

}  // namespace

void CCRMStateImport::CountUnfinished() {
  if (HasSource()) ++Unfinished();
}

void CCRMStateImport::Commit() {
  ForEachSetPair([](int source, int target) {
    if (CCRMInt* counter = Combination(source, target)) ++*counter;
  });
}
