// Filling the backup tree from a media database of 100,000 photos that
// have no backup yet (1,000 folders of 100, every tenth photo with an edit
// side file beside it), beside isql-fb running the very candidate query the
// filling sends (taken from its statement trace) on the same database.
// Goal: at most one and a half times isql's time. LUMIRA_BENCH_BACKUP_FILES
// sets another number of photos for a quick trial.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/mediadb/BenchHome.h"
#include "bench/mediadb/RunTool.h"
#include "bench/support/Comparison.h"
#include "burn/backup/CBackupInfoListbox.h"
#include "burn/backup/CYVBackupItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "rvdba/frame/CRVDBTrace.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::BenchHome;
using lumira::bench::RunTool;

// Catalogues one real photo per folder through the program's own calls, clones that row in SQL up
// to the full count, and then times how long the tree takes to fill from the result. One fixture
// serves the comparison and the plain benchmark, so the costly database is shared. The
// comparison's prepare step has to come before the peer runs, because it traces one filling and
// saves the query that isql-fb then reads. Setup checks its counts and throws on a mismatch, so a
// half-filled catalogue is not timed.
constexpr int kPerFolder = 100;

// The count is rounded down to whole folders: 250 becomes 200. An unset variable, text that is no
// number, or anything below 100 falls back to 100,000.
int FileCount() {
  const char* text = std::getenv("LUMIRA_BENCH_BACKUP_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count >= kPerFolder ? count / kPerFolder * kPerFolder : 100000;
}
const int kFiles = FileCount();

// The SQL block in the fixture spells the same pattern itself, so a change here must be made there
// too, or the rows and the files on disk stop matching.
std::string PhotoName(int i) { return "p" + std::to_string(i) + ".jpg"; }

class Owner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

struct Fixture {
  // Declared first and therefore destroyed last: the database outlives the window objects below.
  BenchHome home{"backup-tree-bench"};
  CWinApp app{"BackupTreeBench"};
  Owner owner;
  CBackupInfoListbox* list = nullptr;
  fs::path script;

  // The order matters: the display and the database handler are up before a record is read or a
  // window made, and the tree comes last because it needs its owner's window.
  Fixture() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    SetDatabaseHandler(&home.handler);
    const fs::path photos = home.Folder() / "photos";
    const int folders = kFiles / kPerFolder;
    for (int f = 0; f < folders; ++f) {
      const fs::path folder = photos / ("Roll" + std::to_string(1000 + f));
      fs::create_directories(folder);
      for (int i = 0; i < kPerFolder; ++i) {
        // Photo i is 100 + i bytes long, so p0 has 100 and p99 has 199. The SQL below adds i to
        // the first photo's size and arrives at the same numbers.
        std::ofstream(folder / PhotoName(i), std::ios::binary) << std::string(100 + i, 'x');
        // Hits p3, p13 and so on to p93, ten side files in a folder of 100.
        if (i % 10 == 3) std::ofstream(folder / ("p" + std::to_string(i) + ".jpx"), std::ios::binary) << "edit";
      }
      // The folder's first photo is catalogued as the program does it; its
      // row gives the folder and volume rows the others are cloned on.
      const std::string first = platform::ToDrivePath((folder / PhotoName(0)).string());
      CFileInfo* record = new CFileInfo;
      record->AddRef();
      // The record is written only if reading the file worked. Release comes before the check, so
      // the reference is given back on failure as well.
      const bool stored = GetTavikQZ()->GetFileInfo(first.c_str(), record, TRUE, nullptr, FALSE, FALSE) &&
                          home.handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr);
      record->Release();
      if (!stored) throw std::runtime_error("no row for " + first);
    }
    // The highest file ID is read first and bounds the outer loop, so rows inserted by the block
    // are not cloned in their turn. The inner loop starts at 1 because p0 is already catalogued:
    // 1,000 rows plus 1,000 times 99 clones make 100,000.
    BenchHome::Execute(
        "EXECUTE BLOCK AS "
        "DECLARE vLast INT; DECLARE vDir INT; DECLARE vWrite BIGINT; DECLARE vMade BIGINT; "
        "DECLARE vSize BIGINT; DECLARE vName INT; DECLARE i INT; "
        "BEGIN "
        "  SELECT MAX(C_FileID) FROM T_Files INTO :vLast; "
        "  FOR SELECT C_RefDirectoryID, C_LastWriteTime, C_CreationTime, C_Filesize FROM T_Files "
        "      WHERE C_FileID <= :vLast INTO :vDir, :vWrite, :vMade, :vSize DO "
        "  BEGIN "
        "    i = 1; "
        "    WHILE (i < " + std::to_string(kPerFolder) + ") DO "
        "    BEGIN "
        "      EXECUTE PROCEDURE SP_GET_FILENAMEID('p' || :i || '.jpg') RETURNING_VALUES :vName; "
        "      INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, "
        "          C_CreationTime, C_Filesize, C_FileFlags) "
        "        VALUES (GEN_ID(G_PrimFileID, 1), :vName, :vDir, :vWrite, :vMade, :vSize + :i, 0); "
        "      i = i + 1; "
        "    END "
        "  END "
        "END");
    if (BenchHome::Scalar("SELECT COUNT(*) FROM T_Files") != kFiles)
      throw std::runtime_error("the catalogue does not hold " + std::to_string(kFiles) + " rows");
    if (!owner.Make()) throw std::runtime_error("no owner window");
    list = new CBackupInfoListbox;
    list->AddRef();
    if (list->CreateWithView(&owner, CBackupInfoListbox::kListId, RECT{0, 0, 500, 500}, 0, 0, 0) != 0)
      throw std::runtime_error("the tree has no window");
  }

  // Windows go before what they rest on: the tree, then its owner, then the display. The handler
  // is unset here while the home member still exists, so no dangling pointer is left behind.
  ~Fixture() {
    if (list) {
      if (list->GetSafeHwnd()) list->DestroyWindow();
      list->Release();
    }
    if (owner.GetSafeHwnd()) owner.DestroyWindow();
    SetDatabaseHandler(nullptr);
    lumira::display::StopDisplay();
  }

  // Walks the whole tree after filling it and counts the items that are not folders; the walk is
  // part of the measured time.
  int Fill() {
    if (!list->FillFromDatabase()) throw std::runtime_error("the tree found no candidates");
    int files = 0;
    for (CYVBackupItem* item = list->First(); item; item = list->Next(item)) files += !item->IsFolder();
    return files;
  }

  // One filling with its statement trace; the candidate query becomes the
  // peer's script.
  void MakePeerScript() {
    std::ostringstream trace;
    // The stream is a local object, so it must be detached again before this method returns.
    // Switching the trace off also keeps its cost out of the timed fillings.
    rvdba::CRVDBTrace::SetStream(&trace);
    rvdba::CRVDBTrace::SetLevel(4);
    const int files = Fill();
    rvdba::CRVDBTrace::SetLevel(-1);
    rvdba::CRVDBTrace::SetStream(nullptr);
    if (files != kFiles) throw std::runtime_error("the tree holds " + std::to_string(files) + " photos");
    std::istringstream lines(trace.str());
    std::string query;
    // Cuts each matching line down to the part from SELECT on, dropping the trace's prefix.
    // Counting queries with the same flag test are passed over, and if several lines match, the
    // last one wins.
    for (std::string line; std::getline(lines, line);) {
      const size_t start = line.find("SELECT ");
      if (start == std::string::npos || line.find("bin_and( C_FileFlags, 15)") == std::string::npos ||
          line.find("COUNT(") != std::string::npos)
        continue;
      query = line.substr(start);
    }
    // A question mark left in the text is a parameter without its value, which isql-fb could not
    // run from a script.
    if (query.empty() || query.find('?') != std::string::npos)
      throw std::runtime_error("no candidate query with its values in the trace");
    script = home.Folder() / "candidates.sql";
    // isql runs a statement only once it is terminated, so a missing semicolon is added. Calling
    // back() is valid because an empty query has thrown above.
    std::ofstream(script) << query << (query.back() == ';' ? "\n" : ";\n");
  }

  void Peer() const {
    if (!RunTool({"isql-fb", "-q", "-user", "SYSDBA", "-i", script.string(), home.DatabaseFile()}))
      throw std::runtime_error("isql-fb failed");
  }
};

Fixture& Data() { return lumira::bench::ProcessFixture<Fixture>(); }

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("burn/backup tree of 100,000 photos without a backup",
                              "isql-fb -i, the tree's candidate query", "<= 1.5");
  c.ours.prepare = [] {
    Data().MakePeerScript();
    // One trial run of the script, looking for p99.jpg. That name has a row only through the
    // cloning, so finding it shows that the query reaches the cloned rows.
    std::string rows;
    if (!RunTool({"isql-fb", "-q", "-user", "SYSDBA", "-i", Data().script.string(), Data().home.DatabaseFile()},
                 &rows) ||
        rows.find(PhotoName(kPerFolder - 1)) == std::string::npos)
      throw std::runtime_error("the peer's query finds no photos");
  };
  c.ours.run = [] { benchmark::DoNotOptimize(Data().Fill()); };
  c.theirs.run = [] { Data().Peer(); };
  c.note = "the tree also judges every row and lists each folder for side files";
  return c;
});

void BM_FillBackupTree(benchmark::State& state) {
  // Builds the fixture before the loop, so that its setup is not timed.
  Data();
  for (auto _ : state) benchmark::DoNotOptimize(Data().Fill());
}
BENCHMARK(BM_FillBackupTree)->Unit(benchmark::kMillisecond);

}  // namespace
