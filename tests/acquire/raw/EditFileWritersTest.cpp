// Every command that writes a photo's edit file tells the user, naming the
// photo, when the disk is full, and leaves the edit file it had as it was:
// edits that were not kept must never look kept. One table over the
// writers the user reaches (the optimise panel's edits and their save into
// the photo, the rotate buttons, the RAW development settings, a comment
// given in the file information); each row runs on a small file system of
// its own, filled up.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "acquire/raw/CRawImportOptsDlg.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IEditSideFileTags.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBOOL.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/record/CBitmapInfo.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/CJpxRecordTags.h"
#include "imaging/sidefile/CJpxRotation.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "imaging/sidefile/IEditSideFileRotation.h"
#include "mainwnd/window/IShownPictureRotation.h"
#include "mainwnd/window/RotateSelectedPhotos.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/files/DriveMap.h"
#include "platform/files/PathConversion.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"
#include "tests/support/RunProgram.h"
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

// Saturation +9 % on the photo at `drive`, saved as the panel saves at
// once; false when the photo did not load.
bool Optimise(CZTBitmap& bitmap, const std::string& drive) {
  CBitmapInfo record;
  record.view.applyEdits = 1;
  record.view.fitToView = 1;
  record.view.targetWidth = 40;
  record.view.targetHeight = 30;
  if (bitmap.LoadWithInfo(drive.c_str(), &record) != 1) return false;
  CBitmapInfo edit = record;
  edit.RequestHsv(0, 9, 0, 0);
  edit.RequestSave();
  bitmap.Render(&edit);
  // A second try keeps quiet: the user has been told.
  bitmap.SaveParameters();
  return true;
}

// The working image tells from whatever thread saves, so without waiting.
void TakePosted(std::vector<std::string>& texts) {
  for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts.push_back(text);
}

void OptimiseEdit(const std::string& drive, std::vector<std::string>& texts) {
  CZTBitmap bitmap;
  Optimise(bitmap, drive);
  TakePosted(texts);
}

// The edit told once, then the save of the edits into the photo, which the
// user asks for: it fails as well and must say so again.
void OptimiseThenSave(const std::string& drive, std::vector<std::string>& texts) {
  CZTBitmap bitmap;
  if (!Optimise(bitmap, drive)) return;
  TakePosted(texts);
  if (bitmap.Finalise() != 0) texts.push_back("the save into the photo passed on a full disk");
  TakePosted(texts);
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

// Apply with a brightness typed: the dialog applies its three typed
// values, and a disk that refuses the first must not be told three times.
void RawApply(const std::string& drive, std::vector<std::string>& texts) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath(drive.c_str());
  {
    ui_test::ScriptedBox<CRawImportOptsDlg> dialog(record, nullptr);
    dialog.onShown = [&](CRawImportOptsDlg& self) {
      self.SetDlgItemText(CRawImportOptsDlg::kBrightnessEdit, "25");
      {
        ModalAnswers answers({ModalAnswers::Box(IDOK, &texts), ModalAnswers::Box(IDOK, &texts),
                              ModalAnswers::Box(IDOK, &texts)});
        ::SendMessage(self.m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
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

// Runs `body` in a child in which `folder` is a 1 MB file system of its
// own, with the program's main window and dialogs.
int OnASmallDiskWithTheWindow(const std::string& folder, const std::function<int(ui_test::TestMainWindow&)>& body) {
  return lumira::test::ExitCodeOnSmallDisk(folder, 1 << 20, [&] {
    CWinApp app;
    ui_test::TestApplication application;
    ui_test::TestMainWindow main;
    SetDialogApplication(&application);
    app.m_pMainWnd = &main;
    const int result = body(main);
    DiscardQueuedFileChanges(main.m_hWnd);
    app.m_pMainWnd = nullptr;
    SetDialogApplication(nullptr);
    return result;
  });
}

// The texts of the messages posted so far, each closed.
std::vector<std::string> PostedTexts() {
  std::vector<std::string> texts;
  for (std::string text; !(text = ui_test::TakeInformation()).empty();) texts.push_back(text);
  return texts;
}

// Names in `folder` other than `kept` and the disk's filler.
std::vector<std::string> OthersIn(const std::string& folder, const std::vector<std::string>& kept) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    bool known = name == "filler";
    for (const std::string& k : kept) known = known || name == k;
    if (!known) others.push_back(name);
  }
  return others;
}

TEST(EditFileWriters, OnAFullDiskEachNamesThePhotoAndKeepsItsEditFile) {
  struct Case {
    const char* what;
    const char* photo;
    Command command;
    size_t messages = 1;
  } cases[] = {
      {"an optimise edit (saturation)", "edited.png", OptimiseEdit},
      {"an optimise edit, then its save into the photo", "saved.png", OptimiseThenSave, 2},
      {"a quarter turn of the rotate buttons", "turned.png", Rotate},
      {"a RAW development setting (half size)", "developed.dng", RawSetting},
      {"RAW settings typed and applied", "applied.dng", RawApply},
      {"a comment given in the file information", "described.png", Comment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string folder = dir.file("small");
    fs::create_directory(folder);
    const int code = OnASmallDiskWithTheWindow(folder, [&](ui_test::TestMainWindow& main) {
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
      // Messages name files as the user knows them.
      const std::string named = "The edits of " + photo + " could not be written";
      bool allNamed = texts.size() == c.messages;
      for (const std::string& text : texts) allNamed = allNamed && text.find(named) != std::string::npos;
      if (!allNamed) {
        std::fprintf(stderr, "%zu messages; the last: %s\n", texts.size(), texts.empty() ? "" : texts.back().c_str());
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
    EXPECT_EQ(code, 0) << "2: not each of the " << c.messages
                       << " messages named the photo, 3: its edit file changed, 4: a temporary stayed";
  }
}

// A copy whose edit file is written beside it, on a disk that has room for
// the picture but not for that file: the copy stands, and the user hears
// that its edit file is missing. Tried with a page less and a few more
// than the picture needs, so that some tries write both and must stay
// quiet. The edit file either notes the copy's size and comment, or is the
// photo's own taken along (the export's "copy the edit file" choice).
TEST(EditFileWriters, ACopyWhoseEditFileCannotFollowItNamesTheCopy) {
  struct Case {
    const char* what;
    const char* extension;
    int reencode, copySideFile, writeSize;
  } cases[] = {
      {"a copy that notes its size", ".jpg", 1, 0, 1},
      {"a copy that takes the photo's edit file along", ".png", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string folder = dir.file("small");
    fs::create_directory(folder);
    const std::string picture = std::string("copy") + c.extension;
    const int code = OnASmallDiskWithTheWindow(folder, [&](ui_test::TestMainWindow&) {
      const std::string source = folder + "/source.png";
      if (!imaging_test::WritePng(source, 40, 30)) return 1;
      {
        CTessoJpxFile side(platform::ToDrivePath(source).c_str());
        if (!side.SetComment("Harbour") || !side.Flush()) return 1;
      }
      const auto copy = [&](const std::string& name) {
        CImageExport exporter;
        CPictureSaveParams request;
        request.SetSourcePath(platform::ToDrivePath(source).c_str());
        request.SetTargetPath(platform::ToDrivePath(folder + "/" + name).c_str());
        request.reencode = c.reencode, request.copySideFile = c.copySideFile, request.resize = 0;
        request.writeSizeIntoSideFile = c.writeSize;
        request.exporter = &exporter;
        return CopyPhotoFile(request);
      };
      const std::string measure = std::string("measure") + c.extension;
      if (copy(measure) != 1 || !fs::exists(folder + "/measure.jpx")) return 1;
      const size_t pages = (fs::file_size(folder + "/" + measure) + 4095) / 4096;
      fs::remove(folder + "/" + measure);
      fs::remove(folder + "/measure.jpx");
      if (!PostedTexts().empty()) return 1;
      int unnoted = 0;
      for (size_t leave = pages - 1; leave <= pages + 2; ++leave) {
        for (const std::string& name : {picture, std::string("copy.jpx"), std::string("filler")})
          fs::remove(folder + "/" + name);
        if (!lumira::test::FillDiskLeaving(folder, leave * 4096)) return lumira::test::kCannotArrange;
        const int written = copy(picture);
        const std::vector<std::string> texts = PostedTexts();
        if (!written) continue;
        if (fs::exists(folder + "/copy.jpx")) {
          if (!texts.empty()) return 2;
          continue;
        }
        ++unnoted;
        if (texts.size() != 1 || texts[0].find("The edits of " + folder + "/" + picture + " could not be written") ==
                                     std::string::npos) {
          std::fprintf(stderr, "%zu messages; the first: %s\n", texts.size(), texts.empty() ? "" : texts[0].c_str());
          return 3;
        }
      }
      if (!OthersIn(folder, {"source.png", "source.jpx", picture, "copy.jpx"}).empty()) return 4;
      return unnoted ? 0 : 5;
    });
    if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(code, 0) << "2: a copy with its edit file brought a message, 3: a copy without it was not named once, "
                          "4: a temporary stayed, 5: no try wrote the picture alone";
  }
}

// The camera's turn of a photo that has no edit file yet, kept in a new
// one as the list reads the photo: on a full disk nothing is written, the
// user hears of it once (not for every photo of the folder), and the next
// read with room keeps the turn.
TEST(EditFileWriters, ACameraTurnThatCannotBeKeptIsToldOnceAndKeptLater) {
  if (!lumira::test::HaveProgram("convert") || !lumira::test::HaveProgram("exiftool"))
    GTEST_SKIP() << "ImageMagick and exiftool are missing";
  TempDir dir;
  const std::string folder = dir.file("small");
  fs::create_directory(folder);
  const int code = OnASmallDiskWithTheWindow(folder, [&](ui_test::TestMainWindow&) {
    CRegBOOL destructive("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
    destructive = FALSE;
    destructive.Save();
    CJpxRecordTags tags;
    SetEditSideFileTags(&tags);
    CTavikQZ reader;
    const auto read = [&](const char* name) {
      auto* record = new CFileInfo;
      record->AddRef();
      record->SetPath(platform::ToDrivePath(folder + "/" + name).c_str());
      record->SetType(FileTypePicture);
      record->m_driveType = DRIVE_FIXED;
      reader.ReadPictureInfo(record);
      record->Release();
    };
    for (const char* name : {"a.jpg", "b.jpg"}) {
      int made = -1;
      lumira::test::RunProgram({"convert", "-size", "40x30", "gradient:", folder + "/" + name}, &made);
      if (made != 0) return 1;
      lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", "-n", "-Orientation=6", folder + "/" + name},
                               &made);
      if (made != 0) return 1;
    }
    if (!lumira::test::FillDiskLeaving(folder, 0)) return lumira::test::kCannotArrange;
    read("a.jpg");
    read("b.jpg");
    std::vector<std::string> texts = PostedTexts();
    int result = 0;
    if (texts.size() != 1 || texts[0].find("The edits of " + folder + "/a.jpg could not be written") == std::string::npos) {
      std::fprintf(stderr, "%zu messages; the first: %s\n", texts.size(), texts.empty() ? "" : texts[0].c_str());
      result = 2;
    } else if (!OthersIn(folder, {"a.jpg", "b.jpg"}).empty()) {
      result = 3;
    } else {
      fs::remove(folder + "/filler");
      read("a.jpg");
      if (!PostedTexts().empty() || CTessoJpxFile(platform::ToDrivePath(folder + "/a.jpg").c_str()).GetRotation() != 90)
        result = 4;
    }
    SetEditSideFileTags(nullptr);
    return result;
  });
  if (code == lumira::test::kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, 0) << "2: the first photo was not named once, 3: a file was left, 4: the turn was not kept with room";
}

}  // namespace
