#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <atomic>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/arrays/ILoadPlaylistProgress.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediascanProgressDlg.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "mediadb/scan/IScanPictureHandler.h"
#include "platform/files/PathConversion.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/mediadb/support/RefusedRows.h"
#include "tests/support/CallWithin.h"
#include "tests/support/LinkedTree.h"
#include "tests/support/RunProgram.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using rvdba::test::FakeDatabase;

// Counts the events; on the first file read it may ask the engine to pause,
// so that a test can stop it in the middle of a walk.
class Listener : public IMediaScanEngineListener {
 public:
  void OnScanEvent(int event, int) override {
    if (event == FileRead) {
      if (filesRead.fetch_add(1) == 0 && pauseOnFirstFile) pauseOnFirstFile->Pause(0);
    }
    if (event == EndReached) ended = true;
  }
  std::atomic<int> filesRead{0};
  std::atomic<bool> ended{false};
  CMediaScanEngine* pauseOnFirstFile = nullptr;
};

std::string UnfinishedJobsLinuxPath() {
  RvOSAL::RvPath path;
  GetConfigurationManager()->GetDataFilePath(path, CMediaScanEngine::kUnfinishedJobsFile,
                                             CConfigurationManager::kItemNothing);
  std::string hostPath;
  EXPECT_TRUE(platform::ToLinuxPath(path.GetFullPathString().GetString(), hostPath));
  return hostPath;
}

// The file as another program reads it: "count|Type:Name|..." with the
// first job in place and the others, queued at one priority, sorted.
std::string ReadUnfinishedJobs() {
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.read(sys.argv[1])\n"
      "n=int(c.get('Common','NumberOfEntries',fallback='0'))\n"
      "j=[c['Msg_%d'%i]['Type']+':'+c['Msg_%d'%i].get('Path','').split('\\\\')[-1] for i in range(n)]\n"
      "print('|'.join([str(n)]+j[:1]+sorted(j[1:])),end='')\n";
  return lumira::test::RunProgram({"python3", "-c", script, UnfinishedJobsLinuxPath()});
}

// Runs an engine from construction to its end job and lets it go.
void RunToEnd(MediaDbTestEnv& env, CMediaScanMessage* job) {
  Listener listener;
  auto* engine = new CMediaScanEngine(&listener, job, job ? job->GetPriority() : 0);
  engine->AddRef();
  engine->Start();
  env.DrainUntil([&] { return listener.ended.load(); });
  engine->StopEngine(TRUE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();
}

std::string MakeFiles(MediaDbTestEnv& env, const std::string& folder, int count) {
  std::string drivePath;
  for (int i = 0; i < count; ++i)
    drivePath = env.File("mnt/disk", "D:", folder + "/f" + std::to_string(i) + ".mp3", std::to_string(i));
  return drivePath.substr(0, drivePath.rfind('\\'));
}

// The worker's nice value as each file is read, on the worker itself.
class PaceListener : public IMediaScanEngineListener {
 public:
  void OnScanEvent(int event, int) override {
    if (event == FileRead) {
      errno = 0;
      const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
      std::lock_guard<std::mutex> lock(m_mutex);
      m_nice.push_back(nice);
    }
    if (event == EndReached) ended = true;
  }
  std::vector<int> Nice() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nice;
  }
  std::atomic<bool> ended{false};

 private:
  std::mutex m_mutex;
  std::vector<int> m_nice;
};

// The user waits for the scan he asked for; nobody waits for a background
// scan, which yields to everything else, and so does the user's engine once
// it has moved on to work nobody asked for.
TEST(CMediaScanEngine, AScanTheUserAskedForRunsAtNormalPriorityBackgroundWorkAtTheLowest) {
  MediaDbTestEnv env;
  const std::string asked = MakeFiles(env, "Asked", 1);
  const std::string later = MakeFiles(env, "Later", 1);
  errno = 0;
  const int normal = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
  ASSERT_LT(normal, 19) << "the test itself runs at the lowest priority";
  const struct {
    const char* what;
    UINT firstOptions;
    bool thenBackground;
    std::vector<int> nice;
  } rows[] = {
      {"the user's scan", CMSM_File::UserRequest, false, {normal}},
      {"a background scan", 0, false, {19}},
      {"the user's scan, then background work", CMSM_File::UserRequest, true, {normal, 19}},
  };
  for (const auto& row : rows) {
    PaceListener listener;
    auto* first = new CMSM_Dir(asked.c_str(), row.firstOptions, 1);
    auto* engine = new CMediaScanEngine(&listener, first, first->GetPriority());
    engine->AddRef();
    // Below the first job's priority, above the end's: it runs second.
    if (row.thenBackground) engine->Post(new CMSM_Dir(later.c_str(), 0, 1), 1);
    engine->Start();
    env.DrainUntil([&] { return listener.ended.load(); });
    engine->StopEngine(TRUE);
    engine->Release();
    env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
    CMediaScanEngine::WaitForEnginesToEnd();
    EXPECT_EQ(listener.Nice(), row.nice) << row.what;
  }
}

// A thousand files in a folder and its subfolder, scanned into a real
// database (about 10 s under the sanitizers).
TEST(CMediaScanEngine, ScansATreeWithSubfoldersIntoTheDatabase) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Tree", 600);
  MakeFiles(env, "Tree/Sub", 400);
  RunToEnd(env, new CMSM_Dir(root.c_str(), CMSM_File::ScanSubfolders | CMSM_File::UserRequest, 1));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1000);
}

// A scan sends the database the same few statement texts for every file,
// each file's names and values apart from them, so that the database
// compiles each text once for a whole folder instead of once per file:
// a folder of five files runs no more texts than a folder of one (the
// folder's own row is made once per folder).
TEST(CMediaScanEngine, AFolderOfFiveFilesRunsNoMoreStatementTextsThanOneOfOne) {
  MediaDbTestEnv env;
  const std::string one = MakeFiles(env, "One", 1);
  const std::string five = MakeFiles(env, "Five", 5);
  const auto texts = [&](const std::string& folder) {
    rvdba::test::StatementTrace trace;
    RunToEnd(env, new CMSM_Dir(folder.c_str(), CMSM_File::UserRequest, 1));
    const std::set<std::string> seen = trace.Texts();
    for (const std::string& text : seen) EXPECT_EQ(text.find("f3"), std::string::npos) << "a file's name in: " << text;
    return seen;
  };
  const std::set<std::string> first = texts(one);
  const std::set<std::string> later = texts(five);
  ASSERT_FALSE(later.empty());
  EXPECT_LE(later.size(), first.size());
  size_t sameTexts = 0;
  for (const std::string& text : later) sameTexts += first.count(text);
  EXPECT_GE(sameTexts + 1, later.size()) << "only the folder's own row differs";
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 6);
}

// The thumbnail layer as the engine sees it: which folders' caches it was
// told to check.
class FolderCacheChecks : public IScanPictureHandler {
 public:
  FolderCacheChecks() { SetScanPictureHandler(this); }
  ~FolderCacheChecks() override { SetScanPictureHandler(nullptr); }
  IScanThumbnail* CreateThumbnail(CFileInfo*, int) override { return nullptr; }
  void ExaminePicture(const char*) override {}
  void CheckFolderCache(const char* folder) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders.insert(folder);
  }
  std::set<std::string> Folders() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_folders;
  }

 private:
  std::mutex m_mutex;
  std::set<std::string> m_folders;
};

TEST(CMediaScanEngine, AWalkTheUserAskedForChecksEachFoldersThumbnailCacheFirst) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Checked", 2);
  const std::string sub = MakeFiles(env, "Checked/Sub", 1);
  const struct {
    const char* what;
    UINT options;
    std::set<std::string> checked;
  } rows[] = {
      {"the user's scan with subfolders", CMSM_File::ScanSubfolders | CMSM_File::UserRequest, {root, sub}},
      {"the user's scan of one folder", CMSM_File::UserRequest, {root}},
      {"a background scan", CMSM_File::ScanSubfolders, {}},
  };
  for (const auto& row : rows) {
    FolderCacheChecks checks;
    RunToEnd(env, new CMSM_Dir(root.c_str(), row.options, 1));
    EXPECT_EQ(checks.Folders(), row.checked) << row.what;
  }
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 3);
}

TEST(CMediaScanEngine, ASecondScanWritesOnlyHiddenRowsToShowThemAgain) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Again", 12);
  RunToEnd(env, new CMSM_Dir(root.c_str(), CMSM_File::UserRequest, 1));
  ASSERT_EQ(MediaDbTestEnv::Count("T_Files"), 12);

  FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags = 2 WHERE C_RefFilenameID IN "
                        "(SELECT C_FilenameID FROM T_Filename WHERE C_Filename = 'f7.mp3')");
  // Every write stamps its row (a trigger), so a later stamp means a write.
  const std::string stamp = "DATEDIFF(MILLISECOND FROM TIMESTAMP '2000-01-01 00:00:00' TO C_LastDBWriteTime)";
  const int64_t before = FakeDatabase::Scalar("SELECT MAX(" + stamp + ") FROM T_Files");
  RunToEnd(env, new CMSM_Dir(root.c_str(), CMSM_File::UserRequest, 1));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 12);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE " + stamp + " > " + std::to_string(before)), 1)
      << "only the hidden row is written again";
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE BIN_AND(C_FileFlags, 3) <> 0"), 0)
      << "the user's scan shows hidden files again";
}

// One row per real file: none through a link or for one, every walk ends,
// a name holding '\\' is stored as itself and case twins keep a row each.
TEST(CMediaScanEngine, LinksOddNamesAndCaseTwinsGiveOneRowPerRealFile) {
  MediaDbTestEnv env;
  const std::string disk = env.drives.Folder("mnt/disk");
  lumira::test::LinkedTree links(disk);
  const auto write = [&](const std::string& relative, const std::string& content) {
    std::ofstream(disk + "/tree/" + relative, std::ios::binary) << content;
  };
  write("victim.mp3", "real victim");
  std::filesystem::create_directories(disk + "/tree/Odd");
  std::filesystem::create_directories(disk + "/tree/Twins");
  write("Odd/..\\victim.mp3", "odd");
  write("Twins/song.mp3", "lower");
  write("Twins/SONG.MP3", "UPPER CASE");
  RunToEnd(env, new CMSM_Dir("D:\\tree", CMSM_File::ScanSubfolders | CMSM_File::UserRequest, 1));

  const auto rows = FakeDatabase::Isql(
      "SELECT N.C_Filename || '=' || F.C_Filesize FROM T_Files F "
      "JOIN T_Filename N ON N.C_FilenameID = F.C_RefFilenameID;");
  const std::set<std::string> stored(rows.begin(), rows.end());
  EXPECT_EQ(rows.size(), stored.size()) << "one row per file";
  EXPECT_EQ(stored, (std::set<std::string>{"..\xEF\x81\x9Cvictim.mp3=3", "song.mp3=5", "a.jpg=7", "b.jpg=7",
                                           "SONG.MP3=10", "victim.mp3=11"}));
}

TEST(CMediaScanEngine, WithoutSubfoldersOnlyTheFolderItselfIsScanned) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Flat", 4);
  MakeFiles(env, "Flat/Deeper", 2);
  RunToEnd(env, new CMSM_Dir(root.c_str(), CMSM_File::UserRequest, 1));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 4);
}

TEST(CMediaScanEngine, FilesWhosePathIsTooLongAreSkipped) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Long", 1);
  // "D:\\Long" and a separator leave 251 characters for a name.
  env.File("mnt/disk", "D:", "Long/" + std::string(247, 'n') + ".mp3");
  env.File("mnt/disk", "D:", "Long/" + std::string(248, 'n') + ".mp3");
  RunToEnd(env, new CMSM_Dir(root.c_str(), CMSM_File::UserRequest, 1));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 2) << "259 characters are read, 260 are not";
}

// A file whose row the database refuses is no longer lost without a word:
// the engine keeps its name, and the window says it when the scan ends.
TEST(CMediaScanEngine, FilesWhoseRowCannotBeWrittenAreNamedWhenTheScanEnds) {
  MediaDbTestEnv env;
  const std::string root = MakeFiles(env, "Refused", 3);
  // Refused by the database, as the only file of 13 bytes.
  const std::string refused = env.File("mnt/disk", "D:", "Refused/refused.mp3", "thirteen byte");
  const mediadb::test::RefusedRows refusing(13);
  ASSERT_TRUE(refusing.IsMade());
  Listener listener;
  auto* engine = new CMediaScanEngine(&listener, new CMSM_Dir(root.c_str(), CMSM_File::UserRequest, 1), 1);
  engine->AddRef();
  engine->Start();
  env.DrainUntil([&] { return listener.ended.load(); });
  size_t count = 0;
  const std::vector<std::string> unwritten = engine->TakeUnwrittenFiles(&count);
  engine->StopEngine(TRUE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 3);
  ASSERT_EQ(count, 1u);
  ASSERT_EQ(unwritten.size(), 1u);
  EXPECT_EQ(unwritten.front(), refused);
  const std::string text = UnwrittenFilesText(unwritten, count);
  EXPECT_NE(text.find(refused), std::string::npos) << text;
  // Many are named in part, the rest counted.
  const std::vector<std::string> many(30, "D:\\x.mp3");
  EXPECT_NE(UnwrittenFilesText(many, 250).find("... and 240 more"), std::string::npos);
}

TEST(CMediaScanEngine, AStopInAWalkKeepsTheJobsAndTheNextStartFinishesThem) {
  MediaDbTestEnv env;
  const std::string walked = MakeFiles(env, "Walked", 20);
  const std::string one = MakeFiles(env, "One", 2);
  const std::string two = MakeFiles(env, "Two", 2);
  const std::string three = MakeFiles(env, "Three", 2);

  Listener listener;
  auto* engine = new CMediaScanEngine(&listener, new CMSM_Dir(walked.c_str(), CMSM_File::UserRequest, 1), 16);
  engine->AddRef();
  // The first resume ends the "paused before starting" state, so that the
  // wait below really waits for the worker.
  engine->Pause(0);
  engine->Resume();
  listener.pauseOnFirstFile = engine;
  engine->Start();
  env.DrainUntil([&] { return listener.filesRead.load() > 0; });
  // The pause job overtook nothing yet queued; the worker stands still after
  // its first file, mid-walk.
  env.DrainUntil([&] {
    const BOOL paused = engine->Pause(0);
    engine->Resume();
    return paused != FALSE;
  });
  const int readWhilePaused = listener.filesRead.load();
  for (const std::string& folder : {one, two, three})
    engine->Post(new CMSM_Dir(folder.c_str(), CMSM_File::UserRequest, 1), 16);
  EXPECT_EQ(listener.filesRead.load(), readWhilePaused) << "a paused worker reads nothing";
  engine->StopEngine(TRUE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();

  EXPECT_LT(MediaDbTestEnv::Count("T_Files"), 20) << "the walk ended after the current file";
  EXPECT_EQ(ReadUnfinishedJobs(), "4|3:Walked|3:One|3:Three|3:Two");
  EXPECT_EQ(CMediaScanEngine::HasUnfinishedScanJobs(), 4u);

  RunToEnd(env, nullptr);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 26) << "the next start finished every kept job";
  EXPECT_EQ(ReadUnfinishedJobs(), "0");
}

TEST(CMediaScanEngine, StopWithoutKeepingDropsTheJobs) {
  MediaDbTestEnv env;
  const std::string folder = MakeFiles(env, "Dropped", 3);
  Listener listener;
  auto* engine = new CMediaScanEngine(&listener, new CMSM_Dir(folder.c_str(), CMSM_File::UserRequest, 1), 16);
  engine->AddRef();
  engine->Pause(0);  // held before its first job
  engine->Start();
  engine->StopEngine(FALSE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();
  EXPECT_EQ(ReadUnfinishedJobs(), "0");
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
}

TEST(CMediaScanEngine, RebuiltJobsCountTheirFilesAsStored) {
  struct Case {
    const char* type;
    const char* filesToScan;
    DWORD counted;
  };
  const Case cases[] = {
      {"3", "37", 37},  // a counted folder keeps its count
      {"3", "0", 0},    // an uncounted one is counted again when it runs
      {"2", "0", 1},    // a file counts as one
      {"6", "0", 0},    // control jobs are not kept
      {"0", "0", 0},
  };
  for (const Case& c : cases) {
    MediaDbTestEnv env;
    CRVIniFile file;
    GetConfigurationManager()->OpenDataIniFile(file, CMediaScanEngine::kUnfinishedJobsFile);
    file.WriteString("Common", "NumberOfEntries", "1");
    file.WriteString("Msg_0", "Type", c.type);
    file.WriteString("Msg_0", "Path", "D:\\missing\\x.mp3");
    file.WriteString("Msg_0", "FilesToScan", c.filesToScan);
    file.Flush();
    Listener listener;
    auto* engine = new CMediaScanEngine(&listener, nullptr, 0);
    engine->AddRef();
    EXPECT_EQ(engine->GetFilesToScan(), c.counted) << "type " << c.type << " files " << c.filesToScan;
    EXPECT_EQ(CMediaScanEngine::HasUnfinishedScanJobs(), 0u) << "the file is consumed";
    engine->SetListener(nullptr);
    engine->Release();
  }
}

// The count is only what the file claims: a damaged one costs nothing, the
// jobs are the sections it holds.
TEST(CMediaScanEngine, TheJobCountOfTheFileIsBoundedByItsSections) {
  struct Case {
    const char* what;
    const char* count;
    std::vector<std::pair<const char*, const char*>> sections;  // name, files to scan
    DWORD counted;
  };
  const Case cases[] = {
      {"the largest count and no jobs", "4294967295", {}, 0},
      {"the largest count and two jobs", "4294967295", {{"Msg_0", "3"}, {"Msg_1", "4"}}, 7},
      {"a count below the jobs present", "1", {{"Msg_0", "3"}, {"Msg_1", "4"}}, 3},
      {"a gap in the numbering", "5", {{"Msg_0", "3"}, {"Msg_4", "4"}}, 7},
      {"names that only look like jobs", "9", {{"Msg_x", "3"}, {"Msg_", "4"}, {"Msg_-1", "5"}}, 0},
  };
  for (const Case& c : cases) {
    MediaDbTestEnv env;
    CRVIniFile file;
    GetConfigurationManager()->OpenDataIniFile(file, CMediaScanEngine::kUnfinishedJobsFile);
    file.WriteString("Common", "NumberOfEntries", c.count);
    for (const auto& [section, files] : c.sections) {
      file.WriteString(section, "Type", "3");
      file.WriteString(section, "Path", "D:\\missing");
      file.WriteString(section, "FilesToScan", files);
    }
    file.Flush();
    Listener listener;
    // A count the engine followed would keep it reading for hours.
    lumira::test::CallWithin(
        [&] {
          auto* engine = new CMediaScanEngine(&listener, nullptr, 0);
          engine->AddRef();
          EXPECT_EQ(engine->GetFilesToScan(), c.counted) << c.what;
          engine->SetListener(nullptr);
          engine->Release();
        },
        std::string("the engine's start with ") + c.what);
  }
}

// Records every event with its value.
class EventLog : public IMediaScanEngineListener {
 public:
  void OnScanEvent(int event, int value) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.emplace_back(event, value);
    if (event == EndReached) ended = true;
  }
  std::vector<std::pair<int, int>> Of(std::set<int> kinds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<int, int>> of;
    for (const auto& e : m_events)
      if (kinds.count(e.first)) of.push_back(e);
    return of;
  }
  std::atomic<bool> ended{false};

 private:
  std::mutex m_mutex;
  std::vector<std::pair<int, int>> m_events;
};

// A play list met in a scan is read with the engine as its work: what the
// reader reports reaches the scan's listener, and nowhere else is there
// such a work.
TEST(CMediaScanEngine, APlayListMetInAScanIsReadUnderTheEngine) {
  MediaDbTestEnv env;
  const std::string list = env.File("mnt/disk", "D:", "Lists/show.m3x", "\\a.jpg,4000\n");
  std::atomic<int> reads{0}, inScan{0};
  CFileInfoArray::SetPlaylistFileReader([&](CFileInfo*) -> std::unique_ptr<IBurnFilesIface> {
    ++reads;
    if (ILoadPlaylistProgress* work = CLoadPlaylistProgressScope::Current()) {
      ++inScan;
      if (work->ContinueLoading()) work->OnTitlesImported(7);
    }
    return nullptr;
  });
  EventLog log;
  auto* engine = new CMediaScanEngine(&log, new CMSM_Dir(list.substr(0, list.rfind('\\')).c_str(), 0, 1), 1);
  engine->AddRef();
  engine->Start();
  env.DrainUntil([&] { return log.ended.load(); });
  engine->StopEngine(TRUE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();
  CFileInfoArray::SetPlaylistFileReader({});
  EXPECT_GE(reads.load(), 1) << "the scan measured the list";
  EXPECT_EQ(inScan.load(), reads.load()) << "every read of the scan's thread had the engine as its work";
  EXPECT_EQ(log.Of({IMediaScanEngineListener::TitlesImported}), (std::vector<std::pair<int, int>>(reads.load(), {3, 7})));
  EXPECT_EQ(CLoadPlaylistProgressScope::Current(), nullptr) << "not on the test's thread";
}

// The engine's progress interfaces: a total and imported titles as events,
// a position by the progress mode, and a stopped engine stops the load.
TEST(CMediaScanEngine, ItsProgressInterfacesSendTheirEvents) {
  MediaDbTestEnv env;
  EventLog log;
  auto* engine = new CMediaScanEngine(&log, nullptr, 0);
  engine->AddRef();
  ILoadPlaylistProgress& load = *engine;
  IMediaScanProgress& analysis = *engine;
  load.SetTotal(40);
  EXPECT_EQ(engine->GetFilesToScan(), 40u);
  load.OnTitlesImported(12);
  for (const int mode : std::vector<int>{CMediaScanEngine::kNoProgressMode, CMediaScanEngine::kSimilarityMode,
                                         CMediaScanEngine::kTempoMode, CMediaScanEngine::kVolumeMode, 9}) {
    engine->SetProgressMode(mode);
    analysis.SetPos(100 + mode);
  }
  EXPECT_TRUE(analysis.Continue());
  using L = IMediaScanEngineListener;
  EXPECT_EQ(log.Of({L::FilesCounted, L::TitlesImported, L::SimilarityProgress, L::TempoProgress, L::VolumeProgress}),
            (std::vector<std::pair<int, int>>{{L::FilesCounted, 0},
                                              {L::TitlesImported, 12},
                                              {L::SimilarityProgress, 101},
                                              {L::TempoProgress, 102},
                                              {L::VolumeProgress, 103}}));
  EXPECT_TRUE(load.ContinueLoading());
  engine->StopEngine(FALSE);
  EXPECT_FALSE(load.ContinueLoading()) << "a stopped engine stops the list it reads";
  engine->Release();
}

TEST(CMediaScanEngine, RemainingTimeAndFractionStayDefinedBeforeAnyFile) {
  MediaDbTestEnv env;
  Listener listener;
  auto* engine = new CMediaScanEngine(&listener, nullptr, 0);
  engine->AddRef();
  EXPECT_EQ(engine->GetRemainingMs(), 0);
  EXPECT_EQ(engine->GetElapsedFraction(), 0.0);
  engine->Release();
}

}  // namespace
