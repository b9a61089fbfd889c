// The import's journal: what it reads back, and that the copies of an
// import killed before its records were committed reach the catalogue at
// the next start, with the author and the category the user chose.

#include "acquire/import/ImportJournal.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquire/import/CImportCopyJob.h"
#include "acquire/import/CardFiles.h"
#include "acquire/import/ImportedFiles.h"
#include "files/ops/JournalText.h"
#include "mediadb/categories/CCategoryList.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using lumira::test::RunProgram;

namespace {

// The importing child stores these two and the parent expects them back, which works because both
// run the same program. The category also goes into an SQL literal unescaped, so it must hold no
// apostrophe.
constexpr const char* kAuthor = "Kowalczyk";
constexpr const char* kCategory = "Harbour";

// Day 0 stands for a photo without a shooting time. Any other day gives that day of July 2024 at
// 18:05:09; the 0 after the month is the day of the week, which SYSTEMTIME keeps before the day.
ImportJournal::Copy CopyOf(const std::string& target, uint64_t size, int day = 0) {
  ImportJournal::Copy copy{target, size, day != 0, {}};
  if (day != 0) copy.photoDate = SYSTEMTIME{2024, 7, 0, static_cast<WORD>(day), 18, 5, 9, 0};
  return copy;
}

std::vector<std::string> Targets(const ImportJournal::Record& record) {
  std::vector<std::string> targets;
  for (const ImportJournal::Copy& copy : record.undone) targets.push_back(copy.target);
  return targets;
}

TEST(ImportJournal, ARecordReadsBackTheCopiesNotYetDone) {
  // The line break in the author and the bar in the category are there on purpose: both must come
  // through the text form unchanged.
  const ImportJournal::Settings settings{"Ana\nLine two", true, "Places|Harbour"};
  const std::string head = ImportJournal::Encode(settings);
  const std::string a = ImportJournal::CopyLines(CopyOf("C:\\photos\\a.jpg", 1200, 3));
  const std::string b = ImportJournal::CopyLines(CopyOf("C:\\photos\\b.jpg", 800));
  // The same target as the first copy, but with another size and no date, so that the two can be
  // told apart after decoding.
  const std::string again = ImportJournal::CopyLines(CopyOf("C:\\photos\\a.jpg", 1300));
  const std::string doneA = ImportJournal::DoneLines("C:\\photos\\a.jpg");
  // Without its last four characters the entry is incomplete, as when the program dies while
  // writing it.
  const std::string cut = b.substr(0, b.size() - 4);
  std::string tampered = head;
  // Turns "Ana" into "Anb". The length stays the same, so a check of lengths alone would not
  // notice the change.
  tampered[tampered.find("Ana") + 2] = 'b';
  const struct Case {
    const char* what;
    std::string text;
    bool reads;
    std::vector<std::string> undone;
  } cases[] = {
      {"two copies, none done", head + a + b, true, {"C:\\photos\\a.jpg", "C:\\photos\\b.jpg"}},
      {"one done", head + a + b + doneA, true, {"C:\\photos\\b.jpg"}},
      {"a copy cut by the kill is none", head + a + cut, true, {"C:\\photos\\a.jpg"}},
      {"a name taken again waits for its own done", head + a + doneA + again, true, {"C:\\photos\\a.jpg"}},
      {"a done for a name never named counts for nothing", head + doneA + b, true, {"C:\\photos\\b.jpg"}},
      {"settings only", head, true, {}},
      {"settings cut", head.substr(0, head.size() - 3), false, {}},
      {"settings changed under their sum", tampered + a, false, {}},
      {"another kind of record", "Lumira edit-file journal 1\n" + head.substr(24) + a, false, {}},
      {"empty", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportJournal::Record record;
    ASSERT_EQ(ImportJournal::Decode(c.text, record), c.reads);
    // A refused text promises nothing about the contents of the record, so only its refusal is
    // checked.
    if (!c.reads) continue;
    EXPECT_EQ(record.settings, settings);
    EXPECT_EQ(Targets(record), c.undone);
  }
  ImportJournal::Record record;
  // Two copies under one name with no done between them both stay, in the order written: first the
  // one of 1200 bytes dated the 3rd, then the one of 1300 without a date.
  ASSERT_TRUE(ImportJournal::Decode(head + a + again, record));
  ASSERT_EQ(record.undone.size(), 2u);
  EXPECT_EQ(record.undone[0].size, 1200u);
  EXPECT_TRUE(record.undone[0].hasPhotoDate);
  EXPECT_EQ(record.undone[0].photoDate.wDay, 3);
  EXPECT_EQ(record.undone[0].photoDate.wSecond, 9);
  EXPECT_FALSE(record.undone[1].hasPhotoDate);
  EXPECT_EQ(record.undone[1].size, 1300u);
}

TEST(ImportJournal, ARecordGoesOnceEveryCopyItNamedIsCommitted) {
  // This program's own records count as abandoned only at its start.
  const auto records = [] { return journal_text::AbandonedRecords("imports", true).size(); };
  // Other records may already lie in the folder, so each count below is taken relative to this
  // one.
  const size_t before = records();
  const ImportJournal::Settings settings{kAuthor, false, ""};
  {
    ImportJournal journal;
    journal.Placing(settings, CopyOf("C:\\x\\1.jpg", 10));
    journal.Placing(settings, CopyOf("C:\\x\\2.jpg", 10));
    // Both copies share one record: the count rises by one, not by two.
    EXPECT_EQ(records(), before + 1);
    journal.Recorded("C:\\x\\1.jpg");
    journal.Committed();
    EXPECT_EQ(records(), before + 1) << "2.jpg is not recorded yet";
    journal.NotPlaced("C:\\x\\2.jpg");
    // 3.jpg was never announced with Placing; recording it must neither fail nor keep the record
    // alive.
    journal.Recorded("C:\\x\\3.jpg");
    journal.Committed();
    EXPECT_EQ(records(), before) << "the last copy did not go into place: nothing is left to do";
    journal.Placing(settings, CopyOf("C:\\x\\4.jpg", 10));
    EXPECT_EQ(records(), before + 1) << "a later copy begins a record anew";
  }
  // 4.jpg was never recorded: the record stays for the next start.
  const auto left = ImportJournal::Abandoned(true);
  // The journal object is gone by now, yet its record remains: destroying the object does not
  // count as finishing the copies.
  ASSERT_EQ(left.size(), before + 1);
  bool found = false;
  // Looks for the record by its targets, since those counted at the start may be in the list too,
  // and removes it so that this test leaves nothing behind.
  for (const auto& [path, record] : left)
    if (Targets(record) == std::vector<std::string>{"C:\\x\\4.jpg"}) {
      found = true;
      DeleteFileA(path.c_str());
    }
  EXPECT_TRUE(found);
}

// The child of the test below, in the home and on the database its parent
// shares with it. "import": imports the card its parent named into the
// destination it named, with an author and a category, and kills itself
// with SIGKILL as the copying threads reach the named photo (0: never).
// "start": what the program's next start does, then prints the records of
// the destination's photos, one line each: name, flags, author and how
// many carry the category.
TEST(ImportJournalChild, ImportsOrStarts) {
  // An ordinary run of all tests does not set this variable, so the import and the kill happen
  // only in a child started on purpose.
  const char* step = std::getenv("LUMIRA_IMPORT_JOURNAL");
  if (!step) GTEST_SKIP() << "started by the test below";
  if (std::string(step) == "start") {
    mediadb::test::MediaDbTestEnv env(false);
    RecordAbandonedImports();
    const std::vector<std::string> values = rvdba::test::FakeDatabase::Isql(
        std::string("SELECT n.C_Filename, f.C_FileFlags, COALESCE(a.C_Artist, '-'), "
                    "(SELECT COUNT(*) FROM T_CatAssign c JOIN T_Category k ON k.C_CategoryID = c.C_RefCategoryID "
                    "WHERE c.C_RefFileID = f.C_FileID AND k.C_Category = '") +
        kCategory +
        "') FROM T_Files f JOIN T_Filename n ON n.C_FilenameID = f.C_RefFilenameID "
        "LEFT JOIN T_Artist a ON a.C_ArtistID = f.C_RefArtistID;");
    // Isql gives one flat list, four values to a file: eight values make rows at 0 and 4. Adding
    // to i, rather than subtracting from the size, keeps an empty list from wrapping round, and an
    // incomplete last row is dropped.
    for (size_t i = 0; i + 3 < values.size(); i += 4)
      std::printf("record %s %s %s %s\n", values[i].c_str(), values[i + 1].c_str(), values[i + 2].c_str(),
                  values[i + 3].c_str());
    std::printf("journals left %zu\n", journal_text::AbandonedRecords("imports", true).size());
    return;
  }
  mediadb::test::MediaDbTestEnv env;
  ImportJobOptions options;
  options.destination = platform::ToDrivePath(std::getenv("LUMIRA_IMPORT_JOURNAL_TO"));
  CDatabaseImportFinisher finisher;
  finisher.SetAuthor(kAuthor);
  finisher.SetCategories(new CCategoryList(CString(kCategory)));
  CImportCopyJob job(ListCardFiles(platform::ToDrivePath(std::getenv("LUMIRA_IMPORT_JOURNAL_CARD"))).files, options,
                     &finisher);
  // The hook captures nothing and so reaches these through static storage. The counter is atomic
  // because several copying threads call the hook; the limit is set before Run and only read
  // afterwards.
  static std::atomic<int> placed{0};
  static int kill = 0;
  kill = std::atoi(std::getenv("LUMIRA_IMPORT_JOURNAL_KILL_AT"));
  job.SetPlacedHook(
      [](const std::string&, void*) {
        // The count is raised before it is compared, so the first call sees 1 and a limit of 0
        // never matches. With 20 the twentieth call kills the process; SIGKILL cannot be caught,
        // so no destructor runs and nothing is flushed.
        if (++placed == kill) std::raise(SIGKILL);
      },
      nullptr);
  job.Run();
  // Reached only when the import ran to its end; the parent takes this line as the sign that the
  // child was not killed.
  std::printf("copied %d\n", job.CopiedCount());
}

// A kill halfway through the copies, before their records were committed:
// every copy in the destination is in the catalogue after the next start,
// as imported, with the import's author and category, and the journal is
// gone. A whole import leaves no journal either.
TEST(ImportJournal, AKilledImportsCopiesAreRecordedAtTheNextStart) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "convert");
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("isql-fb"), "isql-fb");
  lumira::test::TempDir dir;
  const fs::path card = dir.path() / "card", photos = card / "DCIM/100TEST";
  fs::create_directories(photos);
  constexpr int kPhotos = 40;
  const fs::path first = photos / "IMG_1000.JPG";
  RunProgram({"convert", "-size", "64x48", "plasma:fractal", first.string()});
  ASSERT_TRUE(fs::exists(first));
  for (int i = 1; i < kPhotos; ++i) fs::copy_file(first, photos / ("IMG_" + std::to_string(1000 + i) + ".JPG"));
  // Matches the final names alone, so anything else a killed import leaves in the destination is
  // not counted as a copy.
  const std::regex photo("IMG_[0-9]{4}\\.JPG");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  fs::create_directories(dir.path() / "home");
  fs::create_directories(dir.path() / "database");
  // Both children get the same home and database folder. Otherwise the second would find neither
  // the journal nor the catalogue the first one left.
  const std::vector<std::string> shared = {
      "env", "LUMIRA_TEST_HOME=" + dir.file("home"), "LUMIRA_TEST_DATABASE_FOLDER=" + dir.file("database"),
      "ASAN_OPTIONS=detect_leaks=0:intercept_tls_get_addr=0"};
  const auto child = [&](std::vector<std::string> settings) {
    std::vector<std::string> command = shared;
    // The variables must come before the program's name, because env takes the first argument that
    // is no assignment as the command to run.
    command.insert(command.end(), settings.begin(), settings.end());
    command.insert(command.end(), {self, "--gtest_filter=ImportJournalChild.ImportsOrStarts"});
    return RunProgram(command);
  };

  const struct Case {
    const char* what;
    int killAt;
  } cases[] = {{"killed halfway", kPhotos / 2}, {"a whole import", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path destination = dir.path() / ("to-" + std::to_string(c.killAt));
    fs::create_directories(destination);
    const std::string imported =
        child({"LUMIRA_IMPORT_JOURNAL=import", "LUMIRA_IMPORT_JOURNAL_CARD=" + card.string(),
               "LUMIRA_IMPORT_JOURNAL_TO=" + destination.string(),
               "LUMIRA_IMPORT_JOURNAL_KILL_AT=" + std::to_string(c.killAt)});
    // Checks both ways: the whole import must print its count, and the killed one must not.
    EXPECT_EQ(imported.find("copied " + std::to_string(kPhotos)) != std::string::npos, c.killAt == 0) << imported;
    std::set<std::string> copied;
    for (const auto& item : fs::directory_iterator(destination))
      if (std::regex_match(item.path().filename().string(), photo)) copied.insert(item.path().filename().string());
    if (c.killAt != 0) {
      // With no copy in place the loop over the copied names would check nothing and the test
      // would pass for no reason.
      ASSERT_GT(copied.size(), 0u) << "the kill came before any copy was in place";
      EXPECT_LT(copied.size(), static_cast<size_t>(kPhotos));
    } else {
      EXPECT_EQ(copied.size(), static_cast<size_t>(kPhotos));
    }

    const std::string started = child({"LUMIRA_IMPORT_JOURNAL=start"});
    std::map<std::string, std::string> records;
    std::istringstream lines(started);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("record ", 0) == 0) {
        // "record " is seven characters long, so the name starts at 7 and ends at the next space.
        // "record IMG_1003.JPG F Kowalczyk 1" gives the key IMG_1003.JPG and the value "F
        // Kowalczyk 1".
        const size_t name = line.find(' ', 7);
        records[line.substr(7, name - 7)] = line.substr(name + 1);
      }
    // The final 1 is the number of category assignments: 0 would mean the category was lost, 2
    // that it was assigned twice.
    const std::string whole = std::to_string(kImportedFileFlag) + " " + kAuthor + " 1";
    for (const std::string& name : copied) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(records.contains(name)) << "the copy is not in the catalogue\n" << started;
      // Flags, author and the category.
      EXPECT_EQ(records[name], whole);
    }
    EXPECT_NE(started.find("journals left 0"), std::string::npos) << started;
  }
}

}  // namespace
