#include "platform/files/FileDigest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(FileDigest, SizeAndTheDigestUsersCompare) {
  TempDir dir;
  std::ofstream(dir.file("a.txt"), std::ios::binary) << "abc";
  platform::FileDigest digest;
  ASSERT_TRUE(platform::ReadFileDigest(platform::ToDrivePath(dir.file("a.txt")).c_str(), digest));
  EXPECT_EQ(digest.size, 3u);
  EXPECT_EQ(digest.md5, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_FALSE(platform::ReadFileDigest(platform::ToDrivePath(dir.file("none.txt")).c_str(), digest));
}

// The program's end does not wait for a worker deep in a long file: the
// process exits while threads still hash (here straight through the
// library, as the transfers and the TLS sessions do too, once the program's
// digest has set it up), and must end as cleanly as it would without them.
TEST(FileDigest, ThreadsStillHashingWhenTheProcessExits) {
  TempDir dir;
  std::ofstream(dir.file("b.bin"), std::ios::binary) << "b";
  const std::string path = platform::ToDrivePath(dir.file("b.bin"));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::FileDigest digest;
        if (!platform::ReadFileDigest(path.c_str(), digest)) std::_Exit(2);
        constexpr int kThreads = 16;
        std::atomic<int> hashing{0};
        for (int i = 0; i < kThreads; ++i)
          std::thread([&hashing] {
            const unsigned char data[64] = {};
            unsigned char sum[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            if (EVP_Digest(data, sizeof data, sum, &length, EVP_md5(), nullptr) != 1) std::_Exit(3);
            ++hashing;
            for (;;) EVP_Digest(data, sizeof data, sum, &length, EVP_md5(), nullptr);
          }).detach();
        while (hashing.load() < kThreads) std::this_thread::yield();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
