/*
 * Looks up the built-in collations by code page and by collation id, and checks how each lookup
 * reports a value it does not know. Every lookup goes through one const object and returns a
 * collation whose name is compared.
 */
#include "rvdba/schema/CCollations.h"

#include <gtest/gtest.h>

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {
namespace {

TEST(CCollations, LookupsByCodePageAndId) {
  const CCollations collations;
  EXPECT_STREQ(collations.GetByACP(1252).Name(), "RV_WIN1252_NC");
  EXPECT_STREQ(collations.GetByACP(950).Name(), "RV_WIN950_NC");
  EXPECT_STREQ(collations.GetByCollationID(250).Name(), "RV_WIN1252_FS_NOCASE");
  EXPECT_STREQ(collations.GetByCollationID(236).Name(), "RV_WIN950_NC");
  // Both lookups fail by throwing, but with different codes: an unknown code page has a code of
  // its own, an unknown id gives the general failure.
  const struct {
    bool byCodePage;
    int value;
    uint32_t code;
  } failures[] = {{true, 437, RVDB_E_NO_COLLATION_FOR_CP}, {true, 65001, RVDB_E_NO_COLLATION_FOR_CP},
                  {false, 235, RVDB_E_FAIL}, {false, 251, RVDB_E_FAIL}};
  for (const auto& f : failures) {
    try {
      if (f.byCodePage)
        collations.GetByACP(static_cast<uint32_t>(f.value));
      else
        collations.GetByCollationID(f.value);
      // Reached only when the lookup returned instead of throwing.
      ADD_FAILURE() << f.value;
    } catch (const CIBPPExtensionException& e) {
      EXPECT_EQ(e.ErrorCode(), f.code) << f.value;
    }
  }
}

}  // namespace
}  // namespace rvdba
