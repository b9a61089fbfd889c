// Loading JPEG photos into pictures, beside the same files decoded by
// libjpeg-turbo into one whole frame in this process (like for like: the
// goal is at most 1.05), by its djpeg tool (one process per file, so the
// peer pays its start for every file: the streaming limit, shown for
// reference), and thumbnailed by vipsthumbnail (reference; it decodes at a
// reduced size, which the thumbnail work sets its own goal against).
//
// The generated photos (smooth gradients with grain, so that they compress
// like photographs) carry an Exif block as camera files do; a third of them
// are progressive. Where the opencv-doc package is installed, its example
// photographs are measured too.

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/files/PathConversion.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kPhotos = 24;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;
// Mode and interpolation of the thumbnails: stretched, supersampled.
constexpr DWORD kStretch = 1;
constexpr int kSupersample = 3;
const char kRealPhotoFolder[] = "/usr/share/doc/opencv-doc/examples/data";

// A small Exif block as cameras write it: make, model and orientation in the
// first directory, little-endian.
std::vector<unsigned char> ExifBlock() {
  std::vector<unsigned char> b = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
  auto put16 = [&](unsigned v) { b.push_back(v & 0xFF), b.push_back(v >> 8); };
  auto put32 = [&](unsigned v) { put16(v & 0xFFFF), put16(v >> 16); };
  const char make[] = "Lumira Camera";
  const char model[] = "Bench 12MP";
  const unsigned entries = 3, dataStart = 8 + 2 + entries * 12 + 4;
  put16(entries);
  put16(0x010F), put16(2), put32(sizeof make), put32(dataStart);
  put16(0x0110), put16(2), put32(sizeof model), put32(dataStart + sizeof make);
  put16(0x0112), put16(3), put32(1), put32(1);
  put32(0);
  b.insert(b.end(), make, make + sizeof make);
  b.insert(b.end(), model, model + sizeof model);
  return b;
}

void WriteJpeg(const std::string& path, const std::vector<unsigned char>& bgr, bool progressive) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  info.write_JFIF_header = FALSE;
  jpeg_start_compress(&info, TRUE);
  const std::vector<unsigned char> exif = ExifBlock();
  jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(bgr.data()) + size_t{info.next_scanline} * kWidth * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

struct PhotoSet {
  std::vector<std::string> linuxPaths;
  std::vector<std::string> drivePaths;
  void Add(const std::string& linuxPath) {
    linuxPaths.push_back(linuxPath);
    drivePaths.push_back(platform::ToDrivePath(linuxPath));
  }
};

struct Photos {
  lumira::bench::ScratchFolder folder{"jpeg-bench"};
  PhotoSet generated;
  PhotoSet real;

  Photos() {
    std::vector<unsigned char> bgr(size_t{kWidth} * kHeight * 3);
    std::mt19937 random(7);
    for (int i = 0; i < kPhotos; ++i) {
      const int phase = i * 37;
      unsigned char* p = bgr.data();
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x, p += 3) {
          const int grain = static_cast<int>(random() & 15);
          p[0] = static_cast<unsigned char>((x / 16 + phase + grain) & 0xFF);
          p[1] = static_cast<unsigned char>((y / 12 + grain) & 0xFF);
          p[2] = static_cast<unsigned char>(((x + y) / 28 + phase * 3 + grain) & 0xFF);
        }
      const std::string path = (folder / ("photo" + std::to_string(i) + ".jpg")).string();
      WriteJpeg(path, bgr, i % 3 == 2);
      generated.Add(path);
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kRealPhotoFolder, error))
      if (entry.path().extension() == ".jpg") real.Add(entry.path().string());
  }
};

Photos& Data() {
  static Photos photos;
  return photos;
}

// What a program using libjpeg-turbo directly does: decode the file into one
// whole frame of B, G, R rows padded to four bytes, as our pictures keep them,
// with the library's default settings.
void DecodeWithLibjpeg(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) std::abort();
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const size_t stride = (info.output_width * 3 + 3) & ~size_t{3};
  std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  benchmark::DoNotOptimize(pixels.get());
}

void LoadAll(const PhotoSet& set) {
  for (const auto& path : set.drivePaths) {
    CRV_DIB picture;
    if (!picture.LoadFromFile(path.c_str())) std::abort();
    benchmark::DoNotOptimize(picture.GetBits());
  }
}

void DecodeAll(const PhotoSet& set) {
  for (const auto& path : set.linuxPaths) DecodeWithLibjpeg(path);
}

LUMIRA_COMPARISON([] {
  Comparison c("jpeg/load 24 generated 12 MP photos", "libjpeg-turbo in-process, whole frame", "<= 1.05");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [] { LoadAll(Data().generated); };
  c.theirs.run = [] { DecodeAll(Data().generated); };
  c.note = "Exif blocks, one in three progressive";
  return c;
});

LUMIRA_COMPARISON([] {
  Comparison c("jpeg/load opencv-doc example photographs", "libjpeg-turbo in-process, whole frame", "<= 1.05");
  if (Data().real.linuxPaths.empty()) c.skipped = "opencv-doc is not installed (scripts/install-deps --bench)";
  c.ours.run = [] { LoadAll(Data().real); };
  c.theirs.run = [] { DecodeAll(Data().real); };
  c.note = std::string("photographs in ") + kRealPhotoFolder;
  return c;
});

LUMIRA_COMPARISON([] {
  Comparison c("jpeg/load 24 generated 12 MP photos", "djpeg -outfile /dev/null, one process per file", "reference");
  c.ours.run = [] { LoadAll(Data().generated); };
  c.theirs.run = [] {
    for (const auto& path : Data().generated.linuxPaths)
      if (!lumira::bench::RunPeer({"djpeg", "-outfile", "/dev/null", path})) std::abort();
  };
  c.note = "djpeg takes one file per start: the streaming limit";
  return c;
});

LUMIRA_COMPARISON([] {
  static std::string out;
  Comparison c("jpeg/load and scale to 160x120", "vipsthumbnail, one process for all files", "reference");
  c.ours.run = [] {
    for (const auto& path : Data().generated.drivePaths) {
      CRV_DIB picture, thumbnail;
      if (!picture.LoadFromFile(path.c_str())) std::abort();
      if (!thumbnail.CopyScaled(picture, nullptr, kThumbWidth, kThumbHeight, kStretch, kSupersample)) std::abort();
      benchmark::DoNotOptimize(thumbnail.GetBits());
    }
  };
  c.theirs.prepare = [] { out = (Data().folder / "%s.thumb.png").string(); };
  c.theirs.run = [] {
    std::vector<std::string> arguments{"vipsthumbnail", "--size",
                                       std::to_string(kThumbWidth) + "x" + std::to_string(kThumbHeight), "-o", out};
    const auto& paths = Data().generated.linuxPaths;
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    if (!lumira::bench::RunPeer(arguments)) std::abort();
  };
  c.note = "vipsthumbnail decodes at a reduced size; we load whole, then scale";
  return c;
});

void BM_Load(benchmark::State& state) {
  Data();
  for (auto _ : state) LoadAll(Data().generated);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibjpegDecode(benchmark::State& state) {
  Data();
  for (auto _ : state) DecodeAll(Data().generated);
}
BENCHMARK(BM_LibjpegDecode)->Unit(benchmark::kMillisecond)->Iterations(3);

// The scaling alone, on one loaded photo.
void BM_Scale(benchmark::State& state) {
  CRV_DIB picture;
  if (!picture.LoadFromFile(Data().generated.drivePaths.front().c_str())) std::abort();
  for (auto _ : state) {
    CRV_DIB thumbnail;
    if (!thumbnail.CopyScaled(picture, nullptr, kThumbWidth, kThumbHeight, kStretch, kSupersample)) std::abort();
    benchmark::DoNotOptimize(thumbnail.GetBits());
  }
}
BENCHMARK(BM_Scale)->Unit(benchmark::kMillisecond);

}  // namespace
