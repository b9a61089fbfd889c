// Opening a 24-MP JPEG until its first 1920 × 1080 frame: a fresh engine
// shows the file through its photo setup and renders one frame into a
// target's two buffers, as a preview window hands them over. The peer:
// `vipsthumbnail -s 1920x1080` of the same file. Goal: at most 1.0 times
// the peer's time. The photo (ImageMagick's plasma) is made once and kept
// with the build.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "engine/core/CVideoEngine.h"
#include "engine/setup/PhotoSetup.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;

struct Fixture {
  std::string photo;  // Linux form
  std::string drivePhoto;
  bool ready = false;
};

const Fixture& Data() {
  static const Fixture fixture = [] {
    Fixture made;
    const fs::path folder = fs::path(LUMIRA_BENCH_VIDEO_DATA);
    const fs::path photo = folder / "photo24mp.jpg";
    fs::create_directories(folder / "VazazOR" / "SlideShow");
    if (!fs::exists(photo))
      lumira::bench::RunPeer({"convert", "-size", "6000x4000", "-seed", "24", "plasma:fractal", "-quality", "90",
                              photo.string()});
    const std::string setup = platform::ToDrivePath((folder / "VazazOR" / "SlideShow" / "Photo.vis").string());
    if (!fs::exists(photo) || !photosetup::WritePhotoSetup(setup.c_str())) return made;
    CVideoEngine::SetDataFolder((platform::ToDrivePath(folder.string()) + "\\").c_str());
    // No thumbnail cache: the whole picture loads at once, as for a photo
    // opened for the first time.
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    made.photo = photo.string();
    made.drivePhoto = platform::ToDrivePath(made.photo);
    made.ready = true;
    return made;
  }();
  return fixture;
}

bool FirstFrame(const std::string& drivePhoto) {
  std::vector<BYTE> a(40 + static_cast<size_t>(DibStride(kWidth, 24)) * kHeight);
  std::vector<BYTE> b(a.size());
  CVideoEngine engine;
  engine.ShowPictureFile(drivePhoto.c_str(), "");
  engine.SetRedraw();
  const int rendered = engine.RenderFrame(nullptr, kWidth, kHeight, a.data(), b.data(), 1, nullptr);
  benchmark::DoNotOptimize(a.data());
  return rendered == 1 && !engine.GetShownPicture().empty();
}

void BM_OpenPhotoToFirstFrame(benchmark::State& state) {
  const Fixture& data = Data();
  if (!data.ready) {
    state.SkipWithError("ImageMagick could not make the photo");
    return;
  }
  for (auto _ : state)
    if (!FirstFrame(data.drivePhoto)) state.SkipWithError("the photo did not show");
}
BENCHMARK(BM_OpenPhotoToFirstFrame)->Unit(benchmark::kMillisecond);

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison comparison("video/engine 24-MP JPEG to its first 1920x1080 frame",
                                       "vipsthumbnail -s 1920x1080", "<= 1.0");
  const Fixture& data = Data();
  if (!data.ready) {
    comparison.skipped = "ImageMagick could not make the photo";
    return comparison;
  }
  const std::string out = (fs::path(LUMIRA_BENCH_VIDEO_DATA) / "peer1080.jpg").string();
  comparison.ours.run = [path = data.drivePhoto] { FirstFrame(path); };
  comparison.theirs.run = [photo = data.photo, out] {
    lumira::bench::RunPeer({"vipsthumbnail", "-s", "1920x1080", "-o", out, photo});
  };
  return comparison;
});

}  // namespace
