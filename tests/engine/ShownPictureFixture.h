/*
 * Gives tests a running CVideoEngine with one picture on show, without the program's windows.
 * SetUp writes the photo setup into a temporary data folder, installs process-wide services and
 * then makes the engine; TearDown undoes this with the engine first. Tests call ShowPicture, which
 * writes a JPEG, hands it to the engine and renders a frame, and then read the result through
 * Shown or the two frame buffers.
 */
#pragma once
// A real engine showing a real JPEG through the photo setup's picture
// layer, in a 320 x 240 frame, with an output window registered as active
// (the registry the program's preview fills).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/PhotoSetup.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

class ShownPictureFixture : public testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  // Stands in for the output windows: it reports one as active and draws nothing. A test can clear
  // `active` to act as if no window were open.
  class ActiveTargets : public IVideoTargetRegistry {
   public:
    bool AnyTargetActive() override { return active; }
    void RenderToTargets(CVideoEngine&) override {}
    void RepaintAll() override {}
    bool active = true;
  };

  void SetUp() override {
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    // The folder must exist before the setup file can be written into it.
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "SlideShow");
    ASSERT_TRUE(photosetup::WritePhotoSetup(Drive("VazazOR/SlideShow/Photo.vis").c_str()));
    CVideoEngine::SetDataFolder((platform::ToDrivePath(dir_.path().string()) + "\\").c_str());
    EngineServices services;
    // The service points into this fixture, so TearDown replaces the services before the fixture
    // goes away.
    services.targets = [this]() -> IVideoTargetRegistry* { return &targets_; };
    engine::SetServices(std::move(services));
    engine_ = std::make_unique<CVideoEngine>();
  }
  void TearDown() override {
    // The engine goes first, while the services, the targets and the data folder it was made with
    // are still in place.
    engine_.reset();
    engine::SetServices(EngineServices());
    CVideoEngine::SetDataFolder(nullptr);
    CZTThreadedBitmap::SetPreviewSource(nullptr);
  }
  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  int Render() {
    // Asks for a redraw each time, so a test can render again although nothing else has changed.
    engine_->SetRedraw();
    return engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
  }
  // A picture of the frame's proportions, shown and rendered once.
  void ShowPicture(const char* name = "shown.jpg", int width = 640, int height = 480) {
    // A failed ASSERT leaves only this helper and not the calling test, which goes on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(imaging_test::WriteJpeg(Drive(name), width, height));
    engine_->ShowPictureFile(Drive(name).c_str(), "");
    ASSERT_EQ(Render(), 1);
    ASSERT_EQ(engine_->GetShownPicture(), Drive(name));
  }
  CBitmapInfo Shown() {
    CBitmapInfo record;
    // EXPECT is needed here, because ASSERT cannot be used in a function that returns a value. On
    // failure the test is marked and the record is returned as it stands.
    EXPECT_TRUE(engine_->GetShownRecord(record));
    return record;
  }

  lumira::test::TempDir dir_;
  ActiveTargets targets_;
  std::unique_ptr<CVideoEngine> engine_;
  // Rows of 320 pixels at 24 bits take 960 bytes, so each buffer has 40 + 960 * 240 = 230440
  // bytes. b_ is copied from a_ and must stay declared after it.
  std::vector<BYTE> a_ = std::vector<BYTE>(40 + DibStride(kWidth, 24) * kHeight, 0);
  std::vector<BYTE> b_ = a_;
};
