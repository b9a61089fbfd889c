/*
 * Holds a fixed table of collations, registers each with the named-object base and looks them up
 * by code page or by the library's own id. The base gets the query that lists the collation names
 * in the database. Create issues the DDL for a single entry. Both lookups scan the table linearly,
 * trace a hit and throw when nothing matches, so callers never get a null.
 */
#include "rvdba/schema/CCollations.h"

#include <string>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

// Does nothing once Found() holds, because creating a collation under an existing name is an error
// in the engine.
void CCollation::Create(fb::FbStatement& statement) {
  if (Found()) return;
  statement.Prepare(std::string("CREATE COLLATION ") + Name() + " FOR UTF8 FROM UNICODE CASE INSENSITIVE");
  statement.Execute();
}

// CCollation has no default constructor, so kCount must equal the number of rows here or the array
// does not compile.
CCollations::CCollations()
    : CNamedObjects("SELECT rdb$collation_name FROM rdb$collations"),
      collations_{
          {"RV_WIN1252_FS_NOCASE", 53, 250, -1}, {"RV_WIN1250_NC", 53, 249, 1250}, {"RV_WIN1251_NC", 53, 248, 1251},
          {"RV_WIN1252_NC", 53, 247, 1252},      {"RV_WIN1253_NC", 53, 246, 1253}, {"RV_WIN1254_NC", 53, 245, 1254},
          {"RV_WIN1255_NC", 53, 244, 1255},      {"RV_WIN1256_NC", 53, 243, 1256}, {"RV_WIN1257_NC", 53, 242, 1257},
          {"RV_WIN1258_NC", 53, 241, 1258},      {"RV_WIN874_NC", 53, 240, 874},   {"RV_WIN932_NC", 53, 239, 932},
          {"RV_WIN936_NC", 53, 238, 936},        {"RV_WIN949_NC", 53, 237, 949},   {"RV_WIN950_NC", 53, 236, 950},
      } {
  for (CCollation& c : collations_) Add(c);
}

// Walks in name order, as the name map does.
const CCollation& CCollations::GetByACP(uint32_t codePage) const {
  // Among equal code pages the smallest name wins, whatever the table order. 1252 gives
  // RV_WIN1252_NC, since RV_WIN1252_FS_NOCASE carries -1 instead; 65001 matches no row and throws.
  const CCollation* hit = nullptr;
  for (const CCollation& c : collations_)
    if (c.CodePage() == static_cast<int32_t>(codePage) &&
        (!hit || CNoCaseLess()(c.Name(), hit->Name())))
      hit = &c;
  if (!hit)
    throw CIBPPExtensionException("CCollation* CCollations::GetByACP",
                                  "could not get an collation for current codepage " + std::to_string(codePage),
                                  RVDB_E_NO_COLLATION_FOR_CP);
  if (CRVDBTrace::Enabled(CRVDBTrace::kStatements))
    CRVDBTrace::Write(CRVDBTrace::kStatements, "Found collation",
                      std::string(hit->Name()) + " for ACP : " + std::to_string(codePage));
  return *hit;
}

// The first match is returned, so ids must stay unique in the table; 247 gives RV_WIN1252_NC.
const CCollation& CCollations::GetByCollationID(int32_t collationId) const {
  for (const CCollation& c : collations_)
    if (c.CollationId() == collationId) {
      if (CRVDBTrace::Enabled(CRVDBTrace::kStatements))
        CRVDBTrace::Write(CRVDBTrace::kStatements, "Found collation",
                          std::string(c.Name()) + " for ID : " + std::to_string(collationId));
      return c;
    }
  throw CIBPPExtensionException("CCollations::GetByCollationID",
                                "Unknown collation of ID " + std::to_string(collationId) + " requested!",
                                RVDB_E_FAIL);
}

}  // namespace rvdba
