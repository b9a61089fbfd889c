// A turn that cannot be written (a full disk, an edit file in the way) says so,
// naming the photo, instead of leaving it unturned without a word.

#include "mainwnd/window/RotateSelectedPhotos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/MediaTypes.h"
#include "imaging/sidefile/CJpxRotation.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "imaging/sidefile/IEditSideFileRotation.h"
#include "mainwnd/window/IShownPictureRotation.h"
#include "platform/files/PathConversion.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;

CFileInfo* Photo(const fs::path& path) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(platform::ToDrivePath(path.string()).c_str());
  record->SetType(FileTypePicture);
  return record;
}

TEST(RotateSelectedPhotos, ATurnThatCannotBeWrittenNamesThePhoto) {
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  SetDialogApplication(&application);
  app.m_pMainWnd = &main;
  lumira::test::TempDir dir;
  fs::create_directories(dir.path() / "album");
  std::ofstream(dir.path() / "album" / "kept.jpg") << "photo";
  // A photo whose edit file cannot be replaced: a folder stands in its way.
  const fs::path gone = dir.path() / "album" / "blocked.jpg";
  std::ofstream(gone) << "photo";
  fs::create_directories(dir.path() / "album" / "blocked.jpx" / "inside");
  CJpxRotation rotation;
  SetEditSideFileRotation(&rotation);
  SetShownPictureRotation(nullptr);
  CFileInfoArray selection;
  CFileInfo* kept = Photo(dir.path() / "album" / "kept.jpg");
  CFileInfo* lost = Photo(gone);
  selection.Add(kept);
  selection.Add(lost);
  std::vector<std::string> texts;
  int turned = 0;
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    turned = RotateSelectedPhotos(selection, 90, nullptr);
  }
  EXPECT_EQ(turned, 1);
  ASSERT_EQ(texts.size(), 1u);
  // Messages name files as the user knows them.
  const std::string named = "The edits of " + gone.string() + " could not be written";
  EXPECT_NE(texts[0].find(named), std::string::npos) << texts[0];
  EXPECT_EQ(texts[0].find("kept.jpg"), std::string::npos) << texts[0];
  // The reason follows the names.
  EXPECT_GT(texts[0].size(), texts[0].find('\n') + 2) << texts[0];
  CTessoJpxFile turnedFile(kept->GetPath());
  EXPECT_EQ(turnedFile.GetRotation(), 90.0);
  SetEditSideFileRotation(nullptr);
  // The turned photo's change report is nobody's business here.
  DiscardQueuedFileChanges(main.m_hWnd);
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
  kept->Release();
  lost->Release();
}

}  // namespace
