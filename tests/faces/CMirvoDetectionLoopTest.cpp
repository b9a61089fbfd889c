// The detection loop over real photos with the real detector and cascade:
// a face where it was marked, a picture that does not load, and a stop.
#include <gtest/gtest.h>

#include <filesystem>

#include "faces/detection/CMirvoDetectionLoop.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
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
