/*
 * Produces benchmark input by running external image programs on whichever listed sample pictures
 * are installed. One path scales a single picture into DIB rows in memory by way of a scratch
 * file; the other fills a folder with JPEGs once and afterwards only lists it. Failures are not
 * thrown by this code's own checks but show as an empty or shorter result, which callers must test
 * for.
 */
#include "bench/support/CameraPhotos.h"

#include <fstream>

#include "bench/support/PeerProgram.h"

namespace lumira::bench {

namespace fs = std::filesystem;

namespace {

const char* const kSources[] = {
    "/usr/lib/python3/dist-packages/skimage/data/astronaut.png",
    "/usr/lib/python3/dist-packages/skimage/data/coffee.png",
    "/usr/lib/python3/dist-packages/skimage/data/chelsea.png",
    "/usr/lib/python3/dist-packages/skimage/data/motorcycle_left.png",
    "/usr/share/doc/opencv-doc/examples/data/baboon.jpg",
    "/usr/share/doc/opencv-doc/examples/data/fruits.jpg",
    "/usr/share/doc/opencv-doc/examples/data/building.jpg",
    "/usr/share/doc/opencv-doc/examples/data/butterfly.jpg",
};

}  // namespace

std::vector<std::string> SamplePhotographs() {
  std::vector<std::string> found;
  for (const char* source : kSources)
    if (fs::exists(source)) found.emplace_back(source);
  return found;
}

std::vector<uint8_t> ScaledPhotographDib(const std::string& source, int width, int height, const fs::path& scratch) {
  // The exclamation mark tells ImageMagick to ignore the aspect ratio.
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "!";
  std::vector<uint8_t> dib;
  if (!RunPeer({"convert", source, "-resize", size, "-flip", "-depth", "8", "bgr:" + scratch.string()})) return dib;
  // The raw file has no row padding but a DIB does: a width of 5 gives rows of 15 bytes at a
  // stride of 16. The padding keeps the zeros from resize.
  const size_t row = static_cast<size_t>(width) * 3, stride = (row + 3) & ~size_t{3};
  dib.resize(stride * static_cast<size_t>(height));
  std::ifstream in(scratch, std::ios::binary);
  for (int y = 0; y < height && in; ++y)
    in.read(reinterpret_cast<char*>(dib.data() + stride * y), static_cast<std::streamsize>(row));
  // A file that ends early would leave black rows, so the whole picture is dropped.
  if (!in) dib.clear();
  fs::remove(scratch);
  return dib;
}

std::vector<fs::path> CameraLikePhotos(const fs::path& folder, const std::string& geometry) {
  // The marker is written last, so an interrupted run is started afresh. It does not record the
  // geometry, so each geometry needs its own folder.
  const fs::path marker = folder / "complete";
  std::vector<fs::path> made;
  if (!fs::exists(marker)) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    int n = 0;
    for (const std::string& source : SamplePhotographs()) {
      const std::string photo = (folder / ("DSC_" + std::to_string(n) + ".jpg")).string();
      if (!RunPeer({"convert", source, "-resize", geometry, "-sampling-factor", "2x2,1x1,1x1", "-quality", "90",
                    photo}) ||
          !RunPeer({"exiftool", "-q", "-overwrite_original", "-Make=Lumira Bench", "-Model=Camera 12",
                    "-DateTimeOriginal=2026:06:01 10:00:00", "-Orientation#=1", "-ExposureTime=1/125", "-FNumber=5.6",
                    "-ISO=200", photo}))
        continue;
      ++n;
    }
    if (n == 0) return made;
    std::ofstream(marker) << n;
  }
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".jpg") made.push_back(entry.path());
  return made;
}

}  // namespace lumira::bench
