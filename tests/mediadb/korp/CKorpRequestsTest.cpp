/*
 * Checks a folder-based request queue: what Post puts in, Take hands back in posting order and
 * only once. A number given to Take sets the start of a run, and requests from before it are
 * dropped. Both tests call Prepare first and use a temporary folder of their own, so they share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mediadb/korp/CKorpRequests.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(CKorpRequests, RequestsComeBackInTheirOrderOnceAndWithoutStrayFiles) {
  TempDir dir;
  const CKorpRequests requests(platform::ToDrivePath(dir.file("KORP/requests")));
  ASSERT_TRUE(requests.Prepare());
  EXPECT_TRUE(requests.Take().empty());
  const unsigned long long before = CKorpRequests::Now();
  ASSERT_TRUE(requests.Post(CKorpRequests::kWatchDirChanged));
  ASSERT_TRUE(requests.Post(CKorpRequests::kShutdown));
  // Not requests: another name, an empty one, and one far too long.
  dir.write("KORP/requests/notes.txt", "shutdownkorp");
  dir.write("KORP/requests/00000000000000000001-empty.req", "");
  dir.write("KORP/requests/00000000000000000002-long.req", std::string(4096, 'x'));
  const std::vector<std::string> expected{CKorpRequests::kWatchDirChanged, CKorpRequests::kShutdown};
  EXPECT_EQ(requests.Take(before), expected);
  EXPECT_TRUE(requests.Take().empty()) << "each request is taken once";
}

TEST(CKorpRequests, RequestsMadeBeforeARunStartedAreDropped) {
  TempDir dir;
  // The folder is given with a trailing backslash here and without one in the test above, so both
  // spellings have to work.
  const CKorpRequests requests(platform::ToDrivePath(dir.file("requests")) + "\\");
  ASSERT_TRUE(requests.Prepare());
  ASSERT_TRUE(requests.Post(CKorpRequests::kShutdown));
  // One is added so that the posted shutdown request counts as older even if both calls read the
  // same value from Now().
  const unsigned long long start = CKorpRequests::Now() + 1;
  EXPECT_TRUE(requests.Take(start).empty());
  ASSERT_TRUE(requests.Post(CKorpRequests::kWatchDirChanged));
  EXPECT_EQ(requests.Take(start), std::vector<std::string>{CKorpRequests::kWatchDirChanged});
}

}  // namespace
