// The built-in network on the detector's face photographs: the face finder
// finds each marked face, and the analyzer's export reads the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/RowleyFaceFinder.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/libs/hmm_mirvo/HmmFixtures.h"

namespace {

using namespace tenvor::FaceDetect;

struct Marked {
  std::string file;
  int x, y, size;
};

std::vector<Marked> Truth() {
  std::ifstream in(std::string(HMM_FACES) + "/faces.txt");
  std::vector<Marked> marked;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Marked m;
    int h = 0;
    if (fields >> m.file >> m.x >> m.y >> m.size >> h) marked.push_back(m);
  }
  return marked;
}

hmm_mirvo::ImagePtr Photo(const std::string& path) {
  std::vector<uint8_t> bgr;
  int width = 0, height = 0, stride = 0;
  const bool ok = lumira::imaging::DecodeJpegFile(path.c_str(), [&](int w, int h, int s) {
    width = w, height = h, stride = s;
    bgr.resize(static_cast<std::size_t>(s) * h);
    return bgr.data();
  });
  if (!ok) return nullptr;
  auto image = hmm_mirvo::createImage(width, height, hmm_mirvo::kRGB);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The decoder's rows are bottom-up, as the host's bitmaps are.
      const uint8_t* px = bgr.data() + static_cast<std::size_t>(height - 1 - y) * stride + 3 * x;
      image->row(0, y)[x] = px[2];
      image->row(1, y)[x] = px[1];
      image->row(2, y)[x] = px[0];
    }
  }
  return image;
}

// Slow, about 90 s on two processors under the sanitizers: the built-in network sweeps its window
// over every scale of each marked photo.
TEST(FinderPhotosTest, BuiltInNetworkFindsTheMarkedFaces) {
  if (builtInNetworkDefinition().empty()) GTEST_SKIP() << "the build carries no trained network";
  hmm_test::LogCapture log;
  RowleyFaceFinder finder;
  const auto truth = Truth();
  ASSERT_GE(truth.size(), 3u);
  for (const Marked& m : truth) {
    auto photo = Photo(std::string(HMM_FACES) + "/" + m.file);
    ASSERT_TRUE(photo) << m.file;
    FaceFinderParams params;
    params.setProbThreshold(0.97f);
    params.merge = true;
    std::vector<FaceCandidate> found;
    finder.FindFacesToVector(*photo, params, found, 0);
    ASSERT_FALSE(found.empty()) << m.file;
    // The best-scored merged record is the marked face, within 15 % of its
    // size in place and size.
    const double limit = 0.15 * m.size;
    const FaceCandidate& best = found.front();
    EXPECT_LE(std::abs(best.x - m.x), limit) << m.file << ": " << best;
    EXPECT_LE(std::abs(best.y - m.y), limit) << m.file << ": " << best;
    EXPECT_LE(std::abs(best.width - m.size), limit) << m.file << ": " << best;
  }
}

}  // namespace
