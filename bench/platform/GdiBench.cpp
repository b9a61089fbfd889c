// Halftone stretching and alpha blending through device contexts, each
// beside the same operation done directly with pixman (the peer), so that
// the cost of the DC layer shows as the ratio; the goal is at most 1.05.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <vector>

#include "bench/support/Comparison.h"
#include "platform/gdi/Gdi.h"

namespace {

// Times a stretch and a blend on 32-bit bitmaps, once through device contexts and once through
// pixman on the same pixel memory. A Dib owns that memory together with its DC; Stretch and Blend
// wrap it in pixman images and release these in their destructors, which run before the Dib
// members go. The comparisons share one static work object for both sides, while each registered
// benchmark builds its own ahead of its loop.
struct Dib {
  Dib(int w, int h, uint32_t seed) {
    BITMAPINFO info{};
    // The negative height makes the rows top-down, the order pixman expects with a positive
    // stride.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    for (int i = 0; i < w * h; ++i) {
      // Premultiplied pixels of varying alpha.
      const uint32_t a = (i * 7 + seed) & 0xFF;
      // The remainder by a + 1 keeps each colour at or below its alpha, as premultiplied pixels
      // require, and never divides by zero. With seed 1, i = 10 gives a = 71 and c = 131 % 72 =
      // 59.
      const uint32_t c = (i * 13 + seed) % (a + 1);
      bits[i] = (a << 24) | (c << 16) | (c << 8) | c;
    }
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
    width = w;
    height = h;
  }
  ~Dib() {
    // A bitmap has to leave the DC before it can be deleted, so the first object goes back in.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Wraps the bits without copying them; the caller must unref the image while this Dib still
  // exists.
  pixman_image_t* Image() const {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, bits, width * 4);
  }
  HBITMAP bitmap;
  uint32_t* bits;
  HDC dc;
  HGDIOBJ old;
  int width, height;
};

// 1920 x 1080 halved to 1280 x 720 with the box filter of HALFTONE.
struct Stretch {
  Dib src{1920, 1080, 1}, dst{1280, 720, 2};
  pixman_image_t* s = nullptr;
  pixman_image_t* d = nullptr;

  Stretch() {
    SetStretchBltMode(dst.dc, HALFTONE);
    s = src.Image();
    d = dst.Image();
    pixman_transform_t t;
    // The transform maps target to source coordinates: 1280 * 1.5 = 1920 and 720 * 1.5 = 1080.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1.5), pixman_double_to_fixed(1.5));
    pixman_image_set_transform(s, &t);
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    int n = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(1.5), pixman_double_to_fixed(1.5), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 2, 2);
    pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    // pixman has copied the parameters, so the array is ours to free.
    free(params);
  }
  ~Stretch() {
    pixman_image_unref(s);
    pixman_image_unref(d);
  }
  void Ours() { StretchBlt(dst.dc, 0, 0, 1280, 720, src.dc, 0, 0, 1920, 1080, SRCCOPY); }
  void Peer() { pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, 1280, 720); }
};

// A 256 x 256 premultiplied picture blended over another with a constant
// alpha of 200 on top of its own.
struct Blend {
  Dib src{256, 256, 3}, dst{512, 512, 4};
  pixman_image_t* s = nullptr;
  pixman_image_t* d = nullptr;
  pixman_image_t* mask = nullptr;

  Blend() {
    s = src.Image();
    d = dst.Image();
    // Channels have 16 bits: 200 * 257 = 51400 is the same share of 65535 as 200 is of 255.
    pixman_color_t c{0, 0, 0, 200 * 257};
    mask = pixman_image_create_solid_fill(&c);
  }
  ~Blend() {
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
  }
  void Ours() {
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
    AlphaBlend(dst.dc, 100, 100, 256, 256, src.dc, 0, 0, 256, 256, bf);
  }
  void Peer() { pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 100, 100, 256, 256); }
};

template <typename Work>
lumira::bench::Comparison Compare(const char* path, const char* peer) {
  // Each Work type gets its own static object, which the lambdas reach without a capture and which
  // outlives the returned comparison.
  static Work work;
  lumira::bench::Comparison c(path, peer, "<= 1.05");
  c.ours.run = [] { work.Ours(); };
  c.theirs.run = [] { work.Peer(); };
  return c;
}

LUMIRA_COMPARISON([] { return Compare<Stretch>("gdi/StretchBlt HALFTONE 1920x1080 to 1280x720", "pixman box filter"); });
LUMIRA_COMPARISON([] { return Compare<Blend>("gdi/AlphaBlend 256x256 per-pixel and constant alpha", "pixman OVER"); });

void BM_StretchBltHalftone(benchmark::State& state) {
  Stretch work;
  for (auto _ : state) work.Ours();
}
BENCHMARK(BM_StretchBltHalftone)->Unit(benchmark::kMillisecond);

void BM_PixmanStretchPeer(benchmark::State& state) {
  Stretch work;
  for (auto _ : state) work.Peer();
}
BENCHMARK(BM_PixmanStretchPeer)->Unit(benchmark::kMillisecond);

void BM_AlphaBlend256(benchmark::State& state) {
  Blend work;
  for (auto _ : state) work.Ours();
}
BENCHMARK(BM_AlphaBlend256)->Unit(benchmark::kMicrosecond);

void BM_PixmanOverPeer(benchmark::State& state) {
  Blend work;
  for (auto _ : state) work.Peer();
}
BENCHMARK(BM_PixmanOverPeer)->Unit(benchmark::kMicrosecond);

}  // namespace
