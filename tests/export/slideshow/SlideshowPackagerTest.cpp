// The slideshow programs' road through the export dialog to the packager,
// where the packager cannot be started.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/profiles/CExportPictureList.h"
#include "export/dialogs/RegisterPictureExport.h"
#include "export/slideshow/RegisterSlideshowPackager.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/export/CImageExport.h"
#include "mainwnd/window/ISlideshowPackager.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/info/InfoBoxTestSupport.h"

namespace {

using lumira::test::ModalAnswers;
using lumira::test::ScopedEnv;
using lumira::test::TempDir;

TEST(SlideshowPackager, APackagerThatCannotStartLeavesNoWorkFolderBehind) {
  TempDir common, temporary, dir;
  ScopedEnv commonDir("LUMIRA_COMMON_DIR", common.path().string());
  // Sends the work folder into a directory of the test's own, so that anything left behind can be
  // listed at the end.
  ScopedEnv tmpdir("TMPDIR", temporary.path().string());
  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  CImageExport exporter;
  SetDialogApplication(&application);
  app.m_pMainWnd = &main;
  // Removes a stored profile file first, so the export dialog opens with the built-in profiles.
  CExportPictureList::Deinstall();
  RegisterPictureExport();
  // Sets up the packager that GetSlideshowPackager returns below; the test takes it out again at
  // the end.
  RegisterSlideshowPackager();

  const std::string path = (dir.path() / "P.jpg").string();
  std::vector<uint8_t> bits(64 * 48 * 3, 0x80);
  ASSERT_TRUE(lumira::imaging::EncodeJpegFile(path.c_str(), bits.data(), 64, 48, false, 90));
  CFileInfoArray records;
  auto* record = new CFileInfo;
  record->SetPath(platform::ToDrivePath(path).c_str());
  record->SetDisplayName("P.jpg");
  record->SetType(FileTypePicture);
  records.Add(record);

  // The test program's folder holds no packager.
  std::vector<std::string> texts;
  // The answers are queued before MakeSlideshow because that call blocks in its windows. They are
  // used in order: OK in the export dialog, then OK in the message box, whose text is collected.
  ModalAnswers answers({[](HWND dialog) { ui_test::Click(dialog, IDOK); }, ModalAnswers::Box(IDOK, &texts)});
  ASSERT_NE(GetSlideshowPackager(), nullptr);
  EXPECT_FALSE(GetSlideshowPackager()->MakeSlideshow(records, ISlideshowPackager::kProgram, &main));
  // Both windows must have appeared; a failure before the export dialog would also return false,
  // but with fewer answers used.
  EXPECT_EQ(answers.answered, 2);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "The slideshow packager cannot be started.");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
    left.push_back(entry.path().filename().string());
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(left.empty()) << left.front();
  // Drops the notifications still queued for this window before the window goes out of scope.
  DiscardQueuedFileChanges(main.m_hWnd);
  // The packager, the main window pointer and the dialog application outlive this test, while the
  // objects behind the last two are locals. They are cleared so that a later test does not meet
  // dangling pointers.
  SetSlideshowPackager(nullptr);
  app.m_pMainWnd = nullptr;
  SetDialogApplication(nullptr);
}

}  // namespace
