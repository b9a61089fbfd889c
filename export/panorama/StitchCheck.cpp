#include "export/panorama/StitchCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace panorama_check {

namespace {

// Below this likeness (a correlation, 1 for equal pictures, 0 for
// unrelated ones) a photo is not where the result is taken to hold it, or
// two photos do not show the same scene where they meet. Blending, the
// bend onto a cylinder and the levels the library evens out keep the
// photos of a sound panorama far above it.
constexpr double kLikeness = 0.5;
// A common area with less change than this (grey levels 0..255) shows
// nothing to compare, such as a clear sky: it counts as fitting.
constexpr double kFlat = 2.0;
// The rows checked, about; more cost time and change nothing in kind.
constexpr int kCheckedRows = 64;
// The sizes tried for the photos in the result: from the least one up, each
// this much larger than the one before.
constexpr int kFactors = 9;
constexpr double kFactorStep = 0.04;
// How far, in checked pixels, the places found at half the size are refined.
constexpr int kRefineReach = 3;
// How far, in checked pixels, broad shading reaches.
constexpr int kShading = 3;

struct Placement {
  int x = 0;
  int y = 0;
  double likeness = -1;
};

struct Area {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// The correlation of `a` at (ax, ay) and `b` at (bx, by) over `area`
// (coordinates of the result); `flat` when neither changes there.
double Likeness(const GreyPicture& a, int ax, int ay, const GreyPicture& b, int bx, int by, const Area& area,
                bool* flat = nullptr) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  const double n = static_cast<double>(area.Width()) * area.Height();
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const double p = a.At(x - ax, y - ay), q = b.At(x - bx, y - by);
      sa += p, sb += q, saa += p * p, sbb += q * q, sab += p * q;
    }
  const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
  const double least = kFlat * kFlat * n;
  if (flat) *flat = va < least && vb < least;
  if (va <= 0 || vb <= 0) return 0;
  return (sab - sa * sb / n) / std::sqrt(va * vb);
}

bool IsFlat(const GreyPicture& picture) {
  bool flat = false;
  Likeness(picture, 0, 0, picture, 0, 0, {0, 0, picture.width, picture.height}, &flat);
  return flat;
}

Area Common(const GreyPicture& a, int ax, int ay, const GreyPicture& b, int bx, int by) {
  return {std::max(ax, bx), std::max(ay, by), std::min(ax + a.width, bx + b.width),
          std::min(ay + a.height, by + b.height)};
}

// Where in the result the photo is most alike, with at least half its
// width and most of its height inside.
// Only places within `reach` of `near` are tried when it is given.
Placement Locate(const GreyPicture& photo, const GreyPicture& result, const Placement* near = nullptr,
                 int reach = 0) {
  Placement best;
  const int margin = std::max(2, photo.height / 8);
  int lowest = std::min(0, result.height - photo.height) - margin;
  int highest = std::max(0, result.height - photo.height) + margin;
  int leftmost = -photo.width / 2, rightmost = result.width - (photo.width + 1) / 2;
  if (near) {
    lowest = std::max(lowest, near->y - reach), highest = std::min(highest, near->y + reach);
    leftmost = std::max(leftmost, near->x - reach), rightmost = std::min(rightmost, near->x + reach);
  }
  for (int y = lowest; y <= highest; ++y)
    for (int x = leftmost; x <= rightmost; ++x) {
      const Area area = Common(photo, x, y, result, 0, 0);
      if (area.Width() * 2 < photo.width || area.Height() * 3 < photo.height * 2) continue;
      const double likeness = Likeness(photo, x, y, result, 0, 0, area);
      if (likeness > best.likeness) best = {x, y, likeness};
    }
  return best;
}

// `picture` `factor` times its size, each pixel taken between its four
// nearest.
GreyPicture Resized(const GreyPicture& picture, double factor) {
  GreyPicture resized;
  resized.width = std::max(1, static_cast<int>(picture.width * factor));
  resized.height = std::max(1, static_cast<int>(picture.height * factor));
  resized.pixels.reserve(static_cast<size_t>(resized.width) * static_cast<size_t>(resized.height));
  for (int y = 0; y < resized.height; ++y) {
    const double fy = std::min((y + 0.5) / factor - 0.5, picture.height - 1.0);
    const int y0 = std::max(0, static_cast<int>(fy)), y1 = std::min(y0 + 1, picture.height - 1);
    const double ty = std::max(0.0, fy - y0);
    for (int x = 0; x < resized.width; ++x) {
      const double fx = std::min((x + 0.5) / factor - 0.5, picture.width - 1.0);
      const int x0 = std::max(0, static_cast<int>(fx)), x1 = std::min(x0 + 1, picture.width - 1);
      const double tx = std::max(0.0, fx - x0);
      const double top = picture.At(x0, y0) * (1 - tx) + picture.At(x1, y0) * tx;
      const double bottom = picture.At(x0, y1) * (1 - tx) + picture.At(x1, y1) * tx;
      resized.pixels.push_back(static_cast<float>(top * (1 - ty) + bottom * ty));
    }
  }
  return resized;
}

// Half the size, each pixel the mean of four.
GreyPicture Halved(const GreyPicture& picture) {
  GreyPicture half{picture.width / 2, picture.height / 2, {}};
  half.pixels.reserve(static_cast<size_t>(half.width) * static_cast<size_t>(half.height));
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      half.pixels.push_back((picture.At(2 * x, 2 * y) + picture.At(2 * x + 1, 2 * y) + picture.At(2 * x, 2 * y + 1) +
                             picture.At(2 * x + 1, 2 * y + 1)) /
                            4);
  return half;
}

// What `picture` shows beyond its broad shading: each pixel less the mean
// of its neighbourhood. Broad shading is alike in most parts of a scene
// and would make unrelated parts seem alike.
GreyPicture Detail(const GreyPicture& picture) {
  const int w = picture.width, h = picture.height;
  // Sums of the rectangles from the top left corner.
  std::vector<double> sums(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
  const auto sum = [&](int x, int y) -> double& { return sums[static_cast<size_t>(y) * (w + 1) + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) sum(x + 1, y + 1) = picture.At(x, y) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
  GreyPicture detail{w, h, {}};
  detail.pixels.reserve(picture.pixels.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int left = std::max(0, x - kShading), right = std::min(w, x + kShading + 1);
      const int top = std::max(0, y - kShading), bottom = std::min(h, y + kShading + 1);
      const double mean = (sum(right, bottom) - sum(left, bottom) - sum(right, top) + sum(left, top)) /
                          ((right - left) * (bottom - top));
      detail.pixels.push_back(static_cast<float>(picture.At(x, y) - mean));
    }
  return detail;
}

}  // namespace

int ScaleFor(int height) { return std::max(1, height / kCheckedRows); }

GreyPicture ShrinkDib(const BITMAPINFOHEADER* dib, int scale) {
  GreyPicture grey;
  if (!dib || scale < 1 || dib->biBitCount != 24 || dib->biWidth <= 0 || dib->biHeight == 0) return grey;
  const int width = dib->biWidth, height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  const auto* bits = reinterpret_cast<const uint8_t*>(dib) + dib->biSize;
  grey.width = width / scale;
  grey.height = height / scale;
  grey.pixels.assign(static_cast<size_t>(grey.width) * static_cast<size_t>(grey.height), 0.0f);
  const float cell = static_cast<float>(scale * scale);
  for (int y = 0; y < grey.height * scale; ++y) {
    const int row = dib->biHeight < 0 ? y : height - 1 - y;
    const uint8_t* line = bits + stride * static_cast<size_t>(row);
    float* to = grey.pixels.data() + static_cast<size_t>(y / scale) * static_cast<size_t>(grey.width);
    for (int x = 0; x < grey.width * scale; ++x) {
      const uint8_t* bgr = line + static_cast<size_t>(x) * 3;
      to[x / scale] += (0.114f * bgr[0] + 0.587f * bgr[1] + 0.299f * bgr[2]) / cell;
    }
  }
  return grey;
}

std::optional<BadJoin> FindBadJoin(const std::vector<GreyPicture>& given, const GreyPicture& result) {
  if (result.width <= 0 || result.height <= 0) return std::nullopt;
  const GreyPicture resultDetail = Detail(result);
  std::vector<size_t> order;
  int tallest = 0;
  for (size_t i = 0; i < given.size(); ++i) {
    // A photo without detail, such as a clear sky, could lie anywhere.
    if (given[i].width <= 0 || given[i].height <= 0 || IsFlat(given[i])) continue;
    order.push_back(i);
    tallest = std::max(tallest, given[i].height);
  }
  if (order.empty()) return std::nullopt;
  // The library bends every photo onto one cylinder, whose radius it
  // estimates from the photos: the photos may lie in the result smaller or
  // larger, all by one factor. The result is cut to the rows every photo
  // covers, so each photo is about as tall as the result or taller.
  // Searched at half the size first, then refined near the best places.
  const double least = std::max(0.3, 0.95 * result.height / tallest);
  const GreyPicture coarseResult = Detail(Halved(result));
  const auto sizedTo = [&](size_t i, double factor) {
    return std::abs(factor - 1) < 0.01 ? given[i] : Resized(given[i], factor);
  };
  double factor = 1, bestSum = -1;
  std::vector<Placement> coarse;
  for (int step = 0; step < kFactors; ++step) {
    const double tried = least * (1 + kFactorStep * step);
    std::vector<Placement> here;
    double sum = 0;
    for (size_t i : order) {
      here.push_back(Locate(Detail(Halved(sizedTo(i, tried))), coarseResult));
      sum += here.back().likeness;
    }
    if (sum > bestSum) bestSum = sum, factor = tried, coarse.swap(here);
  }
  std::vector<GreyPicture> photos(given.size());
  std::vector<Placement> placed;
  for (size_t k = 0; k < order.size(); ++k) {
    photos[order[k]] = Detail(sizedTo(order[k], factor));
    const Placement near{coarse[k].x * 2, coarse[k].y * 2, 0};
    placed.push_back(Locate(photos[order[k]], resultDetail, &near, kRefineReach));
  }
  // From left to right as the result holds them, whatever order they came in.
  std::vector<size_t> byPlace(order.size());
  for (size_t i = 0; i < byPlace.size(); ++i) byPlace[i] = i;
  std::sort(byPlace.begin(), byPlace.end(), [&](size_t a, size_t b) {
    return placed[a].x * 2 + photos[order[a]].width < placed[b].x * 2 + photos[order[b]].width;
  });
  for (size_t k = 0; k < byPlace.size(); ++k) {
    const size_t at = byPlace[k];
    if (placed[at].likeness < kLikeness) return BadJoin{order[at] + 1, order[at] + 1, false, true};
    if (k == 0) continue;
    const size_t left = byPlace[k - 1];
    const GreyPicture &a = photos[order[left]], &b = photos[order[at]];
    Area area = Common(a, placed[left].x, placed[left].y, b, placed[at].x, placed[at].y);
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, result.width),
            std::min(area.bottom, result.height)};
    BadJoin join{order[left] + 1, order[at] + 1, false, false};
    if (area.Width() < 2 || area.Height() * 3 < std::min(a.height, b.height)) {
      join.apart = true;
      return join;
    }
    bool flat = false;
    const double likeness = Likeness(a, placed[left].x, placed[left].y, b, placed[at].x, placed[at].y, area, &flat);
    if (!flat && likeness < kLikeness) return join;
  }
  return std::nullopt;
}

}  // namespace panorama_check
