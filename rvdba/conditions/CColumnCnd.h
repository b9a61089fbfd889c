#pragma once
// One predefined column compared with a value (32-bit, 64-bit, float, text
// or date and time) by a comparator, as a predicate over T_Files; columns of
// other tables are reached by a sub-select. Set throws the library exception
// for a column, comparator or value the type does not allow.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "rvdba/conditions/CBaseCondition.h"

namespace rvdba {

class CColumnCnd : public CBaseCondition {
 public:
  CColumnCnd() = default;

  void Set(const CRVDBCol& column, const int32_t* value, int comparator);
  void Set(const CRVDBCol& column, const int64_t* value, int comparator);
  void Set(const CRVDBCol& column, float value, int comparator);
  void Set(const CRVDBCol& column, const char* value, int comparator, int caseSensitive);
  void Set(const CRVDBCol& column, const SYSTEMTIME* value, int comparator, int resolution);

  void AppendFromWhere(std::ostream& out, const CRVDBCol* columns) override;
  CRVDBCol GetColumns() const override { return column_; }

  // The comparator's text; "=" for an unknown code.
  static const char* ComparatorText(int comparator);

 private:
  void SetYear(const char* value, int comparator);
  void SetPath(const std::string& value, int comparator, const std::string& collation);
  void SetFileTime(const SYSTEMTIME& lower, const SYSTEMTIME& upper, int comparator, const char* name);

  CRVDBCol column_;
  std::string fromText_;
  std::string whereText_;
};

}  // namespace rvdba
