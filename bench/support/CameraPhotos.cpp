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

std::vector<fs::path> CameraLikePhotos(const fs::path& folder, const std::string& geometry) {
  const fs::path marker = folder / "complete";
  std::vector<fs::path> made;
  if (!fs::exists(marker)) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    int n = 0;
    for (const char* source : kSources) {
      if (!fs::exists(source)) continue;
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
