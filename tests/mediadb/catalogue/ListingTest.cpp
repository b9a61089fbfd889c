/*
 * Builds small catalogues in a test database and checks how they come out as group trees, as HTML
 * listings and as background print jobs. The helpers write albums, files, categories and
 * assignments straight into the tables with SQL, and a path condition then limits what an element
 * may list. The tree tests flatten an element's scanners into indented lines, while the fixture
 * hands an element to a print job and reads back the file it generates. The last test drives the
 * job manager through a window, because completion arrives there as a message. Rows have to exist
 * before an element is scanned or a job is generated.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mediadb/catalogue/CDBPrintExportJobs.h"
#include "mediadb/catalogue/CDBPrintResult.h"
#include "mediadb/catalogue/CDBTSElement.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using mediadb::test::MediaDbTestEnv;
using rvdba::test::CommitFolder;
using rvdba::test::FakeDatabase;

// Makes an SQL string literal by doubling each single quote, so a name such as O'Neil becomes
// 'O''Neil' and does not end the literal early.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The new id is the highest one plus 1, and COALESCE makes it 1 in an empty table. The id is then
// looked up by name, so a name should be added only once per database.
int32_t AddAlbum(const std::string& name) {
  FakeDatabase::Execute("INSERT INTO T_Album(C_AlbumID, C_Album) SELECT COALESCE(MAX(C_AlbumID), 0) + 1, " +
                        Quoted(name) + " FROM T_Album");
  return static_cast<int32_t>(FakeDatabase::Scalar("SELECT C_AlbumID FROM T_Album WHERE C_Album = " + Quoted(name)));
}

// A file row in `folder` (drive form) with its album, rating and length.
int32_t AddFile(const std::string& folder, const std::string& name, int32_t album = 0, int rating = 0,
                int64_t seconds = -1) {
  // The row is created first with its folder and name alone; the id it returns then keys the
  // optional updates. An album or rating of 0 leaves its column as the insert made it.
  const int32_t id = FakeDatabase::AddFile(CommitFolder(folder), name);
  const std::string where = " WHERE C_FileID = " + std::to_string(id);
  if (album) FakeDatabase::Execute("UPDATE T_Files SET C_RefAlbumID = " + std::to_string(album) + where);
  if (rating) FakeDatabase::Execute("UPDATE T_Files SET C_UserRating = " + std::to_string(rating) + where);
  // Zero seconds still writes a stream row; only a negative length leaves the file without one.
  // Lengths are stored as ten million units per second, so 3725 seconds become 37250000000, which
  // needs the 64-bit parameter.
  if (seconds >= 0)
    FakeDatabase::Execute("INSERT INTO T_StreamInfo(C_RefFileID, C_Streamlen) VALUES (" + std::to_string(id) + ", " +
                          std::to_string(seconds * 10000000) + ")");
  return id;
}

// A parent of 0 is stored as NULL, which puts the category at the top level. As with albums, the
// id is found again by name, so the name must be unique across all levels.
int32_t AddCategory(const std::string& name, int32_t parent) {
  FakeDatabase::Execute("INSERT INTO T_Category(C_Category, C_ParentID) VALUES (" + Quoted(name) + ", " +
                        (parent ? std::to_string(parent) : std::string("NULL")) + ")");
  return static_cast<int32_t>(
      FakeDatabase::Scalar("SELECT C_CategoryID FROM T_Category WHERE C_Category = " + Quoted(name)));
}

// Both ids must belong to rows that were added before; callers therefore create the category
// inside the argument list and pass a file made earlier.
void Assign(int32_t category, int32_t file) {
  FakeDatabase::Execute("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES (" + std::to_string(category) +
                        ", " + std::to_string(file) + ")");
}

// Files below `folder` (drive form).
rvdba::IRVDBCondition* Below(const std::string& folder) {
  // The reference filled in here passes to the caller, who has to Release it once the elements
  // have been given the condition.
  rvdba::IRVDBCondition* condition = nullptr;
  EXPECT_EQ(rvdba::RVDBCreateColumnConditionString(&condition, &rvdba::RVDBF_Path, folder.c_str(), 8, 0), 0u);
  return condition;
}

// The group tree as lines of indented texts, files marked with "- ".
void Walk(IScanner* scanner, int depth, std::vector<std::string>& lines) {
  // Every result and child scanner belongs to the caller and is freed by its unique_ptr. In the
  // loop step Next() runs before reset() deletes the previous result, so the scanner advances
  // while that result still exists.
  for (std::unique_ptr<IScannerResult> result(scanner->First()); result; result.reset(scanner->Next())) {
    // A result that yields no child scanner is a file. Children are walked right after their
    // parent's line, so a file two levels down appears as four spaces, the dash and its name.
    std::unique_ptr<IScanner> children(result->CreateScanner());
    lines.push_back(std::string(depth * 2, ' ') + (children ? "" : "- ") + result->GetText().GetString());
    if (children) Walk(children.get(), depth + 1, lines);
  }
}

// The element must have its condition set by now, since the scanner is created and walked to the
// end in this call.
std::vector<std::string> Tree(CDBTSElement& element) {
  std::vector<std::string> lines;
  std::unique_ptr<IScanner> scanner(element.CreateScanner());
  Walk(scanner.get(), 0, lines);
  return lines;
}

// "Work" is missing from the expected tree because its one file lies outside the condition.
// "Family" has no file of its own and appears only because "Kids" below it has one.
TEST(Listing, CategoriesListOnlyWhatTheConditionReaches) {
  MediaDbTestEnv env;
  const int32_t inside = AddFile("D:\\Inside\\", "a.jpg");
  const int32_t outside = AddFile("D:\\Outside\\", "b.jpg");
  const int32_t parent = AddCategory("Family", 0);
  Assign(AddCategory("Kids", parent), inside);
  Assign(AddCategory("Work", 0), outside);
  CDBTSCategoryElement element(0, nullptr);
  rvdba::IRVDBCondition* condition = Below("D:\\Inside\\");
  element.SetCondition(condition);
  // The test drops its reference before the tree is scanned, so the scan depends on the element
  // keeping the condition alive.
  condition->Release();
  // The top level holds categories only; a parent is there for its child.
  EXPECT_EQ(Tree(element), (std::vector<std::string>{"Family", "  Kids", "    - a.jpg"}));
}

// Two folders both end in "Photos" and one file has no album. Grouping by album must give that
// file a named group, and grouping by folder must keep the two folders apart by numbering the
// second.
TEST(Listing, DistinctGroupsNameMissingValuesAndTellEqualNamesApart) {
  MediaDbTestEnv env;
  const int32_t album = AddAlbum("Best & <Worst>");
  AddFile("D:\\X\\Photos\\", "a.mp3", album);
  AddFile("D:\\Y\\Photos\\", "b.mp3", album);
  AddFile("D:\\Y\\Photos\\", "c.mp3");
  rvdba::IRVDBCondition* condition = Below("D:\\");

  CDBTSDistinctElement byAlbum(0, nullptr, rvdba::RVDBF_C_RefAlbumID);
  byAlbum.SetCondition(condition);
  auto albums = Tree(byAlbum);
  // Group order is not part of this check, so the lines are sorted. Leading spaces sort first,
  // then "<", then letters, which is why the files stand ahead of their groups in the expected
  // list.
  std::sort(albums.begin(), albums.end());
  EXPECT_EQ(albums,
            (std::vector<std::string>{"  - a.mp3", "  - b.mp3", "  - c.mp3", "<unknown value>", "Best & <Worst>"}));

  CDBTSDistinctElement byFolder(0, nullptr, rvdba::RVDBF_C_RefDirectoryID);
  byFolder.SetCondition(condition);
  condition->Release();
  std::vector<std::string> groups;
  // Lines that start with two spaces are files inside a group; dropping them leaves the group
  // texts alone.
  for (const std::string& line : Tree(byFolder))
    if (line.rfind("  ", 0) != 0) groups.push_back(line);
  std::sort(groups.begin(), groups.end());
  EXPECT_EQ(groups, (std::vector<std::string>{"Photos", "Photos (2)"}));
}

// Seeds one album with three files and keeps the current print job in job_. A test holds one
// reference to that job, and TearDown deletes the document and gives the reference back, even when
// an assertion ended the test early.
class ListingDocument : public ::testing::Test {
 protected:
  // Writes the listing of the seeded album and answers the document.
  std::string Write(bool showFiles, const std::vector<int>& columns) {
    auto* element = new CDBTSDistinctElement(0, nullptr, rvdba::RVDBF_C_RefAlbumID);
    rvdba::IRVDBCondition* condition = Below("D:\\Music\\");
    element->SetCondition(condition);
    condition->Release();
    // The columns read for the files are the same in every listing; the parameter only decides
    // which of them become cells.
    rvdba::CRVDBCol read = rvdba::RVDBF_Path | rvdba::RVDBF_C_FileID | rvdba::RVDBF_C_Streamlen |
                           rvdba::RVDBF_C_UserRating | rvdba::RVDBF_C_Album;
    element->SetColumns(read);
    job_ = new CDBPrintResult(nullptr, element, "Audio \"mine\"", "according to album");
    // This reference keeps the job usable after Generate, when its path is still needed to read,
    // check and delete the document.
    job_->AddRef();
    job_->SetShowFiles(showFiles);
    for (int column : columns) job_->AddColumn(column);
    EXPECT_TRUE(job_->Generate());
    return TempDir::read(job_->GetFilePath());
  }

  // The values are chosen for their printed form: 3725 seconds is 01:02:05, 125 is 02:05 without
  // an hour part, and 60 is 01:00. Ratings of 52 and 255 print as two and five stars, and 0 leaves
  // the cell empty.
  void SetUp() override {
    const int32_t album = AddAlbum("Road & Rail");
    AddFile("D:\\Music\\", "one.mp3", album, 52, 3725);
    AddFile("D:\\Music\\", "two.mp3", album, 255, 125);
    AddFile("D:\\Music\\", "three.mp3", album, 0, 60);
  }
  void TearDown() override {
    if (job_) {
      // The path comes from the job, so the file goes before the reference. A job that wrote
      // nothing is no problem, as removing a file that does not exist merely returns false.
      fs::remove(job_->GetFilePath());
      job_->Release();
    }
  }

  MediaDbTestEnv env_;
  CDBPrintResult* job_ = nullptr;
};

// The file name is the first cell without being asked for; the two column numbers add Length and
// My valuation in that order. The ampersand in the album and the quotes in the description must
// arrive as entities.
TEST_F(ListingDocument, ColumnsGiveOneEscapedCellEachAndTheDocumentIsValidHtml) {
  const std::string html = Write(true, {2, 34});
  for (const char* part :
       {"<th>Filename</th><th>Length</th><th>My valuation</th>",
        "<td align=left>one.mp3</td><td align=left>01:02:05</td><td align=left>**</td>",
        "<td align=left>two.mp3</td><td align=left>02:05</td><td align=left>*****</td>",
        "<td align=left>three.mp3</td><td align=left>01:00</td><td align=left></td>", "<li><b>Road &amp; Rail</b></li>",
        "Limited to: Audio &quot;mine&quot;<br>", "Ordered: according to album", "3 files"}) {
    EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  }
  // Starting at -1 makes the check fail if the program never delivers an exit code.
  int exitCode = -1;
  const std::string report = RunProgram({"xmllint", "--html", "--noout", job_->GetFilePath()}, &exitCode);
  EXPECT_EQ(exitCode, 0) << report;

  struct stat status {};
  ASSERT_EQ(::stat(job_->GetFilePath().c_str(), &status), 0);
  // The mask strips the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "the listing is the user's own";
  EXPECT_EQ(fs::path(job_->GetFilePath()).filename().string().rfind("RVTMP", 0), 0u);
  EXPECT_EQ(fs::path(job_->GetFilePath()).extension(), ".html");
}

// Three names in two columns give one full row and a second row whose last cell has to be filled
// up before the table closes. With files switched off, the chosen column has no effect and no
// table is written.
TEST_F(ListingDocument, WithoutColumnsNamesFillTwoColumnsAndWithoutFilesOnlyGroups) {
  const std::string names = Write(true, {});
  EXPECT_NE(names.find("<td>one.mp3</td>\r\n<td>"), std::string::npos) << names;
  EXPECT_NE(names.find("</td>\r\n</tr><tr><td>"), std::string::npos) << "two names a row\n" << names;
  EXPECT_NE(names.find("</td>\r\n</tr></table>"), std::string::npos) << "an odd count ends the table\n" << names;
  // Write overwrites job_ with a new job, so the first document and its reference must be given up
  // here; TearDown sees only the second.
  fs::remove(job_->GetFilePath());
  job_->Release();
  job_ = nullptr;

  const std::string groups = Write(false, {2});
  EXPECT_NE(groups.find("<ul><li>Road &amp; Rail</li>\r\n<ul></ul></ul>"), std::string::npos) << groups;
  EXPECT_EQ(groups.find("<table"), std::string::npos) << groups;
}

TEST_F(ListingDocument, AReplacedJobWritesNoCompleteDocument) {
  auto* element = new CDBTSDistinctElement(0, nullptr, rvdba::RVDBF_C_RefAlbumID);
  rvdba::IRVDBCondition* condition = Below("D:\\Music\\");
  element->SetCondition(condition);
  condition->Release();
  job_ = new CDBPrintResult(nullptr, element, "Audio", "according to album");
  job_->AddRef();
  // Invalidating before Generate stands for a newer choice arriving first, and Generate then has
  // to report failure.
  job_->Invalidate();
  EXPECT_FALSE(job_->Generate());
}

// Notes the documents the worker reports as complete.
LRESULT CALLBACK NoteCompletion(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CDBPrintResult::kCompleteMessage) {
    auto* done = reinterpret_cast<std::vector<CDBPrintResult*>*>(GetWindowLongPtr(window, GWLP_USERDATA));
    done->push_back(reinterpret_cast<CDBPrintResult*>(lParam));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Two builds follow each other at once. The second must invalidate the first, and the last
// completion reported must belong to the second, whether or not the first was reported too.
TEST_F(ListingDocument, TheLastChoiceIsTheDocumentShown) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = NoteCompletion;
  windowClass.lpszClassName = "ListingTestDialog";
  RegisterClass(&windowClass);
  // A message-only window is enough, since it only has to receive the completion messages.
  HWND dialog = CreateWindowEx(0, "ListingTestDialog", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog);
  std::vector<CDBPrintResult*> done;
  SetWindowLongPtr(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&done));
  {
    // The inner scope ends the job manager before the window it reports to is destroyed and while
    // the vector still exists.
    CDBPrintExportJobs jobs(dialog);
    ASSERT_TRUE(jobs.BackgroundStopped());
    rvdba::IRVDBCondition* condition = Below("D:\\Music\\");
    PrintExportChoices choices;
    choices.source = 3;
    choices.searchCondition = condition;
    choices.searchDescription = "My search";
    ASSERT_TRUE(jobs.Build(choices));
    CDBPrintResult* first = jobs.GetCurrentJob();
    // The next Build replaces the current job, so this reference keeps the first one valid for the
    // checks and the clean-up below.
    first->AddRef();
    choices.showFiles = TRUE;
    choices.columns = {2, 34};
    ASSERT_TRUE(jobs.Build(choices));
    condition->Release();
    CDBPrintResult* last = jobs.GetCurrentJob();
    EXPECT_FALSE(first->IsValid());
    // Waits at most 400 times 25 ms, about ten seconds. The window belongs to this thread, so
    // completions reach it only while messages are dispatched here.
    for (int wait = 0; wait < 400 && (done.empty() || done.back() != last); ++wait) {
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      Sleep(25);
    }
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back(), last);
    // Only the second choice lists files with the rating column, so a cell of stars shows that the
    // document is the later one.
    EXPECT_NE(TempDir::read(last->GetFilePath()).find("<td align=left>**</td>"), std::string::npos);
    fs::remove(first->GetFilePath());
    fs::remove(last->GetFilePath());
    first->Release();
  }
  DestroyWindow(dialog);
}

}  // namespace
