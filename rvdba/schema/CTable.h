#pragma once
// A built-in table: created when missing, completed with the columns it
// lacks. Existing columns are never altered or dropped, and columns the
// database has beyond the definition stay.

#include <string>
#include <vector>

#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/schema/CNamedObject.h"

namespace rvdba {

class CColumn;

class CTable : public CNamedObject {
 public:
  // `collationClause` is the owner's " COLLATE name " text, read at Create.
  CTable(const char* name, const char* join, const std::string& collationClause);

  void AddColumn(CColumn& column);
  // Once per relation-fields row of this table: column 2 names a field.
  void MarkFound(fb::FbStatement& statement) override;
  // Also forgets which columns were seen: a column found in one database or
  // in another table sharing the column object must not hide a missing one.
  void ResetFound() override;
  void Create(fb::FbStatement& statement) override;
  void CreateNewTable(fb::FbStatement& statement);

  const std::vector<CColumn*>& Columns() const { return columns_; }
  const CRVDBCol& IdSet() const { return idSet_; }
  const char* Join() const { return join_; }
  bool HasColumnFound(size_t index) const { return seen_[index]; }

 protected:
  const std::string& collationClause_;

 private:
  const char* join_;
  std::vector<CColumn*> columns_;
  std::vector<bool> seen_;
  CRVDBCol idSet_;
};

// The view of assignment counts; listed for the catalogue, created once.
class CVTableCatAssignCount : public CTable {
 public:
  CVTableCatAssignCount(const char* join, const std::string& collationClause);
  void MarkFound(fb::FbStatement& statement) override;
  void Create(fb::FbStatement& statement) override;
};

}  // namespace rvdba
