#include "rvdba/frame/RVDBSqlText.h"

#include <gtest/gtest.h>

#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba {
namespace {

const struct {
  std::string text;
  std::string quoted;
  const char* what;
} kCases[] = {
    {"", "''", "empty"},
    {"plain", "'plain'", "plain"},
    {"it's", "'it''s'", "one apostrophe"},
    {"''", "''''''", "only apostrophes"},
    {"x'; DROP TABLE T_Files; --", "'x''; DROP TABLE T_Files; --'", "statement break-out"},
    {"a /* b */ c -- d", "'a /* b */ c -- d'", "comment markers"},
    {"Grüße 日本", "'Grüße 日本'", "UTF-8 kept"},
};

TEST(RVDBSqlText, DoublesApostrophes) {
  for (const auto& c : kCases) EXPECT_EQ(SqlQuote(c.text), c.quoted) << c.what;
  EXPECT_THROW(SqlQuote(std::string("a\0b", 3)), CIBPPExtensionException);
}

TEST(RVDBSqlText, QuotedTextReachesTheDatabaseUnchanged) {
  test::TestDatabase t;
  fb::FbStatement st(t.Db(), t.Tr());
  st.ExecuteImmediate("CREATE TABLE T_Files(K INT)");
  t.Renew();
  for (const auto& c : kCases) {
    st.ExecuteImmediate("COMMENT ON TABLE T_Files IS " + SqlQuote(c.text));
    st.Prepare("SELECT RDB$DESCRIPTION, (SELECT COUNT(*) FROM T_Files) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_FILES'");
    st.Execute();
    ASSERT_TRUE(st.Fetch()) << c.what;
    std::string stored;
    st.Get(1, stored);
    EXPECT_EQ(stored, c.text) << c.what;
  }
}

}  // namespace
}  // namespace rvdba
