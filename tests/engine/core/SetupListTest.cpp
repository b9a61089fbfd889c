// The setups of a source mode: name order, stepping round, the automatic
// cycling a manual step interrupts and a step back round resumes, and the
// names the setups show as.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/CSetupList.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Each test writes setup files into a temporary program folder, lets CSetupList build its list
// from the folder of one source mode, and then steps through that list. The files hold nothing but
// a short word, so the results rest on file names and places and not on contents. The time is
// handed in as a number of milliseconds, which lets the cycling be tested without waiting.
class SetupList : public testing::Test {
 protected:
  // The program folder in drive form, with its backslash.
  std::string Program() const { return platform::ToDrivePath(dir_.path().string()) + "\\"; }
  void Write(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(dir_.path() / folder);
    std::ofstream(dir_.path() / folder / name) << "setup";
  }
  static std::string Title(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }
  TempDir dir_;
};

TEST_F(SetupList, AnEmptyFolderLeavesNoListAndNothingToLoad) {
  std::filesystem::create_directories(dir_.path() / "Visuals");
  CSetupList list;
  list.Build(Program(), CSetupList::kVisualizer);
  EXPECT_FALSE(list.HasList());
  // Without a list, stepping and selecting answer an empty path, so the caller needs no separate
  // check before asking.
  EXPECT_EQ(list.Next(true, 0), "");
  EXPECT_EQ(list.Previous(true, 0), "");
  EXPECT_EQ(list.Select(0), "");
}

TEST_F(SetupList, SetupsComeInNameOrderWhateverTheirCase) {
  for (const char* name : {"c.vis", "A.vis", "b.vis"}) Write("Visuals", name);
  // The text file lies in the same folder and must be passed over, or the count below would be 4.
  Write("Visuals", "notes.txt");
  CSetupList list;
  list.Build(Program(), CSetupList::kVisualizer);
  ASSERT_EQ(list.GetPaths().size(), 3u);
  EXPECT_EQ(Title(list.GetPaths()[0]), "A.vis");
  EXPECT_EQ(Title(list.GetPaths()[1]), "b.vis");
  EXPECT_EQ(Title(list.GetPaths()[2]), "c.vis");
  EXPECT_EQ(list.Select(0), Program() + "Visuals\\A.vis");
  EXPECT_EQ(Title(list.Previous(false, 0)), "c.vis") << "going back from the first wraps to the last";
  EXPECT_EQ(Title(list.Next(false, 0)), "A.vis");
}

TEST_F(SetupList, AManualStepInterruptsTheCyclingAndComingRoundResumesIt) {
  struct Case {
    const char* name;
    int mode;
    bool back;
    bool resumed;
  } cases[] = {
      {"visualisers forward", CSetupList::kVisualizer, false, true},
      {"slideshow forward", CSetupList::kSlideshow, false, false},
      {"slideshow back", CSetupList::kSlideshow, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = CSetupList::GetModeFolder(c.mode);
    // The folder loses its closing character and its backslashes become slashes, because Write
    // creates it through std::filesystem.
    folder.pop_back();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    for (const char* name : {"1_One.vis", "2_Two.vis", "3_Three.vis"}) Write(folder, name);
    CSetupList list;
    list.Build(Program(), c.mode);
    ASSERT_EQ(list.GetPaths().size(), 3u);
    list.Select(0);
    list.SetAutomatic(true, 0);
    const auto step = [&] { return c.back ? list.Previous(true, 0) : list.Next(true, 0); };
    // With three setups, forward steps visit 1, 2, 0 and backward steps 2, 1, 0, so the third step
    // comes round in either direction. In the slideshow just the way back resumes the cycling.
    step();
    EXPECT_FALSE(list.IsAutomatic()) << "a manual step leaves the cycling on";
    step();
    EXPECT_FALSE(list.IsAutomatic());
    step();
    EXPECT_EQ(list.GetIndex(), 0);
    EXPECT_EQ(list.IsAutomatic(), c.resumed);
  }
}

TEST_F(SetupList, TheCyclingStepsAfterHalfAnHour) {
  for (const char* name : {"a.vis", "b.vis"}) Write("Visuals", name);
  CSetupList list;
  list.Build(Program(), CSetupList::kVisualizer);
  list.SetAutomatic(true, 1000);
  EXPECT_FALSE(list.IsAutomaticDue(1000 + CSetupList::kAutomaticIntervalMs - 1));
  EXPECT_TRUE(list.IsAutomaticDue(1000 + CSetupList::kAutomaticIntervalMs));
  // The false marks a step of the cycling itself, which leaves it on. The time handed in becomes
  // the new start of the interval.
  list.Next(false, 1000 + CSetupList::kAutomaticIntervalMs);
  EXPECT_TRUE(list.IsAutomatic()) << "the cycling's own step ended it";
  EXPECT_FALSE(list.IsAutomaticDue(1000 + CSetupList::kAutomaticIntervalMs + 1)) << "the interval did not start anew";
}

TEST(SetupNames, ASetupShowsAsItsTitleWithoutNumber) {
  const struct {
    const char* song;
    const char* shown;
  } cases[] = {
      {"C:\\Visuals\\12_Fire.vis", "Fire"},
      {"12_Fire", "12_Fire"},
      {"Plain.vis", "Plain"},
      {"1_Deep_Sea.vis", "Deep_Sea"},
      {"C:\\a.b\\Name", "Name"},
  };
  for (const auto& c : cases) EXPECT_EQ(CSetupList::CutName(c.song), c.shown) << c.song;
}

}  // namespace
