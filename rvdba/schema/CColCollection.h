#pragma once
// A set of catalogue columns turned into statement text: the column list (also
// wrapped in an aggregate) and the joins that reach the columns from T_Files.

#include <set>
#include <string>

#include "rvdba/frame/CRVDBFlag.h"

namespace rvdba {

class CColCollection {
 public:
  enum StatKind { kPlain = 0, kSum = 1, kMin = 2, kMax = 3, kAvg = 4 };

  CColCollection() = default;
  explicit CColCollection(const CRVDBCol& columns) : columns_(columns) {}

  const CRVDBCol& Columns() const { return columns_; }
  void SetColumns(const CRVDBCol& columns) { columns_ = columns; }

  // Throw CIBPPExtensionException for an id without a catalogue column
  // (RVDB_E_FAIL) or an unknown statistic kind (RVDB_E_INVALIDARG).
  void GetColumnString(std::string& out, int statKind) const;
  void GetColumnList(std::string& out) const { GetColumnString(out, kPlain); }
  // Appends the joins not yet in `seen` and records them there; callers pass
  // the same set for a condition's and the columns' joins.
  void GetJoinString(std::string& out, std::set<std::string>* seen = nullptr) const;

 private:
  CRVDBCol columns_;
};

}  // namespace rvdba
