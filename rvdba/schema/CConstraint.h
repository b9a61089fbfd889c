#pragma once
// Primary, unique and foreign keys. A versioned key whose record is older is
// dropped and added again; its version record lives in the description of
// the index that backs it (same name).

#include <cstdint>

#include "rvdba/schema/CStoredProcedure.h"

namespace rvdba {

class CConstraint : public CStoredProcedure {
 public:
  CConstraint(const char* name, const char* table, const char* columns, const char* kind, int32_t version,
              const char* description);
  void Create(fb::FbStatement& statement) override;

  const char* TableName() const { return table_; }
  const char* ColumnText() const { return columns_; }
  // Whether the last Create dropped or added the key.
  bool Changed() const { return changed_; }

 protected:
  const char* CommentKind() const override { return "INDEX"; }

 private:
  const char* table_;
  const char* columns_;
  const char* kind_;
  bool changed_ = false;
};

class CPrimKeyConstraint : public CConstraint {
 public:
  CPrimKeyConstraint(const char* name, const char* table, const char* columns, int32_t version = 0)
      : CConstraint(name, table, columns, " PRIMARY KEY ", version, "") {}
};

class CUnqConstraint : public CConstraint {
 public:
  CUnqConstraint(const char* name, const char* table, const char* columns, int32_t version = 0)
      : CConstraint(name, table, columns, " UNIQUE ", version, "") {}
};

class CForeignKeyConstraint : public CConstraint {
 public:
  CForeignKeyConstraint(const char* name, const char* table, const char* columns, int32_t version = 0)
      : CConstraint(name, table, columns, " foreign key ", version, "") {}
};

// A unique key whose columns are rewritten from NULL to NULL after it was
// (re)made, so that rows written before it comply.
class CUnqConstraintOnNullEnabled : public CUnqConstraint {
 public:
  using CUnqConstraint::CUnqConstraint;
  void Create(fb::FbStatement& statement) override;
  // Engine code 335544569 (the table was created in this same transaction and
  // cannot take DML yet) is passed over; the second pass runs it again.
  void RunNullRewrite(fb::FbStatement& statement);
  std::string NullRewriteText() const;
};

}  // namespace rvdba
