// Every command that writes a photo's edit file tells the user, naming the
// photo, when the disk is full, and leaves the edit file it had as it was:
// edits that were not kept must never look kept. One table over the
// writers the user reaches (the optimise panel's edits, the rotate
// buttons, the RAW development settings, a comment given in the file
// information); each row runs on a small file
// system of its own, filled up.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acquire/raw/CRawImportOptsDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/sidefile/CJpxRotation.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "imaging/sidefile/IEditSideFileRotation.h"
#include "mainwnd/window/IShownPictureRotation.h"
#include "mainwnd/window/RotateSelectedPhotos.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::ModalAnswers;
using lumira::test::TempDir;

// The user's command on the photo at `drive`, on a disk with no room left;
// the texts of the messages it showed go to `texts`.
using Command = std::function<void(const std::string& drive, std::vector<std::string>& texts)>;

void OptimiseEdit(const std::string& drive, std::vector<std::string>& texts) {
  CZTBitmap bitmap;
  CBitmapInfo record;
  record.view.applyEdits = 1;
  record.view.fitToView = 1;
  record.view.targetWidth = 40;
  record.view.targetHeight = 30;
  if (bitmap.LoadWithInfo(drive.c_str(), &record) != 1) return;
  // Saturation +9 %, saved as the panel saves at once.
  CBitmapInfo edit = record;
  edit.RequestHsv(0, 9, 0, 0);
  edit.RequestSave();
  bitmap.Render(&edit);
  // A second try keeps quiet: the user has been told.
  bitmap.SaveParameters();
  // The working image tells from whatever thread saves, so without waiting.
  for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts.push_back(text);
}

void Rotate(const std::string& drive, std::vector<std::string>& texts) {
  CJpxRotation rotation;
  SetEditSideFileRotation(&rotation);
  SetShownPictureRotation(nullptr);
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(drive.c_str());
  record->SetType(FileTypePicture);
  CFileInfoArray selection;
  selection.Add(record);
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    RotateSelectedPhotos(selection, 90, nullptr);
  }
  SetEditSideFileRotation(nullptr);
  record->Release();
}

void RawSetting(const std::string& drive, std::vector<std::string>& texts) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(drive.c_str());
  {
    ui_test::ScriptedBox<CRawImportOptsDlg> dialog(record, nullptr);
    dialog.onShown = [&](CRawImportOptsDlg& self) {
      {
        ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
        ::SendMessage(self.GetDlgItem(CRawImportOptsDlg::kHalfSize)->m_hWnd, BM_CLICK, 0, 0);
      }
      ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    dialog.DoModal();
  }
  record->Release();
}

void Comment(const std::string& drive, std::vector<std::string>& texts) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(drive.c_str());
  record->SetType(FileTypePicture);
  record->SetComment("Sunset over the harbour");
  {
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    CWriteContentInfo writer(FALSE, TRUE);
    writer.Write(record, FALSE);
  }
  record->Release();
}

TEST(EditFileWriters, OnAFullDiskEachNamesThePhotoAndKeepsItsEditFile) {
  struct Case {
    const char* what;
    const char* photo;
    Command command;
  } cases[] = {
      {"an optimise edit (saturation)", "edited.png", OptimiseEdit},
      {"a quarter turn of the rotate buttons", "turned.png", Rotate},
      {"a RAW development setting (half size)", "developed.dng", RawSetting},
      {"a comment given in the file information", "described.png", Comment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string folder = dir.file("small");
    fs::create_directory(folder);
    const int code = lumira::test::ExitCodeOnSmallDisk(folder, 1 << 20, [&] {
      CWinApp app;
      ui_test::TestApplication application;
      ui_test::TestMainWindow main;
      SetDialogApplication(&application);
      app.m_pMainWnd = &main;
      const std::string photo = folder + "/" + c.photo;
      if (!imaging_test::WritePng(photo, 40, 30)) return 1;
      const std::string drive = platform::ToDrivePath(photo);
      const std::string side = fs::path(photo).replace_extension(".jpx").string();
      {
        CTessoJpxFile file(drive.c_str());
        if (!file.SetGamma(1) || !file.Flush()) return 1;
      }
      const std::string before = TempDir::read(side);
      if (!lumira::test::FillDiskLeaving(folder, 0)) return lumira::test::kCannotArrange;
      std::vector<std::string> texts;
      c.command(drive, texts);
      DiscardQueuedFileChanges(main.m_hWnd);
      app.m_pMainWnd = nullptr;
      SetDialogApplication(nullptr);
      // Messages name files as the user knows them.
      const std::string named = "The edits of " + photo + " could not be written";
      if (texts.size() != 1 || texts[0].find(named) == std::string::npos) {
        std::fprintf(stderr, "%zu messages; the first: %s\n", texts.size(), texts.empty() ? "" : texts[0].c_str());
        return 2;
      }
      if (TempDir::read(side) != before) return 3;
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != photo && entry.path() != side && entry.path().filename() != "filler") {
          std::fprintf(stderr, "left: %s\n", entry.path().c_str());
          return 4;
        }
      return 0;
    });
    if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(code, 0) << "2: the photo was not named once, 3: its edit file changed, 4: a temporary stayed";
  }
}

}  // namespace
