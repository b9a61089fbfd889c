// Jobs handed to the outside CD writer: a stub program made by the test
// records its arguments and the exchange file it was given.
#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <string>

#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/kinds/BurnKind.h"
#include "burn/writer/CRVCDRManager.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/threads/CBkgActivityController.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/ProcessControl.h"
#include "tests/burn/manager/BurnJobFixture.h"

namespace fs = std::filesystem;

namespace {

using burn_test::Album;
using burn_test::BurnJob;
using burn_test::Questions;

// The program to run is chosen through the saved setting, not by an argument of the burn call, so
// a test has to call this before it starts its job.
void SetWriter(const std::string& path) {
  CRegCString setting("Burn", "ExternalWriter", "", 0);
  setting = path.c_str();
  setting.Save();
}

// Puts an executable stub in the place of a real writer. A test points the setting at the stub, at
// a missing path or at a file that cannot run, and hands the same two photos to manager_.
class OutsideWriter : public BurnJob {
 protected:
  void SetUp() override {
    BurnJob::SetUp();
    // The stub leaves its notes beside itself: writer/seen.args, emptied at each start, with one
    // argument per line, and writer/seen.list. It copies the exchange file while it runs, because
    // the folder of that file is gone when the job is over.
    stub_ = dir_.write("writer/stub", "#!/bin/sh\n"
                                      "out=\"$(dirname \"$0\")/seen\"\n"
                                      ": > \"$out.args\"\n"
                                      "for a in \"$@\"; do\n"
                                      "  printf '%s\\n' \"$a\" >> \"$out.args\"\n"
                                      "  case \"$a\" in /loadfilesfrom=*) cp \"${a#/loadfilesfrom=}\" \"$out.list\";; esac\n"
                                      "done\n"
                                      "exit 0\n");
    // Without the execute bits the stub would be a writer that cannot be started, the third case
    // of the first test.
    chmod(stub_.c_str(), 0755);
  }
  // The setting is saved outside the fixture. Left as it is, it would hand the next test the path
  // of this test's stub.
  void TearDown() override { SetWriter(""); }
  // The blank in "one photo.jpg" matters: a path that is split or quoted on its way to the writer
  // shows up when the second test compares the list.
  CFileInfoArray Files() {
    Album sources("");
    sources.Add(Source("one photo.jpg"), FileTypePicture);
    sources.Add(Source("two.jpg"), FileTypePicture);
    CFileInfoArray files;
    files.FillFromPlaylist(&sources);
    return files;
  }
  // The flag asks for an outside writer, the setting says which program that is. The second job of
  // the first test shows that the flag alone is not enough.
  static CBurnManagerParams External() {
    CBurnManagerParams params;
    params.UseExternalWriter = 1;
    return params;
  }
  // The exchange folders of this process in the temporary folder.
  static int ExchangeFolders() {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    std::string folder;
    // -1 cannot pass for the expected 0, so a temporary path that does not translate fails the
    // test instead of looking like an empty folder.
    if (!platform::ToLinuxPath(temp, folder)) return -1;
    // The process id keeps the folders of other running test programs out of the count, and the
    // closing dash keeps id 12 from matching a folder of id 123.
    const std::string prefix = "RVCDR-" + std::to_string(platform::ProcessControl::CurrentProcessId()) + "-";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    return count;
  }
  std::string stub_;
};

TEST_F(OutsideWriter, SuspensionsBalanceOverFinishedMissingAndFailedWriters) {
  CBkgActivityController* controller = CBkgActivityController::GetInstance();
  // The controller is shared, so the counts below are compared with this value and not with 0.
  const LONG before = controller->GetSuspendCount();
  Questions questions;

  // A writer that runs and exits 0: the hold lasts until its end is seen.
  SetWriter(stub_);
  std::promise<int> finished;
  // Set before the job, because the stub may end at once. A promise takes one value and a second
  // set_value throws; the two jobs further down start no writer, so the callback is not reached
  // again.
  manager_.onWriterFinished = [&finished](int code) { finished.set_value(code); };
  ASSERT_EQ(manager_.BurnDataDiscFromFiles(Files(), BURN_DATA_DVD, "Job", External()), 1) << questions.All();
  EXPECT_TRUE(manager_.HasWriterHold());
  EXPECT_EQ(controller->GetSuspendCount(), before + 1);
  // get() blocks until the callback has delivered the exit code. Then the hold is given back, and
  // the count drops by the one that the start had added.
  EXPECT_EQ(finished.get_future().get(), 0);
  manager_.ReleaseWriterHold();
  EXPECT_EQ(controller->GetSuspendCount(), before);

  // A writer the setting names but that is missing: the own dialog burns.
  SetWriter(dir_.file("writer/missing"));
  CBurnDvdSupport support({CString(("stdio:" + dir_.file("own.iso")).c_str())}, false);
  // The manager gets the address of a local object, which lives to the end of the test and so
  // covers the third job too.
  manager_.SetBurnSupport(&support);
  EXPECT_EQ(manager_.BurnDataDiscFromFiles(Files(), BURN_DATA_DVD, "Job", External()), 1) << questions.All();
  EXPECT_EQ(manager_.dialogs, 1);
  EXPECT_FALSE(manager_.HasWriterHold());
  EXPECT_EQ(controller->GetSuspendCount(), before);

  // A writer that cannot be started: failure, the reason, no hold left.
  const std::string unstartable = dir_.write("writer/unstartable", "not a program");
  // This file exists but has no execute bit, which takes another path than the missing writer: the
  // job answers 0 instead of burning with the own dialog.
  chmod(unstartable.c_str(), 0644);
  SetWriter(unstartable);
  // The texts of the first two jobs must not satisfy the search below.
  questions.asked.clear();
  EXPECT_EQ(manager_.BurnDataDiscFromFiles(Files(), BURN_DATA_DVD, "Job", External()), 0);
  EXPECT_NE(questions.All().find("could not be found"), std::string::npos) << questions.All();
  EXPECT_FALSE(manager_.HasWriterHold());
  EXPECT_EQ(controller->GetSuspendCount(), before);
  EXPECT_EQ(ExchangeFolders(), 0) << "no job leaves its exchange folder behind";
}

// The stub writes one line per argument, so switches joined into one string, or a value split at
// its blanks, would give another number of lines than six.
TEST_F(OutsideWriter, SwitchesAreSeparateArgumentsAndTheListHasOnePathPerLine) {
  SetWriter(stub_);
  std::promise<int> finished;
  manager_.onWriterFinished = [&finished](int code) { finished.set_value(code); };
  Questions questions;
  const CFileInfoArray files = Files();
  ASSERT_EQ(manager_.BurnDataDiscFromFiles(files, BURN_DATA_CD, "Job", External()), 1) << questions.All();
  // The notes are complete only when the stub has exited, so they are read after this.
  ASSERT_EQ(finished.get_future().get(), 0);
  manager_.ReleaseWriterHold();

  const std::string args = lumira::test::TempDir::read(dir_.file("writer/seen.args"));
  const std::string list = lumira::test::TempDir::read(dir_.file("writer/seen.list"));
  std::vector<std::string> lines;
  // Cuts at each newline and drops a rest without one. Nothing is lost, since the stub ends every
  // argument with a newline.
  for (size_t start = 0, end; (end = args.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(args.substr(start, end - start));
  ASSERT_EQ(lines.size(), 6u) << args;
  EXPECT_EQ(lines[0], "/dirMode=2");
  EXPECT_EQ(lines[1].rfind("/apptitle=", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("/tempdir=/", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("/loadfilesfrom=/", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "/deletetextfile");
  EXPECT_EQ(lines[5].rfind("/appkey=", 0), 0u) << lines[5];
  // The exchange file lies in a folder of its own in the temporary folder.
  const std::string folder = lines[2].substr(9);
  EXPECT_EQ(lines[3].substr(15), folder + CRVCDRManager::kExchangeFileName);
  // The list holds Linux paths without quotes, and the last line has its line end too.
  EXPECT_EQ(list, (dir_.path() / "src" / "one photo.jpg").string() + "\r\n" + (dir_.path() / "src" / "two.jpg").string() +
                      "\r\n");
}

// A null switch marks a kind that the writer does not burn. BurnFileLists must then answer 0 with
// an error text before it makes an exchange folder, as no writer would follow to use it.
TEST(CRVCDRManager, KindsWithoutASwitchStartNothing) {
  struct Row {
    int mode;
    const char* expected;
  };
  const Row rows[] = {{BURN_AUDIO_CD, nullptr}, {BURN_DATA_CD, "/dirMode=2"}, {BURN_DATA_DVD, "/dirMode=2"},
                      {BURN_COPY_AUDIO_CD, nullptr}, {BURN_TV_JPEG, "/forceIso"}, {BURN_WMVHD, "/dirMode=4"},
                      {BURN_SLIDESHOW_DISC, "/fotocd"}, {BURN_NONE, nullptr}};
  for (const Row& row : rows) {
    const char* got = CRVCDRManager::GetModeSwitch(row.mode);
    if (row.expected)
      EXPECT_STREQ(got, row.expected) << row.mode;
    else
      EXPECT_EQ(got, nullptr) << row.mode;
  }
  CFileInfoArray none;
  CBurnFilesArray set(none);
  TAryOfBurnArrays lists{&set};
  CString error;
  CRVCDRManager writer;
  EXPECT_EQ(writer.BurnFileLists(lists, BURN_COPY_AUDIO_CD, "x", nullptr, error), 0);
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_TRUE(writer.GetExchangeFolder().IsEmpty()) << "no folder is made for a kind the writer does not burn";
}

}  // namespace
