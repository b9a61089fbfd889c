// The detection loop over real photos with the real detector and cascade:
// a face where it was marked, a picture that does not load, and a stop.
#include <gtest/gtest.h>

#include <filesystem>

#include "faces/detection/CMirvoDetectionLoop.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

class CMirvoDetectionLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"astronaut.jpg", "messi.jpg"})
      fs::copy_file(std::string(FACES_PHOTOS) + "/" + name, dir.file(name));
    dir.write("broken.jpg", "not a picture");
    dir.write("notes.txt", "not a picture either");
    for (const char* name : {"astronaut.jpg", "broken.jpg", "notes.txt", "messi.jpg"}) {
      auto* record = new CFileInfo();
      record->SetPath(Photo(name).c_str());
      record->SetType(GetFileTypeOfPath(Photo(name).c_str()));
      photos.Add(record);
    }
  }
  std::string Photo(const char* name) const { return platform::ToDrivePath(dir.file(name)); }

  TempDir dir;
  CFileInfoArray photos;
};

TEST_F(CMirvoDetectionLoopTest, EveryPictureGetsARecordWithTheFacesFound) {
  ASSERT_EQ(photos.GetCount(), 4);
  CMirvoDetectionLoop loop(photos, Photo("messi.jpg"), nullptr);
  ASSERT_TRUE(loop.IsStarted()) << "detector and cascade beside the program";
  std::list<TMirvoRect> rects;
  double rotation = -1;
  ASSERT_TRUE(loop.WaitForDetection(Photo("astronaut.jpg"), rects, rotation));
  EXPECT_EQ(rotation, 0);
  // The face marked by hand at (86, 31) size 52 of the 256 x 256 photo,
  // y from the top; the detector counts y upwards from the bottom row.
  ASSERT_FALSE(rects.empty());
  bool found = false;
  for (const TMirvoRect& r : rects) {
    const float cx = (r.x0 + r.x1) / 2 * 256, cyFromTop = (1 - (r.y0 + r.y1) / 2) * 256;
    found |= cx > 86 && cx < 86 + 52 && cyFromTop > 31 && cyFromTop < 31 + 52;
  }
  EXPECT_TRUE(found);

  rects.clear();
  ASSERT_TRUE(loop.WaitForDetection(Photo("broken.jpg"), rects, rotation)) << "a record, without faces";
  EXPECT_TRUE(rects.empty());
  // Not a picture: never searched, and the wait ends with the run.
  EXPECT_FALSE(loop.WaitForDetection(Photo("notes.txt"), rects, rotation));
  EXPECT_TRUE(loop.IsFinished());
}

// The dialog learns of each photo done (its index among the pictures, the
// count so far) and of the end of the run.
TEST_F(CMirvoDetectionLoopTest, EachPhotoAndTheEndArePostedToTheDialog) {
  HWND dialog = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  {
    CMirvoDetectionLoop loop(photos, Photo("broken.jpg"), dialog);
    ASSERT_TRUE(loop.IsStarted());
    std::list<TMirvoRect> rects;
    double rotation = 0;
    loop.WaitForDetection(Photo("notes.txt"), rects, rotation);
  }
  std::vector<std::pair<WPARAM, LPARAM>> posted;
  MSG message{};
  while (PeekMessage(&message, dialog, CMirvoDetectionLoop::kProgressMessage, CMirvoDetectionLoop::kProgressMessage,
                     PM_REMOVE))
    posted.emplace_back(message.wParam, message.lParam);
  // Pictures astronaut 0, broken 1, messi 2; from broken: 1, 2, 0.
  const std::vector<std::pair<WPARAM, LPARAM>> expected = {{1, 1}, {2, 2}, {0, 3}, {1, 0}};
  EXPECT_EQ(posted, expected);
  DestroyWindow(dialog);
}

TEST_F(CMirvoDetectionLoopTest, AStoppedLoopEndsAfterThePhotoInProgress) {
  CMirvoDetectionLoop loop(photos, Photo("broken.jpg"), nullptr);
  ASSERT_TRUE(loop.IsStarted());
  loop.Stop();
  std::list<TMirvoRect> rects;
  double rotation = 0;
  EXPECT_TRUE(loop.WaitForDetection(Photo("broken.jpg"), rects, rotation)) << "the first photo was finished";
  // A photo the stopped run never reached: the wait does not hang.
  loop.WaitForDetection(Photo("astronaut.jpg"), rects, rotation);
}

}  // namespace
