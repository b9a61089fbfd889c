#include "foundation/usage/CCRMStatePrint.h"

#include "foundation/usage/CCRMInt.h"

namespace {

constexpr UINT kPrint = 25;

CCRMInt& Unfinished() {
  static CCRMInt counter(kPrint, "Trace_Unfinished", 1);
  return counter;
}

CCRMInt& Combination(int source, int target) {
  static CCRMInt counters[3][3] = {
      {{kPrint, "Trace_Button_Copy_Local", 1}, {kPrint, "Trace_Button_Copy_ZQV", 1},
       {kPrint, "Trace_Button_Copy_Pagora", 1}},
      {{kPrint, "Trace_Button_Print_Local", 1}, {kPrint, "Trace_Button_Print_ZQV", 1},
       {kPrint, "Trace_Button_Print_Pagora", 1}},
      {{kPrint, "Trace_Menu_Print_Local", 1}, {kPrint, "Trace_Menu_Print_ZQV", 1},
       {kPrint, "Trace_Menu_Print_Pagora", 1}},
  };
  return counters[source][target];
}

}  // namespace

void CCRMStatePrint::CountUnfinished() {
  if (HasSource()) ++Unfinished();
}

void CCRMStatePrint::Commit() {
  ForEachSetPair([](int source, int target) { ++Combination(source, target); });
}
