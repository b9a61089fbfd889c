// The visualisers' source of the engine's own arrangement: the shipped
// visual setups, read from a data folder, drawn by the visual host into a
// 320 x 240 frame; the source modes; a photo taking over from the visual
// and the visual coming back; the video file sources handing their file to
// the layer of their setup that takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/core/CEffectBlock.h"
#include "effects/core/CVidParam.h"
#include "effects/visualiser/CVisualHost.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/CVisualiserLayer.h"
#include "engine/core/EngineServices.h"
#include "engine/setup/CEffectSetupRecord.h"
#include "engine/setup/CEngineArrangement.h"
#include "engine/setup/PhotoSetup.h"
#include "engine/setup/SongEnvelope.h"
#include "engine/setup/VisualSetups.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CThreadManager.h"
#include "skin/core/menus/CRV_Menu.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

using namespace effectblock;
using lumira::test::TempDir;

// Runs CVideoEngine frame by frame into memory: the fixture writes setups into a temporary data
// folder, a request or a source mode chooses among them, and the tests then read the layer records
// and the pixels the frame left. The program's dialogs and links are lambdas in EngineServices,
// which note what the engine offered and answer as the current table row says. Data folder,
// visualiser host and services are shared by the whole process, so they are set before an engine
// is built and withdrawn after it is gone.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Counts the different colours of a 24-bit picture. A plain fill gives 1, so a count above 200
// shows that something with shading was drawn, without comparing exact pixels.
size_t Colours(const BYTE* bits, int width, int height) {
  std::set<uint32_t> colours;
  const int stride = DibStride(width, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are reached through the stride and not through width * 3, because DIB rows are padded
      // to a multiple of four bytes: 320 pixels take 960 bytes, but 321 take 964.
      const BYTE* p = bits + y * stride + x * 3;
      // The three bytes are packed into one number so that the set can compare them: 1, 2, 3
      // becomes 1 + 512 + 196608 = 197121.
      colours.insert(p[0] | p[1] << 8 | p[2] << 16);
    }
  return colours.size();
}

class VisualSource : public testing::Test {
 protected:
  // Builds no engine. A test that needs dialogs first sets its own services and then creates the
  // engine; the others call Start.
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "Visuals" / "Fixed");
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "SlideShow");
    ASSERT_TRUE(visualsetups::WriteVisualSetups(Program() + "Visuals\\"));
    ASSERT_TRUE(photosetup::WritePhotoSetup((Program() + "VazazOR\\SlideShow\\Photo.vis").c_str()));
    CVideoEngine::SetDataFolder(Program().c_str());
    host_.Create();
    IVisualiserHost::SetCurrent(&host_);
  }
  void TearDown() override {
    // The engine goes first, while the services, the host and the data folder it was given are
    // still in place.
    engine_.reset();
    // A photo shown without a cached preview queues one on the job thread;
    // that load ends here, as at the program's end, and not during the
    // exit, where the statics it measures with are already gone.
    DestroyThreadManager();
    // Empty services replace the ones of the test, whose lambdas hold references to locals of a
    // test body that has already ended.
    engine::SetServices(EngineServices());
    IVisualiserHost::SetCurrent(nullptr);
    CVideoEngine::SetDataFolder(nullptr);
  }
  // Sets no dialog services, so source modes that have to ask the user for something find nobody
  // to ask. The services are in place before the engine is constructed.
  void Start() {
    EngineServices services;
    services.visualisers = &layer_;
    engine::SetServices(std::move(services));
    engine_ = std::make_unique<CVideoEngine>();
  }
  std::string Program() const { return platform::ToDrivePath(dir_.path().string()) + "\\"; }
  // Asks for a redraw before the frame. The tests read the answer 1 as a frame drawn and 0 as no
  // layer shown.
  int Render() {
    engine_->SetRedraw();
    return engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
  }
  // The live record, not a copy, looked up anew at each call: what a test reads is what the latest
  // frame or request left there, and writing to it would change the engine's own arrangement.
  CEffectSetupRecord& Layer16() { return *engine_->GetOwnArrangement().GetVideoSetup(visualsetups::kVisualLayer); }
  // Four things must hold together: the record is a video layer in use, the lowest bit of its
  // state says it is shown, its source is a visualiser, and the renderer number matches. A layer
  // with the right renderer but state 0 therefore counts as not shown.
  bool ShowsVisualiser(int renderer) {
    CEffectSetupRecord& layer = Layer16();
    return layer.GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse && (layer.block[kLayerState] & 1) &&
           (static_cast<uint32_t>(layer.block[kLayerFlags]) & kSourceVisualiser) &&
           layer.block[kVisualRenderer] == renderer;
  }

  TempDir dir_;
  CVisualHost host_;
  CVisualiserLayer layer_;
  std::unique_ptr<CVideoEngine> engine_;
  // Room for a 40-byte header and the pixels: 40 + 960 * 240 = 230440 bytes. The second buffer is
  // copied from the first and so must be declared after it.
  std::vector<BYTE> a_ = std::vector<BYTE>(40 + DibStride(kWidth, 24) * kHeight, 0);
  std::vector<BYTE> b_ = a_;
};

TEST_F(VisualSource, TheStartShowsTheFirstSetupWhosePowerMeterDrawsInSilence) {
  Start();
  EXPECT_EQ(engine_->GetSourceMode(), CSetupList::kVisualizer);
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ShowsVisualiser(6)) << "01_Powermeter.vis comes first";
  EXPECT_EQ(engine_->GetSetupList().GetPaths().size(), 10u) << "the fixed setups are not in the list";
  EXPECT_GT(Colours(a_.data() + 40, kWidth, kHeight), 200u) << "the meter's dial";
  // While the cycling is on, the name shown is that of the automatic choice and not that of the
  // loaded setup.
  EXPECT_EQ(engine_->GetActiveSetupName(), "Automatic");
  // The next frames keep the setup: it is loaded once.
  std::memset(a_.data() + 40, 0, a_.size() - 40);
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ShowsVisualiser(6));
  EXPECT_EQ(engine_->GetSetupList().GetIndex(), 0);
}

TEST_F(VisualSource, ThePresetRequestsStepChooseAndLoadTheSetups) {
  Start();
  ASSERT_EQ(Render(), 1);
  // A copy, so the paths stay usable for the setup file request below while the engine works on
  // its own list.
  const std::vector<std::string> paths = engine_->GetSetupList().GetPaths();
  ASSERT_GE(paths.size(), 4u);
  // The rows build on one another and cannot be reordered: next goes from index 0 to 1, previous
  // back to 0, and offset 3 of the menu command then chooses index 3. The fixed setups and the
  // setup file that follow are loaded past the list.
  const struct {
    const char* what;
    std::function<void()> ask;
    int index;          // the list's setup then shown; -1: not one of the list
    const char* name;   // the name shown, for the fixed ones
    bool shows;         // a visualiser is on layer 16
  } rows[] = {
      {"next", [&] { engine_->RequestNextPreset(); }, 1, nullptr, true},
      {"previous", [&] { engine_->RequestPreviousPreset(); }, 0, nullptr, true},
      {"the menu's fourth setup", [&] { EXPECT_TRUE(engine_->OnPresetCommand(CVideoEngine::kPresetCommand + 3)); }, 3,
       nullptr, true},
      {"Spectrum", [&] { EXPECT_TRUE(engine_->OnPresetCommand(CVideoEngine::kSpectrumCommand)); }, -1, "ANALYZER", true},
      {"Peak Meter", [&] { EXPECT_TRUE(engine_->OnPresetCommand(CVideoEngine::kPeakMeterCommand)); }, -1, "POWER OUT",
       true},
      {"No Visualizer", [&] { EXPECT_TRUE(engine_->OnPresetCommand(CVideoEngine::kNoVisualsCommand)); }, -1, "-", false},
      {"a setup file", [&] { engine_->RequestSetupFile(paths[1]); }, -1, nullptr, true},
  };
  int fourthRenderer = -1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.ask();
    Render();
    // Remembered for the end of the test: the later rows put other setups on the layer, and
    // switching the automatic choice on must bring this one back.
    if (row.index == 3) fourthRenderer = Layer16().block[kVisualRenderer];
    if (row.index >= 0) EXPECT_EQ(engine_->GetSetupList().GetIndex(), row.index);
    if (row.name) EXPECT_EQ(engine_->GetActiveSetupName(), row.name);
    // The renderer is compared with itself here, so this asks whether the layer shows a visualiser
    // at all, whichever it is.
    EXPECT_EQ(ShowsVisualiser(Layer16().block[kVisualRenderer]), row.shows);
  }
  EXPECT_TRUE(ShowsVisualiser(1)) << "the file's analyser";
  EXPECT_FALSE(engine_->GetSetupList().IsAutomatic()) << "a chosen setup ends the automatic choice";
  // Menu offsets run from 0 to kPresetMenuEntries - 1, so this is the first command past the range
  // and is refused.
  EXPECT_FALSE(engine_->OnPresetCommand(CVideoEngine::kPresetCommand + CVideoEngine::kPresetMenuEntries));
  EXPECT_TRUE(engine_->OnPresetCommand(CVideoEngine::kAutomaticCommand));
  EXPECT_TRUE(engine_->GetSetupList().IsAutomatic()) << "\"Automatic\" switches it on again";
  Render();
  EXPECT_TRUE(ShowsVisualiser(fourthRenderer)) << "and brings the list's setup back, not the file's";
  EXPECT_EQ(engine_->GetActiveSetupName(), "Automatic");
}

// A playlist's global video setups replace the own arrangement at the
// next frame: only their video layers come over, the playlist mode names
// them, and what was asked before that frame is dropped.
TEST_F(VisualSource, APlaylistsGlobalSetupsShowFromTheNextFrame) {
  Start();
  ASSERT_EQ(Render(), 1);
  ASSERT_TRUE(ShowsVisualiser(6));
  std::vector<CEffectSetupRecord> layers(24);
  // Starts from the record on show and changes its renderer from 6 to 1, so the frame after the
  // hand-over can be told from the one before. The cleared state checks that the hand-over itself
  // switches the layer on.
  layers[visualsetups::kVisualLayer] = Layer16();
  layers[visualsetups::kVisualLayer].block[kVisualRenderer] = 1;
  layers[visualsetups::kVisualLayer].block[kLayerState] = 0;
  // A layer of another kind stays behind.
  layers[3].SetLayerKind(2);
  engine_->TakeGlobalVideoSetups(layers);
  // Asked after the hand-over but before the frame that carries it out. Were the request kept, a
  // setup of the old list would replace the playlist's layer.
  engine_->RequestNextPreset();
  EXPECT_EQ(engine_->GetSourceMode(), CSetupList::kVisualizer) << "nothing changes before the frame";
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(engine_->GetSourceMode(), CSetupList::kPlaylist);
  EXPECT_EQ(engine_->GetActiveSetupName(), " -- Playliste -- ");
  EXPECT_FALSE(engine_->GetSetupList().IsAutomatic());
  EXPECT_TRUE(ShowsVisualiser(1)) << "the playlist's layer, shown";
  EXPECT_NE(engine_->GetOwnArrangement().GetVideoSetup(3)->GetLayerKind(), 2);
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ShowsVisualiser(1)) << "the next-setup request went with the hand-over";
  // A playlist stores what the frames show.
  const std::vector<CEffectSetupRecord> shown = engine_->GetShownVideoLayers();
  ASSERT_EQ(shown.size(), 2u);
  // The answer is packed and not indexed by layer number: the visual layer's record comes first,
  // and the list has 2 entries instead of the 24 handed over.
  EXPECT_EQ(shown[0].block[kVisualRenderer], 1);
}

TEST_F(VisualSource, TheMasterGammaLightensOrDarkensEveryFrame) {
  BYTE identity[256], light[256], dark[256];
  CVideoEngine::BuildGammaTable(0, identity);
  CVideoEngine::BuildGammaTable(32767, light);
  CVideoEngine::BuildGammaTable(-32767, dark);
  for (int i : {0, 255}) {
    EXPECT_EQ(light[i], i);
    EXPECT_EQ(dark[i], i);
  }
  // The comparisons are strict over the whole inner range, which decides the values next to the
  // ends: light[254] has to be 255 and dark[1] has to be 0, while 0 and 255 themselves stay fixed.
  for (int i = 1; i < 255; ++i) {
    EXPECT_EQ(identity[i], i);
    EXPECT_GT(light[i], i);
    EXPECT_LT(dark[i], i);
  }
  Start();
  // Renders one frame and averages its pixel bytes. The pixels are wiped first, so nothing of the
  // previous frame can enter the mean, and the 40 header bytes are left out of both the sum and
  // the divisor.
  auto mean = [&] {
    std::memset(a_.data() + 40, 0, a_.size() - 40);
    EXPECT_EQ(Render(), 1);
    double sum = 0;
    for (size_t i = 40; i < a_.size(); ++i) sum += a_[i];
    return sum / static_cast<double>(a_.size() - 40);
  };
  const double plain = mean();
  engine_->SetMasterGamma(40000);
  // 40000 lies above the range and is cut to its upper end instead of being refused or wrapping to
  // a negative value.
  EXPECT_EQ(engine_->GetMasterGamma(), 32767) << "kept in its range";
  const double lighter = mean();
  engine_->SetMasterGamma(-16384);
  const double darker = mean();
  // The margins keep small differences between frames from passing as an effect: with a plain mean
  // of 50, the lighter frame must exceed 60 and the darker one stay below 45.
  EXPECT_GT(lighter, plain * 1.2);
  EXPECT_LT(darker, plain * 0.9);
}

TEST_F(VisualSource, AnEmptyVisualsFolderShowsNothingAndNamesNoSetup) {
  // The iterator does not descend, and the Fixed folder is no regular file, so the fixed setups
  // remain on disk. They must not count as setups of the list.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "Visuals"))
    if (entry.is_regular_file()) std::filesystem::remove(entry.path());
  Start();
  EXPECT_EQ(Render(), 0) << "no layer is shown";
  EXPECT_FALSE(engine_->GetSetupList().HasList());
  EXPECT_EQ(engine_->GetActiveSetupName(), "-");
}

TEST_F(VisualSource, NextOrPreviousWithoutSetupsEmptiesTheOwnArrangement) {
  Start();
  ASSERT_EQ(Render(), 1);
  // Copied before the mode changes, because the list is then built from another folder and no
  // longer holds this path.
  const std::string first = engine_->GetSetupList().GetPaths()[0];
  // The live video folder holds no setups.
  ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVideoIn), 1);
  Render();
  ASSERT_FALSE(engine_->GetSetupList().HasList());
  for (bool next : {true, false}) {
    SCOPED_TRACE(next ? "next" : "previous");
    // A setup file is loaded by its path even though the list is empty. Loading it anew in each
    // round gives both directions a visible layer to take away.
    engine_->RequestSetupFile(first);
    ASSERT_EQ(Render(), 1);
    ASSERT_TRUE(ShowsVisualiser(6));
    if (next) engine_->RequestNextPreset();
    else engine_->RequestPreviousPreset();
    EXPECT_EQ(Render(), 0) << "nothing is shown";
    EXPECT_FALSE(ShowsVisualiser(6));
  }
}

TEST_F(VisualSource, SourceModesAnswerAsTheirSourcesAllow) {
  Start();
  // Result and mode are checked separately because they do not follow from each other: the fixed
  // mode answers 0 and is entered all the same, while the video file mode answers 0 and leaves the
  // visualisers in place.
  struct Row {
    int mode;
    int result;
    int modeAfter;
    bool automatic;
  };
  // Each row starts from the visualisers; the modes that need a file,
  // a folder or an address (asked for by dialogs) keep them.
  const Row rows[] = {
      {CSetupList::kVisualizer, 1, CSetupList::kVisualizer, true},
      {CSetupList::kVideoIn, 1, CSetupList::kVideoIn, false},
      {CSetupList::kVideoFile, 0, CSetupList::kVisualizer, true},
      {CSetupList::kInternet, 0, CSetupList::kVisualizer, true},
      {CSetupList::kSlideshow, 0, CSetupList::kVisualizer, true},
      {CSetupList::kMovie, 0, CSetupList::kVisualizer, true},
      {CSetupList::kFixed, 0, CSetupList::kFixed, false},
      {CSetupList::kPlaylist, 0, CSetupList::kPlaylist, false},
      {0, 0, 0, false},
  };
  // Going back to the visualisers first keeps the rows independent, and lets modeAfter show
  // whether a mode was really entered or the old one kept.
  for (const Row& row : rows) {
    ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
    EXPECT_EQ(engine_->SetSourceMode(row.mode), row.result) << row.mode;
    EXPECT_EQ(engine_->GetSourceMode(), row.modeAfter) << row.mode;
    EXPECT_EQ(engine_->GetSetupList().IsAutomatic(), row.automatic) << row.mode;
  }
  // Relies on the last row having set mode 0; a row added after it would change what is rendered
  // here.
  EXPECT_EQ(Render(), 0) << "mode 0 empties the own arrangement";
  ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ShowsVisualiser(6));
}

TEST_F(VisualSource, APhotoTakesOverAndTheVisualComesBackBeforeTheNextPhoto) {
  Start();
  ASSERT_EQ(Render(), 1);
  const std::string first = platform::ToDrivePath(dir_.file("first.jpg"));
  const std::string second = platform::ToDrivePath(dir_.file("second.jpg"));
  ASSERT_TRUE(imaging_test::WriteJpeg(dir_.file("first.jpg"), 640, 480));
  ASSERT_TRUE(imaging_test::WriteJpeg(dir_.file("second.jpg"), 640, 480));
  engine_->ShowPictureFile(first.c_str(), "");
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(engine_->GetShownPicture(), first);
  EXPECT_TRUE(static_cast<uint32_t>(Layer16().block[kLayerFlags]) & kSourcePicture);

  // Photo and visualiser share layer 16, so one replaces the other there. Asking for the
  // visualisers' mode loads their setup over the photo's.
  ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ShowsVisualiser(6));
  // The photo setup is read again for the next photo.
  engine_->ShowPictureFile(second.c_str(), "");
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(engine_->GetShownPicture(), second);
  EXPECT_TRUE(static_cast<uint32_t>(Layer16().block[kLayerFlags]) & kSourcePicture);
}

// The layer renderer hands the layer's visualisation words to the host.
TEST_F(VisualSource, TheLayerRendererDrawsTheVisualiserItsLayerNames) {
  // The two flags tell three outcomes apart: untouched means that no byte was written, black that
  // the frame was cleared, and neither that something was drawn.
  struct Row {
    const char* what;
    int renderer;
    int keepBackground;
    bool host;
    bool untouched;
    bool black;
  };
  const Row rows[] = {
      {"a renderer that draws nothing clears the frame", 2, 0, true, false, true},
      {"... unless the background is kept", 2, 1, true, true, false},
      {"the outside component is absent", 0, 0, true, true, false},
      {"no renderer 11", 11, 0, true, true, false},
      {"the power meter draws its dial", 6, 0, true, false, false},
      {"no host, no drawing", 6, 0, false, true, false},
  };
  // No sound is ever fed into this analysis, so the rows show what the renderers draw in silence.
  CVidParam analysis;
  for (const Row& row : rows) {
    IVisualiserHost::SetCurrent(row.host ? &host_ : nullptr);
    CEffectSetupRecord layer;
    layer.block[kVisualRenderer] = row.renderer;
    layer.block[kVisualKeepBackground] = row.keepBackground;
    // Filled with 77, a value that neither clearing nor leaving alone can be confused with: a
    // cleared frame is all 0, an untouched one still all 77.
    std::vector<BYTE> frame(static_cast<size_t>(DibStride(kWidth, 24)) * kHeight, 77);
    analysis.BeginFrame();
    layer_.Render(layer, frame.data(), kWidth, kHeight, &analysis);
    const bool untouched = std::all_of(frame.begin(), frame.end(), [](BYTE b) { return b == 77; });
    const bool black = std::all_of(frame.begin(), frame.end(), [](BYTE b) { return b == 0; });
    EXPECT_EQ(untouched, row.untouched) << row.what;
    EXPECT_EQ(black, row.black) << row.what;
    if (row.renderer == 6 && row.host) EXPECT_GT(Colours(frame.data(), kWidth, kHeight), 200u) << row.what;
  }
}

TEST(VisualSetups, EachShippedSetupDrawsItsVisualiserOnLayer16) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Visuals" / "Fixed");
  const std::string folder = platform::ToDrivePath(dir.path().string()) + "\\Visuals\\";
  ASSERT_TRUE(visualsetups::WriteVisualSetups(folder));
  // A set, so two setups with the same renderer count once. The size of 10 below therefore proves
  // ten different renderers and not just ten files.
  std::set<int> listed;
  for (const visualsetups::VisualSetupFile& setup : visualsetups::ShippedSetups()) {
    CEngineArrangement arrangement{CEffectMask(0)};
    const std::string path = folder + (setup.fixed ? "Fixed\\" : "") + setup.name;
    // The range names its last layer, not a count, hence the - 1. Zero would mean that the file
    // could not be loaded.
    ASSERT_NE(arrangement.LoadSong(path.c_str(), 0, IVideoArrangement::kLayers - 1), 0) << setup.name;
    for (int i = 0; i < IVideoArrangement::kLayers; ++i) {
      const CEffectSetupRecord& layer = *arrangement.GetVideoSetup(i);
      const bool visual = i == visualsetups::kVisualLayer;
      // Compares both ways: the visual layer must be in use, and each other layer must not be, so
      // a setup cannot bring along a second layer unnoticed.
      EXPECT_EQ(layer.GetLayerKind() == CEffectSetupRecord::kVideoLayerInUse, visual) << setup.name << " " << i;
      if (!visual) continue;
      // The whole flag word is compared, not a single bit, so any additional flag in a shipped
      // setup fails here.
      EXPECT_EQ(static_cast<uint32_t>(layer.block[kLayerFlags]), kSourceVisualiser) << setup.name;
      EXPECT_EQ(layer.block[kVisualRenderer], setup.renderer) << setup.name;
      EXPECT_EQ(static_cast<uint32_t>(layer.block[kVisualOptions]), setup.options) << setup.name;
    }
    if (!setup.fixed) listed.insert(setup.renderer);
  }
  EXPECT_EQ(listed.size(), 10u) << "one setup for each built-in visualiser";
  CSetupList list;
  // Build takes the program folder and adds the mode's own folder itself, unlike WriteVisualSetups
  // above, which is given the Visuals folder.
  list.Build(platform::ToDrivePath(dir.path().string()) + "\\", CSetupList::kVisualizer);
  ASSERT_TRUE(list.HasList());
  EXPECT_EQ(CSetupList::CutName(list.GetPaths().front()), "Powermeter");
  list.Build(platform::ToDrivePath(dir.path().string()) + "\\", CSetupList::kFixed);
  ASSERT_EQ(list.GetPaths().size(), 2u);
  EXPECT_EQ(CSetupList::CutName(list.GetPaths()[0]), "Analyzer");
  EXPECT_EQ(CSetupList::CutName(list.GetPaths()[1]), "PowerOut");
}

}  // namespace

TEST_F(VisualSource, TheInternetStreamTakesTheAddressTheDialogGives) {
  // A stream setup whose layer takes the address.
  std::filesystem::create_directories(dir_.path() / "VazazOR" / "Internet");
  // The mark kTakesSourceFile is what makes this layer the receiver: the address typed into the
  // dialog is later looked for in the layer's stream path.
  ASSERT_TRUE(songenvelope::WriteSongFile(
      (Program() + "VazazOR\\Internet\\Stream.vis").c_str(),
      photosetup::MakeOneLayerSetup(visualsetups::kVisualLayer, kSourceBitmapFile,
                                    [](CEffectSetupRecord& layer) { layer.block[kTakesSourceFile] = 1; })));
  // Each row answers the question once, from the address the engine kept.
  struct Row {
    const char* what;
    bool ok;
    const char* typed;
    int result;
    const char* addressAfter;
  };
  const Row rows[] = {
      {"cancel with none kept", false, "", 0, ""},
      {"ok with an empty address", true, "", 0, ""},
      {"ok with an address", true, "http://example.org/live", 1, "http://example.org/live"},
      {"cancel keeps the last one", false, "http://other.example.org/", 1, "http://example.org/live"},
  };
  std::string offered;
  const Row* current = nullptr;
  EngineServices services;
  services.visualisers = &layer_;
  // Stands for the dialog. It notes the address it was opened with, then either refuses without
  // touching it or replaces it. A refusal does not by itself fail the mode: the last row cancels
  // and still gets 1, because an address was kept from the row before.
  services.askStreamAddress = [&](std::string& address) {
    offered = address;
    if (!current->ok) return false;
    address = current->typed;
    return true;
  };
  engine::SetServices(std::move(services));
  engine_ = std::make_unique<CVideoEngine>();
  CVideoEngine& engine = *engine_;
  std::string kept;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    current = &row;
    // Starting from the live video mode makes a failed switch visible, since the engine then has
    // to stay in that mode.
    ASSERT_EQ(engine.SetSourceMode(CSetupList::kVideoIn), 1);
    EXPECT_EQ(engine.SetSourceMode(CSetupList::kInternet), row.result);
    // At this point kept still holds the address after the previous row, which is what the dialog
    // must have been offered. It is brought up to date further down, so the two lines cannot
    // change places.
    EXPECT_EQ(offered, kept) << "the dialog opens on the kept address";
    EXPECT_EQ(engine.GetSourceMode(), row.result ? CSetupList::kInternet : CSetupList::kVideoIn);
    EXPECT_EQ(engine.GetStreamAddress(), row.addressAfter);
    kept = engine.GetStreamAddress();
    if (!row.result) continue;
    Render();
    EXPECT_EQ(CSetupList::CutName(engine.GetSetupList().GetPaths()[0]), "Stream");
    EXPECT_STREQ(Layer16().block.Path(kStreamPath), row.addressAfter) << "the setup's layer shows the stream";
  }
}

TEST_F(VisualSource, TheSlideshowSourceHandsOnTheChosenPictureOrTheFoldersPhotos) {
  const std::filesystem::path photos = dir_.path() / "photos";
  // A folder with the name of a photo: the search must hand on files and not everything that ends
  // in .jpg.
  std::filesystem::create_directories(photos / "inner.jpg");
  std::filesystem::create_directories(dir_.path() / "empty");
  // The names test the search as well: b.JPG must be found despite its capitals and come after
  // A.jpg, and c.png is left out of a whole-folder slideshow although it can be chosen as a single
  // picture.
  for (const char* name : {"b.JPG", "A.jpg", "c.png"}) dir_.write(std::string("photos/") + name, "x");
  const std::string folder = platform::ToDrivePath(photos.string()) + "\\";
  const std::string empty = platform::ToDrivePath((dir_.path() / "empty").string()) + "\\";
  struct Row {
    const char* what;
    bool ok;
    std::string typed;
    bool wholeFolder;
    int result;
    std::vector<std::string> handed;
    std::string keptPath;
  };
  // Each row starts from the visualisers; a kept path is the folder the
  // whole-folder slideshow cuts the typed picture to.
  const Row rows[] = {
      {"cancel", false, folder + "A.jpg", true, 0, {}, ""},
      {"ok without a path", true, "", true, 0, {}, ""},
      {"the whole folder of a picture", true, folder + "b.JPG", true, 1, {folder + "A.jpg", folder + "b.JPG"}, folder},
      {"a folder named by itself", true, folder, true, 1, {folder + "A.jpg", folder + "b.JPG"}, folder},
      {"one picture", true, folder + "c.png", false, 1, {folder + "c.png"}, folder + "c.png"},
      {"a folder without photos", true, empty + "x.jpg", true, 1, {}, empty},
  };
  const Row* current = nullptr;
  // Starts with a word the engine would not offer, so the empty text expected in the first row
  // proves that the dialog was opened.
  std::string offered = "none";
  std::vector<std::string> handed;
  int handings = 0;
  EngineServices services;
  services.visualisers = &layer_;
  services.askFolderSlideshow = [&](FolderSlideshow& values) {
    offered = values.path;
    if (!current->ok) return false;
    values.path = current->typed;
    values.wholeFolder = current->wholeFolder;
    values.seconds = 3;
    return true;
  };
  // Counts its calls besides keeping the pictures, because an empty list handed on would otherwise
  // look the same as no call.
  services.startFolderSlideshow = [&](const FolderSlideshow& values, const std::vector<std::string>& pictures) {
    EXPECT_EQ(values.seconds, 3);
    handed = pictures;
    ++handings;
  };
  engine::SetServices(std::move(services));
  engine_ = std::make_unique<CVideoEngine>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    current = &row;
    handed.clear();
    handings = 0;
    ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
    EXPECT_EQ(engine_->SetSourceMode(CSetupList::kSlideshow), row.result);
    EXPECT_EQ(offered, "") << "the dialog opens on the picture on show, none here";
    EXPECT_EQ(engine_->GetSourceMode(), row.result ? CSetupList::kSlideshow : CSetupList::kVisualizer);
    EXPECT_EQ(engine_->GetSetupList().IsAutomatic(), !row.result);
    EXPECT_EQ(handed, row.handed);
    // A folder without photos is accepted, and the mode becomes the slideshow, but the slideshow
    // is not started: result 1 with 0 hand-overs.
    EXPECT_EQ(handings, row.handed.empty() ? 0 : 1);
    // For the whole folder the typed picture is cut to its folder including the closing backslash;
    // a single picture keeps its full path.
    if (row.result) EXPECT_EQ(engine_->GetFolderSlideshow().path, row.keptPath);
  }
}

TEST_F(VisualSource, TheVideoFileSourcesHandTheChosenFileToTheirSetupsLayer) {
  std::filesystem::create_directories(dir_.path() / "VazazOR" / "Movies");
  std::filesystem::create_directories(dir_.path() / "VazazOR" / "QZMovies");
  ASSERT_TRUE(visualsetups::WriteVideoFileSetups(Program() + "VazazOR\\"));
  struct Row {
    const char* what;
    int mode;
    bool ok;
    const char* typed;
    int result;
    int modeAfter;
    const char* shown;  // the file in layer 16's record, "" for none
  };
  // Each row starts from the visualisers; a cancelled dialog keeps the file
  // chosen before.
  const Row rows[] = {
      {"cancel with none held", CSetupList::kVideoFile, false, "", 0, CSetupList::kVisualizer, ""},
      {"ok without a file", CSetupList::kVideoFile, true, "", 0, CSetupList::kVisualizer, ""},
      {"a video file", CSetupList::kVideoFile, true, "C:\\clips\\a.avi", 1, CSetupList::kVideoFile, "C:\\clips\\a.avi"},
      {"cancel keeps it", CSetupList::kVideoFile, false, "", 1, CSetupList::kVideoFile, "C:\\clips\\a.avi"},
      {"a movie", CSetupList::kMovie, true, "C:\\clips\\b.avi", 1, CSetupList::kMovie, "C:\\clips\\b.avi"},
  };
  const Row* current = nullptr;
  std::string offered;
  EngineServices services;
  services.visualisers = &layer_;
  services.askVideoFile = [&](std::string& path, std::vector<uint8_t>& record) {
    offered = path;
    if (!current->ok) return false;
    path = current->typed;
    // The record has a fixed size and is zeroed first. The path is copied without its end mark, so
    // the zero behind it ends the text, and a typed path must be shorter than the record.
    record.assign(CEffectSetupRecord::kFileRecordBytes, 0);
    std::memcpy(record.data(), current->typed, std::strlen(current->typed));
    return true;
  };
  engine::SetServices(std::move(services));
  engine_ = std::make_unique<CVideoEngine>();
  std::string held;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    current = &row;
    ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
    ASSERT_EQ(Render(), 1);
    EXPECT_EQ(engine_->SetSourceMode(row.mode), row.result);
    // The held file is shared by both modes: the movie row is offered the file chosen in the video
    // file mode. As with the stream address, held lags one row behind until the end of the loop.
    EXPECT_EQ(offered, held) << "the dialog offers the file held";
    EXPECT_EQ(engine_->GetSourceMode(), row.modeAfter);
    // The cycling goes off together with a successful switch; a refused dialog must leave it
    // running.
    EXPECT_EQ(engine_->GetSetupList().IsAutomatic(), !row.result);
    Render();
    CEffectSetupRecord& layer = Layer16();
    if (!row.result) {
      EXPECT_TRUE(ShowsVisualiser(6)) << "the visualisers stay";
      continue;
    }
    ASSERT_EQ(engine_->GetSetupList().GetPaths().size(), 1u);
    EXPECT_EQ(CSetupList::CutName(engine_->GetSetupList().GetPaths()[0]), "Video");
    EXPECT_EQ(layer.GetLayerKind(), CEffectSetupRecord::kVideoLayerInUse);
    // Exactly these two flags: the layer plays a video file and repeats it. The visualiser flag of
    // the setup shown before must be gone.
    EXPECT_EQ(static_cast<uint32_t>(layer.block[kLayerFlags]), kSourceVideoFile | kFlagLoop);
    EXPECT_EQ(layer.block[kLayerState] & 1, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(layer.fileRecord), row.shown);
    // Reached by successful rows alone, as the failed ones have left the round above, so a refused
    // dialog does not change what the next one is expected to offer.
    held = engine_->GetVideoFilePath();
    EXPECT_EQ(held, row.shown);
  }
}

TEST(SourceModeMenu, OffersTheNamedModesInItsOrderEachCommandingItsMode) {
  CRV_Menu menu;
  CVideoEngine::BuildSourceModeMenu(menu);
  const struct {
    UINT id;
    const char* text;
  } rows[] = {{2003, "Visualizer"}, {2001, "Video file"}, {2005, "Slideshow"}, {2004, "Internet video streams"}};
  ASSERT_EQ(menu.GetMenuItemCount(), std::size(rows));
  // Checks position and command apart: the id is read by position, the text by id. The menu's
  // order is not that of the ids, since 2003 comes before 2001.
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
    EXPECT_EQ(menu.GetMenuItemID(i), rows[i].id) << "position " << i;
    CString text;
    menu.GetMenuString(rows[i].id, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), rows[i].text);
  }
  // Modes that are not in the menu answer an empty text and not a null pointer, which this
  // comparison would reject. The int braces give all entries of the list one type.
  for (int mode : {0, int{CSetupList::kVideoIn}, int{CSetupList::kFixed}, int{CSetupList::kPlaylist}})
    EXPECT_STREQ(CVideoEngine::GetSourceModeName(mode), "") << mode;
}

// The preset type label's right click steps through the source menu's
// modes. A source whose dialog the user refused ends the step, so one
// click never brings up a second dialog; a mode without a dialog of its
// own is passed over.
TEST_F(VisualSource, TheNextPresetTypeStopsAtTheFirstDialogTheUserRefuses) {
  struct Row {
    const char* what;
    bool videoFileDialog, acceptVideoFile, slideshowDialog, acceptSlideshow;
    int result, modeAfter;
    std::vector<std::string> asked;
  };
  const Row rows[] = {
      {"cancelled video file", true, false, true, true, 0, CSetupList::kVisualizer, {"video file"}},
      {"chosen video file", true, true, true, true, 1, CSetupList::kVideoFile, {"video file"}},
      {"no video file dialog: on to the slideshow", false, false, true, true, 1, CSetupList::kSlideshow,
       {"slideshow"}},
      {"no video file dialog, refused slideshow", false, false, true, false, 0, CSetupList::kVisualizer,
       {"slideshow"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> asked;
    EngineServices services;
    services.visualisers = &layer_;
    // A dialog that does not exist is left unset, which is different from one that is refused: an
    // unset one lets the step go on to the next mode, a refusal ends it.
    if (row.videoFileDialog)
      services.askVideoFile = [&](std::string& path, std::vector<uint8_t>& record) {
        asked.push_back("video file");
        if (!row.acceptVideoFile) return false;
        path = "C:\\clips\\a.avi";
        record.assign(CEffectSetupRecord::kFileRecordBytes, 0);
        return true;
      };
    if (row.slideshowDialog)
      services.askFolderSlideshow = [&](FolderSlideshow& values) {
        // Noted before the answer is given, so a refused dialog counts as asked. That is how the
        // first row shows that the slideshow was not tried after the cancelled video file.
        asked.push_back("slideshow");
        values.path = "C:\\photos\\a.jpg";
        values.wholeFolder = false;
        return row.acceptSlideshow;
      };
    engine::SetServices(std::move(services));
    engine_ = std::make_unique<CVideoEngine>();
    ASSERT_EQ(engine_->SetSourceMode(CSetupList::kVisualizer), 1);
    EXPECT_EQ(engine_->NextPresetType(), row.result);
    EXPECT_EQ(engine_->GetSourceMode(), row.modeAfter);
    EXPECT_EQ(asked, row.asked);
    // The engine ends within the round, before the list and the row that this round's lambdas
    // refer to go out of scope.
    engine_.reset();
  }
}

// "Go to track": copies of the own arrangement's video layers are handed
// to the program's link with the playing album song; the answer is the
// link's.
TEST_F(VisualSource, TheLinkToThePlayingSongHandsOverTheOwnArrangement) {
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "an album song plays" : "none plays");
    std::vector<CEffectSetupRecord> handed;
    EngineServices services;
    services.visualisers = &layer_;
    services.connectToPlayingSong = [&](const std::vector<CEffectSetupRecord>& layers) {
      // Keeps a copy of the layers, since the reference belongs to the caller and is looked at
      // after the call has returned.
      handed = layers;
      return linked;
    };
    engine::SetServices(std::move(services));
    engine_ = std::make_unique<CVideoEngine>();
    EXPECT_EQ(engine_->ConnectToPlayingSong(nullptr), linked ? 1 : 0);
    ASSERT_EQ(handed.size(), 2u);
    // The records are packed as in the playlist's case, so the first one handed over is layer 16.
    // Comparing the header bytes shows that it was taken from the own arrangement unchanged.
    EXPECT_EQ(std::memcmp(handed[0].header, engine_->GetOwnArrangement().GetVideoSetup(16)->header,
                          sizeof handed[0].header),
              0);
    engine_.reset();
  }
  // Replaces the services of the loop by ones without a link. The answer must then be 0, the same
  // as when the link finds no album song playing.
  Start();
  EXPECT_EQ(engine_->ConnectToPlayingSong(nullptr), 0) << "without the program's link nothing is linked";
}
