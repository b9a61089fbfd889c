// The conversion manager's dispatcher on the calling thread: songs one by
// one, play-list files entry by entry through the play-list model, and
// everything else refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio/convert/CConversionManager.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/RegisterACMFileReader.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/MultipleChoiceLayout.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;

std::string ConversionDrive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

class ConversionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterACMFileReader();
    // The reader is set on the class, not on one array, so it outlasts the test unless TearDown
    // sets it back to null.
    CFileInfoArray::SetPlaylistFileReader(
        [](CFileInfo* record) -> std::unique_ptr<IBurnFilesIface> { return CSetupPlaylist::ReadTemporary(record); });
    WriteQuietWave(dir_.file("a.wav"), 44100);
    WriteQuietWave(dir_.file("b.wav"), 22050);
    dir_.write("p.jpg", "a photo");
    // The photo stands between the two songs on purpose: the order of the results then tells
    // whether the list was regrouped or taken line by line.
    dir_.write("list.m3u", ConversionDrive(dir_.file("a.wav")) + "\r\n" + ConversionDrive(dir_.file("p.jpg")) + "\r\n" +
                               ConversionDrive(dir_.file("b.wav")) + "\r\n");
    dir_.write("list.pls", "[playlist]\r\nFile1=" + ConversionDrive(dir_.file("a.wav")) + "\r\nNumberOfEntries=1\r\n");
    dir_.write("empty.m3u", "");
    dir_.write("notes.txt", "not media");
    fs::create_directories(dir_.file("out"));
    // The settings are for wave output and the target folder starts empty. The fixture is built
    // anew for each test, so file names and counts in "out" depend on one test alone.
    InitEncoderSettings(kEncoderWave, &settings_, false);
    target_.SetDestinationFolder(ConversionDrive(dir_.file("out")).c_str());
  }
  void TearDown() override { CFileInfoArray::SetPlaylistFileReader(nullptr); }

  // Returns a record by value with the full drive path. The file need not exist, which the missing
  // play list relies on.
  CFileInfo Record(const char* name, DWORD type) const {
    CFileInfo record;
    record.SetType(type);
    record.SetPath(ConversionDrive(dir_.file(name)).c_str());
    return record;
  }

  TempDir dir_;
  TEncoderSettings settings_;
  CEncFileInfo target_;
};

TEST_F(ConversionManagerTest, PlayListFilesConvertEntryByEntry) {
  CConversionManager manager;
  CFileInfo list = Record("list.m3u", 8);
  CFileInfoArray results;
  // The count is asserted, not just expected, because the lines below index the results from 0 to
  // 2.
  ASSERT_TRUE(manager.Convert(&list, &settings_, &target_, &results, false, -1));
  // The play-list model puts the songs before the pictures.
  ASSERT_EQ(results.GetCount(), 3) << "every entry of the list";
  EXPECT_EQ(std::string(results.GetPathAt(0)), ConversionDrive(dir_.file("out/a.wav")));
  EXPECT_EQ(std::string(results.GetPathAt(1)), ConversionDrive(dir_.file("out/b.wav")));
  // An entry that is not converted still gets its place in the results, with the path of the
  // source file and not one in "out".
  EXPECT_EQ(std::string(results.GetPathAt(2)), ConversionDrive(dir_.file("p.jpg"))) << "the photo is left as it was";
  // The same sound behind a header of about the same size.
  for (const char* name : {"a.wav", "b.wav"})
    EXPECT_NEAR(static_cast<double>(fs::file_size(dir_.file(std::string("out/") + name))),
                static_cast<double>(fs::file_size(dir_.file(name))), 16.0)
        << name;
  EXPECT_FALSE(fs::exists(dir_.file("out/p.jpg"))) << "sound settings convert no photo";
}

TEST_F(ConversionManagerTest, TheDispatcherConvertsSongsAndRefusesTheRest) {
  CConversionManager manager;
  struct Case {
    const char* name;
    DWORD type;
    bool converted;
    const char* output;  // beside the other outputs
  } const cases[] = {
      {"a.wav", GetFileTypeOfExtension("a.wav"), true, "a.wav"},
      {"a.wav", GetFileTypeOfExtension("a.wav"), true, "a ( 1).wav"},
      {"list.pls", 8, false, nullptr},
      {"empty.m3u", 8, false, nullptr},
      {"notes.txt", FileTypeUnknown, false, nullptr},
      {"missing.m3u", 8, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFileInfo file = Record(c.name, c.type);
    CFileInfoArray results;
    EXPECT_EQ(manager.Convert(&file, &settings_, &target_, &results, false, -1), c.converted);
    if (!c.converted) {
      // A refusal must leave the results empty as well as return false.
      EXPECT_EQ(results.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(std::string(results.GetPathAt(0)), ConversionDrive(dir_.file(std::string("out/") + c.output)));
    EXPECT_TRUE(fs::exists(dir_.file(std::string("out/") + c.output)));
  }
  // The two conversions of a.wav account for both files. A refused row that left a partial output
  // behind would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.file("out")), {}), 2) << "nothing else was written";
}

TEST_F(ConversionManagerTest, ASelectionOfSongsAndPhotosAsksWhichToConvert) {
  CConversionManager manager;
  CFileInfo song = Record("a.wav", 0);
  // The song's type comes from its path, so the record is made with 0 first and gets its type once
  // the path is set.
  song.SetType(GetFileTypeOfExtension(song.GetPath()));
  CFileInfo photo = Record("p.jpg", FileTypePicture);
  struct Case {
    const char* what;
    int answer;
    bool prepared;
    // The media class the target should have afterwards. The 0 of the Cancel row is not compared.
    UINT modelClass;
  } const cases[] = {
      {"Audio", kFirstChoiceId, true, MediaClassAudio},
      {"Photos", kFirstChoiceId + 1, true, MediaClassPicture},
      {"Cancel", kFirstChoiceId + 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEncFileInfo target;
    std::string question;
    int buttons = 0;
    // The handler runs while PrepareTarget waits in its box. It notes the title, counts the
    // buttons and then clicks the row's answer, which lets PrepareTarget return.
    lumira::test::ModalAnswers answers({[&](HWND box) {
      char text[256] = {};
      ::GetWindowText(box, text, sizeof text);
      question = text;
      // The choices have consecutive numbers, so counting stops at the first one without a
      // control. Three buttons mean that Cancel is kFirstChoiceId + 2.
      for (int id = kFirstChoiceId; ::GetDlgItem(box, id); ++id) ++buttons;
      ::SendMessage(box, WM_COMMAND, MAKEWPARAM(c.answer, BN_CLICKED), 0);
    }});
    EXPECT_EQ(manager.PrepareTarget(target, {&song, &photo}), c.prepared);
    // Exactly one box may come up; the answer must not lead to a second question.
    EXPECT_EQ(answers.answered, 1);
    EXPECT_EQ(question, "Convert");
    EXPECT_EQ(buttons, 3);
    if (c.prepared) EXPECT_EQ(target.GetMediaClass(), c.modelClass);
  }
}

}  // namespace
