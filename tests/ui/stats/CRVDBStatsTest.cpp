/*
 * Fills a statistics record, shows it in the real dialog and compares the texts read back while
 * the dialog was open. One test checks the complete texts, the other proves that a skin's own
 * label texts cannot take the place of the program's formats. The second test sets up the skin
 * services and the dialog application itself and has to take them down again, because they are
 * global and would reach later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/IDialogApplication.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/stats/StatsDialogText.h"
#include "ui/stats/CRVDBStats.h"

namespace {

// The values are chosen to cross unit borders: 1500 minutes are 1 day, 1 hour and 0 minutes, shown
// as 1:01:00, and 3000 MB / 1024 is shown as 2.93 GB. The video fields are not set, which covers
// the text for an empty category.
TEST(CRVDBStats, ShowsCountsSizesAndLengthsInTheirTemplates) {
  DatabaseStatistics statistics;
  statistics.audioFiles = 12;
  statistics.audioSizeMB = 120;
  statistics.audioMinutes = 1500;
  statistics.genres = 3;
  statistics.artists = 4;
  statistics.albums = 5;
  statistics.pictures = 7;
  statistics.pictureSizeMB = 3000;
  const ui_test::StatsTexts texts = ui_test::ShowStatistics(statistics);
  EXPECT_EQ(texts.audio,
            CString("12 Audio files\n\n* Total size\t\t: 120 MB \n* Total play length\t: 1:01:00\n* Genres\t\t\t: "
                    "3\n* Artists\t\t\t: 4\n* Albums\t\t: 5\n"));
  EXPECT_EQ(texts.pictures, CString("7 picture files\n\n* Total size\t\t: 2.93 GB"));
  EXPECT_EQ(texts.video, CString("0 Video files\n\n* Total size\t\t: 0 GB\n* Total play length\t: 00:00"))
      << "no videos";
  EXPECT_EQ(texts.caption, CString("Statistics"));
  EXPECT_TRUE(texts.hasIcon);
  EXPECT_EQ(texts.helpName, CString("DB_Statistics"));
}

// The least an application must offer for a dialog to find its skin; help and splash requests are
// ignored.
class SkinApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  // Set before the object is registered, as a drive path ending in a backslash.
  CString skin;
};

// A skin places the controls and may give them any text; the counts keep
// the program's own formats, whatever the skin's text says.
TEST(CRVDBStats, ASkinsTextsNeverBecomeTheFormats) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "ImageMagick");
  lumira::test::TempDir skin;
  int exitCode = -1;
  // Builds a complete default skin first; the test then writes its own layout for this one dialog
  // into it.
  lumira::test::RunProgram({"bash", LUMIRA_MAKE_DEFAULT_SKIN, skin.file("RVGUI")}, &exitCode);
  ASSERT_EQ(exitCode, 0);
  std::string layout = "[dialog]\r\nname=RVDBStats\r\ntemplate=Dialog\r\ncontrolTemplateFile=Templates.ini\r\n";
  // Gives the three count labels a text that looks like a format. Were it used as one, the
  // pictures label would read "7 Audio files".
  for (const char* control : {"IDC_STATIC3", "IDC_STATIC4", "IDC_STATIC5"})
    layout += std::string("[") + control +
              "]\r\ncreate=subclass\r\ntype=CRV_Static\r\ntemplate=Label\r\ntext=%s Audio files %s%s%s\r\n";
  skin.write("RVGUI/Dialogs/RVDBStats.ini", layout);
  // The skin services have to exist before the dialog opens, since its layout is loaded through
  // them.
  CreateIniReaderCache();
  CreateControlTemplateFiles();
  g_pRVStringAndIntTable = new CRVStringAndIntTable;
  g_pRVDIBList = new CRV_DIBList;
  SkinApplication application;
  application.skin = (platform::ToDrivePath(skin.path().string()) + "\\").c_str();
  SetDialogApplication(&application);

  DatabaseStatistics statistics;
  statistics.audioFiles = 12;
  statistics.pictures = 7;
  statistics.videos = 2;
  const ui_test::StatsTexts texts = ui_test::ShowStatistics(statistics);
  // The application is a local object, so it is unregistered before it ends. The expectations come
  // after the cleanup, so a failed one cannot leave the globals behind.
  SetDialogApplication(nullptr);
  DestroyControlTemplateFiles();
  DestroyIniReaderCache();
  delete g_pRVDIBList;
  g_pRVDIBList = nullptr;
  delete g_pRVStringAndIntTable;
  g_pRVStringAndIntTable = nullptr;

  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the count and the program's own words.
  EXPECT_EQ(std::string(texts.audio.GetString()).rfind("12 Audio files\n", 0), 0u) << texts.audio.GetString();
  EXPECT_EQ(std::string(texts.pictures.GetString()).rfind("7 picture files\n", 0), 0u) << texts.pictures.GetString();
  EXPECT_EQ(std::string(texts.video.GetString()).rfind("2 Video files\n", 0), 0u) << texts.video.GetString();
}

}  // namespace
