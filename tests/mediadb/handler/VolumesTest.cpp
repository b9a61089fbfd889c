/*
 * Checks how the handler decides whether a volume or folder belongs in the catalogue, and how such
 * a decision is kept, shared between threads and undone. A first use of a disc or share leads to a
 * question, whose outcome is held by the handler for the run and in the tables for later ones;
 * exclusion is bit 0x20 of C_DirectoryFlags, set on the root for a whole volume. A second
 * CDatabaseHandler on the same tables plays the next run. Questions from workers are handed to the
 * GUI thread, here the test's own, which must drain them before it joins the worker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/sync/CSynchronizerRegistry.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/ThumbnailFolderState.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/server/RVDBConnection.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/WaitUntil.h"
#include "platform/files/PathConversion.h"
#include "thumbs/rvc3/CRVC3EntryBase.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/ThumbnailFolderStateHook.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// Location 3 is the kind stored for drive type 5, the CD. The flags come back as text, hence the
// std::stoi in the callers, and the tests use one disc at a time so that one row matches.
std::string RootFlagsOfDisc() {
  return MediaDbTestEnv::IsqlValue(
      "SELECT D.C_DirectoryFlags FROM T_Directory D JOIN T_Volume V ON V.C_VolumeID=D.C_RefVolumeID WHERE "
      "D.C_Directory='\\' AND V.C_Location=3;");
}

// The refusal has to hold in two places: in the handler, for the second file of the same disc, and
// in the table, for a handler that starts without any memory of it.
TEST(Volumes, ADeclinedCdIsExcludedAndNotAskedAgain) {
  MediaDbTestEnv env;
  const std::string first = env.File("media/cd", "F:", "Photos/a.jpg");
  const std::string second = env.File("media/cd", "F:", "Photos/b.jpg");
  env.user.answers = {IDNO};
  Record record;
  env.ReadFromDisk(first, record.get());
  ASSERT_EQ(record->m_driveType, 5);
  env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr);
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("You are using the CD/DVD"), std::string::npos) << env.user.asked[0];
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
  // The refusal is stored as an excluded root folder although no file was written, which is what
  // the next run reads.
  EXPECT_EQ(std::stoi(RootFlagsOfDisc()) & 0x20, 0x20);

  Record other;
  env.ReadFromDisk(second, other.get());
  env.handler.WriteFileInfo(other.get(), nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(env.user.asked.size(), 1u) << "the same disc is decided once per run";

  // The next run knows nothing of this one but finds the excluded root.
  CDatabaseHandler nextRun;
  SetDatabaseHandler(&nextRun);
  ASSERT_TRUE(nextRun.EnsureOpen());
  Record again;
  env.ReadFromDisk(first, again.get());
  nextRun.WriteFileInfo(again.get(), nullptr, FALSE, FALSE, nullptr);
  // The global pointer must leave nextRun before that local object is destroyed at the end of the
  // test.
  SetDatabaseHandler(&env.handler);
  EXPECT_EQ(env.user.asked.size(), 1u);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
}

// The fixed disk is managed without an answer being set, so the one question counted below is the
// disc's.
TEST(Volumes, FilesOnFixedDisksAndAcceptedCdsAreStoredWithoutFurtherQuestions) {
  MediaDbTestEnv env;
  Record video;
  env.ReadFromDisk(env.File("mnt/disk", "D:", "clip.avi"), video.get());
  EXPECT_TRUE(env.handler.IsVolumeManaged(video.get(), FALSE, FALSE));
  env.user.answers = {IDYES};
  Record picture;
  env.ReadFromDisk(env.File("media/cd", "F:", "p.jpg"), picture.get());
  EXPECT_TRUE(env.handler.WriteFileInfo(picture.get(), nullptr, FALSE, FALSE, nullptr));
  EXPECT_EQ(env.user.asked.size(), 1u);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
  EXPECT_EQ(std::stoi(RootFlagsOfDisc()) & 0x20, 0);

  // A later run finds the disc's pictures and asks nothing.
  CDatabaseHandler nextRun;
  // This handler has no memory of the yes, so its answer must come from the tables.
  ASSERT_TRUE(nextRun.EnsureOpen());
  EXPECT_TRUE(nextRun.IsVolumeManaged(picture.get(), FALSE, FALSE));
  EXPECT_EQ(env.user.asked.size(), 1u);
}

// The worker blocks in IsVolumeManaged until this thread has answered. Joining before draining
// would therefore leave both threads waiting for each other.
TEST(Volumes, AWorkersFirstUseQuestionIsAskedOnTheGuiThread) {
  MediaDbTestEnv env;
  const std::thread::id gui = std::this_thread::get_id();
  std::thread::id askedOn;
  // A function instead of a fixed answer, as it can note the thread it runs on.
  env.user.answer = [&] {
    askedOn = std::this_thread::get_id();
    return IDYES;
  };
  Record record;
  env.ReadFromDisk(env.File("mnt/photos", "G:", "Party/x.mp3"), record.get());
  ASSERT_EQ(record->m_driveType, 4);
  std::atomic<bool> done{false};
  BOOL managed = FALSE;
  std::thread worker([&] {
    managed = env.handler.IsVolumeManaged(record.get(), FALSE, FALSE);
    rvdba::RVDBLogout();
    done = true;
  });
  env.DrainUntil([&] { return done.load(); });
  // The join also makes managed, a plain variable written by the worker, readable here.
  worker.join();
  EXPECT_TRUE(managed);
  ASSERT_EQ(env.user.asked.size(), 1u);
  EXPECT_NE(env.user.asked[0].find("network connection: \\\\nas\\photos"), std::string::npos) << env.user.asked[0];
  EXPECT_EQ(askedOn, gui);
}

// While the program closes, its GUI thread waits for the scan workers: a
// first-use question a worker waits for is answered "not managed" there,
// without being shown or remembered, and so is one asked after.
TEST(Volumes, ClosingAnswersAWaitingFirstUseQuestionWithoutAsking) {
  MediaDbTestEnv env;
  env.user.answers = {IDYES};
  Record share, disc;
  env.ReadFromDisk(env.File("mnt/photos", "G:", "Party/x.mp3"), share.get());
  env.ReadFromDisk(env.File("media/cd", "F:", "Photos/a.jpg"), disc.get());
  std::atomic<bool> done{false};
  BOOL managed = TRUE;
  // Starts a worker that asks about one record. managed is set to TRUE first, so a FALSE
  // afterwards can only come from the handler. record is copied into the thread because this
  // function's parameter is gone by the time the thread uses it.
  const auto askFromWorker = [&](CDatabaseHandler& handler, CFileInfo* record) {
    done = false;
    managed = TRUE;
    return std::thread([&, record] {
      managed = handler.IsVolumeManaged(record, FALSE, FALSE);
      rvdba::RVDBLogout();
      done = true;
    });
  };
  std::thread waiting = askFromWorker(env.handler, share.get());
  // Handed over, and never run by this thread, which is closing.
  ASSERT_TRUE(lumira::test::WaitUntil([] { return GetSynchronizerRegistry().HasPending(); }));
  // Comes only after the question is pending; closing earlier would test the other case, a
  // question asked after the closing. The worker is then joined without any draining, so the
  // closing alone must wake it.
  env.handler.CloseVolumeQuestions(true);
  waiting.join();
  EXPECT_FALSE(managed);

  // Uses the disc instead of the share, so that the result cannot stem from anything kept for the
  // first question.
  askFromWorker(env.handler, disc.get()).join();
  EXPECT_FALSE(managed) << "asked after the closing";
  env.handler.CloseVolumeQuestions(false);
  EXPECT_TRUE(env.user.asked.empty());

  // Nothing was remembered: the next run asks about the share again.
  CDatabaseHandler nextRun;
  SetDatabaseHandler(&nextRun);
  ASSERT_TRUE(nextRun.EnsureOpen());
  std::thread again = askFromWorker(nextRun, share.get());
  // The questions are open again, so this worker needs the draining: the yes set at the top is
  // used here for the first time.
  env.DrainUntil([&] { return done.load(); });
  again.join();
  SetDatabaseHandler(&env.handler);
  EXPECT_TRUE(managed);
  EXPECT_EQ(env.user.asked.size(), 1u);
}

// The cache learns of exclusions through a hook that RegisterThumbnailFolderState installs. The
// same write is tried before, during and after the exclusion, so the failure in the middle is due
// to the folder's state alone.
TEST(Volumes, AnExcludedFolderStopsItsThumbnailCacheUntilItIsIncluded) {
  MediaDbTestEnv env;
  RegisterThumbnailFolderState();
  CRVC3Manager* cache = CRVC3Manager::GetInstance();
  ASSERT_TRUE(cache->SetEnabled(true));
  ASSERT_TRUE(cache->SetGlobalMode(false));
  ASSERT_TRUE(cache->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath(env.drives.Folder("cache")).c_str())));
  const std::string picture = env.File("mnt/disk", "D:", "Ex/a.jpg");
  Record folder;
  env.ReadFromDisk("D:\\Ex\\", folder.get());
  // Makes a new entry for each try, so that no state of an earlier one decides the result.
  const auto write = [&] {
    CRVC3EntryBase entry(RvOSAL::RvPath(picture.c_str()), CRVC3File::kThumbnail, folder->m_driveType,
                         folder->m_volumeSerial);
    const FILETIME time{1, 1};
    return entry.Write("thumb", 5, 1, &time, 0);
  };
  ASSERT_EQ(write(), CRVC3File::kOk);
  env.handler.ExcludeFolder(folder.get(), TRUE, TRUE);
  EXPECT_NE(write(), CRVC3File::kOk) << "the cache takes no more pictures";
  env.handler.ExcludeFolder(folder.get(), FALSE, TRUE);
  EXPECT_EQ(write(), CRVC3File::kOk);
  // The hook is global and would otherwise still be called after this test's handler is gone.
  SetThumbnailFolderStateHook(nullptr);
  cache->ReleaseUnusedFiles();
}

// A folder below an excluded one cannot be included on its own: the handler offers to include the
// parent, and a no leaves the parent's 0x20 as it was.
TEST(Volumes, IncludingBelowAnExcludedFolderOffersTheParent) {
  MediaDbTestEnv env;
  env.File("mnt/disk", "D:", "Ex/Sub/a.mp3");
  Record parent, child;
  env.ReadFromDisk("D:\\Ex\\", parent.get());
  env.ReadFromDisk("D:\\Ex\\Sub\\", child.get());
  env.handler.ExcludeFolder(parent.get(), TRUE, TRUE);
  const auto flags = [](const char* folder) {
    return std::stoi(MediaDbTestEnv::IsqlValue("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='" +
                                               std::string(folder) + "';"));
  };
  ASSERT_EQ(flags("\\Ex\\") & 0x20, 0x20);

  env.user.answers = {IDNO};
  env.handler.ExcludeFolder(child.get(), FALSE, FALSE);
  ASSERT_EQ(env.user.asked.size(), 1u) << "declining reports no error";
  EXPECT_NE(env.user.asked[0].find("parent folder \"D:\\Ex\\\""), std::string::npos) << env.user.asked[0];
  EXPECT_EQ(flags("\\Ex\\") & 0x20, 0x20);

  env.user.answers = {IDNO, IDYES};
  env.handler.ExcludeFolder(child.get(), FALSE, FALSE);
  // The call named the child, yet it is the parent's own exclusion that is lifted.
  EXPECT_EQ(flags("\\Ex\\") & 0x20, 0);
}

// A remembered no works like one given now: the volume is not managed and its root is stored as
// excluded, but nothing is shown.
TEST(Volumes, ARememberedAnswerDecidesWithoutAQuestion) {
  MediaDbTestEnv env;
  CreateNotToShowAgainStore();
  GetNotToShowAgainStore()->Remember(64349, IDNO);
  Record record;
  env.ReadFromDisk(env.File("media/cd", "F:", "q.jpg"), record.get());
  const BOOL managed = env.handler.IsVolumeManaged(record.get(), FALSE, FALSE);
  // The store is global, so it goes before the checks; the outcome is already held in managed.
  DestroyNotToShowAgainStore();
  EXPECT_FALSE(managed);
  EXPECT_TRUE(env.user.asked.empty());
  EXPECT_EQ(std::stoi(RootFlagsOfDisc()) & 0x20, 0x20);
}

// RememberVolume settles the first-use question beforehand, so the disc counts as managed with no
// answer set.
TEST(Volumes, AVolumeTheScannerRememberedIsNotAskedAbout) {
  MediaDbTestEnv env;
  const std::string path = env.File("media/cd", "F:", "scan/p.jpg");
  EXPECT_TRUE(env.handler.RememberVolume(path.c_str()));
  Record record;
  env.ReadFromDisk(path, record.get());
  EXPECT_TRUE(env.handler.IsVolumeManaged(record.get(), FALSE, FALSE));
  EXPECT_TRUE(env.user.asked.empty());
}

// Removal needs a record that knows its volume's id and two answers of yes. It takes the stick's
// two files and its volume row, and leaves the file on D: alone.
TEST(Volumes, AMissingMediumIsRemovedAfterTwoYes) {
  MediaDbTestEnv env;
  for (const char* name : {"a.mp3", "b.mp3"}) {
    Record record;
    env.ReadFromDisk(env.File("media/usb", "E:", name), record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  Record kept;
  env.ReadFromDisk(env.File("mnt/disk", "D:", "kept.mp3"), kept.get());
  ASSERT_TRUE(env.handler.WriteFileInfo(kept.get(), nullptr, FALSE, FALSE, nullptr));
  // From here one drive is mounted; the rows of the stick's files stay in the catalogue until the
  // volume is removed.
  env.drives.Mount({env.drives.Standard()[0]});
  Record offline;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB("D:\\kept.mp3", offline.get()));
  env.handler.RemoveVolume(offline.get());
  EXPECT_TRUE(env.user.asked.empty()) << "a volume whose id the record does not know is not offered";

  // A lookup by path gave a record without the volume's id. Reading the stick's row by its serial
  // and filling the record from that row gives one with VolumeIdKnown set, which RemoveVolume
  // requires.
  DbRef<rvdba::IRVDBRead> read;
  DbRef<rvdba::IRVDBCondition> onStick;
  const int stick = static_cast<int>(rvdba::test::FakeDrives::kStickSerial);
  ASSERT_EQ(rvdba::RVDBCreateColumnConditionInt(onStick.Put(), &rvdba::RVDBF_C_VolumeSerial, stick, 0), 0u);
  ASSERT_EQ(rvdba::RVDBCreateRead(onStick.get(), read.Put()), 0u);
  read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  read->Execute(-1);
  DbRef<rvdba::IRVDBDataSet> row;
  ASSERT_EQ(read->Fetch(row.Put()), 0u);
  ASSERT_TRUE(env.handler.LookUpFileInfoFromSet(offline.get(), row.get()));
  ASSERT_TRUE(offline->m_volumeFlags & CVolumeInfo::VolumeIdKnown);

  env.user.answers = {IDYES, IDNO};
  env.handler.RemoveVolume(offline.get());
  // All three rows remain, two of the stick and one of D:, so the first yes alone deletes nothing.
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 3) << "the second question declined";
  // Emptied so that the count of 2 below covers the second attempt only.
  env.user.asked.clear();
  env.user.answers = {IDYES, IDYES};
  env.handler.RemoveVolume(offline.get());
  ASSERT_EQ(env.user.asked.size(), 2u);
  EXPECT_NE(env.user.asked[0].find("(" + std::to_string(rvdba::test::FakeDrives::kStickSerial) + ")"), std::string::npos)
      << env.user.asked[0];
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Volume"), 1);
}

}  // namespace
