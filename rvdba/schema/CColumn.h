#pragma once
// One column of a built-in table, and for catalogue columns its column id and
// the join that reaches its table from T_Files.

#include <string>

#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/schema/CNamedObject.h"

namespace rvdba {

struct CColumnSpec {
  const char* name;
  const char* type;
  const char* defaultValue;  // null for none
  bool notNull;
  bool textCollation;        // takes the database's case-insensitive collation
  const char* computed;      // expression of a computed column, null for none
  int id;                    // column id 0..67, -1 for none
};

class CColumn : public CNamedObject {
 public:
  CColumn(const CColumnSpec& spec, const char* join);

  // A column is created by its table.
  void Create(fb::FbStatement&) override {}
  // Appends "[ADD ]name type[ DEFAULT d][ NOT NULL][ COLLATE c ][ COMPUTED BY (e)]".
  void AppendDefinition(std::string& out, bool withAdd, const std::string& collationClause) const;

  const CRVDBCol& IdSet() const { return idSet_; }
  const char* Join() const { return join_; }
  const char* Type() const { return spec_.type; }
  bool Computed() const { return spec_.computed != nullptr; }

  void MarkSeen() { SetFound(); }

 private:
  CColumnSpec spec_;
  CRVDBCol idSet_;
  const char* join_;
};

}  // namespace rvdba
