// Face detection of whole photographs, as the face dialog's detection loop
// runs it: our detector (mode 0, the smallest face the larger of 40 and a
// twentieth of the shorter side) beside OpenCV's cascade classifier with
// the same frontal-face cascade, once both held to one core (the work per
// photo) and once both on every core (the wait a user has). The pictures are
// opencv-doc's example photographs and the marked faces of the detector
// tests, each scaled to 1600 pixels on its longer side. OpenCV's scale
// factor and least neighbours are chosen so that it finds the marked faces
// as ours does; the recall of both sides is printed in the note.

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include "bench/support/Comparison.h"
#include "libs/detect/DetectExport.h"
#include "platform/files/PathConversion.h"

namespace {

using lumira::bench::Comparison;

constexpr int kLongerSide = 1600;
// Enough photographs for a varied set, few enough for a round of seconds.
constexpr std::size_t kPhotographs = 12;
constexpr double kOpenCvScaleFactor = 1.1;
constexpr int kOpenCvNeighbours = 3;

struct Box {
  double x, y, w, h;
};

double Overlap(const Box& a, const Box& b) {
  const double ix = std::max(0.0, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
  const double iy = std::max(0.0, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
  return ix * iy / (a.w * a.h + b.w * b.h - ix * iy);
}

// One picture both ways: bottom-up B, G, R rows padded to 4 bytes for the
// host's bitmap, and the top-down colour picture OpenCV reads.
class Picture : public IGXRBitmap {
 public:
  Picture(const cv::Mat& colour, std::vector<Box> faces) : m_faces(std::move(faces)) {
    const double f = static_cast<double>(kLongerSide) / std::max(colour.cols, colour.rows);
    cv::resize(colour, m_colour, cv::Size(), f, f, f < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    for (Box& b : m_faces) b = {b.x * f, b.y * f, b.w * f, b.h * f};
    m_stride = (m_colour.cols * 3 + 3) & ~3;
    m_bits.resize(static_cast<std::size_t>(m_stride) * m_colour.rows);
    for (int y = 0; y < m_colour.rows; ++y)
      std::memcpy(&m_bits[static_cast<std::size_t>(m_colour.rows - 1 - y) * m_stride], m_colour.ptr(y),
                  static_cast<std::size_t>(m_colour.cols) * 3);
  }
  int AddRef() override { return 1; }
  int Release() override { return 1; }
  EGXRReturn GetData(unsigned char*& bits, int& height, int& width, int& stride) override {
    bits = m_bits.data();
    height = m_colour.rows;
    width = m_colour.cols;
    stride = m_stride;
    return GXR_Ok;
  }
  const cv::Mat& colour() const { return m_colour; }
  const std::vector<Box>& faces() const { return m_faces; }
  int minFace() const { return std::max(40, std::min(m_colour.cols, m_colour.rows) / 20); }

 private:
  cv::Mat m_colour;
  int m_stride = 0;
  std::vector<uint8_t> m_bits;
  std::vector<Box> m_faces;
};

std::vector<Picture>& Pictures() {
  static std::vector<Picture> pictures = [] {
    std::vector<Picture> out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DETECT_PHOTOS))
      if (entry.path().extension() == ".jpg") names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      cv::Mat colour = cv::imread(name, cv::IMREAD_COLOR);
      // Photographs, not the small calibration and test patterns.
      if (!colour.empty() && std::max(colour.cols, colour.rows) >= 500 && out.size() < kPhotographs)
        out.emplace_back(colour, std::vector<Box>{});
    }
    std::ifstream truth(std::string(DETECT_FACES) + "/faces.txt");
    std::string line;
    while (std::getline(truth, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string file;
      Box b{};
      fields >> file >> b.x >> b.y >> b.w >> b.h;
      cv::Mat colour = cv::imread(std::string(DETECT_FACES) + "/" + file, cv::IMREAD_COLOR);
      if (!colour.empty()) out.emplace_back(colour, std::vector<Box>{b});
    }
    return out;
  }();
  return pictures;
}

IGXRDetector* Detector() {
  static IGXRDetector* detector = [] {
    IGXRDetector* d = nullptr;
    GetFaceDetector(d, 1);
    d->AddRef();
    d->Init(platform::ToDrivePath(std::string(DETECT_FACE_DATA) + "/haardata.afp").c_str(), 0, 0);
    return d;
  }();
  return detector;
}

std::vector<Box> Ours(Picture& p) {
  IGXRRectArray* rects = nullptr;
  std::vector<Box> found;
  if (Detector()->Detect(&p, rects, p.minFace(), 1.0f) != GXR_Ok) return found;
  const double W = p.colour().cols, H = p.colour().rows;
  for (int i = 0; i < rects->Count(); ++i) {
    float x, y, w, h;
    rects->GetRect(static_cast<unsigned>(i), &x, &y, &w, &h);
    found.push_back({x * W, H - (y + h) * H, w * W, h * H});
  }
  rects->Release();
  return found;
}

cv::CascadeClassifier& Peer() {
  static cv::CascadeClassifier peer(DETECT_CASCADE_XML);
  return peer;
}

std::vector<Box> Theirs(const Picture& p) {
  cv::Mat grey;
  cv::cvtColor(p.colour(), grey, cv::COLOR_BGR2GRAY);
  std::vector<cv::Rect> found;
  const int shorter = std::min(grey.cols, grey.rows);
  Peer().detectMultiScale(grey, found, kOpenCvScaleFactor, kOpenCvNeighbours, 0,
                          cv::Size(p.minFace(), p.minFace()), cv::Size(shorter, shorter));
  std::vector<Box> out;
  for (const cv::Rect& r : found) out.push_back({double(r.x), double(r.y), double(r.width), double(r.height)});
  return out;
}

template <typename Find>
std::string Recall(Find find) {
  int marked = 0;
  int hit = 0;
  for (Picture& p : Pictures()) {
    if (p.faces().empty()) continue;
    const std::vector<Box> found = find(p);
    for (const Box& face : p.faces()) {
      ++marked;
      for (const Box& f : found)
        if (Overlap(face, f) >= 0.5) {
          ++hit;
          break;
        }
    }
  }
  return std::to_string(hit) + "/" + std::to_string(marked);
}

// Runs `work` with the calling thread, and every thread it starts, held
// to the first core it may use.
template <typename Work>
void OnOneCore(Work work) {
  cpu_set_t all;
  CPU_ZERO(&all);
  pthread_getaffinity_np(pthread_self(), sizeof all, &all);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  pthread_setaffinity_np(pthread_self(), sizeof one, &one);
  work();
  pthread_setaffinity_np(pthread_self(), sizeof all, &all);
}

void DetectAllOurs() {
  for (Picture& p : Pictures()) benchmark::DoNotOptimize(Ours(p));
}

void DetectAllTheirs() {
  for (Picture& p : Pictures()) benchmark::DoNotOptimize(Theirs(p));
}

std::string RecallNote() {
  std::size_t ours = 0;
  std::size_t theirs = 0;
  for (Picture& p : Pictures()) {
    ours += Ours(p).size();
    theirs += Theirs(p).size();
  }
  return "opencv-doc examples and the test faces; recall of the marked faces ours " + Recall(Ours) + ", OpenCV " +
         Recall(Theirs) + " (scale factor 1.1, 3 neighbours); faces found in all: ours " + std::to_string(ours) +
         ", OpenCV " + std::to_string(theirs);
}

// The rows run one after the other, so each sets OpenCV's thread count in
// its preparation.
const bool kRegistered = [] {
  lumira::bench::RegisterComparison([] {
    Comparison c("faces/detect mode 0, " + std::to_string(Pictures().size()) + " photographs at 1600 px, one core",
                 "cv::CascadeClassifier, one thread", "<= 1.5");
    c.ours.prepare = [] { Detector(); };
    c.theirs.prepare = [] {
      cv::setNumThreads(1);
      Peer();
    };
    c.ours.run = [] { OnOneCore(DetectAllOurs); };
    c.theirs.run = DetectAllTheirs;
    c.note = RecallNote();
    return c;
  });
  lumira::bench::RegisterComparison([] {
    Comparison c("faces/detect mode 0, " + std::to_string(Pictures().size()) + " photographs at 1600 px, all cores",
                 "cv::CascadeClassifier, all cores", "<= 1.5");
    c.ours.prepare = [] { Detector(); };
    c.theirs.prepare = [] {
      cv::setNumThreads(-1);
      Peer();
    };
    c.ours.run = DetectAllOurs;
    c.theirs.run = DetectAllTheirs;
    c.note = RecallNote();
    return c;
  });
  return true;
}();

void BM_DetectPhotographs(benchmark::State& state) {
  for (auto _ : state) DetectAllOurs();
}
BENCHMARK(BM_DetectPhotographs)->Unit(benchmark::kMillisecond);

}  // namespace
