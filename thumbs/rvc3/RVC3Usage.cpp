/*
 * Keeps one static table of counters and one of meters and hands out references to their elements.
 * The enumeration value is used directly as the array index, so a table row and its enumerator
 * have to stay at the same position.
 */
#include "thumbs/rvc3/RVC3Usage.h"

#include <iterator>

#include "foundation/usage/CCRMInt.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"

namespace {

constexpr UINT kCategory = 17;  // "RVC3"

}  // namespace

CCRMInt& GetRVC3Counter(RVC3Counter counter) {
  // In the order of the enumeration.
  static CCRMInt counters[] = {
      {kCategory, "State_On"},
      {kCategory, "State_Off"},
      {kCategory, "Enabled_SwitchOn"},
      {kCategory, "Enabled_SwitchOff"},
      {kCategory, "Global_SwitchOn"},
      {kCategory, "Global_SwitchOff"},
      {kCategory, "PathChanged"},
      {kCategory, "AutoClean_SwitchOn"},
      {kCategory, "AutoClean_SwitchOff"},
      {kCategory, "AutoClean_SizeChange"},
      {kCategory, "AutoClean_SizeValue"},
      {kCategory, "Files_CountCounter"},
      {kCategory, "Files_Sum"},
      {kCategory, "Intern_IncreaseIndexSize"},
      {kCategory, "Intern_RewriteCacheFile_Unused"},
  };
  // This compares only the number of rows with the last enumerator. Two swapped rows still compile
  // and would count under each other's name, and an enumerator added after the last one must also
  // be named here.
  static_assert(std::size(counters) == static_cast<size_t>(RVC3Counter::RewriteCacheFileUnused) + 1,
                "one counter for each event");
  return counters[static_cast<size_t>(counter)];
}

CSharedPerformanceMeter& GetRVC3Meter(RVC3Meter meter) {
  // Timed once per cache object or bitmap: a window of 100 calls.
  static CSharedPerformanceMeter meters[] = {
      {"Base-Lock", 100, "RVC3"},       {"Thumbnail-Get", 100, "RVC3"},    {"Thumbnail-Set", 100, "RVC3"},
      {"PhotoPreview-Get", 100, "RVC3"}, {"PhotoPreview-Set", 100, "RVC3"}, {"FolderSource-Set", 100, "RVC3"},
      {"Lentix-Get", 100, "RVC3"},      {"Lentix-Set", 100, "RVC3"},
  };
  // Like the counters' check, this catches a missing row but not a changed order.
  static_assert(std::size(meters) == static_cast<size_t>(RVC3Meter::LentixSet) + 1, "one meter for each step");
  return meters[static_cast<size_t>(meter)];
}
