#include "rvdba/schema/CSchemaCheck.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/schema/CPredefinedTabs.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba {
namespace {

int64_t Scalar(fb::FbDatabase& db, fb::FbTransaction& tr, const std::string& sql) {
  fb::FbStatement st(db, tr, sql);
  st.Execute();
  EXPECT_TRUE(st.Fetch()) << sql;
  int64_t n = -1;
  st.Get(1, n);
  return n;
}

TEST(CSchemaCheck, FreshDatabaseGetsTheWholeSchema) {
  test::TestDatabase t;
  CPredefinedTabs tables;
  try {
    CSchemaCheck::Run(t.Tr(), t.Db(), tables);
  } catch (const fb::FbException& e) {
    FAIL() << e.what();
  }
  t.Tr().Start();
  const struct {
    const char* sql;
    int64_t count;
  } cases[] = {
      {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL", 21},
      {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL", 1},
      {"SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0", 29},
      {"SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0", 20},
      {"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING 'I_'", 6},
      {"SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY','UNIQUE','FOREIGN KEY') AND RDB$RELATION_NAME NOT STARTING 'RDB$' AND RDB$RELATION_NAME NOT STARTING 'SEC$' AND RDB$RELATION_NAME NOT STARTING 'MON$'", 60},
      {"SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0", 16},
      {"SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$SYSTEM_FLAG = 0", 9},
      {"SELECT COUNT(*) FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME STARTING 'RV_'", 15},
      {"SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Scalar(t.Db(), t.Tr(), c.sql), c.count) << c.sql;
}

}  // namespace
}  // namespace rvdba
