#pragma once
// What the HMM library's tests share: a captured log, a small model made in
// code, and synthetic face crops of a few distinct persons.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "libs/hmm_mirvo/HMM.h"
#include "libs/hmm_mirvo/HmmLog.h"
#include "libs/hmm_mirvo/Image.h"

namespace hmm_test {

// Collects the library's messages while it lives.
class LogCapture {
 public:
  LogCapture() {
    text().clear();
    hmm_mirvo::setLogSink([](hmm_mirvo::LogLevel, const std::string& line) { text() += line; });
  }
  ~LogCapture() { hmm_mirvo::setLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static std::string& text() {
    static std::string captured;
    return captured;
  }
};

// Entry, `emitting` left-to-right states that stay or move on, exit; one
// Gaussian per state with mean `i` (1-based emitting index) in every
// dimension, variance 0.5 and weights 1. Probabilities are powers of two,
// exact in the text form.
inline hmm_mirvo::HMMPtr LeftRightModel(int32_t emitting, int32_t vecsize) {
  using namespace hmm_mirvo;
  const int32_t n = emitting + 2;
  auto model = createHMM(n, vecsize, "toy");
  for (int32_t s = 0; s < n; ++s) {
    const bool emits = s > 0 && s < n - 1;
    auto pdf = createPDF(vecsize, emits ? 1 : 0, "toy");
    if (emits) {
      for (int32_t d = 0; d < vecsize; ++d) {
        pdf->meanAt(d, 0) = s;
        pdf->varAt(d, 0) = 0.5;
      }
    }
    model->pdf.push_back(std::move(pdf));
  }
  model->trans.assign(static_cast<std::size_t>(n) * n, kLogZero);
  model->transAt(0, 1) = 0.0;
  for (int32_t s = 1; s < n - 1; ++s) {
    model->transAt(s, s) = std::log(0.5);
    model->transAt(s, s + 1) = std::log(0.5);
  }
  computeGconst(*model);
  return model;
}

// A 66 x 86 grey face of one of three persons: an oval face on a dark
// ground with eyes, brows and mouth placed and shaped per person, a light
// direction per crop and noise. `variant` changes the noise and the light.
inline hmm_mirvo::ImagePtr SyntheticFace(int person, int variant) {
  using namespace hmm_mirvo;
  auto image = createImage(66, 86, kGrey);
  std::mt19937 random(1000u * person + variant);
  std::normal_distribution<double> noise(0.0, 6.0);
  struct Look {
    double eyeY, eyeGap, eyeSize, mouthY, mouthWidth, browTilt, skin;
  };
  const Look looks[] = {
      {32, 11, 4.0, 64, 10, 0.0, 190},
      {38, 16, 2.5, 70, 18, 0.5, 150},
      {28, 8, 5.5, 60, 6, -0.6, 215},
  };
  const Look& look = looks[person % 3];
  const double light = (variant % 3 - 1) * 0.3;
  for (int y = 0; y < 86; ++y) {
    for (int x = 0; x < 66; ++x) {
      const double dx = (x - 33) / 28.0, dy = (y - 45) / 38.0;
      double v = dx * dx + dy * dy < 1 ? look.skin : 40;
      for (int side : {-1, 1}) {
        const double ex = x - (33 + side * look.eyeGap), ey = y - look.eyeY;
        if (ex * ex + ey * ey < look.eyeSize * look.eyeSize) v = 30;
        const double by = look.eyeY - 7 + side * look.browTilt * ex;
        if (std::fabs(ex) < 6 && std::fabs(y - by) < 1.5) v = 60;
      }
      if (std::fabs(x - 33.0) < look.mouthWidth && std::fabs(y - look.mouthY) < 2) v = 80;
      v += light * (x - 33) + noise(random);
      image->row(0, y)[x] = static_cast<int32_t>(std::clamp(v, 0.0, 255.0));
    }
  }
  return image;
}

}  // namespace hmm_test
