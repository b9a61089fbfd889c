// The engine's picture queue on a test clock: a picture let go stays loaded
// for a second, so going back to it does not load it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/picture/CVideoBitmap.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

class PictureQueue : public testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&clock_);
    // No thumbnail cache here: every picture loads on the calling thread.
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    for (const char* name : {"A.jpg", "B.jpg", "C.jpg"})
      ASSERT_TRUE(imaging_test::WriteJpeg(Photo(name), 64, 48));
  }
  void TearDown() override {
    queue_.Clear();
    CZTThreadedBitmap::SetPreviewSource(nullptr);
    platform::Clock::Install(nullptr);
  }
  std::string Photo(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  bool Show(const std::string& path) {
    CBitmapInfo record;
    record.view.fitToView = 1;
    record.view.targetWidth = 32;
    record.view.targetHeight = 24;
    queue_.SetCurrentPicture(path.c_str(), 0);
    return queue_.RenderPicture(path.c_str(), &record) != nullptr;
  }

  TempDir dir_;
  platform::TestClock clock_{1000};
  CVideoBitmap queue_;
};

TEST_F(PictureQueue, ShowingABAWithinASecondRendersAFromItsEntryAndReleasesBLater) {
  const std::string a = Photo("A.jpg"), b = Photo("B.jpg");
  ASSERT_TRUE(Show(a));
  clock_.AdvanceMilliseconds(300);
  ASSERT_TRUE(Show(b));
  EXPECT_TRUE(queue_.IsReleaseDue(a.c_str()));
  clock_.AdvanceMilliseconds(300);
  ASSERT_TRUE(Show(a));
  EXPECT_EQ(queue_.GetLoadCount(), 2) << "A was loaded again";
  EXPECT_FALSE(queue_.IsReleaseDue(a.c_str()));
  EXPECT_TRUE(queue_.IsReleaseDue(b.c_str()));
  clock_.AdvanceMilliseconds(999);
  EXPECT_TRUE(queue_.HasEntry(b.c_str()));
  clock_.AdvanceMilliseconds(1);
  EXPECT_FALSE(queue_.HasEntry(b.c_str())) << "B was not released a second after A came back";
  EXPECT_TRUE(queue_.HasEntry(a.c_str()));
  // The path is compared exactly: another spelling is another file.
  EXPECT_FALSE(queue_.HasEntry(Photo("a.JPG").c_str()));
}

TEST_F(PictureQueue, APictureThatCannotBeReadGetsNoEntry) {
  std::ofstream(dir_.file("broken.jpg")) << "not a picture";
  EXPECT_FALSE(Show(Photo("broken.jpg")));
  EXPECT_EQ(queue_.GetEntryCount(), 0);
}

TEST_F(PictureQueue, DiscardingEditsDeletesTheSideFileQueuedOrNot) {
  for (const char* side : {"A.jpx", "C.jpx"}) std::ofstream(dir_.file(side)) << "[Detail]\nRotation=90.000000\n";
  ASSERT_TRUE(Show(Photo("A.jpg")));
  EXPECT_TRUE(queue_.DiscardEdits(Photo("C.jpg").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("C.jpx"))) << "the unqueued picture kept its side file";
  EXPECT_TRUE(queue_.DiscardEdits(Photo("A.jpg").c_str()));
  EXPECT_FALSE(queue_.HasEntry(Photo("A.jpg").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("A.jpx")));
}

// Files whose names differ only in case open as themselves, each with its
// own entry and side file, also while only one of them has a side file.
TEST_F(PictureQueue, NamesDifferingOnlyInCaseAreTwoPictures) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Photo("Cat.jpg"), 64, 48));
  // Made under another name: beside Cat.jpg, a new "cat.jpg" would be
  // opened as Cat.jpg, as on a disk that folds case.
  ASSERT_TRUE(imaging_test::WriteJpeg(Photo("twin.jpg"), 48, 64));
  std::filesystem::rename(dir_.file("twin.jpg"), dir_.file("cat.jpg"));
  const std::string catEdits = "[Detail]\nRotation=90.000000\n";
  for (const bool twinEdited : {true, false}) {
    SCOPED_TRACE(twinEdited ? "both edited" : "only Cat.jpg edited");
    queue_.Clear();
    std::ofstream(dir_.file("Cat.jpx")) << catEdits;
    std::filesystem::remove(dir_.file("cat.jpx"));
    if (twinEdited) std::ofstream(dir_.file("cat.jpx")) << "[Detail]\nRotation=180.000000\n";
    const int loads = queue_.GetLoadCount();
    ASSERT_TRUE(Show(Photo("Cat.jpg")));
    ASSERT_TRUE(Show(Photo("cat.jpg")));
    EXPECT_EQ(queue_.GetLoadCount() - loads, 2) << "cat.jpg was taken for Cat.jpg";
    EXPECT_TRUE(queue_.HasEntry(Photo("Cat.jpg").c_str()));
    EXPECT_TRUE(queue_.HasEntry(Photo("cat.jpg").c_str()));
    EXPECT_EQ(queue_.HasEdits(Photo("cat.jpg").c_str()), twinEdited) << "cat.jpg shows Cat.jpg's edits";
    EXPECT_TRUE(queue_.DiscardEdits(Photo("cat.jpg").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("cat.jpx")));
    EXPECT_TRUE(std::filesystem::exists(dir_.file("Cat.jpx"))) << "the edits of Cat.jpg went with cat.jpg's";
    EXPECT_TRUE(queue_.HasEntry(Photo("Cat.jpg").c_str()));
    EXPECT_TRUE(queue_.HasEdits(Photo("Cat.jpg").c_str()));
  }
  // An edit of the twin without a side file makes its own.
  {
    CJpxFile side(Photo("cat.jpg").c_str());
    ASSERT_TRUE(side.SetRotation(270));
    ASSERT_TRUE(side.Flush());
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.file("cat.jpx")));
  std::ifstream in(dir_.file("Cat.jpx"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), catEdits) << "cat.jpg's edit went into Cat.jpx";
}

}  // namespace
