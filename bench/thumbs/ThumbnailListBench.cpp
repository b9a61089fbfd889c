// A folder of new camera photos shown in a list, 100 and 1,000 of them:
// Debian's sample photographs (python3-skimage, opencv-doc) scaled to
// 4000 x 3000, JPEGs at quality 90 with 4:2:0 chroma and an Exif block with
// the orientation and the date taken (made once and kept under the build
// folder), shown until every row holds its final thumbnail at the
// program's default size, made by the list's background work on all cores
// and written back to the RVC3 cache. Each cold round starts without cache
// files and without the global cache folder; the files were read once
// beforehand, so both sides find them in the page cache.
// The peer: vipsthumbnail as its users run it over a folder on all cores,
// one process a core over a share of the files, each held to one thread
// (VIPS_CONCURRENCY=1) so that the processes do not crowd each other out,
// making one JPEG per photo of the size the cache stores. Goals: vips takes
// at least 1.5 times as long (ours / peer at most 0.67); our peak memory is
// at most twice vips's; 1,000 photos take at most 11 times as long as 100.
// The photos carry no Exif thumbnail, so both sides decode every one; a
// reference pass shows 100 photos that carry the camera's 160 x 120
// thumbnail, and another the list served from the cache.
// LUMIRA_BENCH_THUMBS_FILES sets another larger number of photos for a
// quick trial.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "bench/mediadb/RunTool.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "bench/support/CameraPhotos.h"
#include "bench/support/Comparison.h"
#include "browser/items/CYVFileItem.h"
#include "browser/items/CYVTessoItem.h"
#include "browser/items/IBrowserMainWindow.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "foundation/threads/CAsyncWorking.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/Mfc.h"
#include "platform/registry/SettingsBatch.h"
#include "platform/user/User.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CItemThumbnailMaker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lumira::bench::RunTool;

constexpr DWORD kPictureType = 27;
// The main window's wake-up message for finished jobs' results.
constexpr UINT kWakeMessage = CSynchronizerRegistry::kMainWindowMessage;
// The program's default thumbnail edge and the size of the cache's thumbnails.
constexpr int kEdge = 100;
constexpr int kStoredEdge = 150;
constexpr int kPhotoWidth = 4000, kPhotoHeight = 3000;
// The rows of the default size an 800 x 600 list shows at once.
constexpr size_t kViewRows = (800 / kEdge) * (600 / kEdge);
// Distinct pictures behind the photos.
// Debian's eight sample photographs, each with six orientation slots.
constexpr int kScenes = 8;
constexpr int kOriginals = kScenes * 6;

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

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

// Cameras write a thumbnail of this size into the Exif block.
constexpr int kExifWidth = 160, kExifHeight = 120;

struct Scene {
  std::string jpeg;
  std::string exifThumbnail;
  std::string preview;  // a quarter of each side, as a camera's large preview
};

// What a photo carries besides its own picture.
enum class Embedded { kNothing, kExifThumbnail, kPreview };

// A camera's large preview: the picture averaged over 4 x 4 blocks.
std::string LargePreview(const std::vector<uint8_t>& bits, int stride) {
  constexpr int kWidth = kPhotoWidth / 4, kHeight = kPhotoHeight / 4;
  const int small = (kWidth * 3 + 3) & ~3;
  std::vector<uint8_t> reduced(static_cast<size_t>(small) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth * 3; ++x) {
      int sum = 0;
      for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx) sum += bits[static_cast<size_t>(y * 4 + by) * stride + (x / 3 * 4 + bx) * 3 + x % 3];
      reduced[static_cast<size_t>(y) * small + x] = static_cast<uint8_t>(sum / 16);
    }
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(reduced.data(), kWidth, kHeight, true, 85, jpeg))
    throw std::runtime_error("no large preview");
  return std::string(jpeg.begin(), jpeg.end());
}

// The picture averaged over blocks into the camera's Exif thumbnail.
std::string ExifThumbnail(const std::vector<uint8_t>& bits, int stride) {
  constexpr int kBlockX = kPhotoWidth / kExifWidth, kBlockY = kPhotoHeight / kExifHeight;
  const int small = (kExifWidth * 3 + 3) & ~3;
  std::vector<uint8_t> reduced(static_cast<size_t>(small) * kExifHeight);
  for (int y = 0; y < kExifHeight; ++y)
    for (int x = 0; x < kExifWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int by = 0; by < kBlockY; ++by)
          for (int bx = 0; bx < kBlockX; ++bx)
            sum += bits[static_cast<size_t>(y * kBlockY + by) * stride + (x * kBlockX + bx) * 3 + c];
        reduced[static_cast<size_t>(y) * small + x * 3 + c] = static_cast<uint8_t>(sum / (kBlockX * kBlockY));
      }
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(reduced.data(), kExifWidth, kExifHeight, true, 85, jpeg))
    throw std::runtime_error("no Exif thumbnail");
  return std::string(jpeg.begin(), jpeg.end());
}

// A real photograph at the camera's size: what the sensor's detail and
// noise cost the decoder is what a card's photos cost.
Scene MakeScene(int scene) {
  const std::vector<std::string> sources = lumira::bench::SamplePhotographs();
  if (sources.size() < kScenes)
    throw std::runtime_error("the sample photographs are missing (python3-skimage, opencv-doc)");
  const fs::path scratch = fs::path(LUMIRA_BENCH_THUMBS_DATA) / ("scene-" + std::to_string(scene) + ".rgb");
  const std::vector<uint8_t> bits =
      lumira::bench::ScaledPhotographDib(sources[static_cast<size_t>(scene)], kPhotoWidth, kPhotoHeight, scratch);
  if (bits.empty()) throw std::runtime_error("convert could not scale " + sources[static_cast<size_t>(scene)]);
  const int stride = (kPhotoWidth * 3 + 3) & ~3;
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(bits.data(), kPhotoWidth, kPhotoHeight, true, 90, jpeg) || jpeg.size() < 6)
    throw std::runtime_error("no scene picture");
  return Scene{std::string(jpeg.begin(), jpeg.end()), ExifThumbnail(bits, stride), LargePreview(bits, stride)};
}

// With `exifThumbnail`, the Exif block carries it as cameras write it.
// With `preview`, a Multi-Picture index lists it after the photo.
std::string PhotoBytes(const std::string& body, int number, const std::string& exifThumbnail,
                       const std::string& preview) {
  using namespace exif_test;
  static constexpr uint16_t kOrientations[] = {1, 6, 1, 8, 3, 1};
  TiffPlan plan;
  plan.ifd0 = {Ascii(0x010F, "Camera maker"), Ascii(0x0110, "Camera 12"),
               Short(plan, 0x0112, kOrientations[(number / kScenes) % 6])};
  char date[32];
  std::snprintf(date, sizeof date, "2024:%02d:%02d %02d:%02d:%02d", 1 + number % 12, 1 + number % 28,
                8 + number % 12, number % 60, (number / 60) % 60);
  plan.exif = {Ascii(0x9003, date), Ascii(0x9004, date)};
  plan.thumbnail.assign(exifThumbnail.begin(), exifThumbnail.end());
  const std::string photo = CameraJpeg(body, BuildTiff(plan));
  return preview.empty() ? photo : MpfJpeg(photo, {preview});
}

// The distinct photos, made once: every scene with each orientation,
// without an Exif thumbnail (as an editor saves them) or with one (as the
// camera wrote them). The folders of 100 and 1,000 photos hold hard links
// to them, so that the machine's disk and page cache carry a few hundred
// megabytes only; both sides still read every photo of a folder.
std::string KindName(Embedded embedded) {
  return embedded == Embedded::kExifThumbnail ? "exif-" : embedded == Embedded::kPreview ? "preview-" : "";
}

fs::path Originals(Embedded embedded) {
  const fs::path folder = fs::path(LUMIRA_BENCH_THUMBS_DATA) / ("photo-" + KindName(embedded) + "originals");
  const fs::path marker = folder / "complete";
  if (fs::exists(marker)) return folder;
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<Scene> scenes(kScenes);
  std::vector<std::thread> makers;
  for (int t = 0; t < kScenes; ++t) makers.emplace_back([&, t] { scenes[t] = MakeScene(t); });
  for (std::thread& maker : makers) maker.join();
  for (int i = 0; i < kOriginals; ++i) {
    std::ofstream out(folder / ("DSC_" + std::to_string(i) + ".jpg"), std::ios::binary);
    const Scene& scene = scenes[i % kScenes];
    out << PhotoBytes(scene.jpeg, i, embedded == Embedded::kExifThumbnail ? scene.exifThumbnail : std::string(),
                      embedded == Embedded::kPreview ? scene.preview : std::string());
    if (!out) throw std::runtime_error("the photos could not be written to " + folder.string());
  }
  std::ofstream(marker) << kOriginals;
  return folder;
}

// A folder of `count` photos; it keeps a marker with their number.
void MakePhotos(const fs::path& folder, int count, Embedded embedded) {
  const fs::path marker = folder / ("complete-" + std::to_string(count));
  if (fs::exists(marker)) return;
  const fs::path originals = Originals(embedded);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const fs::path original = originals / ("DSC_" + std::to_string(i % kOriginals) + ".jpg");
    const fs::path photo = folder / ("IMG_" + std::to_string(1000 + i) + ".jpg");
    std::error_code linked;
    fs::create_hard_link(original, photo, linked);
    if (linked) fs::copy_file(original, photo);
  }
  std::ofstream(marker) << count;
}

long PeakKilobytes(const rusage& usage) { return usage.ru_maxrss; }

struct Fixture {
  Fixture(int count_, Embedded embedded_, bool readOnce = true) : count(count_), embedded(embedded_) {
    MakePhotos(photos, count, embedded);
    for (const auto& entry : fs::directory_iterator(photos))
      if (entry.path().extension() == ".jpg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (static_cast<int>(files.size()) != count) throw std::runtime_error("photos missing in " + photos.string());
    if (readOnce) ReadFilesOnce();
  }

  const int count;
  const Embedded embedded;
  const std::string name = KindName(embedded) + std::to_string(count);
  const fs::path data = fs::path(LUMIRA_BENCH_THUMBS_DATA);
  const fs::path photos = data / ("photo-" + name);
  const fs::path global = data / ("global-cache-" + name);
  const fs::path peerOut = data / ("vips-out-" + name);
  std::vector<fs::path> files;
  int finalWidth = 0;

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
    // The settings a user chose once, which a user's start does not write
    // again: written here in one go with the defaults of the first start.
    platform::SettingsBatch settings;
    CRVC3Manager* manager = CRVC3Manager::GetInstance();
    manager->SetEnabled(true);
    manager->SetGlobalMode(false);
    manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath(global.string()).c_str()));
  }

  // A list of the folder's photos, its background work run until every
  // row holds its final thumbnail; every row is painted, as scrolling
  // through the folder would.
  void ShowList(CWnd& owner) {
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(20);
    // A user scrolls on to the first row still waiting for its thumbnail:
    // each paint draws the unfinished rows of one view from there, as the
    // window would, and no more. The window's paints are merged, at most
    // one a millisecond however often results arrive; the results are
    // taken as they arrive.
    size_t first = 0;
    auto painted = std::chrono::steady_clock::time_point();
    while (first < rows.size()) {
      const auto now = std::chrono::steady_clock::now();
      if (now > end) throw std::runtime_error("the list did not finish");
      work->KickWork(TRUE, TRUE);
      const size_t shown = first;
      while (first < rows.size() && rows[first]->GetThumbnailStateValue() == CYVFileItem::kComplete) ++first;
      // The list scrolls with the user, so that its work follows the view.
      if (first != shown && first < rows.size()) box->EnsureItemVisible(rows[first]);
      if (now - painted >= std::chrono::milliseconds(1)) {
        painted = now;
        for (size_t i = first; i < std::min(rows.size(), first + kViewRows); ++i)
          if (rows[i]->GetThumbnailStateValue() != CYVFileItem::kComplete)
            box->PaintElement(CDC::FromHandle(dc), RECT{0, 0, kEdge, kEdge}, 0, rows[i]);
      }
      DrainSynchronizers(0, 0, false);
      // As the window's message loop does: on until a finished job's result
      // arrives (or a millisecond, for the next pass's look at the rows).
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      MSG message;
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == kWakeMessage)
          DrainSynchronizers(message.wParam, message.lParam, false);
        else
          DispatchMessage(&message);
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

  void Cold(CWnd& owner) {
    ClearCaches();
    ShowList(owner);
  }

  // One vipsthumbnail a core, each over every n-th file, all at once; the
  // peak is the sum of the processes' peaks. Returns that peak in KB.
  long Peer() const {
    fs::remove_all(peerOut);
    fs::create_directories(peerOut);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
      if (std::strncmp(*variable, "VIPS_CONCURRENCY=", 17) != 0) environment.push_back(*variable);
    std::string oneThread = "VIPS_CONCURRENCY=1";
    environment.push_back(oneThread.data());
    environment.push_back(nullptr);
    const int processes = std::min(Cores(), count);
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
      std::vector<std::string> arguments{"vipsthumbnail", "-s", std::to_string(kStoredEdge), "-o",
                                         (peerOut / "%s.jpg[Q=75]").string()};
      for (size_t i = p; i < files.size(); i += processes) arguments.push_back(files[i].string());
      std::vector<char*> argv;
      for (auto& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t child = 0;
      const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0;
      posix_spawn_file_actions_destroy(&actions);
      if (!started) throw std::runtime_error("vipsthumbnail could not start");
      children.push_back(child);
    }
    long peak = 0;
    bool failed = false;
    for (pid_t child : children) {
      int status = 0;
      rusage usage{};
      if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
      peak += PeakKilobytes(usage);
    }
    if (failed) throw std::runtime_error("vipsthumbnail failed");
    return peak;
  }
};

// The program's side of the process: settings, display, windows and the
// list's background work, made once for every fixture.
struct Program {
  Program() {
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
    // Finished jobs wake the GUI thread, as they wake the main window.
    SetSynchronizerTarget(owner.GetSafeHwnd(), kWakeMessage);
    RegisterThumbnailImagingService();
    RegisterItemThumbnailMaker();
    SetBrowserMainWindow(&sizes);
    CreateAsyncEnvironment();
  }
  ~Program() {
    fixtures.clear();
    DestroyAsyncEnvironment();
    SetBrowserMainWindow(nullptr);
    SetItemThumbnailFactory(nullptr);
    SetSynchronizerTarget(nullptr, 0);
    owner.DestroyWindow();
    ReleaseItemResources();  // the process-wide icon caches
    lumira::display::StopDisplay();
    // The usage counters that are statics write their file as the process
    // ends, after this: into a home made again, which nobody removes.
    SetCRMStatisticsEnabled(false);
    std::error_code ignored;
    if (!keepHome) fs::remove_all(home, ignored);
  }

  // Without `readOnce` the photos are taken as they are in the page cache
  // (a process of its own whose parent read them).
  Fixture& Photos(int count, Embedded embedded = Embedded::kNothing, bool readOnce = true) {
    for (auto& f : fixtures)
      if (f->count == count && f->embedded == embedded) return *f;
    fixtures.push_back(std::make_unique<Fixture>(count, embedded, readOnce));
    return *fixtures.back();
  }
  void Cold(int count, Embedded embedded = Embedded::kNothing) { Photos(count, embedded).Cold(owner); }
  void Warm(int count) { Photos(count).ShowList(owner); }

  // Each process, the peak runs too, keeps its settings and caches apart.
  const fs::path home = fs::path(LUMIRA_BENCH_THUMBS_DATA) / ("home-" + std::to_string(getpid()));
  // A peak run leaves its home to the process that started it: clearing it
  // away is no part of the list's work, which that run is timed for.
  bool keepHome = false;
  std::unique_ptr<CWinApp> app;
  MainWindowSizes sizes;
  SilentMessageBoxes boxes;
  CWnd owner;
  std::vector<std::unique_ptr<Fixture>> fixtures;
};

// The program must end before the thread's own records do, which go first
// at exit: a thread-local made after them is destroyed before them.
struct ProgramEnd {
  std::unique_ptr<Program>& program;
  ~ProgramEnd() { program.reset(); }
};

Program& Data() {
  static std::unique_ptr<Program> program;
  if (!program) {
    program = std::make_unique<Program>();
    thread_local ProgramEnd end{program};
  }
  return *program;
}

int LargeCount() {
  const char* text = std::getenv("LUMIRA_BENCH_THUMBS_FILES");
  const int count = text ? std::atoi(text) : 0;
  return count > 100 ? count : 1000;
}

std::string Photos(int count) {
  std::string text = std::to_string(count);
  if (count >= 1000) text.insert(text.size() - 3, ",");
  return text + " camera photos";
}

std::string PeerName() {
  return "vipsthumbnail -s " + std::to_string(kStoredEdge) + ", one single-threaded process a core";
}

// Our peak: a process of its own that shows the list once, started from
// this program with --peak-list <count>; it prints its peak in KB.
long OursPeak(int count, Embedded embedded = Embedded::kNothing) {
  std::string out;
  const bool ran =
      RunTool({"/proc/self/exe", "--peak-list", std::to_string(count), std::to_string(static_cast<int>(embedded))}, &out);
  // Its second line names the home it left; only one of the bench's own
  // homes is removed.
  std::istringstream lines(out);
  std::string peak, left;
  std::getline(lines, peak);
  std::getline(lines, left);
  const fs::path home(left);
  std::error_code ignored;
  if (home.parent_path() == fs::path(LUMIRA_BENCH_THUMBS_DATA) && home.filename().string().rfind("home-", 0) == 0)
    fs::remove_all(home, ignored);
  if (!ran) throw std::runtime_error("the peak run failed");
  return std::atol(peak.c_str());
}

bool LargeAllowed() {
  const char* large = std::getenv("LUMIRA_BENCH_LARGE");
  return large && std::string(large) == "1";
}

// Both sides as whole processes: ours a process of its own that shows the
// list once (the --peak-list run), the peer's processes as above. The
// rows of 10,000 photos wait for LUMIRA_BENCH_LARGE=1, for an unloaded
// machine with room for the photos (hard links to 72 originals).
void AddProcessComparison(int count, Embedded embedded, const std::string& goal) {
  lumira::bench::RegisterComparison([count, embedded, goal] {
    const std::string what = embedded == Embedded::kPreview ? " that carry a large preview" : "";
    lumira::bench::Comparison c("thumbs/list process " + Photos(count) + what + " of 4000 x 3000, cold caches",
                                PeerName(), goal);
    if (count >= 10000 && !LargeAllowed()) {
      c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
      return c;
    }
    c.ours.prepare = [count, embedded] { Data().Photos(count, embedded); };
    c.ours.run = [count, embedded] { OursPeak(count, embedded); };
    c.theirs.run = [count, embedded] { Data().Photos(count, embedded).Peer(); };
    c.note = "whole processes on both sides, the photos in the page cache";
    return c;
  });
}

void AddListComparison(int count) {
  lumira::bench::RegisterComparison([count] {
    lumira::bench::Comparison c("thumbs/list " + Photos(count) + " of 4000 x 3000, cold caches",
                                PeerName(),
                                "<=0.67");
    c.ours.prepare = [count] { Data().Cold(count); };
    c.ours.run = [count] { Data().Cold(count); };
    c.theirs.prepare = [count] { Data().Photos(count).Peer(); };
    c.theirs.run = [count] { Data().Photos(count).Peer(); };
    c.note = "rows of " + std::to_string(kEdge) + ", cache thumbnails of " + std::to_string(kStoredEdge) +
             "; goal: peer / ours at least 1.5";
    return c;
  });
}

const bool kRegistered = [] {
  AddListComparison(100);
  AddListComparison(LargeCount());
  for (int count : {100, 1000, 10000}) AddProcessComparison(count, Embedded::kNothing, "<=0.9");
  AddProcessComparison(100, Embedded::kPreview, "<=0.5");
  AddProcessComparison(1000, Embedded::kPreview, "<=0.5");
  lumira::bench::RegisterComparison([] {
    lumira::bench::Comparison c("thumbs/list process 10,000 camera photos against 1,000, cold caches",
                                "the same process on 1,000 photos", "<=11");
    if (!LargeAllowed()) {
      c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
      return c;
    }
    c.ours.prepare = [] { Data().Photos(10000); };
    c.ours.run = [] { OursPeak(10000); };
    c.theirs.prepare = [] { Data().Photos(1000); };
    c.theirs.run = [] { OursPeak(1000); };
    c.note = "whole processes";
    return c;
  });
  lumira::bench::RegisterComparison([] {
    lumira::bench::Comparison c("thumbs/list process 10,000 camera photos, peak memory", "the goal of 400 MiB",
                                "<=1.0");
    if (!LargeAllowed()) {
      c.skipped = "set LUMIRA_BENCH_LARGE=1 on an unloaded machine";
      return c;
    }
    c.ours.prepare = [] { Data().Photos(10000); };
    c.ours.value = [] { return OursPeak(10000) / 1024.0; };
    c.theirs.value = [] { return 400.0; };
    c.note = "peak resident MiB (the ms columns)";
    return c;
  });
  lumira::bench::RegisterComparison([] {
    const int large = LargeCount();
    lumira::bench::Comparison c("thumbs/list " + Photos(large) + " against 100, cold caches",
                                "the same list of 100 photos",
                                "<=" + std::to_string(large / 100 + large / 1000));
    c.ours.prepare = [large] { Data().Cold(large); };
    c.ours.run = [large] { Data().Cold(large); };
    c.theirs.prepare = [] { Data().Cold(100); };
    c.theirs.run = [] { Data().Cold(100); };
    c.note = "linear cost: the time grows with the photos, at most 10 % beyond";
    return c;
  });
  lumira::bench::RegisterComparison([] {
    const int large = LargeCount();
    lumira::bench::Comparison c("thumbs/list " + Photos(large) + ", peak memory",
                                PeerName(), "<=2");
    // Each figure is a peak in MB of one separate run, not a time.
    c.ours.value = [large] { return OursPeak(large) / 1024.0; };
    c.theirs.value = [large] { return Data().Photos(large).Peer() / 1024.0; };
    c.note = "peak resident MB (the ms columns); vips: the sum of its processes' peaks";
    return c;
  });
  lumira::bench::RegisterComparison([] {
    lumira::bench::Comparison c("thumbs/list " + Photos(100) + " of 4000 x 3000 with Exif thumbnails, cold caches",
                                PeerName(), "reference");
    c.ours.prepare = [] { Data().Cold(100, Embedded::kExifThumbnail); };
    c.ours.run = [] { Data().Cold(100, Embedded::kExifThumbnail); };
    c.theirs.prepare = [] { Data().Photos(100, Embedded::kExifThumbnail).Peer(); };
    c.theirs.run = [] { Data().Photos(100, Embedded::kExifThumbnail).Peer(); };
    c.note = "as cameras write them: 160 x 120 in the Exif block, which covers the cache's thumbnail";
    return c;
  });
  lumira::bench::RegisterComparison([] {
    lumira::bench::Comparison c("thumbs/list " + Photos(100) + " of 4000 x 3000, warm cache",
                                PeerName(),
                                "reference");
    c.ours.prepare = [] { Data().Cold(100); };
    c.ours.run = [] { Data().Warm(100); };
    c.theirs.run = [] { Data().Photos(100).Peer(); };
    c.note = "the second visit, served from Cache.rvc3";
    return c;
  });
  return true;
}();

void BM_ColdList100(benchmark::State& state) {
  Data().Photos(100);
  for (auto _ : state) Data().Cold(100);
}
BENCHMARK(BM_ColdList100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WarmList100(benchmark::State& state) {
  Data().Cold(100);
  for (auto _ : state) Data().Warm(100);
}
BENCHMARK(BM_WarmList100)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Vipsthumbnail100(benchmark::State& state) {
  Data().Photos(100);
  for (auto _ : state) Data().Photos(100).Peer();
}
BENCHMARK(BM_Vipsthumbnail100)->Unit(benchmark::kMillisecond)->Iterations(1);

// A process of its own for our peak: it shows the list of that many photos
// once and prints its peak resident size in KB.
const bool kPeakMode = lumira::bench::RegisterMode("--peak-list", [](const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return 2;
  const int count = std::atoi(rest[0].c_str());
  const auto embedded = static_cast<Embedded>(rest.size() == 2 ? std::atoi(rest[1].c_str()) : 0);
  Data().keepHome = true;
  Data().Photos(count, embedded, false);
  Data().Cold(count, embedded);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n%s\n", PeakKilobytes(usage), Data().home.c_str());
  return 0;
});

}  // namespace
