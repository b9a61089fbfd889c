/*
 * Resizes in two passes that share one float format. ResizeImage walks the destination rows, has
 * ResampleRow bring the source rows it needs to the target width, and blends those vertically into
 * an accumulator that is then rounded and clamped into the destination. Resampled rows stay in a
 * cache of four because neighbouring destination rows often need the same ones. Width and height
 * each choose between shrinking, copying and enlarging on their own, and the interpolation kind
 * matters only when enlarging.
 */
#include "libs/seamjoin/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/MemBlock.h"
#include "libs/seamjoin/PanoServices.h"

namespace seamjoin {
namespace {

double Sample(const unsigned char* row, int pixel, int channel, int channels, int bytesPerChannel) {
  const size_t at = (static_cast<size_t>(pixel) * channels + channel) * bytesPerChannel;
  // 16-bit channels are stored low byte first.
  return bytesPerChannel == 2 ? row[at] | (row[at + 1] << 8) : row[at];
}

// A zero-filled float row from the library's work blocks.
class FloatRow {
 public:
  explicit FloatRow(size_t count) : data_(static_cast<float*>(MemAllocZeroed(count * sizeof(float)))) {}
  ~FloatRow() { MemFree(data_); }
  FloatRow(const FloatRow&) = delete;
  FloatRow& operator=(const FloatRow&) = delete;
  float* get() const { return data_; }

 private:
  float* data_;
};

}  // namespace

// Runs from p1 at t = 0 to p2 at t = 1, with p0 and p3 shaping the slopes. It can overshoot: 0,
// 255, 255, 0 at t = 0.5 gives 286.875, so callers must clamp before storing.
double CatmullRom(double t, double p0, double p1, double p2, double p3) {
  return 0.5 * (2 * p1 + t * (p2 - p0) + t * t * (2 * p0 - 5 * p1 + 4 * p2 - p3) +
                t * t * t * (3 * p1 - p0 - 3 * p2 + p3));
}

void ResampleRow(const unsigned char* source, float* out, int outWidth, int sourceWidth, int channels,
                 int bytesPerChannel, Interpolation kind) {
  const auto p = [&](int pixel, int c) { return Sample(source, pixel, c, channels, bytesPerChannel); };
  // Equal widths only change the number format; no filter is applied, whatever the kind.
  if (outWidth == sourceWidth) {
    for (int i = 0; i < outWidth; ++i)
      for (int c = 0; c < channels; ++c) out[i * channels + c] = static_cast<float>(p(i, c));
    return;
  }
  const double k = static_cast<double>(sourceWidth) / outWidth;
  if (outWidth > sourceWidth) {
    for (int i = 0; i < outWidth; ++i) {
      // Output pixel 0 sits exactly on source pixel 0. Going from 4 to 8 pixels, k is 0.5, and
      // output 3 falls at 1.5: f = 1, t = 0.5, halfway between source pixels 1 and 2.
      const double u = i * k;
      const int f = static_cast<int>(std::floor(u));
      const double t = u - f;
      for (int c = 0; c < channels; ++c) {
        // This value stands for Nearest, and for Linear at the last source pixel, which has no
        // right neighbour.
        double v = p(f, c);
        if (kind == Interpolation::Linear && f < sourceWidth - 1) {
          v = p(f, c) + t * (p(f + 1, c) - p(f, c));
        } else if (kind == Interpolation::Cubic) {
          const double centre = p(f, c);
          // Neighbours outside the row are replaced by the centre pixel, so nothing beyond either
          // end is read.
          const double before = f - 1 >= 0 ? p(f - 1, c) : centre;
          const double next = f + 1 <= sourceWidth - 1 ? p(f + 1, c) : centre;
          const double after = f + 2 <= sourceWidth - 1 ? p(f + 2, c) : centre;
          v = CatmullRom(t, before, centre, next, after);
        }
        out[i * channels + c] = static_cast<float>(v);
      }
    }
    return;
  }
  // Shrinking: each output pixel is the exact mean of the source interval it
  // covers, boundary pixels weighted by the part inside.
  for (int i = 0; i < outWidth; ++i) {
    // From 5 to 2 pixels, k is 2.5: output 0 covers 0 to 2.5, taking pixels 0 and 1 whole and half
    // of pixel 2; output 1 takes the other half and pixels 3 and 4.
    const double from = i * k, to = (i + 1) * k;
    const int first = static_cast<int>(std::floor(from));
    // The cap keeps a rounding error in the interval's end from reaching past the last source
    // pixel.
    const int last = std::min(static_cast<int>(std::ceil(to)) - 1, sourceWidth - 1);
    for (int c = 0; c < channels; ++c) {
      double sum = 0;
      for (int s = first; s <= last; ++s) {
        const double weight = std::min<double>(s + 1, to) - std::max<double>(s, from);
        if (weight > 0) sum += weight * p(s, c);
      }
      // The weights add up to k, so dividing by it gives the mean.
      out[i * channels + c] = static_cast<float>(sum / k);
    }
  }
}

// The product of channels and bytesPerChannel must match the pixel width of both images, since
// rows are addressed by these arguments and not by the images' own bytesPerPixel.
void ResizeImage(const BaseImage& source, BaseImage& destination, int channels, int bytesPerChannel,
                 Interpolation kind, bool reportProgress) {
  if (!source.HasPixels() || !destination.HasPixels() || channels < 1 || channels > 4) return;
  const int sourceHeight = source.height();
  const int height = destination.height();
  const int width = destination.width();
  const size_t count = static_cast<size_t>(width) * channels;

  // Four resampled source rows, kept while the destination rows need them,
  // and the accumulator.
  FloatRow cached[4] = {FloatRow(count), FloatRow(count), FloatRow(count), FloatRow(count)};
  FloatRow sum(count);
  const bool allocated = sum.get() && std::all_of(std::begin(cached), std::end(cached),
                                                  [](const FloatRow& row) { return row.get() != nullptr; });
  if (!allocated) {
    ReportOutOfMemory();
    return;
  }
  // The index -1 never equals a clamped row number and is the lowest value, so empty slots are
  // filled before a row is evicted.
  int cachedIndex[4] = {-1, -1, -1, -1};
  // Returns source row n at the target width, resampling it only when it is not cached. The
  // pointer holds only until its slot is reused, so callers that keep several must ask for rows in
  // ascending order and use at most four at once.
  const auto resampled = [&](int n) -> const float* {
    n = std::clamp(n, 0, sourceHeight - 1);
    for (int s = 0; s < 4; ++s)
      if (cachedIndex[s] == n) return cached[s].get();
    // Destination rows move down the source, so the lowest cached row is one
    // the current row no longer needs.
    const int s = static_cast<int>(std::min_element(cachedIndex, cachedIndex + 4) - cachedIndex);
    ResampleRow(source.GetRow(n), cached[s].get(), width, source.width(), channels, bytesPerChannel, kind);
    cachedIndex[s] = n;
    return cached[s].get();
  };

  const double t = static_cast<double>(sourceHeight) / height;
  // 65280 is 255 * 256, the largest value that widening an 8-bit colour gives in BaseImage.cpp.
  const double maxValue = bytesPerChannel == 2 ? 65280.0 : 255.0;
  float* acc = sum.get();
  for (int i = 0; i < height; ++i) {
    if (reportProgress && i % 5 == 0) Services().ReportProgress(i, height);
    const double u = i * t;
    const int n = static_cast<int>(std::floor(u));
    const double fraction = u - n;
    // Averages the source rows between u and u + t. From 5 to 2 rows, t is 2.5: destination row 1
    // spans 2.5 to 5, so it adds half of row 2 and the whole of rows 3 and 4, then divides by 2.5.
    if (height < sourceHeight) {
      const double end = u + t;
      const int last = static_cast<int>(std::floor(end));
      const float* first = resampled(n);
      // The assignment also clears what the previous destination row left in the accumulator.
      for (size_t v = 0; v < count; ++v) acc[v] = static_cast<float>((1 - fraction) * first[v]);
      for (int r = n + 1; r < last && r < sourceHeight; ++r) {
        const float* row = resampled(r);
        for (size_t v = 0; v < count; ++v) acc[v] += row[v];
      }
      // When the span ends exactly at the bottom of the source, last equals sourceHeight and there
      // is no partial row to add.
      if (last < sourceHeight && last > n) {
        const float* row = resampled(last);
        const double part = end - last;
        for (size_t v = 0; v < count; ++v) acc[v] += static_cast<float>(part * row[v]);
      }
      for (size_t v = 0; v < count; ++v) acc[v] = static_cast<float>(acc[v] / t);
    } else if (height == sourceHeight) {
      // Equal heights take each row as it is, though it may still have been resampled in width.
      std::copy_n(resampled(i), count, acc);
    } else if (kind == Interpolation::Nearest || (kind == Interpolation::Linear && n >= sourceHeight - 1)) {
      std::copy_n(resampled(n), count, acc);
    } else if (kind == Interpolation::Linear) {
      const float* a = resampled(n);
      const float* b = resampled(n + 1);
      for (size_t v = 0; v < count; ++v) acc[v] = static_cast<float>(a[v] + fraction * (b[v] - a[v]));
    } else {
      const float* rows[4];
      for (int r = 0; r < 4; ++r) {
        const int index = n - 1 + r;
        // A row outside the source is replaced by row n, as ResampleRow does for pixels. At n = 0
        // the four rows are 0, 0, 1 and 2.
        rows[r] = resampled(index < 0 || index > sourceHeight - 1 ? n : index);
      }
      for (size_t v = 0; v < count; ++v)
        acc[v] = static_cast<float>(CatmullRom(fraction, rows[0][v], rows[1][v], rows[2][v], rows[3][v]));
    }
    uint8_t* out = destination.GetRow(i);
    for (size_t v = 0; v < count; ++v) {
      const double value = acc[v];
      // Negative cubic results must be caught before the unsigned cast; adding 0.5 makes the
      // truncation round to nearest, so 127.5 is stored as 128.
      const unsigned stored = value < 0 ? 0 : value > maxValue ? static_cast<unsigned>(maxValue)
                                                              : static_cast<unsigned>(value + 0.5);
      if (bytesPerChannel == 2) {
        out[v * 2] = static_cast<uint8_t>(stored);
        out[v * 2 + 1] = static_cast<uint8_t>(stored >> 8);
      } else {
        out[v] = static_cast<uint8_t>(stored);
      }
    }
  }
}

}  // namespace seamjoin
