// The dialog layer's reads of the skin and the settings shortcuts, against
// a skin folder and an application of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/SkinFunctions.h"

namespace {

// Answers from its public fields, so a test can point it at another folder between two calls.
// Integers live in memory only: what is written through it is found again under the same section
// and key.
class Application : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetDefaultSkinFolderPath() override { return defaultSkin; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT) override {}
  void CloseSplash() override {}
  bool IsRunning() override { return true; }
  int GetAppSettingInt(LPCSTR section, LPCSTR key, int defaultValue) override {
    // The map key joins both names, such as "Update/UpdateInterval". Reading and writing must
    // build it alike, or a written value is not found again. Using find adds no entry for an
    // unknown key.
    auto it = ints.find(std::string(section) + "/" + key);
    return it == ints.end() ? defaultValue : it->second;
  }
  BOOL WriteAppSettingInt(LPCSTR section, LPCSTR key, int value) override {
    ints[std::string(section) + "/" + key] = value;
    return TRUE;
  }
  CString skin, defaultSkin;
  std::map<std::string, int> ints;
};

// Gives the folder in drive form with a closing backslash. It only forms the name, so it also
// serves for a folder that nothing was written to.
CString Folder(const lumira::test::TempDir& dir, const char* name) {
  return CString((platform::ToDrivePath(dir.file(name)) + "\\").c_str());
}

TEST(SkinFunctions, ReadTheCurrentSkinAndFallBackToTheDefaultOne) {
  lumira::test::TempDir dir;
  dir.write("skin/Surface.ini",
            "[INFO]\r\nfont.height=15\r\nfont.weight=FW_BOLD\r\nfont.name=DejaVu Sans\r\nLeft=7,8\r\n"
            "Title=Hello\r\n");
  dir.write("default/Surface.ini", "[INFO]\r\nOnlyHere=42\r\n");
  Application application;
  application.skin = Folder(dir, "skin");
  application.defaultSkin = Folder(dir, "default");
  // The pointer refers to a local object, so it has to be withdrawn before the test ends. Later
  // changes to `application.skin` take effect without another call.
  SetDialogApplication(&application);

  LOGFONT font{};
  ASSERT_TRUE(ReadSkinFont("INFO", &font));
  // The file says 15 and the font gets -15: a negative LOGFONT height asks for a character height
  // instead of a cell height.
  EXPECT_EQ(font.lfHeight, -15);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
  // `font` still holds -15, 700 and DejaVu Sans from the read before, so the presets must be
  // written afresh, not just left alone.
  ASSERT_TRUE(ReadSkinFont("NONE", &font)) << "a section without font keys keeps the presets";
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_STREQ(font.lfFaceName, kSkinFontFace);
  EXPECT_FALSE(ReadSkinFont("INFO", nullptr));

  const struct {
    const char* what;
    const char* key;
    bool fallback;
    bool found;
    int value;
  } ints[] = {
      {"the first of a list", "Left", false, true, 7},
      {"missing in the skin", "OnlyHere", false, false, 0},
      {"read from the default skin", "OnlyHere", true, true, 42},
      {"missing everywhere", "Nowhere", true, false, 0},
  };
  for (const auto& c : ints) {
    // No row expects -1, so a 0 in a missing row proves that a failed read writes its output too.
    int value = -1;
    EXPECT_EQ(SkinGetSurfaceInt("INFO", c.key, &value, nullptr, c.fallback), c.found) << c.what;
    EXPECT_EQ(value, c.value) << c.what;
  }
  // The size counts the terminating zero: 4 leaves room for three characters of "Hello".
  EXPECT_EQ(SkinGetSurfaceString("INFO", "Title", "none", 4), CString("Hel")) << "cut to the size";
  EXPECT_EQ(SkinGetSurfaceString("INFO", "Gone", "none"), CString("none"));

  EXPECT_TRUE(AppWriteSettingInt("Update", "UpdateInterval", 7));
  EXPECT_EQ(AppGetSettingInt("Update", "UpdateInterval", 30), 7);
  EXPECT_EQ(AppGetSettingString("Update", "VersionFile", "x"), CString("x"));

  application.skin = Folder(dir, "missing");
  EXPECT_FALSE(ReadSkinFont("INFO", &font)) << "no Surface.ini";
  EXPECT_EQ(font.lfHeight, -11);
  SetDialogApplication(nullptr);
  // `ints` still holds the 7 written above, so getting 30 shows that the withdrawn application is
  // no longer asked.
  EXPECT_EQ(AppGetSettingInt("Update", "UpdateInterval", 30), 30) << "no application: the default";
}

// The dialog layer reads a list as the main window's reads do (one parser
// for both); only its answers for a missing or empty key are its own.
TEST(SkinFunctions, IntegerListsAreReadAsTheMainWindowReadsThem) {
  lumira::test::TempDir dir;
  dir.write("skin/Surface.ini", "[WINDOWS]\nEmpty=\nFull=1,2,3,4,5\nColor=255, 128,0\nOdd=a,9\nSpaced=7 ,8\n");
  const CString withSlash = Folder(dir, "skin");
  // The folder is tried in both spellings; without its last backslash the same Surface.ini must
  // still be found.
  const CString withoutSlash = withSlash.Left(withSlash.GetLength() - 1);
  const struct {
    const char* key;
    bool found;
    int values[4];
    const char* what;
  } cases[] = {
      {"Full", true, {1, 2, 3, 4}, "at most four values"},
      {"Color", true, {255, 128, 0, 0}, "blanks after a comma are skipped"},
      {"Spaced", true, {7, 8, 0, 0}, "blanks before a comma are skipped"},
      {"Odd", true, {0, 9, 0, 0}, "a value that is no number is 0 and the list goes on"},
      {"Empty", false, {0, 0, 0, 0}, "an empty value counts as missing here"},
      {"Missing", false, {0, 0, 0, 0}, "a missing key"},
  };
  for (const CString& folder : {withSlash, withoutSlash}) {
    for (const auto& c : cases) {
      // -9 appears in no row, so all four slots must be written, also those past the end of a
      // short list and those of a missing key.
      int values[4] = {-9, -9, -9, -9};
      EXPECT_EQ(SkinGetSurfaceInts("WINDOWS", c.key, values, folder.GetString()), c.found) << c.what;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], c.values[i]) << c.what << " #" << i << " in " << folder.GetString();
    }
  }
}

}  // namespace
