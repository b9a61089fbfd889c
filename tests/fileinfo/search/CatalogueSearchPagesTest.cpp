// The database and EXIF pages of the search dialog on a real catalogue and
// real photos: what a user enters on a page finds as many files as the
// same question asked of the database by isql-fb, typed quotes and
// wildcards are matched as themselves, and a search saved as the last one
// fills its page again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fileinfo/search/CDBSearchBox.h"
#include "fileinfo/search/CDBSearchDlg.h"
#include "fileinfo/search/CEXIFSearchPage.h"
#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "fileinfo/search/CFileSearchDescriptionExif.h"
#include "fileinfo/search/CFileSearchEx.h"
#include "fileinfo/search/CreateSearchDescription.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/errors/CDBErrorDlg.h"
#include "mediadb/catalogue/CDBPrintExportDlg.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace fs = std::filesystem;

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using lumira::test::ModalAnswers;
using rvdba::test::FakeDatabase;

// The tests only read from here: photos are copied into the test's disk or converted into a
// temporary folder.
const fs::path kPhotoData = "/usr/lib/python3/dist-packages/skimage/data";

// A file that cannot be opened gives an empty string here, without an error of its own.
std::string ReadPhotoBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The dialog with its information boxes noted instead of shown.
class NotingSearchDialog : public CFileSearchEx {
 public:
  using CFileSearchEx::CFileSearchEx;
  std::vector<std::string> shown;

 protected:
  // A real box would wait for a click that nobody makes, so the text is kept for the test to
  // compare.
  void ShowMessage(const CString& text) override { shown.emplace_back(text.GetString()); }
};

void ChooseEntry(HWND page, int combo, const char* text) {
  // The -1 makes the search cover the whole list. The entire entry has to match, leading blanks
  // included, as in " * *" for two stars. A failed check ends this helper but not its caller.
  const LRESULT index =
      ::SendDlgItemMessage(page, combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(index, 0) << text;
  ::SendDlgItemMessage(page, combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ::SendMessage(page, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(::GetDlgItem(page, combo)));
}

// BM_CLICK goes through the button's own click handling, so its state changes and the page is
// notified, which BM_SETCHECK alone would not do.
void PressButton(HWND page, int button) {
  ::SendDlgItemMessage(page, button, BM_CLICK, 0, 0);
}

// One expert row as a user fills it: the column, the condition and a value.
struct ExpertRow {
  const char* column;
  const char* condition;
  const char* value;  // an edit's text, a choice's text, or YYYY-MM-DD
};

void FillExpertRow(HWND page, int index, const ExpertRow& row) {
  const CDBSearchDlg::RowControls& ids = CDBSearchDlg::kRows[index];
  // The column comes first, because it decides which value control the row shows and the code
  // below goes by what is visible. ChooseEntry sends the change notification itself, since
  // CB_SETCURSEL does not.
  ChooseEntry(page, ids.column, row.column);
  ChooseEntry(page, ids.condition, row.condition);
  // A control counts as visible only when its parents are too, so the page has to be the selected
  // one before a row is filled. On a hidden page all values would go to the edit.
  if (::IsWindowVisible(::GetDlgItem(page, ids.date))) {
    SYSTEMTIME day{};
    // sscanf writes ints, while the fields of SYSTEMTIME are 16-bit words, so the numbers pass
    // through these first.
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(std::sscanf(row.value, "%d-%d-%d", &y, &m, &d), 3);
    day.wYear = static_cast<WORD>(y), day.wMonth = static_cast<WORD>(m), day.wDay = static_cast<WORD>(d);
    ::SendDlgItemMessage(page, ids.date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  } else if (::IsWindowVisible(::GetDlgItem(page, ids.valueCombo))) {
    ChooseEntry(page, ids.valueCombo, row.value);
  } else {
    ::SetDlgItemText(page, ids.valueEdit, row.value);
  }
}

class CatalogueSearchPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "identify");
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // The owner window needs the running display, so it is made after StartDisplay and destroyed
    // before StopDisplay.
    ASSERT_TRUE(owner_.Make());
  }
  void TearDown() override {
    owner_.DestroyWindow();
    lumira::display::StopDisplay();
  }

  void AddSong(const char* relative, const char* title, const char* artist) {
    const std::string path = env_.File("mnt/disk", "D:", relative);
    Record record;
    env_.ReadFromDisk(path, record.get());
    // Title and artist are set after the file has been read and before the record is written, so
    // these values reach the catalogue. Without an artist the record keeps what the reading gave
    // it.
    record->SetTitle(title);
    if (artist) record->SetArtist(artist);
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << relative;
  }
  // A real photo of the data folder, its rating and the day it was taken.
  void AddPhoto(const char* name, int rating, const char* taken) {
    const std::string path = env_.File("mnt/disk", "D:", std::string("Photos/") + name, ReadPhotoBytes(kPhotoData / name));
    Record record;
    env_.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    // WriteFileInfo has to come first: the updates below address the row by the id the record has
    // once it is in the catalogue.
    const std::string id = std::to_string(record->GetDatabaseFileId());
    // The day is YYYYMMDD and ten zeros follow for the time, so "20190501" is stored as
    // 201905010000000000, the very start of that day.
    FakeDatabase::Execute("UPDATE T_Files SET C_UserRating=" + std::to_string(rating) + ", C_MediaCreationTm=" +
                          taken + "0000000000 WHERE C_FileID=" + id);
    // The size as the catalogue's scan notes it.
    int width = 0, height = 0;
    const std::string size =
        lumira::test::RunProgram({"identify", "-format", "%w %h", (kPhotoData / name).string()});
    ASSERT_EQ(std::sscanf(size.c_str(), "%d %d", &width, &height), 2) << name;
    // MATCHING keeps this to one row for the file: a row already there is updated, otherwise one
    // is inserted. A second row would count the photo twice in the joined queries.
    FakeDatabase::Execute("UPDATE OR INSERT INTO T_VisualInfo(C_RefFileID, C_HRes, C_VRes) VALUES (" + id + ", " +
                          std::to_string(width) + ", " + std::to_string(height) + ") MATCHING (C_RefFileID)");
  }
  void MakeCatalogue() {
    // The first three titles are near misses of each other. Taken as a wildcard, "100%" would
    // match all three and "it_s" both the first and the third; typed literally, each matches one.
    AddSong("Music/literal.mp3", "it's 100% done", nullptr);
    AddSong("Music/wildcard.mp3", "its 1000 done", nullptr);
    AddSong("Music/underscore.mp3", "it_s 100x done", nullptr);
    // "ann ex" is part of "Ann Example" but not of "Anne Xample", where an e stands between the n
    // and the blank.
    AddSong("Music/ann.mp3", "Morning", "Ann Example");
    AddSong("Music/anne.mp3", "Evening", "Anne Xample");
    // The ratings sit at the edges of the star ranges asked for below. Three stars cover 153 to
    // 203, so coins has the lowest value with three stars, camera falls short of it and astronaut
    // is one past its end.
    AddPhoto("astronaut.png", 204, "20190501");
    AddPhoto("camera.png", 102, "20181231");
    AddPhoto("coins.png", 153, "20190101");
    AddPhoto("chelsea.png", 0, "20170704");
    // Sets the media kinds that the page's check boxes and the Content column go by: 1 for the
    // songs, 4 for the photos. The leading % lets the extension be stored with or without a dot.
    FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) LIKE '%MP3'");
    FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=4 WHERE UPPER(C_Extension) LIKE '%PNG'");
  }

  // Runs the dialog on the database page filled by `fill`; the number of
  // files its result lists, or -1 without a result.
  int Search(const std::function<void(HWND page)>& fill, CFileSearchDescriptionBase* input = nullptr) {
    ui_test::ScriptedBox<NotingSearchDialog> dialog(input, &owner_);
    dialog.onShown = [&](NotingSearchDialog& self) {
      // The page is selected before fill runs, since FillExpertRow depends on which controls are
      // visible.
      self.SelectPage(static_cast<int>(CFileSearchDescription::kKindDatabase));
      fill(self.DatabasePage().m_hWnd);
      // A search that works ends the dialog from here. Otherwise there is no result and the dialog
      // would stay open for ever, so the line after it cancels.
      self.OnOK();
      // A search that could not start leaves the dialog open.
      if (!self.GetResult()) self.EndDialog(IDCANCEL);
    };
    messages_.clear();
    const INT_PTR answer = dialog.DoModal();
    messages_ = dialog.shown;
    CFileSearchDescription* result = dialog.GetResult();
    // -1 stands for a cancelled dialog, a missing result and a count that failed; 0 is a search
    // that ran and found nothing.
    if (answer != IDOK || !result) return -1;
    int count = -1;
    if (!result->CountRows(&count)) return -1;
    if (saved_) {
      saved_->Release();
      saved_ = nullptr;
    }
    // The dialog ends with this function, so saved_ takes a reference of its own after the one to
    // an earlier result has been given back.
    saved_ = result;
    saved_->AddRef();
    return count;
  }
  ~CatalogueSearchPagesTest() override {
    if (saved_) saved_->Release();
  }

  MediaDbTestEnv env_;
  browser_lists_test::SilentMessageBoxes silent_;
  browser_lists_test::OwnerWindow owner_;
  std::vector<std::string> messages_;
  // The result of the last search that succeeded, with one reference held, or null. Tests that
  // save a search read it from here.
  CFileSearchDescription* saved_ = nullptr;
};

// Counts the files for a condition by way of isql, independent of the search code. The left joins
// keep files that have no artist, size or extension row, so a condition on one table does not lose
// files for lack of another. stoll throws if the answer is not a number.
int64_t CatalogueCount(const std::string& where) {
  return std::stoll(MediaDbTestEnv::IsqlValue(
      "SELECT COUNT(*) FROM T_Files f LEFT JOIN T_Extension e ON e.C_ExtensionID=f.C_RefExtensionID LEFT JOIN "
      "T_VisualInfo v ON v.C_RefFileID=f.C_FileID LEFT JOIN T_Artist a ON a.C_ArtistID=f.C_RefArtistID WHERE " +
      where + ";"));
}

TEST_F(CatalogueSearchPagesTest, QuickTextsAreMatchedAsTyped) {
  MakeCatalogue();
  // CONTAINING ignores case and takes % and _ as plain characters, which is how the page should
  // treat them too. In the SQL text a quote is doubled; in the page it is typed once.
  const struct Case {
    const char* text;
    const char* sameQuestion;
    int64_t expected;
  } cases[] = {
      {"it's 100%", "f.C_Title CONTAINING 'it''s 100%'", 1},
      {"it_s", "f.C_Title CONTAINING 'it_s'", 1},
      {"100%", "f.C_Title CONTAINING '100%'", 1},
      {"ann ex", "a.C_Artist CONTAINING 'ann ex'", 1},
      {"' OR 1=1 --", "f.C_Title CONTAINING ''' OR 1=1 --'", 0},
  };
  for (const Case& c : cases) {
    const int64_t isql = CatalogueCount(c.sameQuestion);
    // Two comparisons: this one proves that the catalogue holds what the case assumes, the next
    // one that the page finds the same number.
    EXPECT_EQ(isql, c.expected) << c.text;
    const int found = Search([&](HWND page) { ::SetDlgItemText(page, CDBSearchDlg::kQuickText, c.text); });
    EXPECT_EQ(found, isql) << c.text;
  }
  // Only the checked kinds: a quick text in every photo's folder name finds
  // no photo with "Photos" unchecked.
  EXPECT_EQ(Search([](HWND page) { ::SetDlgItemText(page, CDBSearchDlg::kQuickText, "Photos"); }), 4);
  EXPECT_EQ(Search([](HWND page) {
              ::SetDlgItemText(page, CDBSearchDlg::kQuickText, "Photos");
              ::SendDlgItemMessage(page, CDBSearchDlg::kPhotos, BM_SETCHECK, BST_UNCHECKED, 0);
            }),
            0);
}

TEST_F(CatalogueSearchPagesTest, ExpertRowsFindWhatTheDatabaseCounts) {
  MakeCatalogue();
  const struct Case {
    const char* what;
    std::vector<ExpertRow> rows;
    bool orJoined;
    // The page's question put directly to the tables. A day counts as a whole, so later than
    // 2018-12-31 means from the start of 2019-01-01, and camera.png, taken on the 31st, stays out.
    // Two stars end at 152, so more than two begins at 153.
    std::string sameQuestion;
  } cases[] = {
      {"taken after 31.12.2018", {{"Creation date", "larger than", "2018-12-31"}}, false,
       "f.C_MediaCreationTm >= 201901010000000000"},
      {"larger than 500 pixels", {{"Dimensions", "larger than", "500"}}, false, "v.C_HRes > 500 OR v.C_VRes > 500"},
      {"more than two stars", {{"My valuation", "larger than", " * *"}}, false, "f.C_UserRating > 152"},
      {"three stars", {{"My valuation", "equals", " * * *"}}, false,
       "f.C_UserRating >= 153 AND f.C_UserRating < 204"},
      {"photos or png", {{"Content", "equals", "Photos"}, {"Type", "equals", "png"}}, true,
       "BIN_AND(e.C_MediatypeFlags, 4) <> 0 OR UPPER(e.C_Extension) LIKE '%PNG'"},
      {"photos and more than two stars",
       {{"Content", "equals", "Photos"}, {"My valuation", "larger than", " * *"}}, false,
       "BIN_AND(e.C_MediatypeFlags, 4) <> 0 AND f.C_UserRating > 152"},
      {"an artist with a quote", {{"Artist", "equals", "Ann Example' OR ''='"}}, false, "1=0"},
  };
  for (const Case& c : cases) {
    const int64_t isql = CatalogueCount(c.sameQuestion);
    // Two zeros would agree without proving anything. The one exception is the quoted artist,
    // whose text must stay a name; if it worked as SQL, files would be found.
    if (c.sameQuestion != "1=0") EXPECT_GT(isql, 0) << c.what << ": the catalogue must hold such files";
    const int found = Search([&](HWND page) {
      for (size_t i = 0; i < c.rows.size(); ++i) FillExpertRow(page, static_cast<int>(i), c.rows[i]);
      // The join applies to the rows together, so one button is pressed after all of them are
      // filled.
      PressButton(page, c.orJoined ? CDBSearchDlg::kOr : CDBSearchDlg::kAnd);
    });
    EXPECT_EQ(found, isql) << c.what;
  }
}

TEST_F(CatalogueSearchPagesTest, EachRowOffersTheSearchableColumnsOnce) {
  std::vector<std::string> columns;
  Search([&](HWND page) {
    // Any row would do; the third shows that the later ones are filled as well. No catalogue is
    // made, so the columns do not depend on its content.
    HWND combo = ::GetDlgItem(page, CDBSearchDlg::kRows[2].column);
    const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      columns.emplace_back(text);
    }
  });
  // Sorted first, so the test fixes which columns are offered, and that none comes twice, but not
  // their order.
  std::vector<std::string> sorted = columns;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"- no search -", "Album", "Artist", "Comment", "Content",
                                              "Creation date", "Creation date (file)", "Dimensions", "Disc type",
                                              "Genre", "Info", "Last modified", "Length", "My valuation", "Name",
                                              "Path", "Type", "Volume name", "Volume number", "Year"}))
      << "tempo and bit rate are not searchable columns";
}

TEST_F(CatalogueSearchPagesTest, NoCriteriaAsksForSomeAndKeepsTheDialogOpen) {
  MakeCatalogue();
  // The page is left as it opens. -1 means that no result came back, and the message shows that
  // the user was told why.
  EXPECT_EQ(Search([](HWND) {}), -1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Please enter search criteria."});
}

TEST_F(CatalogueSearchPagesTest, TheMaximumCapsTheHits) {
  MakeCatalogue();
  ui_test::ScriptedBox<NotingSearchDialog> dialog(nullptr, &owner_);
  // Written out instead of calling Search, because the maximum is a field of the dialog around the
  // pages. At least eight files contain an o, among them four photos by their folder's name, so a
  // count of 3 comes from the cap.
  dialog.onShown = [&](NotingSearchDialog& self) {
    self.SelectPage(static_cast<int>(CFileSearchDescription::kKindDatabase));
    ::SetDlgItemText(self.DatabasePage().m_hWnd, CDBSearchDlg::kQuickText, "o");
    ::SetDlgItemText(self.m_hWnd, CFileSearchEx::kMaxResults, "3");
    self.OnOK();
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  int count = 0;
  ASSERT_TRUE(dialog.GetResult()->CountRows(&count));
  EXPECT_EQ(count, 3);
}

// A quick text longer than the database takes as one literal: the query
// is refused for real.
const std::string kRefusedText(33000, 'q');

// Goes by a control that the report has, not by its title, and also serves to tell it from the
// search dialog that is open at the same time.
bool IsDatabaseErrorReport(HWND window) { return ::GetDlgItem(window, CDBErrorDlg::kShowReportId) != nullptr; }

// Notes the database error report's message and goes on with the program.
ModalAnswers::Step ContinueAfterReport(std::vector<std::string>* reports) {
  return [reports](HWND report) {
    // The text has to be read before IDOK is sent, as the button closes the window that holds it.
    // reports is used later than this function runs, so it must outlive the answers.
    char text[1024] = {};
    ::GetDlgItemText(report, CDBErrorDlg::kInformationId, text, sizeof text);
    reports->emplace_back(text);
    ::SendMessage(report, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}

TEST_F(CatalogueSearchPagesTest, AQueryTheDatabaseRefusesIsReportedNotCountedAsNoHits) {
  MakeCatalogue();
  std::vector<std::string> reports;
  // The second function names the windows to leave alone. The search dialog is modal too, and
  // without it the one prepared answer would go there and not to the report.
  ModalAnswers answers({ContinueAfterReport(&reports)}, [](HWND window) { return !IsDatabaseErrorReport(window); });
  // The dialog stays open, without a result, for another try.
  EXPECT_EQ(Search([](HWND page) { ::SetDlgItemText(page, CDBSearchDlg::kQuickText, kRefusedText.c_str()); }), -1);
  // One report and no message of the dialog's own: a failed query must not look like a search
  // without hits.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("database"), std::string::npos) << reports[0];
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CatalogueSearchPagesTest, EscapeHeldStopsTheSearchAndKeepsTheDialogOpen) {
  MakeCatalogue();
  // The key is down before the dialog opens and stays down for the whole search. It has to be let
  // go again before the second search, which would otherwise stop as well.
  lumira::user::InjectKey(VK_ESCAPE, true);
  const int found = Search([](HWND page) { ::SetDlgItemText(page, CDBSearchDlg::kQuickText, "o"); });
  lumira::user::InjectKey(VK_ESCAPE, false);
  EXPECT_EQ(found, -1);
  EXPECT_TRUE(messages_.empty());
  // Let go, the same search finds its files.
  EXPECT_GT(Search([](HWND page) { ::SetDlgItemText(page, CDBSearchDlg::kQuickText, "o"); }), 0);
}

TEST_F(CatalogueSearchPagesTest, ADatabaseSearchSavedAsTheLastFillsItsPageAgain) {
  MakeCatalogue();
  ASSERT_EQ(Search([](HWND page) {
              FillExpertRow(page, 0, {"My valuation", "larger than", " * *"});
              FillExpertRow(page, 1, {"Creation date", "smaller than", "2019-01-02"});
              // No artist in the catalogue contains this text, so the isql condition leaves it
              // out. It is here for its quote, which has to come through the saved search
              // unchanged.
              FillExpertRow(page, 2, {"Artist", "contains", "it's"});
              PressButton(page, CDBSearchDlg::kOr);
            }),
            static_cast<int>(CatalogueCount("f.C_UserRating > 152 OR f.C_MediaCreationTm < 201901020000000000")));
  lumira::test::TempDir dir;
  const std::string file = platform::ToDrivePath(dir.file("user.ini"));
  {
    CRVIniFile ini;
    // This first file object is closed at the end of its block, before the same path is opened
    // again for reading.
    ASSERT_TRUE(ini.CRVIniFileOpen(file.c_str()));
    saved_->SaveToIni(ini, kLastSearchSection, nullptr);
    ASSERT_TRUE(ini.Flush());
  }
  // Written out before the second open, so that the search below is rebuilt from its saved text
  // and not from saved_.
  CRVIniFile::FlushAll(true);
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file.c_str()));
  CFileSearchDescription* last = CreateSearchDescription(ini, kLastSearchSection);
  // The cast gives null for a missing object and for one of another kind, so this one check covers
  // both.
  ASSERT_NE(dynamic_cast<CFileSearchDescriptionDB*>(last), nullptr);

  ui_test::ScriptedBox<NotingSearchDialog> dialog(last, &owner_);
  // The dialog was handed the search just before. With this reference gone, the one the dialog
  // holds has to keep it alive until DoModal is over.
  last->Release();
  std::vector<std::string> shown;
  dialog.onShown = [&](NotingSearchDialog& self) {
    HWND page = self.DatabasePage().m_hWnd;
    // No page was selected here, so a visible one shows that the kind of the saved search chose
    // it.
    shown.push_back(::IsWindowVisible(page) ? "page shown" : "page hidden");
    for (const auto& ids : CDBSearchDlg::kRows) {
      char column[64] = {}, condition[64] = {}, value[64] = {};
      ::GetDlgItemText(page, ids.column, column, sizeof column);
      ::GetDlgItemText(page, ids.condition, condition, sizeof condition);
      // The value is read from whichever control is visible, in the same order of tests that
      // FillExpertRow uses to write it.
      if (::IsWindowVisible(::GetDlgItem(page, ids.date))) {
        SYSTEMTIME day{};
        ::SendDlgItemMessage(page, ids.date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&day));
        std::snprintf(value, sizeof value, "%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
      } else {
        ::GetDlgItemText(page, ::IsWindowVisible(::GetDlgItem(page, ids.valueCombo)) ? ids.valueCombo : ids.valueEdit,
                         value, sizeof value);
      }
      shown.push_back(std::string(column) + "|" + condition + "|" + value);
    }
    shown.push_back(self.DatabasePage().IsDlgButtonChecked(CDBSearchDlg::kOr) ? "or" : "and");
    // Cancelled, because the test looks only at how the page is filled and wants no new search.
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(shown, (std::vector<std::string>{"page shown", "My valuation|larger than| * *",
                                             "Creation date|smaller than|2019-01-02", "Artist|contains|it's", "or"}));
}

// The print and export dialog with its information boxes noted.
class NotingPrintDialog : public CDBPrintExportDlg {
 public:
  NotingPrintDialog() : CDBPrintExportDlg(nullptr) {}
  std::vector<std::string> shown;

 protected:
  void ShowMessage(const CString& text) override { shown.emplace_back(text.GetString()); }
};

// The page inside a dialog that hosts it.
HWND HostedPage(HWND dialog, int field) {
  // GetDlgItem looks at direct children only, so a page's fields are not found from the dialog
  // itself. Each child is asked for the field, and null means that this window hosts no such page.
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, field)) return child;
  return nullptr;
}

TEST_F(CatalogueSearchPagesTest, TheUserDefinedSourceListsWhatItsSearchFinds) {
  MakeCatalogue();
  UserDatabaseSearchBox search;
  // From here the print dialog can reach this local object, so the pointer is taken back before
  // the test ends.
  SetUserDatabaseSearch(&search);
  struct Case {
    const char* what;
    const char* quickText;  // null: the search is cancelled
    int source;
    const char* label;
    std::vector<std::string> messages;
  } const cases[] = {
      {"a search with hits", "Example", 3, "Search for: \"Example\"", {}},
      {"a search without hits", "nobody at all", 0, "",
       {"The search could not find any matching database entries."}},
      {"a cancelled search", nullptr, 0, "", {}},
  };
  for (const Case& c : cases) {
    ui_test::ScriptedBox<NotingPrintDialog> dialog;
    std::string label, document;
    int source = -1;
    dialog.onShown = [&](NotingPrintDialog& self) {
      // Made once the print dialog is already open, so the single answer goes to the search box
      // that opens next.
      ModalAnswers answers({[&](HWND box) {
        if (c.quickText) ::SetDlgItemText(HostedPage(box, CDBSearchDlg::kQuickText), CDBSearchDlg::kQuickText, c.quickText);
        ::SendMessage(box, WM_COMMAND, MAKEWPARAM(c.quickText ? IDOK : IDCANCEL, BN_CLICKED), 0);
      }});
      // The first document, of the audio files, is written before the source changes.
      EXPECT_TRUE(ModalAnswers::PumpUntil([&] { return !self.GetDocumentPath().empty(); }));
      const std::string before = self.GetDocumentPath();
      // This changes only the marks of the radio buttons; the click that follows is what makes the
      // dialog react.
      self.CheckRadioButton(CDBPrintExportDlg::kAudioId, CDBPrintExportDlg::kUserDefinedId,
                            CDBPrintExportDlg::kUserDefinedId);
      // The search box is modal and opens within this call, so it has been answered when the call
      // returns and answered can be checked at once.
      self.SendMessage(WM_COMMAND, MAKEWPARAM(CDBPrintExportDlg::kUserDefinedId, BN_CLICKED), 0);
      EXPECT_EQ(answers.answered, 1) << c.what;
      source = self.GetSource();
      char text[256] = {};
      ::GetDlgItemText(self.m_hWnd, CDBPrintExportDlg::kSearchTextId, text, sizeof text);
      label = text;
      if (source == 3) {
        // The new document is made while messages are handled, so the test waits until the path
        // differs from the one noted before the click.
        EXPECT_TRUE(ModalAnswers::PumpUntil([&] { return self.GetDocumentPath() != before; })) << c.what;
        document = lumira::test::TempDir::read(self.GetDocumentPath());
      }
      self.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(source, c.source) << c.what;
    // Without hits and after a cancel the source falls back to 0 and the label is empty, just as
    // if no search had been asked for.
    EXPECT_EQ(label, c.label) << c.what;
    EXPECT_EQ(dialog.shown, c.messages) << c.what;
    if (c.source == 3) {
      EXPECT_NE(document.find("Limited to: Search for: "), std::string::npos) << document;
      // "Example" is in one artist's name; "Anne Xample" has a blank where the E would be. The
      // number is still taken from the database, to keep the check true to the catalogue.
      EXPECT_NE(document.find(std::to_string(CatalogueCount("a.C_Artist CONTAINING 'Example'")) + " files"),
                std::string::npos)
          << document;
    }
  }
  // The dialogs of the loop are gone by now, and the search box must not stay reachable after it
  // ends with this function.
  SetUserDatabaseSearch(nullptr);
}

TEST_F(CatalogueSearchPagesTest, AUserDefinedSearchTheDatabaseRefusesIsReportedNotCalledEmpty) {
  MakeCatalogue();
  UserDatabaseSearchBox search;
  SetUserDatabaseSearch(&search);
  ui_test::ScriptedBox<NotingPrintDialog> dialog;
  std::vector<std::string> reports;
  int source = -1;
  int answered = 0;
  dialog.onShown = [&](NotingPrintDialog& self) {
    // The three answers are used in order: the refused text with OK, the report, then Cancel in
    // the search box, which is still open. The last function leaves alone any window that is
    // neither of these two, such as the print dialog.
    ModalAnswers answers(
        {[&](HWND box) {
           ::SetDlgItemText(HostedPage(box, CDBSearchDlg::kQuickText), CDBSearchDlg::kQuickText, kRefusedText.c_str());
           ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
         },
         ContinueAfterReport(&reports),
         // The search box stayed open after the report; the user gives up.
         [](HWND box) { ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }},
        [](HWND window) { return !IsDatabaseErrorReport(window) && !HostedPage(window, CDBSearchDlg::kQuickText); });
    EXPECT_TRUE(ModalAnswers::PumpUntil([&] { return !self.GetDocumentPath().empty(); }));
    self.CheckRadioButton(CDBPrintExportDlg::kAudioId, CDBPrintExportDlg::kUserDefinedId,
                          CDBPrintExportDlg::kUserDefinedId);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(CDBPrintExportDlg::kUserDefinedId, BN_CLICKED), 0);
    // answers ends with this lambda, so its count is carried out for the checks after DoModal.
    answered = answers.answered;
    source = self.GetSource();
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  SetUserDatabaseSearch(nullptr);
  EXPECT_EQ(answered, 3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("database"), std::string::npos) << reports[0];
  EXPECT_TRUE(dialog.shown.empty()) << "not: " << (dialog.shown.empty() ? "" : dialog.shown[0]);
  // The refused search leaves the source where a cancelled one does.
  EXPECT_EQ(source, 0);
}

// Four photos of the data folder as JPEG, their camera and artist set by
// exiftool.
class ExifSearchPageTest : public CatalogueSearchPagesTest {
 protected:
  void SetUp() override {
    // The owner window and the display come from the base class. The photos made below stay on
    // disk and are not entered in the catalogue, since the EXIF page searches a folder.
    CatalogueSearchPagesTest::SetUp();
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool"), "exiftool");
    const struct {
      const char* from;
      const char* tags;
    } photos[] = {{"astronaut.png", "-Model=TestCam 1"},
                  {"camera.png", "-Model=TestCam 1"},
                  {"coins.png", "-Artist=Ann Example"},
                  {"chelsea.png", "-Model=Other"}};
    fs::create_directories(dir_.path() / "Exif");
    for (const auto& photo : photos) {
      // The name keeps its stem and changes its extension, which is also what makes convert write
      // a JPEG.
      const std::string jpeg = (dir_.path() / "Exif" / fs::path(photo.from).replace_extension(".jpg")).string();
      lumira::test::RunProgram({"convert", (kPhotoData / photo.from).string(), jpeg});
      // Tagged after the conversion, because the tags belong in the JPEG. Without
      // -overwrite_original exiftool would leave a backup of each photo in the folder that is
      // searched. The tag is one argument, so the blank in "TestCam 1" needs no quotes.
      lumira::test::RunProgram({"exiftool", "-q", "-overwrite_original", photo.tags, jpeg});
    }
    folder_ = platform::ToDrivePath((dir_.path() / "Exif").string());
  }

  // The number the page's search finds; `field` empty for all fields.
  int ExifSearch(const char* text, const char* field) {
    ui_test::ScriptedBox<NotingSearchDialog> dialog(nullptr, &owner_);
    dialog.onShown = [&](NotingSearchDialog& self) {
      self.SelectPage(static_cast<int>(CFileSearchDescription::kKindExif));
      HWND page = self.ExifPage().m_hWnd;
      ::SetDlgItemText(page, CEXIFSearchPage::kText, text);
      // The mode is chosen before its folder is typed, and further down the single field before
      // its list entry, as a user would go through the page.
      PressButton(page, CEXIFSearchPage::kFolderMode);
      ::SetDlgItemText(page, CEXIFSearchPage::kFolder, folder_.c_str());
      if (*field) {
        PressButton(page, CEXIFSearchPage::kOneField);
        ChooseEntry(page, CEXIFSearchPage::kFieldList, field);
      } else {
        PressButton(page, CEXIFSearchPage::kAllFields);
      }
      self.OnOK();
      // A search that could not start leaves the dialog open.
      if (!self.GetResult()) self.EndDialog(IDCANCEL);
    };
    if (dialog.DoModal() != IDOK) return -1;
    auto* exif = dynamic_cast<CFileSearchDescriptionExif*>(dialog.GetResult());
    if (!exif) return -1;
    // The earlier search is given back first. The new one gets a reference of its own, as its
    // dialog ends with this function.
    if (saved_) saved_->Release();
    saved_ = exif;
    saved_->AddRef();
    return exif->GetFoundCount();
  }

  lumira::test::TempDir dir_;
  std::string folder_;
};

TEST_F(ExifSearchPageTest, FindsATextInAllFieldsOrInTheChosenOne) {
  // Two photos have the camera "TestCam 1", so a part of it in any case finds both. The same text
  // under Artist finds none, which shows that the chosen field really limits the search.
  const struct {
    const char* text;
    const char* field;
    int found;
  } cases[] = {
      {"TestCam", "", 2}, {"testcam", "Model", 2}, {"TestCam", "Artist", 0},
      {"Ann Example", "Artist", 1}, {"nobody", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ExifSearch(c.text, c.field), c.found) << c.text << " in " << c.field;
}

TEST_F(ExifSearchPageTest, AnExifSearchSavedAsTheLastFillsItsPageAgain) {
  ASSERT_EQ(ExifSearch("TestCam", "Model"), 2);
  // The text names the field as well as the words, so both have to be part of what is saved below.
  EXPECT_EQ(std::string(saved_->GetText().GetString()), "Search for: Model = \"TestCam\"");
  const std::string file = platform::ToDrivePath(dir_.file("user.ini"));
  {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(file.c_str()));
    saved_->SaveToIni(ini, kLastSearchSection, nullptr);
    ASSERT_TRUE(ini.Flush());
  }
  CRVIniFile::FlushAll(true);
  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(file.c_str()));
  CFileSearchDescription* last = CreateSearchDescription(ini, kLastSearchSection);
  ASSERT_NE(dynamic_cast<CFileSearchDescriptionExif*>(last), nullptr);
  ui_test::ScriptedBox<NotingSearchDialog> dialog(last, &owner_);
  // As with the database search, the dialog's hold on the object has to be enough from here on.
  last->Release();
  std::vector<std::string> shown;
  dialog.onShown = [&](NotingSearchDialog& self) {
    HWND page = self.ExifPage().m_hWnd;
    char text[64] = {}, field[64] = {}, folder[512] = {};
    ::GetDlgItemText(page, CEXIFSearchPage::kText, text, sizeof text);
    ::GetDlgItemText(page, CEXIFSearchPage::kFieldList, field, sizeof field);
    ::GetDlgItemText(page, CEXIFSearchPage::kFolder, folder, sizeof folder);
    // A differing folder is listed as it is, so a failure shows what the page held. The folder was
    // typed without a closing backslash and is expected back with one.
    shown = {::IsWindowVisible(page) ? "page shown" : "page hidden", text, field,
             ::SendDlgItemMessage(page, CEXIFSearchPage::kOneField, BM_GETCHECK, 0, 0) == BST_CHECKED ? "one field" : "all fields",
             std::string(folder) == folder_ + "\\" ? "its folder" : folder};
    self.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(shown, (std::vector<std::string>{"page shown", "TestCam", "Model", "one field", "its folder"}));
}

}  // namespace
