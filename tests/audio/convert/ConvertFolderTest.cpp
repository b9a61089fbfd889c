// A folder handed to the conversion stands for its own media files: its
// songs are converted one by one, its sub-folders and other files stay
// out, and the parent entry "[..]" converts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/RegisterConversionService.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/RegisterACMFileReader.h"
#include "browser/items/CMediaBrowserServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/support/TempDir.h"

namespace {

// Hands a folder record, not a list of songs, to the conversion manager and compares the
// destination folder with the songs lying directly in the source folder. The sources, the WAVE
// encoder settings and the target are set up once, and each row then builds a new folder record
// and result array. The registrations come first and are taken back at the end, because they
// outlive the test's own objects.
TEST(ConvertFolder, AFoldersSongsAreConvertedAndItsSubFoldersAndOtherFilesStayOut) {
  RegisterACMFileReader();
  RegisterConversionService(true);
  // The program's rule of which files a folder's list holds.
  CMediaBrowserServices::Register();
  lumira::test::TempDir dir;
  std::filesystem::create_directories(dir.file("Songs/Inner"));
  WriteQuietWave(dir.file("Songs/one.wav"), 4410);
  WriteQuietWave(dir.file("Songs/two.wav"), 2205);
  // If the conversion went down into sub-folders, deep.wav would turn up in Out.
  WriteQuietWave(dir.file("Songs/Inner/deep.wav"), 2205);
  dir.write("Songs/notes.txt", "not a song");
  std::filesystem::create_directories(dir.file("Out"));

  TEncoderSettings settings;
  InitEncoderSettings(kEncoderWave, &settings, false);
  CEncFileInfo target;
  target.SetDestinationFolder(platform::ToDrivePath(dir.file("Out")).c_str());
  const struct {
    const char* what;
    const char* display;
    bool converted;
    std::vector<std::string> made;
  } rows[] = {
      {"the folder", "Songs", true, {"one.wav", "two.wav"}},
      {"the parent entry", "[..]", false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Out is removed and made again under the same path, so the destination set once in target
    // holds for both rows.
    std::filesystem::remove_all(dir.file("Out"));
    std::filesystem::create_directories(dir.file("Out"));
    CFileInfo folder;
    folder.SetPath(platform::ToDrivePath(dir.file("Songs")).c_str());
    folder.SetType(FileTypeFolder);
    // Both rows use the same path and type, so the display name alone decides that the second one
    // converts nothing.
    folder.SetDisplayName(row.display);
    CFileInfoArray results;
    EXPECT_EQ(GetConversionManager().Convert(&folder, &settings, &target, &results, false, -1), row.converted);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("Out"))) made.push_back(entry.path().filename());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, row.made);
    EXPECT_EQ(results.GetCount(), static_cast<int>(row.made.size())) << "each converted file is handed back";
  }
  SetMediaBrowserServices(nullptr);
  RegisterConversionService(false);
}

}  // namespace
