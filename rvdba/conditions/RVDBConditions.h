#pragma once
// The flat factories of conditions. Each stores the new condition with one
// reference in `out` (null on failure) and returns 0, RVDB_E_OUTOFMEMORY,
// or the code named with it.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {

class IRVDBCondition;

uint32_t RVDBCreateLocationCondition(IRVDBCondition** out, int directoryTypeMask, int location);
uint32_t RVDBCreateExtensionCondition(IRVDBCondition** out, const char* extension);
uint32_t RVDBCreateMediatypeCondition(IRVDBCondition** out, int mask);
uint32_t RVDBCreateCategoryCondition(IRVDBCondition** out, int categoryId, int withSubcategories);
uint32_t RVDBCreateVisibilityCondition(IRVDBCondition** out, int flagA, int flagB, int userSelector);
// Two extension conditions give a new extension condition for both; any
// other pair a combined condition. Neither argument changes.
uint32_t RVDBCombineConditions(IRVDBCondition** out, IRVDBCondition* first, IRVDBCondition* second, int orFlag);

// RVDB_E_INVALIDARG for an empty path or a volume of unknown kind.
uint32_t RVDBCreateDirectoryCondition(IRVDBCondition** out, const char* path);
uint32_t RVDBCreateFileCondition(IRVDBCondition** out, const char* path);
uint32_t RVDBCreateFileConditionForVolume(IRVDBCondition** out, const char* path, int serial, const char* share,
                                          int location);

// Column comparisons; a column the value type does not support gives
// RVDB_E_NOT_SUPPORTED, a comparator or time resolution not allowed RVDB_E_INVALIDARG.
uint32_t RVDBCreateColumnConditionString(IRVDBCondition** out, const CRVDBCol* column, const char* value,
                                         int comparator, int caseSensitive);
uint32_t RVDBCreateColumnConditionIntOrNull(IRVDBCondition** out, const CRVDBCol* column, const int* value,
                                            int comparator);
uint32_t RVDBCreateColumnConditionInt(IRVDBCondition** out, const CRVDBCol* column, int value, int comparator);
uint32_t RVDBCreateColumnConditionInt64(IRVDBCondition** out, const CRVDBCol* column, const int64_t* value,
                                        int comparator);
uint32_t RVDBCreateColumnConditionFloat(IRVDBCondition** out, const CRVDBCol* column, float value, int comparator);
uint32_t RVDBCreateColumnConditionTime(IRVDBCondition** out, const CRVDBCol* column, const SYSTEMTIME* value,
                                       int comparator, int resolution);

}  // namespace rvdba
