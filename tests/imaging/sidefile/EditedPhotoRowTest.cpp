// A photo's row in the file lists tells what its edit side file stores: the
// crop and turn in its comment, and in its tooltip the crop, the turn and
// whether colour edits are kept.
#include <gtest/gtest.h>

#include <string>

#include "browser/items/CYVFileItem.h"
#include "files/manager/IEditSideFileTags.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/sidefile/CJpxRecordTags.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

struct RegisteredSideFiles {
  RegisteredSideFiles() { SetEditSideFileTags(&tags); }
  ~RegisteredSideFiles() { SetEditSideFileTags(nullptr); }
  CJpxRecordTags tags;
};

TEST(EditedPhotoRow, TheCommentAndTooltipNameTheCropTurnAndColourEdits) {
  const struct Case {
    const char* sideFile;
    const char* comment;   // after the date and size line
    const char* tooltip;   // after the resolution line
  } cases[] = {
      {"[Detail]\nLeft=0.25\nRight=0.75\nTop=0.2\nBottom=0.8\nRotation=90\n", "50% x60% @: 90\xC2\xB0 FX: on",
       "\nClipping: 50% x60%\nRotation: 90\xC2\xB0"},
      {"[Detail]\nLeft=0.25\nRight=0.75\nTop=0.25\nBottom=0.75\n", "50% FX: on", "\nClipping: 50%"},
      {"[Detail]\nTop=0.5\n", "100% x50% FX: on", "\nClipping: 100% x50%"},
      {"[Detail]\nLeft=0.1\nRight=0.9\nTop=0.1\nBottom=0.9\nRotation=270\n", "80% @: 270\xC2\xB0 FX: on",
       "\nClipping: 80%\nRotation: 270\xC2\xB0"},
      {"[Detail]\nRotation=360\n", "FX: on", "\nRotation: 360\xC2\xB0"},
      {"[Detail]\nRotation=180\n[BrightnessTrafos]\nGamma=12\n", "@: 180\xC2\xB0 FX: on",
       "\nRotation: 180\xC2\xB0\nBrightness and color effects"},
      {"[ColorCorrection]\nStrength=40\n", "FX: on", "\nBrightness and color effects"},
      // Values nobody could have stored show as no crop.
      {"[Detail]\nLeft=nan\nRight=7\n", "FX: on", ""},
  };
  RegisteredSideFiles sideFiles;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sideFile);
    TempDir dir;
    dir.write("photo.jpg", "not decoded here");
    dir.write("photo.jpx", c.sideFile);
    auto* record = new CFileInfo();
    record->SetPath(platform::ToDrivePath(dir.file("photo.jpg")).c_str());
    record->SetType(FileTypePicture);
    record->SetSize(400, 300);
    record->MarkUpToDate(TRUE);
    auto* row = new CYVFileItem(record);
    row->AddRef();
    row->GetCommentText();
    EXPECT_EQ(row->comment, std::string("400x300\n\r") + c.comment);
    char text[512] = {};
    ASSERT_TRUE(row->GetInfoText(text, sizeof text));
    const std::string tip = text;
    const std::string resolution = "Resolution: 400 x 300";
    ASSERT_NE(tip.find(resolution), std::string::npos) << tip;
    EXPECT_EQ(tip.substr(tip.find(resolution) + resolution.size()), c.tooltip);
    row->Release();
  }
}

TEST(EditedPhotoRow, APhotoWithoutSideFileShowsNoEdits) {
  RegisteredSideFiles sideFiles;
  TempDir dir;
  dir.write("photo.jpg", "not decoded here");
  auto* record = new CFileInfo();
  record->SetPath(platform::ToDrivePath(dir.file("photo.jpg")).c_str());
  record->SetType(FileTypePicture);
  auto* row = new CYVFileItem(record);
  row->AddRef();
  row->GetCommentText();
  EXPECT_EQ(row->comment, "\n\r");
  row->Release();
}

}  // namespace
