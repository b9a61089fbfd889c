// Composing a dialog: 100 controls of 96 x 32 with per-pixel alpha, at
// constant alpha 200, into a 1024 x 768 dialog picture, beside pixman
// compositing the same pictures OVER the same target directly.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/skin/AlphaDrawer.h"
#include "bench/support/Comparison.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CRVMemoryRCDrawingManager.h"

namespace {

using lumira::bench::Comparison;

constexpr int kDialogW = 1024, kDialogH = 768, kControlW = 96, kControlH = 32, kControls = 100;
constexpr unsigned char kAlpha = 200;

// A premultiplied picture: a horizontal ramp of alpha over a colour.
std::vector<uint32_t> ControlPixels(int index) {
  std::vector<uint32_t> pixels(kControlW * kControlH);
  for (int y = 0; y < kControlH; ++y)
    for (int x = 0; x < kControlW; ++x) {
      const uint32_t a = 64 + (x * 191) / (kControlW - 1);
      // Multiplying by a / 255 keeps each channel at or below alpha, as OVER needs. The mask lets
      // red wrap, so index 7 gives 259 & 0xFF = 3, while green ends at 31 * 8 = 248.
      const uint32_t r = ((index * 37) & 0xFF) * a / 255, g = ((y * 8) & 0xFF) * a / 255, b = 128 * a / 255;
      pixels[y * kControlW + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return pixels;
}

// A step of 102 leaves 6 pixels between controls, and the last column ends at 918 + 96 = 1014. The
// last row ends at 684 + 32 = 716, so nothing is clipped by the dialog picture.
int ControlX(int i) { return (i % 10) * 102; }
int ControlY(int i) { return (i / 10) * 76; }

// One composed control of the dialog.
std::unique_ptr<lumira::bench::AlphaDrawer> MakeDrawer(int index) {
  return std::make_unique<lumira::bench::AlphaDrawer>(ControlX(index), ControlY(index), kControlW, kControlH, kAlpha,
                                                      ControlPixels(index));
}

// The manager holds raw pointers to the drawers, so the destructor resets it while they are still
// alive.
struct Dialog {
  std::vector<std::unique_ptr<lumira::bench::AlphaDrawer>> drawers;
  CRVControlRC picture;
  std::unique_ptr<CRVMemoryRCDrawingManager> manager;
  Dialog() {
    for (int i = 0; i < kControls; ++i) drawers.push_back(MakeDrawer(i));
    manager = std::make_unique<CRVMemoryRCDrawingManager>();
    for (auto& d : drawers) manager->AddDrawer(d.get());
    picture.SetSize(CRVSize<int>{kDialogW, kDialogH});
    // Drawing is begun once, after the size is set, and stays open for all rounds, so Compose pays
    // for composing and not for setting up the picture.
    picture.BeginDraw(nullptr);
    picture.GetDrawDC();
  }
  ~Dialog() { manager.reset(); }
  // Nothing here clears the picture between rounds: each one draws over the result of the last,
  // just as the pixman side does with its target.
  void Compose() { manager->DrawInto(&picture, RECT{0, 0, kDialogW, kDialogH}, 0); }
};

struct PixmanScene {
  std::vector<std::vector<uint32_t>> sources;
  std::vector<pixman_image_t*> images;
  std::vector<uint32_t> target;
  pixman_image_t* destination = nullptr;
  pixman_image_t* mask = nullptr;
  // The target starts as opaque grey, and OVER on an opaque target keeps it opaque, so later
  // rounds meet the same kind of pixels as the first.
  PixmanScene() : target(static_cast<size_t>(kDialogW) * kDialogH, 0xFF808080) {
    for (int i = 0; i < kControls; ++i) sources.push_back(ControlPixels(i));
    // Pixman uses s.data() in place, so the sources must be complete before this loop and stay
    // unchanged until the images are released.
    for (auto& s : sources)
      images.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, kControlW, kControlH, s.data(), kControlW * 4));
    destination = pixman_image_create_bits(PIXMAN_a8r8g8b8, kDialogW, kDialogH, target.data(), kDialogW * 4);
    // The 8-bit alpha is widened to pixman's 16 bits: 200 * 257 = 51400, and 255 would give the
    // full 65535.
    const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(kAlpha * 257)};
    mask = pixman_image_create_solid_fill(&alpha);
  }
  ~PixmanScene() {
    for (auto* image : images) pixman_image_unref(image);
    pixman_image_unref(destination);
    pixman_image_unref(mask);
  }
  void Compose() {
    for (int i = 0; i < kControls; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, images[i], mask, destination, 0, 0, 0, 0, ControlX(i), ControlY(i),
                               kControlW, kControlH);
  }
};

Dialog& TheDialog() {
  static Dialog dialog;
  return dialog;
}

PixmanScene& TheScene() {
  static PixmanScene scene;
  return scene;
}

void BM_DrawInto(benchmark::State& state) {
  for (auto _ : state) TheDialog().Compose();
}
BENCHMARK(BM_DrawInto)->Unit(benchmark::kMicrosecond);

void BM_PixmanOver(benchmark::State& state) {
  for (auto _ : state) TheScene().Compose();
}
BENCHMARK(BM_PixmanOver)->Unit(benchmark::kMicrosecond);

LUMIRA_COMPARISON([] {
  Comparison c("skin/compose 100 alpha controls into a 1024x768 dialog", "pixman_image_composite32 OVER", "<= 1.5");
  // Touching the static here builds the drawers and the picture before run is called.
  c.ours.prepare = [] { TheDialog(); };
  c.theirs.prepare = [] { TheScene(); };
  c.ours.run = [] { TheDialog().Compose(); };
  c.theirs.run = [] { TheScene().Compose(); };
  c.note = "96x32 premultiplied controls, constant alpha 200";
  return c;
});

}  // namespace
