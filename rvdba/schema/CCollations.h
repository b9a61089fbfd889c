#pragma once
// The case-insensitive collations of the text columns. They are made with
// CREATE COLLATION ... FROM UNICODE CASE INSENSITIVE for the database's UTF-8
// character set (the system tables cannot be written); the engine picks the
// stored id, while the library keeps its own id and code page per collation.

#include <cstdint>

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CNamedObjects.h"

namespace rvdba {

class CCollation : public CNamedObject {
 public:
  CCollation(const char* name, int32_t characterSetId, int32_t collationId, int32_t codePage)
      : CNamedObject(name), characterSetId_(characterSetId), collationId_(collationId), codePage_(codePage) {}
  void Create(fb::FbStatement& statement) override;

  int32_t CharacterSetId() const { return characterSetId_; }
  int32_t CollationId() const { return collationId_; }
  int32_t CodePage() const { return codePage_; }

 private:
  int32_t characterSetId_;
  int32_t collationId_;
  int32_t codePage_;
};

class CCollations : public CNamedObjects {
 public:
  static constexpr int32_t kCount = 15;
  CCollations();

  // The collation standing for an ANSI code page; throws CIBPPExtensionException
  // (RVDB_E_NO_COLLATION_FOR_CP) when there is none.
  const CCollation& GetByACP(uint32_t codePage) const;
  // Throws CIBPPExtensionException (RVDB_E_FAIL) for an unknown id.
  const CCollation& GetByCollationID(int32_t collationId) const;

 private:
  CCollation collations_[kCount];
};

}  // namespace rvdba
