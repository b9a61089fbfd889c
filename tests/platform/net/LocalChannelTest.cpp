// The local channel between instances: its private folder, the lock that
// only one holder gets, a socket left behind by a dead holder, and bytes
// that travel both ways.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "platform/net/LocalChannel.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LocalChannelTest, PrivateFolderIsMadeForTheUserAloneAndOthersAreRefused) {
  lumira::test::TempDir dir;
  const std::string runtime = dir.path().string();
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before ? before : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const std::string folder = platform::PrivateRuntimeFolder("chan");
  ASSERT_EQ(folder, runtime + "/chan");
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A folder that others may enter is not used.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(platform::PrivateRuntimeFolder("chan"), "");
  dir.write("plain", "x");
  EXPECT_EQ(platform::PrivateRuntimeFolder("plain"), "");
  setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(LocalChannelTest, OneHolderAtATimeAndAStaleSocketIsReplaced) {
  lumira::test::TempDir dir;
  const std::string folder = dir.path().string();
  dir.write("inst", "left by an instance that died");
  platform::CLocalListener first;
  ASSERT_TRUE(first.Open(folder, "inst"));
  platform::CLocalListener second;
  EXPECT_FALSE(second.Open(folder, "inst"));
  first.Close();
  EXPECT_TRUE(second.Open(folder, "inst"));
}

TEST(LocalChannelTest, BytesTravelBothWaysAndTimeOutsEndWaits) {
  lumira::test::TempDir dir;
  const std::string folder = dir.path().string();
  platform::CLocalListener listener;
  ASSERT_TRUE(listener.Open(folder, "inst"));
  EXPECT_FALSE(listener.Accept(10).IsOpen());

  platform::CLocalConnection client;
  ASSERT_TRUE(client.Connect(folder, "inst"));
  platform::CLocalConnection server = listener.Accept(5000);
  ASSERT_TRUE(server.IsOpen());
  ASSERT_TRUE(client.SendAll("hello", 5));
  char text[6] = {};
  ASSERT_TRUE(server.ReceiveAll(text, 5, 5000));
  EXPECT_STREQ(text, "hello");
  // Nothing more was sent: the wait ends with its time-out.
  EXPECT_FALSE(server.ReceiveAll(text, 1, 10));
  ASSERT_TRUE(server.SendAll("!", 1));
  ASSERT_TRUE(client.ReceiveAll(text, 1, 5000));
  EXPECT_EQ(text[0], '!');
  server.Close();
  EXPECT_FALSE(client.ReceiveAll(text, 1, 5000));

  platform::CLocalConnection nobody;
  EXPECT_FALSE(nobody.Connect(folder, "other"));
}

// A receiver waits without a time-out, so that an idle program sleeps, and
// is still stopped at once; the interrupt is spent by the wait it ended.
TEST(LocalChannelTest, AnEndlessAcceptEndsWhenInterrupted) {
  lumira::test::TempDir dir;
  const std::string folder = dir.path().string();
  platform::CLocalListener listener;
  ASSERT_TRUE(listener.Open(folder, "inst"));
  auto waiting = std::async(std::launch::async, [&] { return listener.Accept(INFINITE).IsOpen(); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << "it waits";
  listener.Interrupt();
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(waiting.get());
  // Spent: the next wait takes a peer again.
  platform::CLocalConnection client;
  ASSERT_TRUE(client.Connect(folder, "inst"));
  EXPECT_TRUE(listener.Accept(INFINITE).IsOpen());
}

}  // namespace
