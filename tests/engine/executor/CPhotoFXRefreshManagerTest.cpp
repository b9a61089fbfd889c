// The refresh hubs over a real engine: a panel gets the current values once
// when it registers and once per refresh pass, in the pass's order, and
// nothing after it left; groups without a picture stay quiet.
#include "engine/executor/CPhotoFXRefreshManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/undo/CTessoUndoManager.h"
#include "tests/engine/ShownPictureFixture.h"

namespace {

// One object implements all six listener interfaces and writes every callback into a single log,
// so a test compares the order between the groups as well as the values.
class Panel : public IRefreshPhotoFX_Gamma,
              public IRefreshPhotoFX_AutoLevel,
              public IRefreshPhotoFX_ColorPalette,
              public IRefreshPhotoFX_Undo,
              public IRefreshPhotoFX_RedEye,
              public IRefreshPhotoFX_ColorTemperature {
 public:
  // Only the first and third values are logged. They match slots 0 and 2 of the tone array, so a
  // tone of {2048, 0, -1024} gives "gamma 2048 -1024".
  void RefreshGamma(int gamma, int, int contrast, int, int, int, int, int) override {
    log.push_back("gamma " + std::to_string(gamma) + " " + std::to_string(contrast));
  }
  void RefreshAutoLevel(const AutoLevelParameters& levels) override {
    log.push_back("levels " + std::to_string(levels.useAutoLevel));
  }
  void RefreshColorPalette(int on, int style) override {
    log.push_back("palette " + std::to_string(on) + " " + std::to_string(style));
  }
  void RefreshUndo(int count, const char* text, const char*, const char*, const char*) override {
    log.push_back("undo " + std::to_string(count) + " " + text);
  }
  void RefreshRedo(int count, const char* text, const char*, const char*, const char*) override {
    log.push_back("redo " + std::to_string(count) + " " + text);
  }
  void RefreshBypass(int on) override { log.push_back("bypass " + std::to_string(on)); }
  void RefreshRedEyeMode(int current, int, int) override { log.push_back("red-eye mode " + std::to_string(current)); }
  void RefreshAutoRedEye(int state) override { log.push_back("auto red-eye " + std::to_string(state)); }
  void RefreshColorTemperature(int value) override { log.push_back("temperature " + std::to_string(value)); }
  // Swapping with an empty vector leaves the log clear, so each expectation sees only the calls
  // made since the last Take.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
};

class RefreshHubs : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    SetTessoUndoManager(&undo_);
    // The hubs get a getter instead of a pointer, so engine_ is read at the time of each call.
    hubs_ = std::make_unique<CPhotoFXRefreshManager>([this] { return engine_.get(); });
  }
  // The hubs go first, while the engine and the undo manager still exist, and the global pointer
  // is cleared before undo_ is destroyed.
  void TearDown() override {
    hubs_.reset();
    SetTessoUndoManager(nullptr);
    ShownPictureFixture::TearDown();
  }
  // Red-eye and color temperature are left out here; a test that wants them adds them itself. The
  // order of these calls is the order of the first values in the log.
  void Register(Panel& panel) {
    hubs_->AddGammaListener(&panel);
    hubs_->AddAutoLevelListener(&panel);
    hubs_->AddColorPaletteListener(&panel);
    hubs_->AddUndoListener(&panel);
  }

  CTessoUndoManager undo_;
  std::unique_ptr<CPhotoFXRefreshManager> hubs_;
};

const char* const kNoUndo = "undo 0 -- No \"undo\" available --";
const char* const kNoRedo = "redo 0 -- No restore possible --";

TEST_F(RefreshHubs, APanelGetsTheValuesAtRegistrationAndPerPassUntilItLeaves) {
  ShowPicture();
  int32_t tone[8] = {2048, 0, -1024};
  engine_->SetToneValues(tone);
  Render();
  Panel panel;
  Register(panel);
  hubs_->AddGammaListener(&panel);  // twice: still one entry
  // The undo listener alone accounts for three lines: bypass, undo and redo. The second gamma line
  // at the end comes from the repeated add, which sends the values again; the pass below has just
  // one gamma line.
  const std::vector<std::string> registered = {"gamma 2048 -1024", "levels 0", "palette 0 0", "bypass 0", kNoUndo,
                                               kNoRedo, "gamma 2048 -1024"};
  EXPECT_EQ(panel.Take(), registered);

  engine_->PostRequestBlob(CVideoEngine::kColourStyle, std::vector<int32_t>{1, 2}.data(), 2 * sizeof(int32_t));
  // The frame turns the requested style into state, which is why the next pass reports "palette 1
  // 2".
  Render();
  hubs_->OnVideoRefresh(CVideoEngine::kUpdatePicture);
  const std::vector<std::string> pass = {"gamma 2048 -1024", "levels 0", "palette 1 2", "bypass 0", kNoUndo, kNoRedo};
  EXPECT_EQ(panel.Take(), pass);

  hubs_->RemoveGammaListener(&panel);
  hubs_->RemoveAutoLevelListener(&panel);
  hubs_->RemoveColorPaletteListener(&panel);
  hubs_->RemoveUndoListener(&panel);
  hubs_->OnVideoRefresh(0);
  EXPECT_TRUE(panel.Take().empty());
}

TEST_F(RefreshHubs, WithoutAPictureOnlyTheEngineGroupsAreSent) {
  Panel panel;
  Register(panel);
  hubs_->AddRedEyeListener(&panel);
  hubs_->AddColorTemperatureListener(&panel);
  // Drops what registration sent, leaving only the pass to compare.
  panel.Take();
  hubs_->OnVideoRefresh(0);
  // Gamma, levels and palette are missing without a picture. The red-eye lines come before the
  // undo lines although that listener was added later, so the order is the pass's and not that of
  // registration.
  const std::vector<std::string> pass = {"red-eye mode 0", "auto red-eye 0", "bypass 0", kNoUndo, kNoRedo,
                                         "temperature 0"};
  EXPECT_EQ(panel.Take(), pass);
}

TEST_F(RefreshHubs, WithoutAnEngineAPanelIsOnlyRecorded) {
  CPhotoFXRefreshManager hubs([]() -> CVideoEngine* { return nullptr; });
  Panel panel;
  hubs.AddGammaListener(&panel);
  hubs.AddColorTemperatureListener(&panel);
  hubs.OnVideoRefresh(0);
  EXPECT_TRUE(panel.Take().empty());
}

TEST(RefreshHubSizeText, SizeAndVisibleClip) {
  EXPECT_EQ(CPhotoFXRefreshManager::SizeText(640, 480, 100), "640 x 480  -  Visible clip: 100%");
  // The percentage is cut to a whole number and padded to three places: 6.25 becomes "  6", while
  // 100 fills the field.
  EXPECT_EQ(CPhotoFXRefreshManager::SizeText(4000, 3000, 6.25), "4000 x 3000  -  Visible clip:   6%");
}

}  // namespace
