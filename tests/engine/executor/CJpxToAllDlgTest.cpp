// Copying the ticked groups of a photo's edits to other photos: only those
// groups arrive, the photo itself and a video are left alone, and a side
// file that cannot be written is told and not counted.
#include "engine/executor/CJpxToAllDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Works on photos in a fresh temporary directory. The edits of a photo live in a .jpx file of the
// same stem beside it, so most of these tests never create the photos themselves.
class ApplyToMany : public testing::Test {
 protected:
  // Only makes the path, in drive form; no file is created.
  std::string Photo(const char* name) { return platform::ToDrivePath(dir_.file(name)); }
  TempDir dir_;
};

TEST_F(ApplyToMany, OnlyTheTickedGroupsReachTheOtherPhotos) {
  const std::string source = Photo("P.jpg");
  {
    // The block ends the source's CJpxFile, already flushed, before CopyGroups reads the edits.
    // Crop and gamma belong to the groups ticked below; rotation and sharpness are set to show
    // that unticked edits stay behind.
    CJpxFile p(source.c_str());
    ASSERT_TRUE(p.SetCrop(0.1, 0.8, 0.2, 0.9));
    ASSERT_TRUE(p.SetGamma(3072));
    ASSERT_TRUE(p.SetRotation(90));
    const int sharpen[2] = {1, 40};
    ASSERT_TRUE(p.SetBlurSharp(sharpen));
    ASSERT_TRUE(p.Flush());
  }
  CJpxToAllDlg::Groups groups;
  groups.crop = groups.colours = true;
  std::vector<std::string> unwritten;
  // Four names, two changes: p.JPG differs from the source only in case and has no file of its own
  // here, so it counts as the source, and clip.avi is a video.
  const int changed = CJpxToAllDlg::CopyGroups(source, {Photo("A.jpg"), Photo("p.JPG"), Photo("clip.avi"), Photo("B.jpg")}, groups,
                                               nullptr, nullptr, &unwritten);
  EXPECT_EQ(changed, 2);
  EXPECT_TRUE(unwritten.empty());
  for (const char* name : {"A.jpg", "B.jpg"}) {
    CJpxFile target(Photo(name).c_str());
    EXPECT_DOUBLE_EQ(target.GetCropLeft(), 0.1) << name;
    EXPECT_DOUBLE_EQ(target.GetCropBottom(), 0.9) << name;
    EXPECT_EQ(target.GetGamma(), 3072) << name;
    EXPECT_EQ(target.GetRotation(), 0) << name << ": the rotation was not ticked";
    int sharpen[2] = {};
    target.GetBlurSharp(sharpen);
    EXPECT_EQ(sharpen[0], 0) << name << ": sharpness was not ticked";
  }
  // The source's own side file is P.jpx. A p.jpx could only come from treating p.JPG as a target.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "p.jpx")) << "the photo itself was written";
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "clip.jpx")) << "the video got a side file";
}

// A photo whose name differs from the source's only in case is another
// photo, and gets the edits like any other.
TEST_F(ApplyToMany, ACaseTwinOfThePhotoIsAnotherPhoto) {
  const std::string source = Photo("P.jpg");
  // Here both photos really exist, which is what makes them two different ones. The test needs a
  // file system that tells case apart.
  std::ofstream(dir_.file("P.jpg")) << "photo";
  std::ofstream(dir_.file("p.jpg")) << "its twin";
  {
    CJpxFile p(source.c_str());
    ASSERT_TRUE(p.SetGamma(3072));
    ASSERT_TRUE(p.Flush());
  }
  CJpxToAllDlg::Groups groups;
  groups.colours = true;
  // p.jpg is a file of its own and is changed. P.JPG names no file, is taken for the source and is
  // skipped, so the count is 1.
  EXPECT_EQ(CJpxToAllDlg::CopyGroups(source, {Photo("p.jpg"), Photo("P.JPG")}, groups, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(CJpxFile(Photo("p.jpg").c_str()).GetGamma(), 3072) << "the twin was taken for the photo itself";
  EXPECT_EQ(CJpxFile(source.c_str()).GetGamma(), 3072);
}

TEST_F(ApplyToMany, ASideFileThatCannotBeWrittenIsToldAndNotCounted) {
  const std::string source = Photo("P.jpg");
  {
    CJpxFile p(source.c_str());
    ASSERT_TRUE(p.SetCrop(0.1, 0.8, 0.2, 0.9));
    ASSERT_TRUE(p.Flush());
  }
  // A directory standing where the side file belongs makes the write fail, whatever rights the
  // user has.
  std::filesystem::create_directories(dir_.path() / "A.jpx");
  CJpxToAllDlg::Groups groups;
  groups.crop = true;
  std::vector<std::string> unwritten;
  // The failure on A.jpg does not end the run: B.jpg comes after it and is still written and
  // counted.
  EXPECT_EQ(CJpxToAllDlg::CopyGroups(source, {Photo("A.jpg"), Photo("B.jpg")}, groups, nullptr, nullptr, &unwritten), 1);
  ASSERT_EQ(unwritten.size(), 1u);
  // The list names the photo as it was passed in, not its side file.
  EXPECT_EQ(unwritten[0], Photo("A.jpg"));
}

CString CountText(CWnd& dialog) {
  CString text;
  dialog.GetDlgItemText(CJpxToAllDlg::kCountText, text);
  return text;
}

// SendMessage returns after the dialog has handled the click, so the count text can be read
// straight away.
void Click(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST_F(ApplyToMany, TheDialogListsThePicturesAsThumbnailsAndCopiesToTheChosenOnes) {
  const std::string source = Photo("P.jpg");
  {
    CJpxFile p(source.c_str());
    ASSERT_TRUE(p.SetCrop(0.1, 0.8, 0.2, 0.9));
    ASSERT_TRUE(p.Flush());
  }
  // RememberedGroups hands out a reference to state that outlives the dialog. It is cleared so
  // that the dialog opens with nothing ticked, and put back at the end for other tests.
  const CJpxToAllDlg::Groups remembered = CJpxToAllDlg::RememberedGroups();
  CJpxToAllDlg::RememberedGroups() = CJpxToAllDlg::Groups{};
  // The flag says whether a picture starts out chosen: the source and A.jpg do, B.jpg does not,
  // hence "2 file(s)" at the start.
  std::vector<CJpxToAllDlg::Picture> pictures = {
      {source, true}, {Photo("A.jpg"), true}, {Photo("B.jpg"), false}};
  CJpxToAllDlg dialog(source, pictures, nullptr);
  std::vector<std::string> rows, counts;
  int viewType = -1;
  bool worker = false;
  // The list and its rows are examined in here, while DoModal is still running.
  lumira::test::ModalAnswers answers({[&](HWND) {
    CJpxToAllDlg::COwnListbox* list = dialog.GetPictureList();
    ASSERT_NE(list, nullptr);
    viewType = list->GetViewType();
    worker = list->GetAsyncWork() != nullptr;
    for (CRV_RVTLCViewItem* row = list->GetFirstChildItem(nullptr); row; row = list->GetNextSiblingItem(row))
      rows.emplace_back(row->text);
    counts.emplace_back(CountText(dialog).GetString());
    Click(dialog, CJpxToAllDlg::kNone);
    counts.emplace_back(CountText(dialog).GetString());
    Click(dialog, CJpxToAllDlg::kAll);
    counts.emplace_back(CountText(dialog).GetString());
    // CheckDlgButton sets the tick without sending a click, so the dialog has to read the box
    // itself when OK arrives.
    dialog.CheckDlgButton(CJpxToAllDlg::kCrop, BST_CHECKED);
    Click(dialog, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(answers.answered, 1);
  EXPECT_EQ(viewType, CTessoBaseListbox::kThumbnail);
  EXPECT_TRUE(worker) << "the list has no background work for its thumbnails";
  EXPECT_EQ(rows, (std::vector<std::string>{"P.jpg", "A.jpg", "B.jpg"}));
  EXPECT_EQ(counts, (std::vector<std::string>{"2 file(s)", "0 file(s)", "3 file(s)"}));
  // All three pictures are chosen and the text counts the source too, but copying leaves it out: 3
  // - 1 = 2.
  EXPECT_EQ(dialog.GetChanged(), 2) << "the photo itself is skipped";
  for (const char* name : {"A.jpg", "B.jpg"}) {
    CJpxFile target(Photo(name).c_str());
    EXPECT_DOUBLE_EQ(target.GetCropLeft(), 0.1) << name;
  }
  EXPECT_TRUE(CJpxToAllDlg::RememberedGroups().crop) << "the ticks are kept for the next time";
  CJpxToAllDlg::RememberedGroups() = remembered;
  ReleaseItemResources();  // the icons the rows drew with
}

}  // namespace
