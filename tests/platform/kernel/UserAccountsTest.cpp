/*
 * Writes small passwd, shadow and login.defs files into a temporary directory and checks what the
 * account listing and the uid lookup make of them. The current day is passed in as a number, so
 * password ages do not depend on the clock. The GetUserName test instead reads the process's own
 * state: the USER and LOGNAME variables first, then the password database for the current user id.
 * It changes those variables through a guard object that puts them back.
 */
#include "platform/kernel/UserAccounts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/base/WinError.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Counted in days since 1970-01-01, the unit of the dates in a shadow file. Against it 19999 is
// yesterday and 19000 is 1000 days ago.
constexpr long kToday = 20000;

struct Expected {
  bool disabled;
  bool canExpire;
  bool expired;
};

// Seven of the eleven passwd lines are expected back. root (0) and daemon (1) lie below UID_MIN
// 1000, nobody (65534) and late (70000) above UID_MAX 60000.
TEST(UserAccounts, LoginRangeShellsLocksAndPasswordAges) {
  TempDir dir;
  const std::string passwd = dir.write("passwd",
                                       "root:x:0:0:root:/root:/bin/bash\n"
                                       "daemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n"
                                       "anna:x:1000:1000::/home/anna:/bin/bash\n"
                                       "ben:x:1001:1001::/home/ben:/usr/sbin/nologin\n"
                                       "carl:x:1002:1002::/home/carl:/bin/false\n"
                                       "dora:x:1003:1003::/home/dora:/bin/sh\n"
                                       "emil:x:1004:1004::/home/emil:/bin/sh\n"
                                       "fay:x:1005:1005::/home/fay:/bin/sh\n"
                                       "gus:x:1006:1006::/home/gus:\n"
                                       "nobody:x:65534:65534::/nonexistent:/usr/sbin/nologin\n"
                                       "late:x:70000:70000::/home/late:/bin/sh\n");
  // After the hash come last change, minimum, maximum, warning, inactivity and account expiry.
  // emil's password ran out on day 19000 + 90 = 19090; fay's lasts until 19990 + 90 = 20080, so
  // only the expiry day 19999 disables that account. A last change of 0 forces gus to choose a new
  // password. ben and carl have no line here, so their shell alone must disable them.
  const std::string shadow = dir.write("shadow",
                                       "anna:$6$x:19000:0:99999:7:::\n"
                                       "dora:!$6$x:19000:0:99999:7:::\n"
                                       "emil:$6$x:19000:0:90:7:::\n"
                                       "fay:$6$x:19990:0:90:7::19999:\n"
                                       "gus:$6$x:0:0:90:7:::\n");
  // One limit is set off by a space and the other by a tab, and the comment and the unrelated key
  // must be passed over.
  const std::string defs = dir.write("login.defs", "# comment\nUID_MIN 1000\nUID_MAX\t60000\nMAIL_DIR /var/mail\n");

  const std::map<std::string, Expected> expected{
      {"anna", {false, false, false}},  // ordinary account
      {"ben", {true, false, false}},    // no login shell
      {"carl", {true, false, false}},   // false as shell
      {"dora", {true, false, false}},   // locked password
      {"emil", {false, true, true}},    // 90-day password changed long ago
      {"fay", {true, true, false}},     // account expired yesterday
      {"gus", {false, true, true}},     // must change at next login; empty shell is the default shell
  };
  const auto accounts = platform::EnumerateUserAccounts(passwd, shadow, defs, kToday);
  ASSERT_EQ(accounts.size(), expected.size());
  for (const auto& account : accounts) {
    SCOPED_TRACE(account.name);
    auto it = expected.find(account.name);
    ASSERT_NE(it, expected.end());
    EXPECT_EQ(account.disabled, it->second.disabled);
    EXPECT_EQ(account.passwordCanExpire, it->second.canExpire);
    EXPECT_EQ(account.passwordExpired, it->second.expired);
  }
}

TEST(UserAccounts, UnreadableShadowAndDefaultRange) {
  TempDir dir;
  const std::string passwd = dir.write("passwd",
                                       "svc:x:999:999::/:/bin/sh\n"
                                       "anna:x:1000:1000::/home/anna:/bin/bash\n"
                                       "top:x:60000:60000::/home/top:/bin/bash\n"
                                       "over:x:60001:60001::/home/over:/bin/bash\n");
  // Neither shadow nor login.defs exists. The range then runs from 1000 to 60000 with both ends
  // included, so 999 and 60001 drop out, and accounts without password data count as enabled and
  // not expired.
  const auto accounts = platform::EnumerateUserAccounts(passwd, dir.file("no-shadow"), dir.file("no-defs"), kToday);
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].name, "anna");
  EXPECT_EQ(accounts[1].name, "top");
  EXPECT_FALSE(accounts[0].disabled);
  EXPECT_FALSE(accounts[0].passwordExpired);

  // A missing passwd file gives an empty list.
  EXPECT_TRUE(platform::EnumerateUserAccounts(dir.file("none"), dir.file("none"), dir.file("none"), kToday).empty());
}

}  // namespace

namespace {

TEST(UserAccounts, NameOfAUserIdInAPasswordFile) {
  TempDir dir;
  const std::string passwd = dir.write("passwd",
                                       "root:x:0:0:root:/root:/bin/bash\n"
                                       "ann:x:1000:1000:Ann:/home/ann:/bin/bash\n"
                                       "o'brien:x:1001:1001::/home/o:/bin/sh\n");
  // An id without an entry gives an empty name, as does a missing file. The apostrophe must come
  // through unchanged.
  const struct {
    unsigned long uid;
    const char* name;
  } cases[] = {{0, "root"}, {1000, "ann"}, {1001, "o'brien"}, {4242, ""}};
  for (const auto& c : cases) EXPECT_EQ(platform::UserNameOfId(c.uid, passwd), c.name) << c.uid;
  EXPECT_EQ(platform::UserNameOfId(0, dir.file("missing")), "");
}

// Sets or clears a variable for the life of the object.
class Variable {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. had_
  // tells a variable that was unset from one that was set but empty. The name is kept as a bare
  // pointer, so it must outlive the object, as the string literals used here do.
  Variable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Variable() {
    if (had_) ::setenv(name_, saved_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(GetUserName, LoginNameElseThePasswordDatabase) {
  // Empty when the password database has no entry for the current user; the last case below then
  // expects GetUserName to fail.
  const std::string account = platform::UserNameOfId(platform::CurrentUserId());
  const struct {
    const char* user;
    const char* logname;
    std::string expected;
  } cases[] = {
      {"ann", "bob", "ann"},
      {nullptr, "bob", "bob"},
      {"", "bob", "bob"},
      {nullptr, nullptr, account},
  };
  for (const auto& c : cases) {
    // Both objects end with each pass, also on continue, so every case starts from the original
    // environment.
    Variable user("USER", c.user), logname("LOGNAME", c.logname);
    char buffer[256] = "";
    DWORD size = sizeof buffer;
    if (c.expected.empty()) {
      EXPECT_FALSE(GetUserName(buffer, &size));
      continue;
    }
    ASSERT_TRUE(GetUserName(buffer, &size)) << c.expected;
    EXPECT_EQ(std::string(buffer), c.expected);
    // The size reported includes the terminating null: "ann" gives 4.
    EXPECT_EQ(size, c.expected.size() + 1);
  }
  // "annabel" needs 7 + 1 = 8 bytes and the buffer has 4. The call must fail, report the 8 and
  // leave the old contents alone.
  Variable user("USER", "annabel");
  char small[4] = "abc";
  DWORD size = sizeof small;
  EXPECT_FALSE(GetUserName(small, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, 8u);
  EXPECT_STREQ(small, "abc");
}

}  // namespace
