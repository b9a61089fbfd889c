/*
 * Checks the browse history: an ordered list of visited places, oldest first, with an index
 * marking the current one. Visits go in through Push or AddPath, while Step and Select move the
 * index without removing entries. The helpers turn the list into plain strings, so that order and
 * current place can be compared separately. The later tests send the list through an ini file with
 * numbered keys and load it again, which ties the limit, the order and the handling of entries
 * without a path to what is stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/stores/CBFISimple.h"
#include "browser/stores/CBrowseHistoryList.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kExplorer = 2950;

// The cast holds because the tests put only CBFISimple entries into their lists.
std::vector<std::string> Paths(const CBrowseHistoryList& list) {
  std::vector<std::string> paths;
  for (int i = 0; i < list.GetCount(); ++i) paths.push_back(static_cast<CBFISimple*>(list.GetAt(i))->GetPath());
  return paths;
}

std::string Current(const CBrowseHistoryList& list) {
  auto* entry = static_cast<CBFISimple*>(list.GetAt(list.GetCurrentIndex()));
  // With no current entry the result is an empty string, so an empty list can be compared too.
  return entry ? entry->GetPath() : "";
}

void Visit(CBrowseHistoryList& list, const char* path, int listId = kExplorer) {
  auto* entry = new CBFISimple(listId, path);
  // The caller keeps its own reference across Push, so the entry stays valid even if the list
  // turns it down as a repeat. After Release only the list keeps it alive.
  entry->AddRef();
  list.Push(entry);
  entry->Release();
}

// In the first row, stepping back from C makes B current, and the visit to D is still added behind
// C. A repeated visit moves to the end, except when it is already the current place: then order
// and spelling stay, and case is ignored, so C:\b leaves C:\B.
TEST(CBrowseHistoryList, VisitsMoveToTheNewestEndAndSteppingBackCutsNothing) {
  using Paths_ = std::vector<std::string>;
  const struct {
    const char* what;
    std::vector<const char*> steps;  // "<" steps back
    Paths_ expected;
    const char* current;
  } rows[] = {
      {"back then a new place",
       {"C:\\A", "C:\\B", "C:\\C", "<", "C:\\D"},
       {"C:\\A", "C:\\B", "C:\\C", "C:\\D"},
       "C:\\D"},
      {"an earlier visit moves", {"C:\\A", "C:\\B", "C:\\A"}, {"C:\\B", "C:\\A"}, "C:\\A"},
      {"the current place again", {"C:\\A", "C:\\B", "C:\\b"}, {"C:\\A", "C:\\B"}, "C:\\B"},
      {"back to the first and it again", {"C:\\A", "C:\\B", "<", "C:\\A"}, {"C:\\A", "C:\\B"}, "C:\\A"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CBrowseHistoryList list;
    for (const char* step : row.steps) {
      if (std::string(step) == "<")
        ASSERT_NE(list.Step(TRUE), nullptr);
      else
        Visit(list, step);
    }
    EXPECT_EQ(Paths(list), row.expected);
    EXPECT_EQ(Current(list), row.current);
  }
}

// An entry is identified by list id and path together, so the same path under two ids gives two
// entries.
TEST(CBrowseHistoryList, PlacesOfAnotherListAreOtherPlaces) {
  CBrowseHistoryList list;
  Visit(list, "C:\\A", 2950);
  Visit(list, "C:\\A", 2959);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindLastNotOfList(2959), list.GetAt(0));
  // The search also makes its find current. The next one still reaches index 1 from here, so it is
  // not limited to entries before the current one.
  EXPECT_EQ(list.GetCurrentIndex(), 0);
  EXPECT_EQ(list.FindLastNotOfList(2950), list.GetAt(1));
}

TEST(CBrowseHistoryList, TheLimitDropsTheOldest) {
  CBrowseHistoryList list;
  list.SetLimit(20);
  // 21 visits with a limit of 20 push out P1, so the list runs from P2 to P21.
  for (int i = 1; i <= 21; ++i) Visit(list, ("C:\\P" + std::to_string(i)).c_str());
  ASSERT_EQ(list.GetCount(), 20);
  EXPECT_EQ(Paths(list).front(), "C:\\P2");
  EXPECT_EQ(Current(list), "C:\\P21");
  // Index 18 is P20. The limit of 5 then drops the 15 oldest and leaves P17 to P21, so the current
  // index has to move from 18 to 3 to stay on P20.
  list.Select(18);
  list.SetLimit(5);
  EXPECT_EQ(Paths(list).front(), "C:\\P17");
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(Current(list), "C:\\P20") << "the current place stays current";
}

TEST(CBrowseHistoryList, StepsPeeksAndTextsStayInsideTheList) {
  CBrowseHistoryList list;
  EXPECT_EQ(list.Step(TRUE), nullptr);
  EXPECT_FALSE(list.CanStep(FALSE));
  Visit(list, "C:\\A");
  Visit(list, "C:\\B");
  EXPECT_FALSE(list.CanStep(FALSE));
  EXPECT_EQ(list.Step(FALSE), nullptr);
  EXPECT_EQ(list.GetCurrentIndex(), 1) << "a step out of the list does not move";
  EXPECT_STREQ(list.PeekText(TRUE), "C:\\A");
  EXPECT_EQ(list.PeekText(FALSE), nullptr);
  char text[4] = "xyz";
  EXPECT_FALSE(list.GetText(5, text, sizeof text));
  EXPECT_STREQ(text, "") << "the buffer is cleared";
  EXPECT_TRUE(list.GetText(0, text, sizeof text));
  EXPECT_STREQ(text, "C:\\") << "cut to the buffer";
  EXPECT_EQ(list.Select(-1), nullptr);
  EXPECT_EQ(list.Select(0), list.GetAt(0));
  EXPECT_TRUE(list.CanStep(FALSE));
}

TEST(CBrowseHistoryList, DisplayTextsNamePseudoFoldersAndCompactLongPaths) {
  CBrowseHistoryList list;
  ASSERT_NE(list.AddPath("DRIVELIST\\", kExplorer, nullptr), nullptr);
  EXPECT_STREQ(list.GetAt(0)->GetDisplayText(), "Computer");
  // The null result means that nothing was added, not that an error occurred; the comparison
  // ignores case here as well.
  EXPECT_EQ(list.AddPath("drivelist\\", kExplorer, nullptr), nullptr) << "the same place adds nothing";

  std::string longPath = "C:\\";
  // The path grows to 181 characters, well over the 127 a display text may have, so the middle
  // must give way while drive and file name remain.
  for (int i = 0; i < 20; ++i) longPath += "folder" + std::to_string(i) + "\\";
  longPath += "last.jpg";
  CBFISimple* entry = static_cast<CBFISimple*>(list.AddPath(longPath.c_str(), kExplorer, nullptr));
  ASSERT_NE(entry, nullptr);
  const std::string shown = entry->GetDisplayText();
  EXPECT_LE(shown.size(), 127u);
  EXPECT_NE(shown.find("..."), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 9), "\\last.jpg") << shown;
  EXPECT_EQ(shown.substr(0, 3), "C:\\") << shown;
  EXPECT_EQ(entry->GetPath(), longPath) << "the path stays whole";

  // 128 characters are one too many: 125 are kept and two dots added, which makes 127 again. A
  // text of exactly 127 stays whole.
  entry->SetDisplayText(std::string(128, 'x').c_str());
  EXPECT_EQ(std::string(entry->GetDisplayText()), std::string(125, 'x') + "..");
  entry->SetDisplayText(std::string(127, 'y').c_str());
  EXPECT_EQ(std::string(entry->GetDisplayText()), std::string(127, 'y'));
}

class StoredHistory : public ::testing::Test {
 protected:
  StoredHistory() {
    // Path_2 is left out on purpose, so that Path_3 lies behind a gap. The file has to be written
    // before the settings open it.
    dir.write("user.ini", "[WorkHistory]\nPath_0=C:\\A\nID_0=2950\nPath_1=C:\\B\nID_1=2959\nPath_3=C:\\D\nID_3=2950\n");
    settings.CRVIniFileOpen(platform::ToDrivePath(dir.file("user.ini")).c_str());
  }
  lumira::test::TempDir dir;
  CRVIniFile settings;
};

TEST_F(StoredHistory, LoadsUpToTheFirstGapAndSavesOldestFirst) {
  ASSERT_TRUE(settings.IsOpen());
  CBrowseHistoryList list;
  list.Load(settings, "WorkHistory");
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"C:\\A", "C:\\B"}));
  EXPECT_EQ(list.GetAt(1)->GetListId(), 2959);

  // Going back to the first entry before the visit shows that saving is not cut at the current
  // place: A, B and E are all stored.
  list.Select(0);
  Visit(list, "C:\\E");
  list.Save(settings, "WorkHistory");
  EXPECT_EQ(list.GetCurrentIndex(), 2) << "saving leaves the newest entry current";
  EXPECT_EQ(settings.GetString("WorkHistory", "Path_2", ""), "C:\\E");
  EXPECT_EQ(settings.GetUInt("WorkHistory", "ID_2", 0), 2950u);
  EXPECT_FALSE(settings.HasKey("WorkHistory", "Path_3")) << "the stored list is replaced";

  CBrowseHistoryList again;
  again.Load(settings, "WorkHistory");
  EXPECT_EQ(Paths(again), Paths(list));
}

TEST_F(StoredHistory, TheWorkHistoryKeepsAtMostFortyEntries) {
  CBrowseHistoryList list;
  list.SetLimit(40);
  // W0 to W44 are 45 visits, so the five oldest fall out and W5 to W44 take the keys 0 to 39.
  for (int i = 0; i < 45; ++i) Visit(list, ("C:\\W" + std::to_string(i)).c_str());
  list.Save(settings, "WorkHistory");
  EXPECT_TRUE(settings.HasKey("WorkHistory", "Path_39"));
  EXPECT_FALSE(settings.HasKey("WorkHistory", "Path_40"));
  EXPECT_EQ(settings.GetString("WorkHistory", "Path_0", ""), "C:\\W5");
  EXPECT_EQ(settings.GetString("WorkHistory", "Path_39", ""), "C:\\W44");
}

TEST_F(StoredHistory, ARecordEntryWithoutPathIsNotStoredAndLeavesNoGap) {
  CBrowseHistoryList list;
  Visit(list, "C:\\A");
  // The cast selects the constructor taking a record; a bare nullptr would fit the path version as
  // well.
  auto* recordOnly = new CBFISimple(kExplorer, static_cast<CFileInfo*>(nullptr));
  recordOnly->SetDisplayText("search results");
  recordOnly->AddRef();
  list.Push(recordOnly);
  recordOnly->Release();
  Visit(list, "C:\\B");
  list.Save(settings, "WorkHistory");
  // The keys count the entries written, not their places in the list: B is third in the list but
  // gets number 1. A skipped number would make the next Load stop before B.
  EXPECT_EQ(settings.GetString("WorkHistory", "Path_1", ""), "C:\\B");
  CBrowseHistoryList again;
  again.Load(settings, "WorkHistory");
  EXPECT_EQ(Paths(again), (std::vector<std::string>{"C:\\A", "C:\\B"}));
}

}  // namespace
