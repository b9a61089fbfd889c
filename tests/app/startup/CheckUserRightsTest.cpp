// Who may run the program: administrators always, other accounts when the
// installation allows restricted users or when they answer "No".
#include <gtest/gtest.h>

#include "app/startup/CheckUserRights.h"
#include "foundation/system/IAccountFacts.h"
#include "platform/user/UserTypes.h"
#include "tests/app/startup/TestApplicationCalls.h"

namespace {

// Gives a fixed answer to the administrator question and belongs to no group, so the result does
// not depend on the account that runs the tests.
class FixedAccount : public IAccountFacts {
 public:
  explicit FixedAccount(bool admin) : m_admin(admin) {}
  bool IsSuperUser() const override { return m_admin; }
  bool IsInGroup(const char*) const override { return false; }

 private:
  bool m_admin;
};

// In the question, "Yes" means exit and "No" means go on: a restricted account that answers IDNO
// is allowed after one message, while IDYES refuses it.
TEST(CheckUserRights, Table) {
  const struct {
    const char* what;
    bool admin;
    const char* restrictedUser;
    bool show;
    int answer;
    bool allowed;
    size_t messages;
  } rows[] = {
      {"administrator, no question", true, "0", true, IDYES, true, 0},
      {"restricted users allowed", false, "1", true, IDYES, true, 0},
      {"restricted, silent", false, "0", false, IDNO, false, 0},
      {"restricted, chooses to exit", false, "0", true, IDYES, false, 1},
      {"restricted, chooses to go on", false, "0", true, IDNO, true, 1},
  };
  for (const auto& row : rows) {
    // Made anew for each row, so the messages counted below belong to this row.
    lumira::test::TestApplicationCalls app;
    app.install["install/restricteduser"] = row.restrictedUser;
    app.answer = row.answer;
    FixedAccount account(row.admin);
    IAccountFacts::Install(&account);
    EXPECT_EQ(CheckUserRights(row.show), row.allowed) << row.what;
    // Taken back before the assertion that can leave the function, because the installed pointer
    // refers to a local of this loop.
    IAccountFacts::Install(nullptr);
    ASSERT_EQ(app.messages.size(), row.messages) << row.what;
    if (row.messages) {
      EXPECT_EQ(app.messages[0].second, 0x94u);
      EXPECT_NE(app.messages[0].first.find("Lumira as a restricted user"), std::string::npos);
    }
  }
}

}  // namespace
