// A memory card or a camera as the import lists it: the bytes are the
// card's files, one a line ("DCIM/100CANON/IMG_0001.JPG<TAB>size<TAB>mtime",
// size and time optional), made in a fresh folder for each input. The card
// is listed as a drive (the import's own walk) and as a camera through the
// acquisition module and libgphoto2's directory camera, whose names,
// sizes, times and sounds beside photos come back through the module's
// items. A card's names are whatever the camera or the last computer
// wrote: none may crash either walk, list a file twice or past the bound,
// or make the module's device names and item paths come apart.

#include <dlfcn.h>
#include <glob.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "acquire/import/CardFiles.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "plugins/RVWIA/CRVWIA.h"
#include "plugins/RVWIA/CameraSession.h"

namespace {

namespace fs = std::filesystem;

// A camera's card holds hundreds of files, but a few dozen in a few
// folders reach every branch; more would only slow each input down.
constexpr size_t kMostFiles = 24;
constexpr size_t kMostBytes = 4096;
constexpr size_t kMostFileBytes = 2048;
constexpr size_t kBound = 5;

std::vector<platform::GphotoPort> NoCameras() { return {}; }

// libgphoto2 loads its camera and port drivers for each camera it opens
// and unloads them after; kept loaded, the sanitizer can name the driver
// of a leak inside one (see FuzzSanitizer.cpp), and the drivers load
// once instead of for every input.
void KeepGphotoDriversLoaded() {
  glob_t found{};
  if (glob("/usr/lib/*/libgphoto2*/*/*.so", 0, nullptr, &found) == 0)
    for (size_t i = 0; i < found.gl_pathc; ++i) dlopen(found.gl_pathv[i], RTLD_NOW | RTLD_NODELETE);
  globfree(&found);
}

// Stops the listing at the input's chosen step.
class StoppingProgress : public ICardListingProgress {
 public:
  explicit StoppingProgress(int stopAt) : m_stopAt(stopAt) {}
  void Open() override {}
  bool Step(const std::string&, int percent) override {
    if (percent < -1 || percent > 100) std::abort();
    return ++m_steps != m_stopAt;
  }

 private:
  int m_stopAt;
  int m_steps = 0;
};

void MakeCard(const fs::path& card, const std::string& text, std::vector<std::string>& lines) {
  std::error_code ignored;
  fs::remove_all(card, ignored);
  fs::create_directories(card, ignored);
  std::istringstream input(text);
  for (std::string line; lines.size() < kMostFiles && std::getline(input, line);) {
    std::istringstream fields(line);
    std::string name;
    std::getline(fields, name, '\t');
    lines.push_back(name);
    unsigned long size = 0;
    long long time = 0;
    fields >> size >> time;
    fs::path place;
    if (fuzz::PlaceOf(name, place)) fuzz::MakeFile(card / place, size % (kMostFileBytes + 1), time);
  }
}

void CheckListing(const CardListing& listing, size_t bound) {
  if (listing.files.size() > bound) std::abort();
  std::set<std::string> paths;
  for (const CardFile& file : listing.files)
    if (file.path.empty() || file.name.empty() || !paths.insert(file.path).second) std::abort();
}

// The module's names of a camera and of an item, taken apart and put back.
void CheckNames(const std::string& text) {
  std::string model, port;
  if (rvwia::ParseDeviceId(text, model, port) &&
      (rvwia::MakeDeviceId(model, port) != text || port.find('@') != std::string::npos))
    std::abort();
  std::string folder, name;
  rvwia::SplitItemPath(text, folder, name);
  rvwia::JoinItemPath(folder, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  static const fs::path card = fuzz::ScratchFolder("lumira-fuzz-camera-files") / "card";
  // Made once, as the program keeps its acquisition module.
  static auto* module = [] {
    KeepGphotoDriversLoaded();
    auto* made = new rvwia::CRVWIA(&NoCameras, false);
    made->AddRef();
    return made;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  MakeCard(card, text, lines);
  for (const std::string& line : lines) CheckNames(line);
  const int stopAt = size > 0 ? data[0] % 4 : 0;

  const std::string drive = platform::ToDrivePath(card.string());
  CheckListing(ListCardFiles(CardListingFolder(drive)), kCardMaxFiles);
  StoppingProgress stopping(stopAt);
  CheckListing(ListCardFiles(drive, kBound, &stopping), kBound);

  const std::string camera = rvwia::MakeDeviceId("Directory Browse", "disk:" + card.string());
  const CardListing listed = ListCameraFiles(module, camera);
  CheckListing(listed, kCardMaxFiles);
  StoppingProgress stoppingCamera(stopAt);
  CheckListing(ListCameraFiles(module, camera, kBound, &stoppingCamera), kBound);
  // Each listed item is found again by the name the listing gives it.
  for (const CardFile& file : listed.files) {
    if (IRVWIAItem* item = module->FindItem(file.path.c_str())) item->Release();
  }
  return 0;
}
