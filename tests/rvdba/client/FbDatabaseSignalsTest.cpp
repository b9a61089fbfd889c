// The client library sets handlers of its own for SIGTERM and SIGINT at its
// first attachment, which shut its engine down and leave the process
// running: a program that does not route those signals would ignore them.

#include <signal.h>

#include <gtest/gtest.h>

#include "tests/rvdba/support/TestDatabase.h"

namespace {

TEST(FbDatabaseSignals, AProgramWithADatabaseStillEndsOnSigterm) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          rvdba::test::UseTestLockFolder();
          rvdba::test::TestDatabase database;
          raise(signal);
        },
        testing::KilledBySignal(signal), "");
  }
}

}  // namespace
