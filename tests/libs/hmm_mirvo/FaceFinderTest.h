#pragma once
// A face finder whose network is made by the test: one hidden node that
// correlates the normalised window with the normalised window of a drawn
// face, so that the finder's scan, merge and rotation search can be seen
// without the trained network.

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "libs/hmm_mirvo/Image.h"
#include "libs/hmm_mirvo/RowleyFaceFinder.h"

namespace hmm_test {

// An RGB picture on a bluish ground (rejected by the colour test) with one
// skin-coloured face of `size` pixels whose top left corner is (fx, fy):
// an oval with two dark eyes, brows and a mouth.
inline hmm_mirvo::ImagePtr FacePicture(int width, int height, int fx, int fy, int size) {
  using namespace hmm_mirvo;
  auto image = createImage(width, height, kRGB);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int texture = ((x / 7 + y / 5) % 2) * 40;
      int r = 60 + texture / 2, g = 90 + texture / 2, b = 170 + texture;
      const double u = (x - fx - size / 2.0) / (size * 0.45), v = (y - fy - size / 2.0) / (size * 0.55);
      if (u * u + v * v < 1) {
        r = 210, g = 160, b = 130;
        const double ey = (y - fy) / double(size), ex1 = (x - fx) / double(size);
        for (double cx : {0.33, 0.67}) {
          if (std::hypot(ex1 - cx, ey - 0.4) < 0.08) r = 70, g = 40, b = 30;
          if (std::fabs(ex1 - cx) < 0.1 && std::fabs(ey - 0.28) < 0.03) r = 90, g = 60, b = 40;
        }
        if (std::fabs(ex1 - 0.5) < 0.16 && std::fabs(ey - 0.75) < 0.04) r = 120, g = 40, b = 40;
      }
      image->row(0, y)[x] = r;
      image->row(1, y)[x] = g;
      image->row(2, y)[x] = b;
    }
  }
  return image;
}

// The network text: hidden z = 40 (corr - 0.8), corr the window's
// projection on the template's deviation, scaled to 1 for the template.
inline std::string TemplateNetwork(const int32_t* normalised) {
  double mean = 0;
  for (int i = 0; i < 400; ++i) mean += normalised[i];
  mean /= 400;
  double self = 0;
  for (int i = 0; i < 400; ++i) self += (normalised[i] - mean) * normalised[i];
  std::ostringstream text;
  text.precision(9);
  text << "<BEGINNN> <NUMLAYERS> 2\n<NNLAYER> 1 <NODELAYER> <SOFTMAX> <NUMNODES> 2\n"
       << "<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 2 2\n-10 5\n10 -5\n"
       << "<NNLAYER> 2 <NODELAYER> <LOGISTIC> <NUMNODES> 1\n<WEIGHTLAYER> <BIASSCALAR> <WEIGHTS> 1 401\n";
  for (int i = 0; i < 400; ++i) text << 40 * (normalised[i] - mean) / self << ' ';
  text << -40 * 0.8 << "\n<INPUTLAYER> <NODELAYER> <LINEAR> <NUMNODES> 400\n<ENDNN>\n";
  return text.str();
}

// A finder that knows the face of FacePicture at 36 pixels.
inline std::unique_ptr<tenvor::FaceDetect::RowleyFaceFinder> TemplateFinder() {
  using namespace hmm_mirvo;
  auto picture = FacePicture(36, 36, 0, 0, 36);
  auto luma = convertImage(picture.get(), kYCbCr);
  auto scaled = scaleImage(luma.get(), 20.0f / 36, 20.0f / 36);
  int32_t window[400];
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 20; ++c) window[r * 20 + c] = scaled->row(0, r)[c];
  }
  tenvor::FaceDetect::correctLighting(window);
  tenvor::FaceDetect::equaliseWindow(window);
  std::istringstream def(TemplateNetwork(window)), classes("nonface\nface\n");
  return std::make_unique<tenvor::FaceDetect::RowleyFaceFinder>(def, classes);
}

}  // namespace hmm_test
