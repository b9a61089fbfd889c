// The panorama library stitching five overlapping 1600 x 1200 crops of one
// wide picture (small tilts and brightness changes), beside Hugin's
// command-line chain on the same files.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "platform/files/PathConversion.h"
#include "libs/seamjoin/PanoCallbacks.h"
#include "libs/seamjoin/PanoLibrary.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 5;

// The input photos for both sides, made once in a scratch folder. The flag turns true only if each
// tool run succeeded, and it must be checked before the lists are used.
struct Source {
  lumira::bench::ScratchFolder folder{"panorama-bench"};
  std::string workFolder;
  std::vector<std::string> bmps;
  std::vector<std::string> tiffs;
  bool made = false;

  Source() {
    fs::create_directories(folder / "work");
    workFolder = platform::ToDrivePath((folder / "work").string());
    const std::string scene = (folder / "scene.png").string();
    // The fixed seed keeps the random scene the same from run to run.
    made = lumira::bench::RunPeer({"convert", "-seed", "11", "-size", "6400x1400", "plasma:fractal", "-blur", "0x2",
                                   scene});
    // One tilt in degrees and one brightness factor for each photo; the first photo keeps both
    // neutral.
    const char* tilts[kPhotos] = {"0", "0.6", "-0.4", "0.3", "-0.7"};
    const char* gains[kPhotos] = {"1", "0.9", "1.08", "0.95", "1"};
    for (int i = 0; made && i < kPhotos; ++i) {
      const std::string base = (folder / ("p" + std::to_string(i))).string();
      // The crops start 1200 pixels apart: photo 0 at x = 50, photo 1 at x = 1250. Cut down to
      // 1600 wide around their centres, these two share about 400 pixels. The extra 100 pixels
      // each way let the second crop cut off the blank corners that the rotation leaves.
      const std::string crop = "1700x1300+" + std::to_string(50 + i * 1200) + "+50";
      // The TIFF is converted from the finished BMP, so both sides stitch the same pixels. The &&
      // skips the conversion if the first command fails.
      made = lumira::bench::RunPeer({"convert", scene, "-crop", crop, "+repage", "-rotate", tilts[i], "-gravity",
                                     "center", "-crop", "1600x1200+0+0", "+repage", "-evaluate", "multiply", gains[i],
                                     "BMP3:" + base + ".bmp"}) &&
             lumira::bench::RunPeer({"convert", base + ".bmp", base + ".tif"});
      bmps.push_back(platform::ToDrivePath(base + ".bmp"));
      tiffs.push_back(base + ".tif");
    }
  }
};

Source& Data() {
  static Source source;
  return source;
}

// The pointer stays valid after the call because the string belongs to the static source.
const char* WorkFolder() { return Data().workFolder.c_str(); }
void NoProgress(int, int) {}
// Zero lets the stitching run to its end.
int NotCancelled() { return 0; }
void NoReset() {}
void NoText(const char*) {}
void NoNotice(int) {}

// Static, so the row callback can reach the buffer without a capture.
std::vector<uint8_t>& ResultRows() {
  static std::vector<uint8_t> rows;
  return rows;
}
// The width for the row callback, which captures nothing and is given a null context. It must be
// set before FetchResult is called.
int g_width = 0;

// One whole session with the library. The host's callbacks go into the table first; InitLibrary
// then supplies the entries called below, such as AddImage and Stitch. Any failure aborts, so a
// broken run can't pass as a fast one.
void StitchOurs() {
  TPanoramaCallbacks table{};
  table.Progress = NoProgress;
  table.IsCancelled = NotCancelled;
  table.ResetProgress = NoReset;
  table.SetStatusText = NoText;
  table.Notify = NoNotice;
  table.GetWorkFolder = WorkFolder;
  if (!seamjoin::InitLibrary(&table)) std::abort();
  for (const std::string& photo : Data().bmps)
    if (!table.AddImage(photo.c_str())) std::abort();
  int width = 0, height = 0;
  if (!table.Stitch(&width, &height)) std::abort();
  g_width = width;
  // Four bytes a pixel. The cast comes first so that the product is computed in size_t and not in
  // int. With a width of 5000, row 2 starts at byte 40,000.
  ResultRows().assign(static_cast<size_t>(width) * height * 4, 0);
  table.FetchResult(nullptr, [](void*, int y) -> void* {
    return ResultRows().data() + static_cast<size_t>(y) * g_width * 4;
  });
  table.Close();
  benchmark::DoNotOptimize(ResultRows().data());
}

// Each step needs the files of the one before, so the && chain stops at the first failure. The
// project file is made, then rewritten in place with control points and with the optimised layout,
// before the remapping and the blend.
bool StitchHugin() {
  const Source& data = Data();
  const std::string project = (data.folder / "hugin.pto").string();
  std::vector<std::string> generate = {"pto_gen", "-o", project};
  generate.insert(generate.end(), data.tiffs.begin(), data.tiffs.end());
  const std::string prefix = (data.folder / "hugin").string();
  std::vector<std::string> blend = {"enblend", "-o", prefix + ".tif"};
  // These are the names nona gives its layers, hugin0000.tif to hugin0004.tif. The fixed three
  // zeros hold while the index has one digit.
  for (int i = 0; i < kPhotos; ++i) blend.push_back(prefix + "000" + std::to_string(i) + ".tif");
  return lumira::bench::RunPeer(generate) && lumira::bench::RunPeer({"cpfind", "--multirow", "-o", project, project}) &&
         lumira::bench::RunPeer({"autooptimiser", "-a", "-m", "-l", "-s", "-o", project, project}) &&
         lumira::bench::RunPeer({"nona", "-m", "TIFF_m", "-o", prefix, project}) && lumira::bench::RunPeer(blend);
}

bool HaveHugin() {
  // "command -v" is part of the shell, hence the call through sh; it fails when the tool is not
  // found.
  for (const char* tool : {"pto_gen", "cpfind", "autooptimiser", "nona", "enblend"})
    if (!lumira::bench::RunPeer({"sh", "-c", std::string("command -v ") + tool + " >/dev/null"})) return false;
  return true;
}

LUMIRA_COMPARISON([] {
  lumira::bench::Comparison c("seamjoin panorama of five 1600x1200 photos", "Hugin pto_gen..enblend", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = StitchOurs;
  c.theirs.run = [] {
    if (!StitchHugin()) std::abort();
  };
  // Reading the flag makes the photos if they don't exist yet. Hugin is looked for only once they
  // do.
  if (!Data().made)
    c.skipped = "ImageMagick is not installed";
  else if (!HaveHugin())
    c.skipped = "hugin-tools and enblend are not installed";
  return c;
});

void BM_StitchFivePhotos(benchmark::State& state) {
  if (!Data().made) {
    state.SkipWithError("ImageMagick is not installed");
    return;
  }
  for (auto _ : state) StitchOurs();
}
BENCHMARK(BM_StitchFivePhotos)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

