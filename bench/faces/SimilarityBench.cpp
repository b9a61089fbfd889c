// The photo similarity search as the similarity worker runs it: 500 JPEG
// files at 320 pixels on the longer side decoded, their four descriptors
// extracted and added to a photo database, then 50 of them searched by the
// fused descriptors. Beside it findimagedupes fingerprints the same 500
// files and compares every pair. The files are variants (channel orders,
// mirrored) of opencv-doc's example photographs and the descriptor test
// photographs, written once before the rounds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "libs/lentix/CAdaptLayoutDesc.h"
#include "libs/lentix/CVXtrDescriptors.h"
#include "libs/lentix/IGXR_Database.h"
#include "libs/lentix/tools/PhotoSystemData.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

using lumira::bench::Comparison;

// Times a full pass of indexing and searching, once against an outside program and once as a plain
// benchmark. The picture set is made on the first call of Files() and then kept, so both sides
// read the same files from one scratch folder. Ours holds the descriptor objects and a reusable
// pixel buffer; its Run() turns each file into a signature, adds that to a new database and
// afterwards searches with a sample of the signatures.
constexpr int kLongerSide = 320;
constexpr std::size_t kPhotographs = 500;
constexpr std::size_t kQueries = 50;

// Removed with everything in it when the program ends.
struct BenchFolder {
  // The random number in the name keeps runs at the same time out of each other's folder.
  std::filesystem::path path;
  BenchFolder() {
    path = std::filesystem::temp_directory_path() / ("lumira-similarity-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    // The overload with an error code reports a failed removal there instead of throwing, which in
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& Folder() {
  static const BenchFolder folder;
  return folder.path;
}

// Returns either exactly kPhotographs names or none: the writing loop stops early only when no
// source photograph could be used.
std::vector<std::string>& Files() {
  static std::vector<std::string> files = [] {
    std::vector<std::string> names;
    for (const char* folder : {SIMILARITY_PHOTOS, SIMILARITY_TEST_PHOTOS}) {
      // Iterating over a missing folder would throw, so an absent photo package just adds no
      // names.
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jpg") names.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting ties each output number to the same source from run
    // to run.
    std::sort(names.begin(), names.end());
    std::vector<cv::Mat> photos;
    for (const std::string& name : names) {
      cv::Mat read = cv::imread(name, cv::IMREAD_COLOR);
      if (read.empty() || std::min(read.cols, read.rows) < 16) continue;
      cv::Mat scaled;
      // 640 x 480 gives f = 0.5 and 320 x 240; 200 x 100 gives 1.6 and is enlarged to 320 x 160.
      const double f = static_cast<double>(kLongerSide) / std::max(read.cols, read.rows);
      cv::resize(read, scaled, cv::Size(), f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
      photos.push_back(scaled);
    }
    std::vector<std::string> out;
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // The check for empty also guards the modulo and division by photos.size() below.
    for (std::size_t i = 0; !photos.empty() && out.size() < kPhotographs; ++i) {
      const cv::Mat& p = photos[i % photos.size()];
      // With 100 sources, i = 250 takes photo 50 in variant 2. Variants 0 to 5 are the channel
      // orders, 6 to 11 the same mirrored, and 12 starts over.
      const std::size_t variant = i / photos.size();
      std::vector<cv::Mat> planes;
      cv::split(p, planes);
      const int* order = orders[variant % 6];
      cv::Mat mixed;
      cv::merge(std::vector<cv::Mat>{planes[order[0]], planes[order[1]], planes[order[2]]}, mixed);
      if (variant / 6 % 2 == 1) cv::flip(mixed, mixed, 1);
      const std::string name = (Folder() / ("photo-" + std::to_string(i) + ".jpg")).string();
      cv::imwrite(name, mixed, {cv::IMWRITE_JPEG_QUALITY, 90});
      out.push_back(name);
    }
    return out;
  }();
  return files;
}

// The set is given pointers to the descriptors beside it, so they are declared before it and
// destroyed after it, and an object must not be copied or moved once built.
struct Ours {
  CVXtrColStruct colstruct;
  CVXtrScalCol scalcol;
  CVxtrEdgeHistogram edges{SEdgeHistogramConfig{}};
  CVXtrLayoutDescriptor layout{3};
  CAdaptLayoutDesc layoutAdapter{3, 193, 1.0f};
  CVXtrSet set;
  IGXR_Container system;
  std::vector<uint8_t> pixels;
  Ours() {
    set.Setup({&layout, &edges, &scalcol, &colstruct}, 0);
    set.SetAdapters({{"LAYOUT", &layoutAdapter}});
    system.content().attach(MakePhotoSystemData());
  }
  IGXR_Container Signature(const std::string& file) {
    int width = 0;
    int height = 0;
    int stride = 0;
    if (!lumira::imaging::DecodeJpegFile(platform::ToDrivePath(file).c_str(), [&](int w, int h, int s) {
          width = w;
          height = h;
          stride = s;
          // The size is known only once the decoder calls back. The buffer is a member, so it
          // outlives the bitmap wrapped around it and its capacity serves the next file.
          pixels.resize(static_cast<std::size_t>(s) * h);
          return pixels.data();
        }))
      std::abort();
    IppImage bitmap(kFormatBgr);
    bitmap.wrapMemory(height, width, 3, kDepth8u, false, static_cast<unsigned>(stride), pixels.data(), kFormatBgr,
                      kOrientBottomLeft);
    // One set serves every file, so it is reset before each picture.
    set.Reset(false);
    set.Run(bitmap, 1, 0);
    IGXR_Container c;
    c.content() = set.Finish(nullptr);
    c.content().signature()->addMetaFrame(SMetaFrame(3, 3, "VER", "V10"));
    return c;
  }
  void Run() {
    // A new database for each run keeps every round at the same work, with nothing left from the
    // round before.
    IGXR_Database db(1, static_cast<int>(kPhotographs), &system, -1);
    std::vector<IGXR_Container> queries;
    for (std::size_t i = 0; i < Files().size(); ++i) {
      IGXR_Container c = Signature(Files()[i]);
      db.addFeature(c, static_cast<unsigned>(i + 1), 0);
      // 500 / 50 = 10, so files 0, 10, up to 490 become queries, each already in the database. The
      // move comes last because addFeature still needs the signature.
      if (i % (kPhotographs / kQueries) == 0) queries.push_back(std::move(c));
    }
    for (IGXR_Container& q : queries) benchmark::DoNotOptimize(db.search(q, 20, 1).size());
  }
};

std::vector<std::string> PeerCommand() {
  // The "--" ends the options, so what follows is read as file names.
  std::vector<std::string> command = {"findimagedupes", "-q", "--"};
  command.insert(command.end(), Files().begin(), Files().end());
  return command;
}

// The initialiser runs before main, which registers the comparison and holds OpenCV to one thread.
const bool kRegistered = [] {
  cv::setNumThreads(1);
  lumira::bench::RegisterComparison([] {
    // Asking for the file count here writes the pictures before either side is timed.
    Comparison c("faces/similarity index " + std::to_string(Files().size()) + " photos at 320 px, " +
                     std::to_string(kQueries) + " fused searches",
                 "findimagedupes fingerprints and all-pairs compare", "<= 1.5");
    static Ours ours;
    c.ours.run = [] { ours.Run(); };
    c.theirs.run = [] {
      if (!lumira::bench::RunPeer(PeerCommand())) std::abort();
    };
    c.note = "ours one thread, decode + descriptors + add + search; the peer through GraphicsMagick";
    if (Files().size() < kPhotographs) c.skipped = "too few photographs (opencv-doc not installed)";
    else if (!lumira::bench::RunPeer({"findimagedupes", "-q", "--", Files().front()}))
      c.skipped = "findimagedupes is not installed";
    return c;
  });
  return true;
}();

void BM_IndexAndSearch(benchmark::State& state) {
  Ours ours;
  for (auto _ : state) ours.Run();
}
BENCHMARK(BM_IndexAndSearch)->Unit(benchmark::kMillisecond);

}  // namespace
