// The Bluetooth sender gets every file as its own argument: the desktop's
// Send To entry for Bluetooth when there is one, else bluetooth-sendto after
// "--".
#include "export/handy/SendToBridges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/files/PathConversion.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::TempDir;

TEST(SendToBridges, EveryFileIsItsOwnArgumentAfterTheEndOfOptions) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("bin"));
  // The sender writes to a ".part" file and then renames it. Once this name exists the list is
  // complete, so the wait below cannot read half of it.
  const std::string record = dir.file("arguments");
  // A sender that writes its arguments one a line.
  const std::string sender = dir.write("bin/bluetooth-sendto", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >\"" +
                                                                   record + ".part\"\nmv \"" + record + ".part\" \"" +
                                                                   record + "\"\n");
  // Without the right to execute it the script would not count as a program on the PATH.
  std::filesystem::permissions(sender, std::filesystem::perms::owner_all);
  // One name looks like an option; the other would fall apart at the space and the semicolon if it
  // ever went through a shell.
  const std::string odd = dir.write("-rf.jpg", "x");
  const std::string spaced = dir.write("a b;c.jpg", "x");
  {
    // The test's folder comes first, so its sender hides an installed one; the rest is needed for
    // the script's own mv. The two data folders do not exist, which keeps the Send To entries of
    // the real desktop out.
    lumira::test::ScopedEnv path("PATH", dir.file("bin") + ":/usr/bin:/bin");
    lumira::test::ScopedEnv data("XDG_DATA_HOME", dir.file("data"));
    lumira::test::ScopedEnv system("XDG_DATA_DIRS", dir.file("none"));
    ASSERT_EQ(send_to::BluetoothSender(), sender);
    ASSERT_TRUE(send_to::SendByBluetooth({platform::ToDrivePath(odd), platform::ToDrivePath(spaced)}));
  }
  // The sender is a process of its own and may still be running when SendByBluetooth returns.
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return std::filesystem::exists(record); }));
  // The files were handed over as drive paths but must reach the sender as Linux paths.
  EXPECT_EQ(TempDir::read(record), "--\n" + odd + "\n" + spaced + "\n");
}

TEST(SendToBridges, TheBluetoothEntryIsFoundByTheNamesItsSendersGiveIt) {
  // The word Bluetooth counts in either case and anywhere in the name, but a part of it such as
  // "Blue" does not. "Andere Geräte" lacks the word and has to be known as a whole.
  const struct {
    const char* name;
    bool found;
  } rows[] = {
      {"Bluetooth Device", true},
      {"bluetooth", true},
      {"Andere Geräte", true},                         // "other devices" of a German sender
      {"Dateiübertragungs-Assistent für Bluetooth", true},
      {"Mail Recipient", false},
      {"Infrared Recipient", false},                  // infrared has no sender here
      {"Blue", false},
  };
  for (const auto& row : rows) {
    // The mail entry comes first, so taking simply the first entry would fail the check of the
    // path.
    const std::vector<platform::SendToEntry> entries{{"/a.desktop", "Mail", "/usr/bin/mail"},
                                                     {"/b.desktop", row.name, "/usr/bin/sender"}};
    // The result points into the list, which therefore has to outlive it; null means that no entry
    // fits.
    const platform::SendToEntry* found = send_to::FindBluetoothEntry(entries);
    EXPECT_EQ(found != nullptr, row.found) << row.name;
    if (found) {
      EXPECT_EQ(found->path, "/b.desktop");
    }
  }
}

// An entry of the user's Send To folder (as Blueman puts one there) comes
// before bluetooth-sendto, and gets the files as its Exec line takes them;
// an entry whose program is not installed is passed over.
TEST(SendToBridges, TheDesktopsSendToEntryForBluetoothSendsTheFiles) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("bin"));
  std::filesystem::create_directories(dir.file("data/Thunar/sendto"));
  const std::string record = dir.file("arguments");
  const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >\"" + record +
                             ".part\"\nmv \"" + record + ".part\" \"" + record + "\"\n";
  const std::string sender = dir.write("bin/blue-sender", script);
  // This one would be found on the PATH but records nothing, so the arguments can only come from
  // blue-sender.
  const std::string gnome = dir.write("bin/bluetooth-sendto", "#!/bin/sh\nexit 1\n");
  for (const std::string& program : {sender, gnome})
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // The name fits and the file sorts first, so this entry would be the one chosen if the missing
  // program were not noticed.
  dir.write("data/Thunar/sendto/a-missing.desktop",
            "[Desktop Entry]\nType=Application\nName=Bluetooth (not installed)\nExec=no-such-sender %F\n");
  // %F stands for all the files, each as an argument of its own, placed after the entry's own
  // option.
  dir.write("data/Thunar/sendto/b-blue.desktop",
            "[Desktop Entry]\nType=Application\nName=Bluetooth Device\nExec=blue-sender --files %F\n");
  const std::string photo = dir.write("a b;c.jpg", "x");
  const std::string second = dir.write("two.jpg", "x");
  {
    lumira::test::ScopedEnv path("PATH", dir.file("bin") + ":/usr/bin:/bin");
    lumira::test::ScopedEnv data("XDG_DATA_HOME", dir.file("data"));
    lumira::test::ScopedEnv system("XDG_DATA_DIRS", dir.file("none"));
    const std::vector<platform::SendToEntry> entries = platform::SendToEntries();
    ASSERT_EQ(entries.size(), 1u) << "the entry without its program is passed over";
    EXPECT_EQ(entries[0].name, "Bluetooth Device");
    // The Exec line has only a bare name; the sender is returned with the full path found through
    // PATH.
    EXPECT_EQ(send_to::BluetoothSender(), sender);
    ASSERT_TRUE(send_to::SendByBluetooth({platform::ToDrivePath(photo), platform::ToDrivePath(second)}));
  }
  ASSERT_TRUE(lumira::test::WaitUntil([&] { return std::filesystem::exists(record); }));
  // No "--" here: the arguments follow the Exec line alone.
  EXPECT_EQ(TempDir::read(record), "--files\n" + photo + "\n" + second + "\n");
}

TEST(SendToBridges, WithoutTheSenderNothingStarts) {
  TempDir dir;
  // The PATH holds nothing but an empty folder, so a sender installed on the machine cannot be
  // found either.
  lumira::test::ScopedEnv path("PATH", dir.path().string());
  lumira::test::ScopedEnv data("XDG_DATA_HOME", dir.file("data"));
  lumira::test::ScopedEnv system("XDG_DATA_DIRS", dir.file("none"));
  EXPECT_EQ(send_to::BluetoothSender(), "");
  // With no sender the false result is what tells the caller, since there is no process to wait
  // for.
  EXPECT_FALSE(send_to::SendByBluetooth({"C:\\tmp\\a.jpg"}));
}

}  // namespace
