/*
 * Runs one batch of renames in which some must fail, and checks that a failure neither stops the
 * others nor costs an existing file. The pairs are queued first, the disk is then changed under
 * them, and Execute meets the obstacles. Its return value, the folder listing, the failure list
 * and the reported path changes have to tell the same story: seven pairs, three renamed and four
 * failed.
 */
#include "fileinfo/rename/CRenameBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/items/CMediaBrowserServices.h"
#include "files/ops/CMediaFileOperation.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "platform/user/UserTypes.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/files/support/ScriptedUser.h"

namespace fs = std::filesystem;

namespace {

using lumira::test::FakeMachine;
using lumira::test::ScriptedUser;

// Sorted by byte value, because directory iteration has no fixed order; capitals come before small
// letters.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CRenameBatch, FailuresAreListedAndTheOtherFilesRenamedWithTheirSideFiles) {
  FakeMachine machine;
  ScriptedUser user;
  user.answers = {IDOK};
  CMediaBrowserServices::Register();
  const fs::path album = machine.dir.path() / "album";
  fs::create_directories(album);
  // Each file contains its own name, so its content still tells which file it was after a rename.
  for (const char* name : {"a.jpg", "a.jpx", "b.jpg", "b.jpx", "c.jpg", "d.jpg", "d.wav", "e.jpg", "x.jpg", "f.jpg"})
    machine.dir.write(std::string("album/") + name, name);
  fs::permissions(album / "e.jpg", fs::perms::owner_read | fs::perms::group_read);
  const std::string folder = platform::ToDrivePath(album.string()) + "\\";

  // In each pair the first character is the old base name and the text after ">" the new one; both
  // get ".jpg". Thus "d>Trip 4" queues d.jpg to become Trip 4.jpg. The pair for a is queued twice.
  CRenameBatch batch;
  // b is held by another program, c vanishes, f would replace x.jpg and
  // e is read-only, which a rename does not mind.
  for (const char* pair : {"a>Trip 1", "b>Trip 2", "c>Trip 3", "d>Trip 4", "e>Trip 5", "f>x", "a>Trip 1"})
    batch.Add((folder + pair[0] + ".jpg").c_str(), (folder + std::string(pair + 2) + ".jpg").c_str());
  // The handle shares reading only, which keeps the file from being renamed while it is open. It
  // has to stay open across Execute.
  HANDLE held = CreateFile((folder + "b.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Removed after queuing, so the loss can only be noticed during Execute.
  fs::remove(album / "c.jpg");

  // Counts pairs, not files: a, d and e succeed, and the side files moved with them add nothing.
  EXPECT_EQ(batch.Execute(CMediaFileOperation::SendReports), 3);
  CloseHandle(held);
  EXPECT_EQ(Listing(album), (std::vector<std::string>{"Trip 1.jpg", "Trip 1.jpx", "Trip 4.jpg", "Trip 4.wav",
                                                     "Trip 5.jpg", "b.jpg", "b.jpx", "f.jpg", "x.jpg"}));
  EXPECT_EQ(machine.dir.read((album / "x.jpg").string()), "x.jpg") << "an existing file is never replaced";
  using Reason = CRenameBatch::Reason;
  // The repeated a fails as a duplicate target although its first pair succeeded. Both lists are
  // sorted by name, so the order in which failures were recorded does not matter.
  std::vector<std::pair<std::string, Reason>> failures;
  for (const auto& failure : batch.GetFailures())
    failures.emplace_back(failure.oldPath.str().substr(folder.size()), failure.reason);
  std::sort(failures.begin(), failures.end());
  EXPECT_EQ(failures, (std::vector<std::pair<std::string, Reason>>{{"a.jpg", Reason::DuplicateTarget},
                                                                    {"b.jpg", Reason::Refused},
                                                                    {"c.jpg", Reason::Vanished},
                                                                    {"f.jpg", Reason::TargetExists}}));
  const std::string text = batch.DescribeFailures().str();
  EXPECT_NE(text.find(folder + "b.jpg -> " + folder + "Trip 2.jpg"), std::string::npos) << text;
  // The catalogue hears of every file renamed and of the comment.
  machine.Pump();
  // The reports are read after the pump has delivered them. The .wav side file is reported under
  // its own new path, while the moved .jpx does not appear.
  std::vector<std::string> reported;
  for (const auto& [from, to] : machine.changedPaths) reported.push_back(to.substr(folder.size()));
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<std::string>{"Trip 1.jpg", "Trip 4.jpg", "Trip 4.wav", "Trip 5.jpg"}));
  SetMediaBrowserServices(nullptr);
}

}  // namespace
