// Repainting a composed 1920 x 1080 skinned dialog after an invalidation:
// its background (nine-slice, cached in a layer) into its render context,
// 50 controls of 160 x 48 with per-pixel alpha composed over it, and the
// result copied to the screen picture; beside pixman doing the same three
// steps on the same pictures directly.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/skin/AlphaDrawer.h"
#include "bench/support/Comparison.h"
#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/DialogTemplate.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/render/CRVControlRC.h"

namespace {

using lumira::bench::Comparison;

constexpr int kW = 1920, kH = 1080, kControlW = 160, kControlH = 48, kControls = 50;
constexpr unsigned char kAlpha = 220;

// Ten columns at a step of 185 leave 25 pixels between controls 160 wide, so none overlap. The
// last column ends at 1705 + 160 = 1865 and the last row at 860 + 48 = 908, both inside the
// dialog.
int ControlX(int i) { return 40 + (i % 10) * 185; }
int ControlY(int i) { return 60 + (i / 10) * 200; }

std::vector<uint32_t> ControlPixels(int index) {
  std::vector<uint32_t> pixels(kControlW * kControlH);
  for (int y = 0; y < kControlH; ++y)
    for (int x = 0; x < kControlW; ++x) {
      // Alpha climbs from 64 at x = 0 to 64 + 191 = 255 at x = 159, so a row ends in an opaque
      // pixel and is translucent before it.
      const uint32_t a = 64 + (x * 191) / (kControlW - 1);
      // The channels are premultiplied, as OVER expects, so none exceeds alpha: blue is 128 * 64 /
      // 255 = 32 at the left edge and 128 at the right.
      const uint32_t r = ((index * 37) & 0xFF) * a / 255, g = ((y * 5) & 0xFF) * a / 255, b = 128 * a / 255;
      pixels[y * kControlW + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return pixels;
}

// The skin picture: a 10-pixel frame around a plain centre.
std::vector<uint32_t> BackgroundPixels(int w, int h) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The frame is 10 pixels wide at either size used: Scene asks for 64 x 64 and leaves the
      // stretching to the dialog, PixmanScene asks for the full 1920 x 1080 and starts from a
      // finished background.
      const bool frame = x < 10 || y < 10 || x >= w - 10 || y >= h - 10;
      pixels[static_cast<size_t>(y) * w + x] = frame ? 0xFF2F333Bu : 0xFF3C414Cu;
    }
  return pixels;
}

// One composed control of the dialog.
std::unique_ptr<lumira::bench::AlphaDrawer> MakeControl(int index) {
  return std::make_unique<lumira::bench::AlphaDrawer>(ControlX(index), ControlY(index), kControlW, kControlH, kAlpha,
                                                      ControlPixels(index));
}

// The dialog gets the skin and the drawers by pointer, so they are members beside it, and the
// destructor takes the drawers out before the vector that owns them is destroyed.
struct Scene {
  std::vector<BYTE> dialogTemplate;
  CRV_BeautyDialog dialog;
  CRV_DIB skin;
  std::vector<std::unique_ptr<lumira::bench::AlphaDrawer>> controls;
  std::unique_ptr<CRVDCLayer> screen;
  const RECT all{0, 0, kW, kH};
  Scene() {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    lumira::user::DialogDescription d;
    d.style = WS_POPUP;
    dialogTemplate = d.Build();
    dialog.CreateIndirect(dialogTemplate.data());
    dialog.SetWindowPos(nullptr, 0, 0, kW, kH, SWP_NOZORDER | SWP_NOACTIVATE);
    // The negative height marks the rows as top-down, the order in which BackgroundPixels writes
    // them.
    BITMAPINFO info = Dib32Info(64, -64);
    const std::vector<uint32_t> pixels = BackgroundPixels(64, 64);
    skin.CopyFromBits(&info, reinterpret_cast<const BYTE*>(pixels.data()));
    dialog.Init(RVBDLG_FLG_GENERICDRAWING | RVBDLG_FLG_CACHE_BACKGROUND | RVBDLG_FLG_USE_CONTROL_BLITTING, 0xFFFFFFFF,
                &skin, nullptr);
    // The size change builds the cached background and sizes the render context.
    dialog.SetWindowPos(nullptr, 0, 0, kW + 1, kH, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window had this size before Init, so setting it again at once would change nothing; the
    // detour over 1921 pixels makes a real size change, and this call returns to the measured
    // size.
    dialog.SetWindowPos(nullptr, 0, 0, kW, kH, SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < kControls; ++i) {
      // The vector may move its unique_ptrs as it grows, but the drawers stay put on the heap, so
      // the raw pointers given to AddDrawer remain valid.
      controls.push_back(MakeControl(i));
      dialog.AddDrawer(controls.back().get());
    }
    CDC* dc = dialog.GetDC();
    screen = std::make_unique<CRVDCLayer>(dc->GetSafeHdc(), all, false);
    dialog.ReleaseDC(dc);
  }
  ~Scene() {
    for (auto& c : controls) dialog.RemoveDrawer(c.get());
    dialog.DestroyWindow();
  }
  void Repaint() {
    // Invalidating in each round makes it a repaint of the whole dialog, not of whatever the last
    // round left undone.
    dialog.InvalidateArea(all);
    dialog.DrawThroughMemoryRC(CDC::FromHandle(screen->GetSafeHdc()), all, all);
  }
};

// The images work directly in the memory of the vectors, without a copy. The vectors must
// therefore not be resized while the images exist, and the destructor releases the images before
// the vectors go.
struct PixmanScene {
  std::vector<std::vector<uint32_t>> sources;
  std::vector<pixman_image_t*> images;
  std::vector<uint32_t> background, work, screenPixels;
  pixman_image_t *backgroundImage = nullptr, *workImage = nullptr, *screenImage = nullptr, *mask = nullptr;
  PixmanScene()
      : background(BackgroundPixels(kW, kH)),
        work(static_cast<size_t>(kW) * kH),
        screenPixels(static_cast<size_t>(kW) * kH) {
    for (int i = 0; i < kControls; ++i) sources.push_back(ControlPixels(i));
    for (auto& s : sources)
      images.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, kControlW, kControlH, s.data(), kControlW * 4));
    backgroundImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, background.data(), kW * 4);
    workImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, work.data(), kW * 4);
    screenImage = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, screenPixels.data(), kW * 4);
    // Pixman takes 16 bits per channel; times 257 maps 255 to 65535 exactly, and 220 to 56540.
    const pixman_color_t alpha{0, 0, 0, static_cast<uint16_t>(kAlpha * 257)};
    mask = pixman_image_create_solid_fill(&alpha);
  }
  ~PixmanScene() {
    for (auto* image : images) pixman_image_unref(image);
    for (auto* image : {backgroundImage, workImage, screenImage, mask}) pixman_image_unref(image);
  }
  void Repaint() {
    // SRC overwrites the work picture; without it the controls would be blended over those of the
    // round before.
    pixman_image_composite32(PIXMAN_OP_SRC, backgroundImage, nullptr, workImage, 0, 0, 0, 0, 0, 0, kW, kH);
    for (int i = 0; i < kControls; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, images[i], mask, workImage, 0, 0, 0, 0, ControlX(i), ControlY(i),
                               kControlW, kControlH);
    pixman_image_composite32(PIXMAN_OP_SRC, workImage, nullptr, screenImage, 0, 0, 0, 0, 0, 0, kW, kH);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

PixmanScene& ThePixmanScene() {
  static PixmanScene scene;
  return scene;
}

void BM_RepaintComposedDialog(benchmark::State& state) {
  for (auto _ : state) TheScene().Repaint();
}
BENCHMARK(BM_RepaintComposedDialog)->Unit(benchmark::kMicrosecond);

void BM_PixmanRepaint(benchmark::State& state) {
  for (auto _ : state) ThePixmanScene().Repaint();
}
BENCHMARK(BM_PixmanRepaint)->Unit(benchmark::kMicrosecond);

LUMIRA_COMPARISON([] {
  Comparison c("skin/repaint a composed 1920x1080 dialog with 50 alpha controls",
               "pixman: background SRC, 50 x OVER, copy SRC", "<= 1.5");
  // The first call constructs the static scene, which keeps window creation and picture building
  // out of run.
  c.ours.prepare = [] { TheScene(); };
  c.theirs.prepare = [] { ThePixmanScene(); };
  c.ours.run = [] { TheScene().Repaint(); };
  c.theirs.run = [] { ThePixmanScene().Repaint(); };
  c.note = "cached nine-slice background, 160x48 premultiplied controls at constant alpha 220";
  return c;
});

}  // namespace
