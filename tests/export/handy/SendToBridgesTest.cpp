// The Bluetooth sender gets every file as its own argument after "--".
#include "export/handy/SendToBridges.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/PathConversion.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;

TEST(SendToBridges, EveryFileIsItsOwnArgumentAfterTheEndOfOptions) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("bin"));
  const std::string record = dir.file("arguments");
  // A sender that writes its arguments one a line.
  const std::string sender = dir.write("bin/bluetooth-sendto", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >\"" +
                                                                   record + ".part\"\nmv \"" + record + ".part\" \"" +
                                                                   record + "\"\n");
  std::filesystem::permissions(sender, std::filesystem::perms::owner_all);
  const std::string odd = dir.write("-rf.jpg", "x");
  const std::string spaced = dir.write("a b;c.jpg", "x");
  {
    lumira::test::ScopedEnv path("PATH", dir.file("bin") + ":/usr/bin:/bin");
    ASSERT_EQ(send_to::BluetoothSender(), sender);
    ASSERT_TRUE(send_to::SendByBluetooth({platform::ToDrivePath(odd), platform::ToDrivePath(spaced)}));
  }
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return std::filesystem::exists(record); }));
  EXPECT_EQ(TempDir::read(record), "--\n" + odd + "\n" + spaced + "\n");
}

TEST(SendToBridges, WithoutTheSenderNothingStarts) {
  TempDir dir;
  lumira::test::ScopedEnv path("PATH", dir.path().string());
  EXPECT_EQ(send_to::BluetoothSender(), "");
  EXPECT_FALSE(send_to::SendByBluetooth({"C:\\tmp\\a.jpg"}));
}

}  // namespace
