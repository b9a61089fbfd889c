// The presets folder and applying a preset: names from translation.ini,
// the numbering from 11, a preset that never turns the photo, and a side
// file that cannot be written reported instead of counted.
#include "engine/presets/CJPXPresetList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/presets/CJPXPresetItem.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/ModalAnswers.h"
#include "tests/engine/ShownPictureFixture.h"

namespace {

using lumira::test::ModalAnswers;

class Presets : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    // An ofstream creates no missing folders, so Presets has to exist before a test writes its
    // first file there.
    std::filesystem::create_directories(dir_.path() / "Presets");
  }
  std::string Preset(const char* name) { return Drive(std::string("Presets/") + name); }
  // The stream is a temporary: it closes at the end of the statement, so the text is on disk
  // before the next line needs it.
  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(Presets, TheListNamesThePresetsAndNumbersThemFrom11) {
  Write(dir_.path() / "Presets" / "Warm.jpx", "[BrightnessTrafos]\nGamma=2048\n");
  Write(dir_.path() / "Presets" / "BW.jpx", "[ColorPalette]\nbUseColorPalette=1\n");
  Write(dir_.path() / "Presets" / "notes.txt", "not a preset");
  Write(dir_.path() / "Presets" / "translation.ini", "[Warm]\nname=Warm colours\n");
  CJPXPresetList list;
  list.Load(Drive("Presets").c_str());
  // Four files lie in the folder, but notes.txt and translation.ini are not presets and give no
  // item.
  ASSERT_EQ(list.Items().size(), 2u);
  std::vector<std::string> names;
  for (size_t i = 0; i < list.Items().size(); ++i) {
    // Ids follow the position in the list: with kFirstId at 11, item 0 has 11 and item 1 has 12.
    EXPECT_EQ(list.Items()[i]->GetId(), CJPXPresetList::kFirstId + static_cast<int>(i));
    names.push_back(list.Items()[i]->GetName());
  }
  // Looked up by value, so the order of the two files does not matter. BW has no section in
  // translation.ini and keeps its file name without the extension.
  EXPECT_NE(std::find(names.begin(), names.end(), "Warm colours"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "BW"), names.end());
  EXPECT_EQ(list.FindById(12), list.Items()[1].get());
  EXPECT_EQ(list.FindById(10), nullptr);
}

TEST_F(Presets, ApplyingKeepsThePhotosRotationAndSetsThePresetsColours) {
  ShowPicture("photo.jpg");
  {
    // The block ends both side file objects before the preset is applied. The photo gets 90 and
    // the preset 180, so the rotation read back later shows which of the two won.
    CJpxFile photo(Drive("photo.jpg").c_str());
    ASSERT_TRUE(photo.SetRotation(90));
    ASSERT_TRUE(photo.Flush());
    CJpxFile preset(Preset("BW.jpx").c_str());
    const int palette[2] = {1, 1};
    ASSERT_TRUE(preset.SetColorPalette(palette));
    ASSERT_TRUE(preset.SetRotation(180));
    ASSERT_TRUE(preset.SetGamma(3072));
    ASSERT_TRUE(preset.Flush());
  }
  CJPXPresetItem item(11, "BW", Preset("BW.jpx"));
  ASSERT_TRUE(item.ApplyToCurrent(engine_.get()));
  CJpxFile photo(Drive("photo.jpg").c_str());
  EXPECT_EQ(photo.GetRotation(), 90);
  int palette[2] = {};
  photo.GetColorPalette(palette);
  EXPECT_EQ(palette[0], 1);
  EXPECT_EQ(palette[1], 1);
  EXPECT_EQ(photo.GetGamma(), 3072);
}

TEST_F(Presets, ASideFileThatCannotBeWrittenIsReported) {
  ShowPicture("photo.jpg");
  Write(dir_.path() / "Presets" / "Warm.jpx", "[BrightnessTrafos]\nGamma=2048\n");
  // A folder where the photo's side file belongs: nothing can write it.
  std::filesystem::create_directories(dir_.path() / "photo.jpx");
  CJPXPresetItem item(11, "Warm", Preset("Warm.jpx"));
  std::vector<std::string> texts;
  {
    // The expected box is answered with IDOK and its text is kept in texts, whose size then tells
    // how many boxes came up.
    ModalAnswers answers({ModalAnswers::Box(IDOK, &texts)});
    EXPECT_FALSE(item.ApplyToCurrent(engine_.get()));
  }
  EXPECT_EQ(texts.size(), 1u) << "no box told of the side file";
}

}  // namespace
