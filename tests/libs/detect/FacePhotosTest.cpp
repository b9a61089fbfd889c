// The converted frontal-face cascade on photographs with faces marked by
// hand: every marked face is found, and the faces agree with OpenCV's
// cascade classifier on the same cascade.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "libs/detect/CDetector.h"
#include "libs/detect/CHaarCascade.h"
#include "libs/detect/DetectExport.h"
#include "platform/files/PathConversion.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/support/RunProgram.h"

namespace {

struct Box {
  double x, y, w, h;
};

double Overlap(const Box& a, const Box& b) {
  const double ix = std::max(0.0, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
  const double iy = std::max(0.0, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
  const double inter = ix * iy;
  return inter / (a.w * a.h + b.w * b.h - inter);
}

double BestOverlap(const Box& face, const std::vector<Box>& found) {
  double best = 0;
  for (const Box& f : found) best = std::max(best, Overlap(face, f));
  return best;
}

class Photo : public IGXRBitmap {
 public:
  explicit Photo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    m_ok = lumira::imaging::DecodeJpegMemory(bytes.data(), bytes.size(), [&](int w, int h, int stride) {
      m_width = w;
      m_height = h;
      m_stride = stride;
      m_bits.resize(static_cast<std::size_t>(stride) * h);
      return m_bits.data();
    });
  }
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_bits.data();
    height = m_height;
    width = m_width;
    stride = m_stride;
    return GXR_Ok;
  }
  bool ok() const { return m_ok; }
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  bool m_ok = false;
  int m_width = 0, m_height = 0, m_stride = 0;
  std::vector<uint8_t> m_bits;
};

struct Marked {
  std::string file;
  Box face;
};

std::vector<Marked> Truth() {
  std::ifstream in(std::string(DETECT_FACES) + "/faces.txt");
  std::vector<Marked> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Marked m;
    fields >> m.file >> m.face.x >> m.face.y >> m.face.w >> m.face.h;
    out.push_back(m);
  }
  return out;
}

// Our faces in picture pixels, y from the top.
std::vector<Box> Detect(IGXRDetector* detector, Photo& photo) {
  IGXRRectArray* rects = nullptr;
  EXPECT_EQ(detector->Detect(&photo, rects, 0, 1.0f), GXR_Ok);
  std::vector<Box> found;
  if (rects == nullptr) return found;
  for (int i = 0; i < rects->Count(); ++i) {
    float x, y, w, h;
    rects->GetRect(static_cast<unsigned>(i), &x, &y, &w, &h);
    const double W = photo.width(), H = photo.height();
    found.push_back({x * W, H - (y + h) * H, w * W, h * H});
  }
  rects->Release();
  return found;
}

std::vector<Box> OpenCvFaces(const std::string& picture) {
  int status = -1;
  const std::string out = lumira::test::RunProgram(
      {"/usr/bin/python3", DETECT_OPENCV_FACES, DETECT_CASCADE_XML, picture, "1.1", "3", "24"}, &status);
  EXPECT_EQ(status, 0);
  std::istringstream lines(out);
  std::vector<Box> found;
  Box b;
  while (lines >> b.x >> b.y >> b.w >> b.h) found.push_back(b);
  return found;
}

TEST(FacePhotosTest, ConvertedCascadeFindsTheMarkedFacesAsOpenCvDoes) {
  IGXRDetector* detector = nullptr;
  ASSERT_EQ(GetFaceDetector(detector, 1), GXR_Ok);
  ASSERT_EQ(detector->Init(platform::ToDrivePath(std::string(DETECT_FACE_DATA) + "/haardata.afp").c_str(), 0, 0),
            GXR_Ok);
  int agreeing = 0;
  const std::vector<Marked> truth = Truth();
  ASSERT_GE(truth.size(), 3u);
  for (const Marked& m : truth) {
    const std::string path = std::string(DETECT_FACES) + "/" + m.file;
    Photo photo(path);
    ASSERT_TRUE(photo.ok()) << m.file;
    const std::vector<Box> ours = Detect(detector, photo);
    const double found = BestOverlap(m.face, ours);
    std::ostringstream listed;
    for (const Box& b : ours) listed << " (" << b.x << ", " << b.y << ", " << b.w << ")";
    EXPECT_GE(found, 0.5) << m.file << ": marked face not found; found" << listed.str();
    const std::vector<Box> theirs = OpenCvFaces(path);
    double ourBest = 0;
    Box ourFace{};
    for (const Box& b : ours)
      if (Overlap(m.face, b) > ourBest) ourBest = Overlap(m.face, b), ourFace = b;
    if (ourBest > 0 && BestOverlap(ourFace, theirs) >= 0.7) ++agreeing;
    else ADD_FAILURE() << m.file << ": our face (" << ourFace.x << ", " << ourFace.y << ", " << ourFace.w
                       << ") is not OpenCV's";
  }
  EXPECT_GE(agreeing * 10, static_cast<int>(truth.size()) * 9);
  detector->Release();
}

// The scales scanned side by side give exactly the faces of a scan on one
// thread: the hits of every scale join the clusters in the same order.
// The first run scans each scale whole on one thread; the others cut the
// scales into stripes of every size down to a row, on several threads.
TEST(FacePhotosTest, ScalesScannedInStripesOnEveryCoreGiveTheFacesOfOneWholeScan) {
  struct Run {
    int threads;
    int stripePositions;
  };
  const Run runs[] = {{1, std::numeric_limits<int>::max()}, {1, 0}, {3, 0}, {0, 0}, {0, 1}};
  for (const Marked& m : Truth()) {
    Photo photo(std::string(DETECT_FACES) + "/" + m.file);
    ASSERT_TRUE(photo.ok()) << m.file;
    unsigned char* bits = nullptr;
    int height = 0, width = 0, stride = 0;
    photo.GetData(bits, height, width, stride);
    IppImage image;
    image.wrapMemory(height, width, 3, kDepth8u, false, static_cast<unsigned>(stride), bits, kFormatBgr,
                     kOrientBottomLeft);
    std::vector<std::vector<S_FaceRect>> faces;
    for (const Run& run : runs) {
      SDetectParams params;
      ASSERT_TRUE(CDetector::ModeParams(0, params));
      params.scanThreads = run.threads;
      params.stripePositions = run.stripePositions;
      CHaarCascade cascade(platform::ToDrivePath(std::string(DETECT_FACE_DATA) + "/haardata.afp"), params);
      faces.emplace_back();
      cascade.Scan(image, faces.back(), 0, 1.0f, true);
    }
    ASSERT_FALSE(faces[0].empty()) << m.file;
    for (std::size_t run = 1; run < faces.size(); ++run) {
      ASSERT_EQ(faces[run].size(), faces[0].size()) << m.file << ", run " << run;
      for (std::size_t i = 0; i < faces[0].size(); ++i) {
        const S_FaceRect& a = faces[0][i];
        const S_FaceRect& b = faces[run][i];
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.members == b.members)
            << m.file << ", run " << run << ", face " << i << ": (" << a.x << ", " << a.y << ", " << a.width
            << ", " << a.members << ") against (" << b.x << ", " << b.y << ", " << b.width << ", " << b.members
            << ")";
      }
    }
  }
}

}  // namespace
