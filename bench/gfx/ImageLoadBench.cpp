// Loading 50 twelve-megapixel JPEG photos into pictures and scaling each to a
// 160 × 120 thumbnail, beside the same files decoded by libjpeg-turbo itself
// (in this process, and by its djpeg tool) and thumbnailed by vipsthumbnail,
// all in the same run. At exit the ratios ours / peer are printed: at most
// 1.1 is the goal for loading against the library's own decoding.
//
// The photos are generated into a temporary folder on first use (smooth
// gradients with grain, so that they compress like photographs) and removed
// at exit.

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/PeerTimes.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"

extern char** environ;

namespace {

constexpr int kPhotos = 50;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
// Mode and interpolation of the thumbnails: stretched, supersampled.
constexpr DWORD kStretch = 1;
constexpr int kSupersample = 3;

struct Photos {
  std::filesystem::path folder;
  std::vector<std::string> linuxPaths;
  std::vector<std::string> drivePaths;

  Photos() {
    folder = std::filesystem::temp_directory_path() / ("lumira-jpeg-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    CRV_DIB picture;
    if (!picture.Create(kWidth, kHeight, 24, 0)) std::abort();
    std::mt19937 random(7);
    for (int i = 0; i < kPhotos; ++i) {
      const int phase = i * 37;
      for (int y = 0; y < kHeight; ++y) {
        BYTE* row = picture.GetRow(y);
        for (int x = 0; x < kWidth; ++x) {
          const int grain = static_cast<int>(random() & 15);
          row[x * 3] = static_cast<BYTE>((x / 16 + phase + grain) & 0xFF);
          row[x * 3 + 1] = static_cast<BYTE>((y / 12 + grain) & 0xFF);
          row[x * 3 + 2] = static_cast<BYTE>(((x + y) / 28 + phase * 3 + grain) & 0xFF);
        }
      }
      const std::string linuxPath = (folder / ("photo" + std::to_string(i) + ".jpg")).string();
      const std::string drivePath = platform::ToDrivePath(linuxPath);
      if (!picture.SaveJPG(drivePath.c_str(), 0.9f)) std::abort();
      linuxPaths.push_back(linuxPath);
      drivePaths.push_back(drivePath);
    }
  }
  ~Photos() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Photos& Data() {
  static Photos photos;
  return photos;
}

const bool kRatiosPrinted = [] {
  lumira::bench::PrintRatiosAtExit({{"load", "libjpeg_decode"},
                                    {"load", "djpeg"},
                                    {"load_and_scale", "djpeg"},
                                    {"load_and_scale", "vipsthumbnail"}});
  return true;
}();

// The photos are made before the first measurement starts its clock.
template <typename Body>
void Measure(benchmark::State& state, const char* name, Body body) {
  Data();
  lumira::bench::Measure(state, name, body);
}

bool Run(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a program using libjpeg-turbo directly does: decode the file into one
// buffer of B, G, R rows (not cleared first), with the library's default
// settings.
bool DecodeWithLibjpeg(const std::string& path, std::unique_ptr<unsigned char[]>& pixels) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const size_t stride = (info.output_width * 3 + 3) & ~size_t{3};
  pixels.reset(new unsigned char[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return true;
}

void BM_Load(benchmark::State& state) {
  Measure(state, "load", [] {
    for (const auto& path : Data().drivePaths) {
      CRV_DIB picture;
      if (!picture.LoadFromFile(path.c_str())) std::abort();
      benchmark::DoNotOptimize(picture.GetBits());
    }
  });
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibjpegDecode(benchmark::State& state) {
  Measure(state, "libjpeg_decode", [] {
    for (const auto& path : Data().linuxPaths) {
      std::unique_ptr<unsigned char[]> pixels;
      if (!DecodeWithLibjpeg(path, pixels)) std::abort();
      benchmark::DoNotOptimize(pixels.get());
    }
  });
}
BENCHMARK(BM_LibjpegDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Djpeg(benchmark::State& state) {
  Measure(state, "djpeg", [] {
    for (const auto& path : Data().linuxPaths)
      if (!Run({"djpeg", "-bmp", "-outfile", "/dev/null", path})) std::abort();
  });
}
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadAndScale(benchmark::State& state) {
  Measure(state, "load_and_scale", [] {
    for (const auto& path : Data().drivePaths) {
      CRV_DIB picture, thumbnail;
      if (!picture.LoadFromFile(path.c_str())) std::abort();
      if (!thumbnail.CopyScaled(picture, nullptr, kThumbWidth, kThumbHeight, kStretch, kSupersample)) std::abort();
      benchmark::DoNotOptimize(thumbnail.GetBits());
    }
  });
}
BENCHMARK(BM_LoadAndScale)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scaling alone, on one loaded photo.
void BM_Scale(benchmark::State& state) {
  CRV_DIB picture;
  if (!picture.LoadFromFile(Data().drivePaths.front().c_str())) std::abort();
  for (auto _ : state) {
    CRV_DIB thumbnail;
    if (!thumbnail.CopyScaled(picture, nullptr, kThumbWidth, kThumbHeight, kStretch, kSupersample)) std::abort();
    benchmark::DoNotOptimize(thumbnail.GetBits());
  }
}
BENCHMARK(BM_Scale)->Unit(benchmark::kMillisecond);

void BM_Vipsthumbnail(benchmark::State& state) {
  Photos& photos = Data();
  const std::string out = (photos.folder / "%s.thumb.png").string();
  Measure(state, "vipsthumbnail", [&] {
    std::vector<std::string> arguments{"vipsthumbnail", "--size",
                                       std::to_string(kThumbWidth) + "x" + std::to_string(kThumbHeight), "-o", out};
    arguments.insert(arguments.end(), photos.linuxPaths.begin(), photos.linuxPaths.end());
    if (!Run(arguments)) std::abort();
  });
}
BENCHMARK(BM_Vipsthumbnail)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
