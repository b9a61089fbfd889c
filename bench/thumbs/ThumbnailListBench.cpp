// A folder of new camera photos shown in a list: 200 JPEGs of 4000 x 3000
// (ImageMagick's plasma, made once in parallel and kept under the build
// folder) until every row holds its final thumbnail, made by the list's
// background work on all cores and written back to the RVC3 cache. Each
// cold round starts without cache files and without the global cache
// folder; the files were read once beforehand, so both sides find them in
// the page cache. The peer: one `vipsthumbnail -s 160` over the same files.
// The goal: vipsthumbnail takes at least 1.5 times as long as the list,
// that is ours / peer at most 0.67. The warm pass shows the list served
// from the cache. LUMIRA_BENCH_THUMBS_FILES sets another number of photos
// for a quick trial.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "bench/mediadb/RunTool.h"
#include "bench/support/Comparison.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "foundation/threads/CAsyncWorking.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::RunTool;

constexpr DWORD kPictureType = 27;
constexpr int kEdge = 160;

int FileCount() {
  const char* text = std::getenv("LUMIRA_BENCH_THUMBS_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 200;
}

class MainWindowSizes : public IBrowserMainWindow {
 public:
  SIZE GetThumbnailSize() override { return SIZE{kEdge, kEdge}; }
  SIZE GetSmallIconSize() override { return SIZE{16, 16}; }
  int GetPictureDisplaySeconds() override { return 5; }
};

// No skin is installed here; what the list would report in a message box
// about missing skin pictures has nobody to answer it.
class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

// The photos, made once: the folder keeps a marker with their number.
void MakePhotos(const fs::path& folder, int count) {
  const fs::path marker = folder / ("complete-" + std::to_string(count));
  if (fs::exists(marker)) return;
  fs::create_directories(folder);
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> makers;
  const int threads = std::max(1u, std::thread::hardware_concurrency());
  for (int t = 0; t < threads; ++t) {
    makers.emplace_back([&] {
      for (int i = next++; i < count; i = next++) {
        const fs::path file = folder / ("IMG_" + std::to_string(1000 + i) + ".jpg");
        if (!RunTool({"convert", "-seed", std::to_string(i + 1), "-size", "4000x3000", "plasma:", file.string()}))
          failed = true;
      }
    });
  }
  for (std::thread& maker : makers) maker.join();
  if (failed) throw std::runtime_error("convert could not make the photos in " + folder.string());
  std::ofstream(marker) << count;
}

struct Fixture {
  const int count = FileCount();
  const fs::path data = fs::path(LUMIRA_BENCH_THUMBS_DATA);
  const fs::path photos = data / ("photos-" + std::to_string(count));
  const fs::path home = data / "home";
  const fs::path global = data / "global-cache";
  const fs::path peerOut = data / "vips-out";
  std::vector<fs::path> files;
  std::unique_ptr<CWinApp> app;
  MainWindowSizes sizes;
  SilentMessageBoxes boxes;
  CWnd owner;
  int finalWidth = 0;

  Fixture() {
    MakePhotos(photos, count);
    for (const auto& entry : fs::directory_iterator(photos))
      if (entry.path().extension() == ".jpg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (static_cast<int>(files.size()) != count) throw std::runtime_error("photos missing in " + photos.string());
    // The settings and caches of this process live in a home of its own.
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("LUMIRA_COMMON_DIR", (home / "common").c_str(), 1);
    app = std::make_unique<CWinApp>("ThumbnailListBench");
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!owner.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr))
      throw std::runtime_error("no owner window");
    RegisterThumbnailImagingService();
    RegisterItemThumbnailMaker();
    SetBrowserMainWindow(&sizes);
    CreateAsyncEnvironment();
    ReadFilesOnce();
  }
  ~Fixture() {
    DestroyAsyncEnvironment();
    SetBrowserMainWindow(nullptr);
    SetItemThumbnailFactory(nullptr);
    owner.DestroyWindow();
    ReleaseItemResources();  // the process-wide icon caches
    lumira::display::StopDisplay();
  }

  // Both sides find the photos in the page cache.
  void ReadFilesOnce() const {
    std::vector<char> buffer(1 << 20);
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
      }
    }
  }

  void ClearCaches() {
    if (CRVC3Manager::HasInstance()) CRVC3Manager::GetInstance()->OnApplicationClosing();
    fs::remove(photos / "Cache.rvc3");
    fs::remove_all(global);
    fs::create_directories(global);
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    manager->SetEnabled(true);
    manager->SetGlobalMode(false);
    manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath(global.string()).c_str()));
  }

  // A list of the folder's photos, its background work run until every
  // row holds its final thumbnail; every row is painted, as scrolling
  // through the folder would.
  void ShowList() {
    auto* box = new CTessoBaseListbox;
    box->AddRef();
    if (box->CreateWithView(&owner, 2950, RECT{0, 0, 800, 600}, 0, 0, 0) != 0) throw std::runtime_error("no list");
    std::vector<CYVFileItem*> rows;
    for (const fs::path& file : files) {
      auto* record = new CFileInfo();
      record->SetPath(platform::ToDrivePath(file.string()).c_str());
      record->SetType(kPictureType);
      if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
      record->MarkUpToDate(TRUE);
      auto* row = new CYVFileItem(record);
      row->AddRef();  // the list's reference
      row->SetText(file.filename().string().c_str());
      box->AddItem(row);
      rows.push_back(row);
    }
    auto* work = new CYVListboxAsyncWork(box);
    if (!InstallItemAsyncWork(box, work, [] { return new CYVFileItem(static_cast<CFileInfo*>(nullptr)); }))
      throw std::runtime_error("no background work");
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, kEdge + 20, kEdge + 20);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    size_t done = 0;
    while (done < rows.size()) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error("the list did not finish");
      work->KickWork(TRUE, TRUE);
      done = 0;
      for (CYVFileItem* row : rows) {
        if (row->GetThumbnailStateValue() == CYVFileItem::kComplete) {
          ++done;
          continue;
        }
        box->PaintElement(CDC::FromHandle(dc), RECT{0, 0, kEdge, kEdge}, 0, row);
      }
      DrainSynchronizers(0, 0, false);
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finalWidth = rows.front()->GetThumbnail() ? rows.front()->GetThumbnail()->GetWidth() : 0;
    for (CYVFileItem* row : rows)
      if (!row->GetThumbnail() || row->GetThumbnail()->IsPreliminary())
        throw std::runtime_error("a row ended without its final thumbnail");
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    box->DestroyWindow();
    box->Release();
    WaitForAsyncJobs(60000);
    DrainSynchronizers(0, 0, false);
    CRVC3Manager::GetInstance()->ReleaseUnusedFiles();
  }

  void Cold() {
    ClearCaches();
    ShowList();
  }

  void Peer() const {
    fs::remove_all(peerOut);
    fs::create_directories(peerOut);
    std::vector<std::string> arguments{"vipsthumbnail", "-s", std::to_string(kEdge), "-o",
                                       (peerOut / "%s.jpg").string()};
    for (const fs::path& file : files) arguments.push_back(file.string());
    if (!RunTool(arguments)) throw std::runtime_error("vipsthumbnail failed");
  }
};

// The fixture must end before the thread's own records do, which go first
// at exit: a thread-local made after them is destroyed before them.
struct FixtureEnd {
  std::unique_ptr<Fixture>& fixture;
  ~FixtureEnd() { fixture.reset(); }
};

Fixture& Data() {
  static std::unique_ptr<Fixture> fixture;
  if (!fixture) {
    fixture = std::make_unique<Fixture>();
    thread_local FixtureEnd end{fixture};
  }
  return *fixture;
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("thumbs/list 200 photos of 4000 x 3000, cold caches",
                              "vipsthumbnail -s 160 over the same files", "0.67");
  c.ours.prepare = [] { Data().Cold(); };
  c.ours.run = [] { Data().Cold(); };
  c.theirs.run = [] { Data().Peer(); };
  c.note = std::to_string(Data().count) + " photos; goal: peer / ours at least 1.5";
  return c;
});

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("thumbs/list 200 photos of 4000 x 3000, warm cache",
                              "vipsthumbnail -s 160 over the same files", "reference");
  c.ours.prepare = [] { Data().Cold(); };
  c.ours.run = [] { Data().ShowList(); };
  c.theirs.run = [] { Data().Peer(); };
  c.note = "the second visit, served from Cache.rvc3";
  return c;
});

void BM_ColdList(benchmark::State& state) {
  Data();
  for (auto _ : state) Data().Cold();
}
BENCHMARK(BM_ColdList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WarmList(benchmark::State& state) {
  Data().Cold();
  for (auto _ : state) Data().ShowList();
}
BENCHMARK(BM_WarmList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Vipsthumbnail(benchmark::State& state) {
  Data();
  for (auto _ : state) Data().Peer();
}
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
