#pragma once
// A built-in trigger: created when missing, altered when outdated or when it
// was made inactive in the database.

#include <cstdint>

#include "rvdba/schema/CStoredProcedure.h"

namespace rvdba {

class CTrigger : public CStoredProcedure {
 public:
  // `body` starts with the timing and position ("BEFORE INSERT POSITION 1000 AS ...").
  CTrigger(const char* name, const char* table, const char* body, int32_t version, const char* description,
           int32_t inactive = 0);

  void MarkFound(fb::FbStatement& statement) override;
  void Create(fb::FbStatement& statement) override;
  virtual void Drop(fb::FbStatement& statement);

  const char* TableName() const { return table_; }

 protected:
  const char* CommentKind() const override { return "TRIGGER"; }

 private:
  const char* table_;
  int32_t inactive_;
};

}  // namespace rvdba
