// The main window's waiting conversion of an album's songs: the encoder
// settings stay away when the user chose so, both songs are converted
// into the audio conversion folder, the window is enabled again and the
// folder is handed back; a song that cannot be read is said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "audio/convert/ConversionSettings.h"
#include "audio/convert/RegisterConversionService.h"
#include "audio/files/RegisterACMFileReader.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "audio/convert/IConversionService.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the conversion service's waiting call once for each row against one real window, and checks
// its result, the files in the folder and the number of boxes shown. The encoder is never passed
// to the call: it is set beforehand to Ogg Vorbis in the conversion manager's shared settings. The
// source songs, the window and those settings serve both rows, while each row gets an emptied
// result folder, its own records and its own scripted box answers.
TEST(ConvertAndWait, TheAlbumsSongsAreConvertedWhileTheWindowWaits) {
  RegisterACMFileReader();
  RegisterConversionService(true);
  lumira::test::TempDir dir;
  WriteQuietWave(dir.file("first.wav"), 22050);
  WriteQuietWave(dir.file("second.wav"), 11025);
  // Four bytes are too few for a WAVE header, so the extension makes this an audio record while
  // its content cannot be read.
  dir.write("broken.wav", "RIFF");
  const std::string results = dir.file("converted");
  std::filesystem::create_directories(results);
  // The rows script no answer for an encoder settings dialog, so this choice has to be stored
  // before the first call.
  WriteConversionSetting("ENCODE", "LastDlgMode", 0);
  GetConversionManager().GetSettings() = TEncoderSettings{};
  InitEncoderSettings(kEncoderOggVorbis, &GetConversionManager().GetSettings(), false);

  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
  const struct {
    const char* what;
    std::vector<std::string> songs;
    bool converted;
    std::vector<std::string> made;
    int boxes;
  } rows[] = {
      {"two songs", {"first.wav", "second.wav"}, true, {"first.ogg", "second.ogg"}, 0},
      {"a song that cannot be read", {"broken.wav"}, false, {}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(results);
    std::filesystem::create_directories(results);
    SetAudioConversionPath(platform::ToDrivePath(results).c_str());
    CFileInfoArray records;
    for (const std::string& song : row.songs) {
      auto* record = new CFileInfo;
      const std::string path = platform::ToDrivePath(dir.file(song));
      record->SetPath(path.c_str());
      record->SetType(GetFileTypeOfExtension(path.c_str()));
      ASSERT_EQ(record->GetMediaClass(), MediaClassAudio) << song;
      records.Add(record);
    }
    std::vector<std::string> texts;
    std::vector<lumira::test::ModalAnswers::Step> steps;
    // One OK answer for each expected box, whose text is collected in texts; with boxes at 0 the
    // script is empty and texts has to stay empty.
    for (int i = 0; i < row.boxes; ++i) steps.push_back(lumira::test::ModalAnswers::Box(IDOK, &texts));
    lumira::test::ModalAnswers answers(steps);
    std::string folder;
    EXPECT_EQ(GetConversionService()->ConvertAndWait(records, 2951, 0x501A, &window, folder), row.converted);
    EXPECT_TRUE(window.IsWindowEnabled());
    EXPECT_EQ(texts.size(), static_cast<size_t>(row.boxes));
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(results)) made.push_back(entry.path().filename());
    // A directory is listed in no defined order, so the names are sorted before they are compared.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, row.made);
    if (row.converted) {
      std::string linux;
      ASSERT_TRUE(platform::ToLinuxPath(folder, linux)) << folder;
      // This compares the folders that both paths reach, not their spelling.
      EXPECT_TRUE(std::filesystem::equivalent(linux, results)) << linux;
    }
  }
  window.DestroyWindow();
  RegisterConversionService(false);
}

}  // namespace
