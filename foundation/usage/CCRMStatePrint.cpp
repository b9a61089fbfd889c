#include "foundation/usage/CCRMStatePrint.h"

#include "foundation/usage/CCRMInt.h"

namespace {

constexpr UINT kCRMStatePrintPrint = 25;

CCRMInt& CRMStatePrintUnfinished() {
  static CCRMInt counter(kCRMStatePrintPrint, "Trace_Unfinished", 1);
  return counter;
}

CCRMInt& CRMStatePrintCombination(int source, int target) {
  static CCRMInt counters[3][3] = {
      {{kCRMStatePrintPrint, "Trace_Button_Copy_Local", 1}, {kCRMStatePrintPrint, "Trace_Button_Copy_ZQV", 1},
       {kCRMStatePrintPrint, "Trace_Button_Copy_Pagora", 1}},
      {{kCRMStatePrintPrint, "Trace_Button_Print_Local", 1}, {kCRMStatePrintPrint, "Trace_Button_Print_ZQV", 1},
       {kCRMStatePrintPrint, "Trace_Button_Print_Pagora", 1}},
      {{kCRMStatePrintPrint, "Trace_Menu_Print_Local", 1}, {kCRMStatePrintPrint, "Trace_Menu_Print_ZQV", 1},
       {kCRMStatePrintPrint, "Trace_Menu_Print_Pagora", 1}},
  };
  return counters[source][target];
}

}  // namespace

void CCRMStatePrint::CountUnfinished() {
  if (HasSource()) ++CRMStatePrintUnfinished();
}

void CCRMStatePrint::Commit() {
  ForEachSetPair([](int source, int target) { ++CRMStatePrintCombination(source, target); });
}
