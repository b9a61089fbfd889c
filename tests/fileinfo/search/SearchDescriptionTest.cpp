// Search descriptions: the last search saved in the settings and read back
// into an equal description of each kind, the texts and comparisons of
// database searches, and hard-disk results kept to their limit and shown in
// the explorer through the media database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "fileinfo/search/CFileSearchDescriptionExif.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/CFileSearchResultHD.h"
#include "fileinfo/search/CFileSearchResultLentix.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/model/CFileInfo.h"
#include "platform/kernel/Time.h"
#include "fileinfo/search/CreateSearchDescription.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "foundation/progress/IProgressDlg.h"
#include "platform/display/Display.h"
#include "platform/user/InputInjection.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Time.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/frame/RVDBResult.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Takes over the one reference that comes with a raw pointer and gives it back with Release when
// the scope ends, also when an ASSERT leaves the test early. The constructor adds no reference, so
// a pointer that is only borrowed must not be put in here, and a copy would release the same
// reference twice. Null is allowed, since Load can return it.
template <typename T>
struct Owned {
  explicit Owned(T* p) : ptr(p) {}
  ~Owned() {
    if (ptr) ptr->Release();
  }
  T* operator->() const { return ptr; }
  T* ptr;
};

// Reads one key of the saved section with an outside program, so the text on disk is checked
// without the ini class that wrote it. The line end that the program prints is cut off, otherwise
// no comparison would match. Callers first ask HaveProgram, so these checks drop out where crudini
// is not installed.
std::string Crudini(const std::string& file, const char* key) {
  std::string value = lumira::test::RunProgram({"crudini", "--get", file, kLastSearchSection, key});
  while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
  return value;
}

// Sends a description through a real ini file in a temporary folder: Save writes it, Load builds a
// new object from it, and Write puts hand-made text in its place.
class LastSearchTest : public ::testing::Test {
 protected:
  // The Flush at the end puts the section on disk before crudini looks at it. An ASSERT in this
  // helper leaves only the helper, so the test itself goes on after a failure.
  void Save(CFileSearchDescription* description) {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(file).c_str()));
    description->SaveToIni(ini, kLastSearchSection, nullptr);
    ASSERT_TRUE(ini.Flush());
  }
  // The caller owns the returned description. Null means either that the file did not open or that
  // the section names no kind that can be built.
  CFileSearchDescription* Load() {
    CRVIniFile::FlushAll(true);
    CRVIniFile ini;
    if (!ini.CRVIniFileOpen(platform::ToDrivePath(file).c_str())) return nullptr;
    return CreateSearchDescription(ini, kLastSearchSection);
  }
  // The flush comes before the new text is written, so nothing still held from an earlier Save can
  // land on top of it.
  void Write(const std::string& text) {
    CRVIniFile::FlushAll(true);
    dir.write("user.ini", text);
  }
  lumira::test::TempDir dir;
  // Must stay below dir: members are initialised in the order of their declaration, and this path
  // is asked from dir.
  std::string file = dir.file("user.ini");
};

TEST_F(LastSearchTest, HardDiskSearchComesBackEqual) {
  Owned<CFileSearchDescriptionHD> saved(new CFileSearchDescriptionHD);
  saved->m_aim = 2;
  saved->m_maxResults = 120;
  // Given without a closing backslash on purpose. Both the saved value and the loaded root are
  // expected to end with one.
  saved->SetRoot("D:\\Pictures");
  saved->SetSearchString("*.jpg");
  saved->m_wordsMode = FALSE;
  saved->m_recursive = FALSE;
  saved->m_caseSensitive = TRUE;
  saved->SetLoSizeKB(5 * 1024);
  // The "no limit" value goes to disk as 4294967295 and has to come back as having no upper limit,
  // not as a very large size.
  saved->SetHiSizeKB(CFileSearch::kNoUpperLimitKB);
  // The low half has its top bit set, so it is negative when taken as a signed number. This checks
  // that the sign does not damage the date on its way through the text.
  saved->SetLoFileTime(FILETIME{0x89ABCDEFu, 0x01DC0000u});
  saved->SetHiFileTime(FILETIME{0x12345678u, 0x01DD0000u});
  saved->m_timeMode = 2;
  saved->m_timeIntervalType = 1;
  Save(saved.ptr);

  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(Crudini(file, "Type"), "24137");
    EXPECT_EQ(Crudini(file, "Root"), "D:\\Pictures\\");
    EXPECT_EQ(Crudini(file, "ParsesLikeWin"), "1");
    EXPECT_EQ(Crudini(file, "HiSizeLimit"), "4294967295");
    EXPECT_EQ(Crudini(file, "LoSizeLimit"), "5120");
    // The high half comes first, then the low half as a signed number: here
    // "31195136,-1985229329".
    EXPECT_EQ(Crudini(file, "LoDate"), std::to_string(0x01DC0000) + "," + std::to_string(int(0x89ABCDEFu)));
  }
  Owned<CFileSearchDescription> loaded(Load());
  // The cast gives null both for a missing description and for one of another class, so the ASSERT
  // below covers the two cases at once.
  auto* hd = dynamic_cast<CFileSearchDescriptionHD*>(loaded.ptr);
  ASSERT_NE(hd, nullptr);
  EXPECT_EQ(hd->GetKind(), 24137u);
  EXPECT_EQ(hd->m_aim, 2);
  EXPECT_EQ(hd->m_maxResults, 120);
  EXPECT_STREQ(hd->GetRoot().GetFullPath().GetString(), "D:\\Pictures\\");
  EXPECT_STREQ(hd->GetSearchString(), "*.jpg");
  EXPECT_FALSE(hd->m_wordsMode);
  EXPECT_FALSE(hd->m_recursive);
  EXPECT_TRUE(hd->m_caseSensitive);
  EXPECT_EQ(hd->GetLoSizeKB(), 5120.0);
  EXPECT_FALSE(hd->HasUpperSizeLimit());
  EXPECT_EQ(hd->GetLoFileTime().dwLowDateTime, 0x89ABCDEFu);
  EXPECT_EQ(hd->GetLoFileTime().dwHighDateTime, 0x01DC0000u);
  EXPECT_EQ(hd->GetHiFileTime().dwLowDateTime, 0x12345678u);
  EXPECT_EQ(hd->m_timeMode, 2);
  EXPECT_EQ(hd->m_timeIntervalType, 1);
  EXPECT_EQ(hd->GetText(), saved->GetText());
}

// The Exif search has its own type number, 24153 against 24137 for the plain disk search. If it
// were saved under the other number, the cast after loading would fail and the tag and its text
// would be lost.
TEST_F(LastSearchTest, ExifSearchComesBackAsAnExifSearch) {
  Owned<CFileSearchDescriptionExif> saved(new CFileSearchDescriptionExif);
  saved->SetSearchString(".");
  saved->m_exifTag = 0x010F;
  saved->SetExifString("Some Maker");
  Save(saved.ptr);
  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(Crudini(file, "Type"), "24153");
    EXPECT_EQ(Crudini(file, "ExifString"), "Some Maker");
  }
  Owned<CFileSearchDescription> loaded(Load());
  auto* exif = dynamic_cast<CFileSearchDescriptionExif*>(loaded.ptr);
  ASSERT_NE(exif, nullptr);
  EXPECT_EQ(exif->m_exifTag, 0x010F);
  EXPECT_EQ(exif->GetExifString(), "Some Maker");
  EXPECT_STREQ(exif->GetSearchString(), ".");
}

TEST_F(LastSearchTest, DatabaseSearchComesBackEqual) {
  // Built without a condition, as only the settings are of interest here. The expert lines, the
  // quick search and the limit do not need one.
  Owned<CFileSearchDescriptionDB> saved(new CFileSearchDescriptionDB(nullptr));
  CFileSearchExpertLine line;
  line.Set(59488, 6, "Summer");
  saved->SetExpertLine(0, line);
  line.SetDate(59560, 3, CTime(2026, 7, 1, 23, 30, 0));
  saved->SetExpertLine(2, line);
  saved->m_logic = 0;
  saved->m_easySearch = "beach";
  saved->m_maxResults = 7;
  Save(saved.ptr);
  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(Crudini(file, "Type"), "24138");
    EXPECT_EQ(Crudini(file, "XpertColEline0"), "59488");
    // An empty line has operator -1, which is written as the unsigned 4294967295. Further down it
    // has to be read back as -1, or the line would no longer count as unused.
    EXPECT_EQ(Crudini(file, "XpertOpEline1"), "4294967295");
    EXPECT_EQ(Crudini(file, "XpertComparandEline0"), "Summer");
  }
  Owned<CFileSearchDescription> loaded(Load());
  auto* db = dynamic_cast<CFileSearchDescriptionDB*>(loaded.ptr);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetExpertLine(0).m_column, 59488);
  EXPECT_EQ(db->GetExpertLine(0).m_operator, 6);
  EXPECT_EQ(db->GetExpertLine(0).m_comparand, "Summer");
  EXPECT_TRUE(db->GetExpertLine(1).IsEmpty());
  EXPECT_EQ(db->GetExpertLine(1).m_operator, -1);
  EXPECT_EQ(db->GetExpertLine(2).GetDate(), CTime(2026, 7, 1, 23, 30, 0));
  EXPECT_EQ(db->m_logic, 0);
  EXPECT_EQ(db->m_easySearch, "beach");
  EXPECT_EQ(db->m_maxResults, 7);
  EXPECT_EQ(db->GetText(), saved->GetText());
  // Read from the settings it has no condition, so it lists nothing.
  rvdba::IRVDBRead* read = nullptr;
  EXPECT_FALSE(db->CreateRead(&read));
}

TEST_F(LastSearchTest, SimilarPhotoSearchComesBackWithItsSettings) {
  Owned<CLentixSearchDescription> saved(new CLentixSearchDescription);
  saved->m_aim = 1;
  saved->m_maxResults = 12;
  saved->m_range = CLentixSearchDescription::kPeriod;
  saved->m_searchType = CLentixSearchDescription::kDuplicates;
  // Has a fraction on purpose: the file keeps 71, so the loaded value is 71.0 and not 72. The
  // fraction is cut, not rounded, and does not survive a save.
  saved->m_paramCol = 71.9f;
  saved->m_searchDirId = 33;
  // The third field of a SYSTEMTIME is the day of the week, so this is 31 March 2025, a Monday, at
  // 10:20:30. The checks after loading read the 31 from wDay.
  saved->m_loDate = SYSTEMTIME{2025, 3, 1, 31, 10, 20, 30, 0};
  CFileInfo sample;
  // No such file is created, so the sample has to be carried by its path alone, both when it is
  // set and when it is loaded.
  sample.SetPath("C:\\photos\\gone.jpg");
  ASSERT_TRUE(saved->SetSample(&sample));
  Save(saved.ptr);
  if (lumira::test::HaveProgram("crudini")) {
    EXPECT_EQ(Crudini(file, "Type"), "1106");
    EXPECT_EQ(Crudini(file, "MaxResults"), "12");
    EXPECT_EQ(Crudini(file, "DBRange"), "3");
    EXPECT_EQ(Crudini(file, "ParamCOL"), "71") << "the value cut to a whole number";
    EXPECT_EQ(Crudini(file, "ParamEDG"), "20");
    EXPECT_EQ(Crudini(file, "SearchDirID"), "33");
    EXPECT_EQ(Crudini(file, "Searchstring"), "C:\\photos\\gone.jpg");
    // The file time as high and low halves.
    FILETIME lo{};
    SystemTimeToFileTime(&saved->m_loDate, &lo);
    EXPECT_EQ(Crudini(file, "LoDate"), std::to_string(static_cast<int>(lo.dwHighDateTime)) + "," +
                                           std::to_string(static_cast<int>(lo.dwLowDateTime)));
  }
  Owned<CFileSearchDescription> loaded(Load());
  auto* similar = dynamic_cast<CLentixSearchDescription*>(loaded.ptr);
  ASSERT_NE(similar, nullptr);
  EXPECT_EQ(similar->GetKind(), 1106u);
  EXPECT_EQ(similar->m_aim, 1);
  EXPECT_EQ(similar->m_maxResults, 12);
  EXPECT_EQ(similar->m_range, 3);
  EXPECT_EQ(similar->m_paramCol, 71.0f);
  EXPECT_EQ(similar->m_searchDirId, 33);
  EXPECT_EQ(similar->m_loDate.wDay, 31);
  EXPECT_EQ(similar->m_loDate.wMonth, 3);
  ASSERT_NE(similar->GetSample(), nullptr) << "a sample that has gone keeps its path";
  EXPECT_STREQ(similar->GetSample()->GetPath(), "C:\\photos\\gone.jpg");
  EXPECT_NE(std::string(similar->GetText().GetString()).find("gone.jpg"), std::string::npos);
  // No search has run: nothing to list.
  rvdba::IRVDBRead* read = nullptr;
  // Starts at -1 so that the check for 0 proves CountRows writes the count even when it returns
  // FALSE.
  int count = -1;
  EXPECT_FALSE(similar->CreateRead(&read));
  EXPECT_EQ(read, nullptr);
  EXPECT_FALSE(similar->CountRows(&count));
  EXPECT_EQ(count, 0);
}

// Six months back keeps the day where the month has it.
TEST(LentixSearchDatesTest, SixMonthsBackClampsToTheMonthsLastDay) {
  // A start date followed by the date expected six months earlier. A day the target month lacks
  // becomes that month's last day and does not run over into the next: 31 August 2026 gives 28
  // February, not 3 March. The first row also crosses a year, from March 2026 back to September
  // 2025.
  const struct {
    WORD year, month, day;
    WORD expectedYear, expectedMonth, expectedDay;
  } rows[] = {
      {2026, 3, 31, 2025, 9, 30},  // September has 30 days
      {2026, 3, 15, 2025, 9, 15},
      {2026, 8, 15, 2026, 2, 15},
      {2026, 8, 31, 2026, 2, 28},
      {2028, 8, 31, 2028, 2, 29},  // a leap year
      {2026, 12, 31, 2026, 6, 30},
      {2026, 7, 1, 2026, 1, 1},
  };
  for (const auto& row : rows) {
    // The weekday is left at 0, and the result's weekday is not checked. The time of day is filled
    // with distinct values to show that only the date moves.
    const SYSTEMTIME from{row.year, row.month, 0, row.day, 13, 14, 15, 16};
    const SYSTEMTIME back = MonthsBefore(from, 6);
    EXPECT_EQ(back.wYear, row.expectedYear) << row.year << "-" << row.month << "-" << row.day;
    EXPECT_EQ(back.wMonth, row.expectedMonth) << row.year << "-" << row.month << "-" << row.day;
    EXPECT_EQ(back.wDay, row.expectedDay) << row.year << "-" << row.month << "-" << row.day;
    EXPECT_EQ(back.wHour, 13);
    EXPECT_EQ(back.wMilliseconds, 16);
  }
}

TEST_F(LastSearchTest, SectionsOfOtherKindsOrPartsGiveTheirDefaults) {
  Write("[LastSearch]\nType=24138\n");
  {
    // A section with nothing but its type is enough to build a description; each missing key takes
    // its default. The inner scope releases this one before the file is written again.
    Owned<CFileSearchDescription> loaded(Load());
    auto* db = dynamic_cast<CFileSearchDescriptionDB*>(loaded.ptr);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->m_maxResults, 99999);
    // The sum stands for the three quick-search kinds being switched on together when the section
    // does not mention them.
    EXPECT_EQ(db->m_easyAudio + db->m_easyImage + db->m_easyVideo, 3);
    EXPECT_EQ(db->m_logic, 0);
    EXPECT_TRUE(db->GetExpertLine(0).IsEmpty());
  }
  // Without a type, or with an unknown one, there is no class to build, so the result is null and
  // not some default search.
  for (const char* text : {"[LastSearch]\nAim=1\n", "[LastSearch]\nType=5\n"}) {
    Write(text);
    Owned<CFileSearchDescription> loaded(Load());
    EXPECT_EQ(loaded.ptr, nullptr) << text;
  }
  // Covers the edges of the number and date formats. The low half -5 must become 0xFFFFFFFB, which
  // is 2 to the power of 32 less 5, and the high half is taken as it stands.
  Write("[LastSearch]\nType=24137\nHiSizeLimit=4294967295\nLoDate=30000000,-5\nHiDate=garbage\n");
  Owned<CFileSearchDescription> loaded(Load());
  auto* hd = dynamic_cast<CFileSearchDescriptionHD*>(loaded.ptr);
  ASSERT_NE(hd, nullptr);
  EXPECT_FALSE(hd->HasUpperSizeLimit());
  EXPECT_EQ(hd->GetLoFileTime().dwHighDateTime, 30000000u);
  EXPECT_EQ(hd->GetLoFileTime().dwLowDateTime, 0xFFFFFFFBu);
  // An unreadable date is now.
  SYSTEMTIME now{};
  GetSystemTime(&now);
  FILETIME current{};
  SystemTimeToFileTime(&now, &current);
  // One step of the high half is 2 to the power of 32 units of 100 ns, about seven minutes. The
  // tolerance of one step allows for the clock passing such a border between loading and this
  // reading.
  EXPECT_NEAR(static_cast<double>(hd->GetHiFileTime().dwHighDateTime), current.dwHighDateTime, 1.0);
  EXPECT_TRUE(hd->m_wordsMode == FALSE);
}

TEST(DatabaseSearchDescriptionTest, TextsAndComparisons) {
  // The third line is never set and serves as the empty line in the table below.
  CFileSearchExpertLine album, year, none;
  album.Set(59488, 6, "Summer");
  year.Set(59489, 3, "2007");
  struct Case {
    const char* what;
    int logic;
    const CFileSearchExpertLine* lines[3];
    const char* easy;
    int easyAudio;
    const char* text;
  } cases[] = {
      {"no line and no quick search", 1, {&none, &none, &none}, "", 0, "Search for: "},
      {"lines 1 and 3 joined with or", 0, {&album, &none, &year}, "", 0,
       "Search for: Album contains \"Summer\" or Year larger than \"2007\""},
      {"lines joined with and", 1, {&album, &year, &none}, "", 0,
       "Search for: Album contains \"Summer\" and Year larger than \"2007\""},
      {"the quick search wins over lines", 1, {&album, &none, &none}, "Beach", 1, "Search for: \"Beach\""},
      {"a quick text without a kind is not used", 1, {&album, &none, &none}, "Beach", 0,
       "Search for: Album contains \"Summer\""},
  };
  for (const Case& c : cases) {
    Owned<CFileSearchDescriptionDB> d(new CFileSearchDescriptionDB(nullptr));
    d->m_logic = c.logic;
    for (int i = 0; i < 3; ++i) d->SetExpertLine(i, *c.lines[i]);
    d->m_easySearch = c.easy;
    // Only the audio kind is set for each row; image and video stay as the constructor leaves
    // them. The last row depends on those two being off, because a quick text with any kind
    // switched on would win over the expert lines.
    d->m_easyAudio = c.easyAudio;
    EXPECT_EQ(std::string(d->GetText().GetString()), c.text) << c.what;
  }
  Owned<CFileSearchDescriptionDB> a(new CFileSearchDescriptionDB(nullptr)), b(new CFileSearchDescriptionDB(nullptr));
  a->m_easyImage = b->m_easyImage = 1;
  a->m_easySearch = "Beach";
  // Differs from the other text in case only, which must still count as the same search. A
  // different kind flag, set below, must not.
  b->m_easySearch = "bEACH";
  EXPECT_TRUE(a->IsSame(b.ptr));
  b->m_easyAudio = 1;
  EXPECT_FALSE(a->IsSame(b.ptr));
  Owned<CFileSearchDescriptionHD> hd(new CFileSearchDescriptionHD);
  // Comparing with a description of another class has to answer FALSE, whatever the two contain.
  EXPECT_FALSE(a->IsSame(hd.ptr));
}

class HardDiskResultsTest : public ::testing::Test {
 protected:
  // The display has to run before a window can be made on it. TearDown goes the other way: the
  // window first, then the shared item resources, and the display last.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }
  // Creates keep.txt in the folder and cuts the folder out of the returned path. For "Ten" it
  // keeps 3 + 3 characters, "D:\Ten", and adds the closing backslash. The file stays there, so a
  // pattern used in a test must not count on an otherwise empty folder.
  std::string Folder(const char* name) {
    return env_.File("mnt/disk", "D:", std::string(name) + "/keep.txt").substr(0, 3 + std::strlen(name)) + "\\";
  }

  mediadb::test::MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
};

TEST_F(HardDiskResultsTest, MaxResultsKeepsThatManyAndStopsTheWalk) {
  for (int i = 0; i < 10; ++i) env_.File("mnt/disk", "D:", "Ten/p" + std::to_string(i) + ".jpg");
  env_.File("mnt/disk", "D:", "Ten/notes.doc");
  Owned<CFileSearchDescriptionHD> search(new CFileSearchDescriptionHD);
  search->SetRoot(Folder("Ten").c_str());
  // Plain text without a wildcard, with words mode left as constructed. The tests that search for
  // "*.jpg" or "*.png" switch that mode off first.
  search->SetSearchString("p");
  search->m_maxResults = 3;
  search->RunSearch(nullptr);
  EXPECT_EQ(search->GetFoundCount(), 3);
  int count = 0;
  ASSERT_TRUE(search->CountRows(&count));
  EXPECT_EQ(count, 3);

  // Documents are no listed media type.
  search->SetSearchString("notes");
  // Raised so that the limit cannot be what keeps notes.doc out. The same object runs again, so
  // the 0 also shows that the three hits of the first run are dropped.
  search->m_maxResults = 50;
  search->RunSearch(nullptr);
  EXPECT_EQ(search->GetFoundCount(), 0);
}

TEST_F(HardDiskResultsTest, ResultsAreADatabaseReadShownInTheExplorer) {
  for (const char* name : {"a.png", "b.png", "c.jpg", "gone.png"}) env_.File("mnt/disk", "D:", std::string("Pics/") + name);
  Owned<CFileSearchDescriptionHD> search(new CFileSearchDescriptionHD);
  search->SetRoot(Folder("Pics").c_str());
  search->SetSearchString("*.png");
  search->m_wordsMode = FALSE;
  search->RunSearch(nullptr);
  ASSERT_EQ(search->GetFoundCount(), 3);
  std::string gone;
  ASSERT_TRUE(platform::ToLinuxPath("D:\\Pics\\gone.png", gone));
  // Removed after the search and before the read, so the result still holds three hits while only
  // two of them can give a row.
  ASSERT_TRUE(fs::remove(gone));

  // Execute caps the read; a vanished file is skipped.
  CFileSearchResultHD* result = search->GetResult();
  // Columns are asked for before Execute. The result is borrowed from the search, so the test does
  // not release it.
  result->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  struct Case {
    int limit;
    int rows;
  } cases[] = {{0, 2}, {-1, 2}, {10, 2}, {2, 2}, {1, 1}};
  // A limit of 0 or less means no cap. Each Execute starts the same result from its beginning
  // again; otherwise the later rows of the table would find nothing left to fetch.
  for (const Case& c : cases) {
    result->Execute(c.limit);
    int rows = 0;
    for (;;) {
      DbRef<rvdba::IRVDBDataSet> row;
      // The read ends either with a negative code or with an empty row, so both are tested. A
      // fresh reference in each turn releases the row before it.
      if (rvdba::IsNegative(result->Fetch(row.Put())) || !row) break;
      ++rows;
    }
    EXPECT_EQ(rows, c.rows) << c.limit;
  }

  auto* box = new CExplorerListBox;
  // The box is counted by hand: this reference keeps it alive through DestroyWindow, until the
  // Release at the end of the test.
  box->AddRef();
  ASSERT_EQ(box->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  EXPECT_TRUE(box->ShowDatabaseFilter(search.ptr, TRUE));
  std::vector<std::string> rows;
  for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i)) rows.emplace_back(i->text);
  EXPECT_EQ(rows, (std::vector<std::string>{"a.png", "b.png"}));
  box->DestroyWindow();
  box->Release();
}

// A similarity search lists its hits in the explorer best first, each
// with its similarity value before its name.
TEST_F(HardDiskResultsTest, ASimilarSearchsHitsShowTheirValueBeforeTheirName) {
  auto* result = new CFileSearchResultLentix();
  for (const auto& [name, value] : {std::pair{"best.jpg", 0.873f}, std::pair{"next.jpg", 0.5f}}) {
    const std::string path = env_.File("mnt/disk", "D:", std::string("Pics/") + name);
    mediadb::test::Record record;
    env_.ReadFromDisk(path, record.get());
    // The file has to be in the media database before the box lists it, as the similarity result
    // is given only a path and a value, not a record.
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    result->AddFile(path.c_str(), 0, value);
  }
  Owned<CLentixSearchDescription> search(new CLentixSearchDescription());
  search->SetResult(result);
  // The description has to hold a reference of its own, because the test gives up its one here and
  // the search goes on using the result.
  result->Release();

  auto* box = new CExplorerListBox;
  box->AddRef();
  ASSERT_EQ(box->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  EXPECT_TRUE(box->ShowDatabaseFilter(search.ptr, FALSE));
  // Walks the items anew at each call, so the second comparison sees the texts after the records
  // were marked as out of date.
  const auto rows = [&] {
    std::vector<std::string> texts;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
      texts.emplace_back(i->text);
    return texts;
  };
  // The value is shown with two decimals: 0.873 becomes 0.87 and 0.5 becomes 0.50.
  EXPECT_EQ(rows(), (std::vector<std::string>{"(0.87) best.jpg", "(0.50) next.jpg"}));
  // A row's text is made again from its record whenever the record is read
  // again (a thumbnail job brings it back, the catalogue tells of a write):
  // the likeness stays.
  for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
    dynamic_cast<CYVTessoItem*>(i)->InvalidateFileInfo(FALSE);
  EXPECT_EQ(rows(), (std::vector<std::string>{"(0.87) best.jpg", "(0.50) next.jpg"}));
  box->DestroyWindow();
  box->Release();
}

// The progress box the search reports to: it notes the texts and can be
// cancelled.
class Progress : public IProgressDlg {
 public:
  BOOL Create(UINT, CWnd*) override { return TRUE; }
  void SetText(LPCTSTR text) override { texts.emplace_back(text ? text : ""); }
  void SetTextById(UINT) override {}
  void SetSubText(LPCTSTR) override {}
  void SetSubTextById(UINT) override {}
  void SetPos(int) override {}
  void SetSubPos(int percent) override { last = percent; }
  void EnableCancel(BOOL) override {}
  void ShowCancel(int) override {}
  // Cancel pressed at the step `cancelAt` (counted from 1), or from the start.
  BOOL IsCancelled() override { return cancelled || (cancelAt > 0 && ++steps >= cancelAt); }
  void Close() override {}
  void CloseIfCancelled() override {}
  void PumpMessages() override {}
  std::vector<std::string> texts;
  int last = -1;
  BOOL cancelled = FALSE;
  // With cancelAt at 0 the steps are not counted and nothing is cancelled. With 4, the first three
  // questions are answered no and the fourth yes.
  int cancelAt = 0, steps = 0;
};

TEST(HardDiskSearchTest, EscapeOrCancelStopsTheSearch) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  lumira::test::TempDir dir;
  for (const char* folder : {"a", "b", "c"}) {
    fs::create_directory(dir.path() / folder);
    // The content is no picture at all; the hits are found by name. Three folders of 100 files
    // give the 300 of the first row.
    for (int i = 0; i < 100; ++i) dir.write(std::string(folder) + "/p" + std::to_string(i) + ".jpg", "x");
  }
  struct Case {
    const char* what;
    bool escape;
    BOOL cancelled;
    // A stopped search still reports 1 and not 0: the stop takes effect after the first hit.
    int found;
  } cases[] = {
      {"nothing stops it", false, FALSE, 300},
      {"Escape held down", true, FALSE, 1},
      {"the box's Cancel", false, TRUE, 1},
  };
  for (const Case& c : cases) {
    Owned<CFileSearchDescriptionHD> search(new CFileSearchDescriptionHD);
    // The root holds only folders, so finding all 300 depends on the search going into subfolders,
    // which is left at the constructor's setting.
    search->SetRoot((platform::ToDrivePath(dir.path().string()) + "\\").c_str());
    search->SetSearchString("*.jpg");
    search->m_wordsMode = FALSE;
    // Well above 300, so that the maximum can never be the reason for a stop.
    search->m_maxResults = 1000;
    Progress progress;
    progress.cancelled = c.cancelled;
    if (c.escape) lumira::user::InjectKey(VK_ESCAPE, true);
    search->RunSearch(&progress);
    // The key is let go again at once, or the next row would start with Escape still held.
    if (c.escape) lumira::user::InjectKey(VK_ESCAPE, false);
    EXPECT_EQ(search->GetFoundCount(), c.found) << c.what;
    EXPECT_FALSE(progress.texts.empty()) << c.what;
  }
  lumira::display::StopDisplay();
}

// A database search runs its query under the same box: Escape held stops
// it before it asks the database, Cancel between two hits; left alone it
// walks every hit up to its maximum.
TEST_F(HardDiskResultsTest, EscapeOrCancelStopsADatabaseSearch) {
  // Stores twelve records under one folder name, which the condition below then selects.
  for (int i = 0; i < 12; ++i) {
    const std::string path = env_.File("mnt/disk", "D:", "Twelve/p" + std::to_string(i) + ".mp3");
    mediadb::test::Record record;
    env_.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << path;
  }
  DbRef<rvdba::IRVDBCondition> condition;
  ASSERT_EQ(rvdba::RVDBCreateColumnConditionString(condition.Put(), &rvdba::RVDBF_C_Directory, "Twelve", 6, 0),
            rvdba::RVDB_OK);
  const struct Case {
    const char* what;
    bool escape;
    int cancelAt;
    int maxResults;
    int found;
    // Tells a stop by the user from a normal end. Reaching the maximum is a normal end, so that
    // row expects false with 5 hits.
    bool stopped;
  } cases[] = {
      {"nothing stops it", false, 0, 50, 12, false},
      {"its maximum", false, 0, 5, 5, false},
      {"Escape held down", true, 0, 50, 0, true},
      {"the box's Cancel after the third hit", false, 4, 50, 3, true},
  };
  for (const Case& c : cases) {
    // Each row gets a new description over the same condition, so no hits or settings carry over
    // from the row before.
    Owned<CFileSearchDescriptionDB> search(new CFileSearchDescriptionDB(condition.get()));
    search->m_maxResults = c.maxResults;
    Progress progress;
    progress.cancelAt = c.cancelAt;
    if (c.escape) lumira::user::InjectKey(VK_ESCAPE, true);
    const DBSearchHits hits = search->RunSearch(&progress);
    if (c.escape) lumira::user::InjectKey(VK_ESCAPE, false);
    // Being stopped is no error: the code stays RVDB_OK, and only the stopped flag shows that the
    // hits are not complete.
    EXPECT_EQ(hits.code, rvdba::RVDB_OK) << c.what;
    // In the last row Cancel is answered at the fourth question, which leaves the three hits taken
    // before it.
    EXPECT_EQ(hits.found, c.found) << c.what;
    EXPECT_EQ(hits.stopped, c.stopped) << c.what;
    EXPECT_FALSE(progress.texts.empty()) << c.what;
  }
}

// The chosen folder of a similar-photo search and its directory id stay
// in step through the media database, either way round.
TEST_F(HardDiskResultsTest, ASimilarSearchFolderAndItsDirectoryIdFollowEachOther) {
  env_.File("mnt/disk", "D:", "Album/a.png");
  env_.File("mnt/disk", "D:", "Other/b.png");
  Owned<CFileSearchDescriptionHD> search(new CFileSearchDescriptionHD);
  search->SetRoot("D:\\");
  search->SetSearchString("*.png");
  search->m_wordsMode = FALSE;
  search->RunSearch(nullptr);
  ASSERT_EQ(search->GetFoundCount(), 2);
  // Reading the results writes the files into the media database.
  CFileSearchResultHD* result = search->GetResult();
  result->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  result->Execute(0);
  int rows = 0;
  // The fetch stands in the loop condition, ahead of the test of the row, since the row is empty
  // until the first fetch has filled it. Reading to the end matters here: a file that is not read
  // does not get its directory into the database.
  for (DbRef<rvdba::IRVDBDataSet> row; !rvdba::IsNegative(result->Fetch(row.Put())) && row;) ++rows;
  ASSERT_EQ(rows, 2);

  Owned<CLentixSearchDescription> album(new CLentixSearchDescription);
  album->SetFolderPath(Folder("Album").c_str());
  Owned<CLentixSearchDescription> other(new CLentixSearchDescription);
  other->SetFolderPath(Folder("Other").c_str());
  EXPECT_NE(album->m_searchDirId, 0);
  EXPECT_NE(other->m_searchDirId, 0);
  EXPECT_NE(album->m_searchDirId, other->m_searchDirId);

  Owned<CLentixSearchDescription> byId(new CLentixSearchDescription);
  // Only the id is given, so the path checked below must come from the database.
  byId->SetFolderById(album->m_searchDirId);
  EXPECT_EQ(byId->m_searchDirId, album->m_searchDirId);
  // The directory column holds the folder without its drive.
  EXPECT_STREQ(byId->m_folderPath.GetString(), "\\Album\\");
  // A second id on the same object must replace the folder found for the first.
  byId->SetFolderById(other->m_searchDirId);
  EXPECT_STREQ(byId->m_folderPath.GetString(), "\\Other\\");

  // A folder or an id the database does not know changes only itself.
  Owned<CLentixSearchDescription> unknown(new CLentixSearchDescription);
  unknown->SetFolderPath("D:\\Nowhere\\");
  EXPECT_EQ(unknown->m_searchDirId, 0);
  EXPECT_STREQ(unknown->m_folderPath.GetString(), "D:\\Nowhere\\");
  // The path from the call before is still set, which shows that an unknown id does not clear it.
  unknown->SetFolderById(987654);
  EXPECT_EQ(unknown->m_searchDirId, 987654);
  EXPECT_STREQ(unknown->m_folderPath.GetString(), "D:\\Nowhere\\");
}

TEST(LimitedSearchResultTest, CapsCountAndExecute) {
  Owned<CFileSearchDescriptionHD> search(new CFileSearchDescriptionHD);
  lumira::test::TempDir dir;
  for (int i = 0; i < 120; ++i) dir.write("p" + std::to_string(i) + ".jpg", "x");
  search->SetRoot((platform::ToDrivePath(dir.path().string()) + "\\").c_str());
  search->SetSearchString("*.jpg");
  search->m_wordsMode = FALSE;
  search->m_maxResults = 200;
  search->RunSearch(nullptr);
  ASSERT_EQ(search->GetFoundCount(), 120);
  // Lowered after the search has run, so the 120 hits are already there. The limit has to be
  // applied when the read is created, which makes the count 50.
  search->m_maxResults = 50;
  rvdba::IRVDBRead* read = nullptr;
  ASSERT_TRUE(search->CreateRead(&read));
  int count = 0;
  read->GetCount(&count);
  EXPECT_EQ(count, 50);
  // CreateRead hands over a reference, which the caller has to give back.
  read->Release();
}

}  // namespace
