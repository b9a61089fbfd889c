// The engine shows a picture file through the photo setup's picture layer:
// the picture queue's working image, fitted into the frame with its edits.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "effects/catalogue/EffectCatalogue.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/picture/CVideoBitmap.h"
#include "engine/picture/PictureZoom.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/setup/PhotoSetup.h"
#include "engine/undo/CTessoJpxAction.h"
#include "gfx/dib/DibPixelFunctions.h"
#include "imaging/bitmap/CZTThreadedBitmap.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// The frame is 2:1 on purpose. An 80x40 or 120x60 picture fills it exactly, a square one leaves
// black columns beside it, and a row of 80 pixels takes 240 bytes without padding. Changing either
// number upsets the fitted sizes and pan lengths that the tests below are worked out from.
constexpr int kWidth = 80;
constexpr int kHeight = 40;

// Gives each test its own temporary folder, a photo setup in it and a fresh engine. A test writes
// pictures and side files into the folder, asks the engine to show one, calls Render, and then
// checks either the engine's state or the pixels that the Black helpers read out of a_.
class PictureLayer : public testing::Test {
 protected:
  // The folders come first because the setup file is written into them, and the data folder is
  // named before the engine is constructed. If writing the setup fails, the test body is skipped
  // but TearDown still runs, with engine_ still null.
  void SetUp() override {
    // The preview source is static, so it outlives the engine and has to be put back in TearDown.
    // This one has no preview for any name.
    CZTThreadedBitmap::SetPreviewSource([](const char*) -> IPackedBitmapAbstraction* { return nullptr; });
    std::filesystem::create_directories(dir_.path() / "VazazOR" / "SlideShow");
    ASSERT_TRUE(photosetup::WritePhotoSetup(Drive("VazazOR/SlideShow/Photo.vis").c_str()));
    CVideoEngine::SetDataFolder((platform::ToDrivePath(dir_.path().string()) + "\\").c_str());
    engine_ = std::make_unique<CVideoEngine>();
  }
  // The engine goes first, while its data folder is still set and the temporary folder still
  // exists, since a queue that is destroyed may write side files there. dir_ is removed only
  // later, with the fixture's members.
  void TearDown() override {
    engine_.reset();
    CVideoEngine::SetDataFolder(nullptr);
    CZTThreadedBitmap::SetPreviewSource(nullptr);
  }
  std::string Drive(const std::string& name) const { return platform::ToDrivePath(dir_.file(name)); }
  // Marks a redraw before each frame, so a frame is asked for even when nothing has changed since
  // the last one. The result is 1 when a picture was drawn and 0 when there was no setup to draw
  // with. Only a_ is looked at afterwards.
  int Render() {
    engine_->SetRedraw();
    return engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr);
  }
  // Whether the frame's top row holds only black.
  bool BlackTopRow() const {
    // Rows are stored bottom-up after the first 40 bytes, so the top row is the last one in
    // memory: it starts at 40 + 39 * 240 = 9400 in a buffer of 9640 bytes.
    const int stride = DibStride(kWidth, 24);
    for (int x = 0; x < kWidth * 3; ++x)
      if (a_[40 + (kHeight - 1) * stride + x] != 0) return false;
    return true;
  }
  // Whether the column of the frame holds only black.
  bool BlackColumn(int x) const {
    // Counts x from the left edge, three bytes a pixel, so column 40 is bytes 120 to 122 of each
    // row. x must lie in 0 to kWidth - 1, as it is not checked. Row order does not matter here
    // because every row is visited.
    const int stride = DibStride(kWidth, 24);
    for (int y = 0; y < kHeight; ++y)
      for (int c = 0; c < 3; ++c)
        if (a_[40 + y * stride + x * 3 + c] != 0) return false;
    return true;
  }

  TempDir dir_;
  std::unique_ptr<CVideoEngine> engine_;
  // Both buffers start out black, so a black column alone does not prove that a frame was drawn.
  // b_ copies a_ and must stay declared after it.
  std::vector<BYTE> a_ = std::vector<BYTE>(40 + DibStride(kWidth, 24) * kHeight, 0);
  std::vector<BYTE> b_ = a_;
};

// Turned by 90 degrees, 120x60 becomes 60x120 and is fitted at a third, 20x40, which covers about
// columns 30 to 49. Columns 2 and 77 are therefore black and column 40 is not.
TEST_F(PictureLayer, APictureFileShowsFittedAndTurnedByItsSideFile) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("wide.jpg"), 120, 60));
  // The side file shares the picture's name with the extension jpx. The unnamed stream closes at
  // the end of the statement, so the text is on disk before the engine is asked to show the
  // picture.
  std::ofstream(dir_.file("wide.jpx")) << "[Detail]\nRotation=90.000000\n";
  engine_->ShowPictureFile(Drive("wide.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(engine_->GetLayerCount(), 1);
  EXPECT_EQ(engine_->GetShownPicture(), Drive("wide.jpg"));
  EXPECT_EQ(engine_->GetSourceMode(), CSetupList::kSlideshow) << "not shown through the slideshow source";
  ASSERT_EQ(engine_->GetSetupList().GetPaths().size(), 1u);
  // Turned upright in a wide frame: black beside it, the picture in the
  // middle (unturned it would fill the frame).
  EXPECT_TRUE(BlackColumn(2)) << "the side file's turn was not applied";
  EXPECT_TRUE(BlackColumn(kWidth - 3));
  EXPECT_FALSE(BlackColumn(kWidth / 2));
}

// ForwardStep gives the same result in every case, even for another picture or a null engine, so
// the result cannot tell whether the step arrived. The test looks at the engine's request cell and
// redraw mark instead.
TEST_F(PictureLayer, AHistoryStepByPathReachesTheEngineOnlyForTheShownPicture) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("shown.jpg"), 60, 40));
  engine_->ShowPictureFile(Drive("shown.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  struct Case {
    const char* what;
    std::string path;
    int32_t cell;
    bool posted;
  };
  std::string upper = Drive("shown.jpg");
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Case cases[] = {
      {"a name that differs from the shown one in letter case only", upper, CVideoEngine::kRequestUndo, false},
      {"undo of the shown picture", Drive("shown.jpg"), CVideoEngine::kRequestUndo, true},
      {"redo of the shown picture", Drive("shown.jpg"), CVideoEngine::kRequestRedo, true},
      {"another picture", Drive("other.jpg"), CVideoEngine::kRequestUndo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Render();  // clears the redraw mark
    EXPECT_EQ(CTessoJpxAction::ForwardStep(engine_.get(), c.path.c_str(), c.cell), kRvForwarded);
    int32_t steps = 0;
    // Taking the request must also empty its cell: the second case posts an undo, and the last one
    // uses the same cell and expects to find nothing there.
    EXPECT_EQ(engine_->TakeRequestInt(c.cell, &steps), c.posted ? 1 : 0);
    if (c.posted) EXPECT_EQ(steps, 1);
    EXPECT_EQ(engine_->IsRedrawSet(), c.posted);
  }
  EXPECT_EQ(CTessoJpxAction::ForwardStep(nullptr, Drive("shown.jpg").c_str(), CVideoEngine::kRequestUndo),
            kRvForwarded);
}

// The same engine is used for both files, so a failed load must neither be named as the shown
// picture nor block the next one. The square picture is fitted to 40x40 in the middle, columns 20
// to 59, so column 40 has to show it.
TEST_F(PictureLayer, AnUnreadableFileDrawsNothingAndTheNextPictureStillShows) {
  std::ofstream(dir_.file("broken.jpg")) << "not a picture";
  engine_->ShowPictureFile(Drive("broken.jpg").c_str(), "");
  Render();
  EXPECT_TRUE(engine_->GetShownPicture().empty());
  EXPECT_TRUE(BlackColumn(kWidth / 2));
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("good.jpg"), 40, 40));
  engine_->ShowPictureFile(Drive("good.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(engine_->GetShownPicture(), Drive("good.jpg"));
  EXPECT_FALSE(BlackColumn(kWidth / 2));
}

TEST_F(PictureLayer, WithoutTheSetupNothingIsShown) {
  // The engine already exists when the setup is removed, so this test also relies on the setup
  // being read no earlier than when a picture is shown.
  std::filesystem::remove(dir_.file("VazazOR/SlideShow/Photo.vis"));
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("a.jpg"), 40, 40));
  engine_->ShowPictureFile(Drive("a.jpg").c_str(), "");
  EXPECT_EQ(Render(), 0);
  EXPECT_TRUE(engine_->GetShownPicture().empty());
}

// No frame is rendered here, so the wait has to end by itself and report false; a wait without a
// limit would hang the whole test run.
TEST_F(PictureLayer, WaitingForAFrameThatNeverComesGivesUp) {
  EXPECT_FALSE(engine_->WaitForRender());
}

// The sum of the frame's bytes in its middle third.
long MiddleSum(const std::vector<BYTE>& frame) {
  const int stride = DibStride(kWidth, 24);
  long sum = 0;
  for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y)
    for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x)
      for (int c = 0; c < 3; ++c) sum += frame[40 + y * stride + x * 3 + c];
  return sum;
}

TEST_F(PictureLayer, AToneEditOfTheSideFileRendersLive) {
  // The fixture's engine was made without a catalogue, so it is replaced by one constructed after
  // the catalogue is built. At the end the order is reversed: the engine goes before the catalogue
  // is destroyed, and TearDown then finds engine_ already null.
  engine_.reset();
  ASSERT_EQ(BuildEffectCatalogue(), 1);
  engine_ = std::make_unique<CVideoEngine>();
  for (const char* name : {"plain.jpg", "bright.jpg"}) ASSERT_TRUE(imaging_test::WriteJpeg(Drive(name), 80, 40));
  std::ofstream(dir_.file("bright.jpx")) << "[BrightnessTrafos]\nBrightness=3000\n";
  engine_->ShowPictureFile(Drive("plain.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  const long plain = MiddleSum(a_);
  engine_->ShowPictureFile(Drive("bright.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  // Asks for more than a twentieth of extra brightness, for example above 105000 when the plain
  // sum is 100000, so that small differences between two frames do not count as the edit.
  EXPECT_GT(MiddleSum(a_), plain + plain / 20) << "the brightness edit did not show";
  engine_.reset();
  DestroyEffectCatalogue();
}

}  // namespace

namespace {

// With no window showing frames, the tick only loads the picture asked for
// next, at the last frame's size; before any frame there is no size.
TEST_F(PictureLayer, WithoutAWindowThePictureAskedForNextIsLoadedAhead) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("next.jpg"), 40, 40));
  CVideoBitmap& queue = engine_->GetPictureQueue();
  queue.SetPendingPicture(Drive("next.jpg").c_str());
  engine_->AdvancePictureQueue();
  EXPECT_FALSE(queue.HasEntry(Drive("next.jpg").c_str())) << "no frame yet";

  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("shown.jpg"), 40, 40));
  engine_->ShowPictureFile(Drive("shown.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  queue.SetPendingPicture(Drive("next.jpg").c_str());
  // Naming the pending picture does not load it; that is left to the next AdvancePictureQueue,
  // which now has the size of the frame just rendered.
  EXPECT_FALSE(queue.HasEntry(Drive("next.jpg").c_str()));
  engine_->AdvancePictureQueue();
  EXPECT_TRUE(queue.HasEntry(Drive("next.jpg").c_str()));
  // The count also includes the picture on show, so it is compared with itself before and after
  // the second tick rather than with a fixed number.
  const int loads = queue.GetLoadCount();
  engine_->AdvancePictureQueue();
  EXPECT_EQ(queue.GetLoadCount(), loads) << "loaded once";
}

// A panorama switched on is shown at the frame's height, a part at a time
// that moves on by itself after a rest; switched off, it is fitted again.
TEST_F(PictureLayer, APanoramaSwitchedOnPansAcrossTheFrameAndOffFitsAgain) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("pano.jpg"), 400, 40));
  engine_->ShowPictureFile(Drive("pano.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(BlackTopRow()) << "fitted, the wide picture leaves black rows above it";
  engine_->PostRequestInt(CVideoEngine::kPanoramaView, 1);
  // The request is only posted here and takes effect while frames are rendered, so a few frames
  // pass before the mode is checked.
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_EQ(engine_->GetEditModeId(), CVideoEngineState::kPanorama);
  EXPECT_FALSE(BlackTopRow()) << "the panorama fills the frame's height";
  EXPECT_EQ(engine_->GetPanoramaPosition(), 0) << "it rests first";
  const std::vector<BYTE> resting = a_;
  // Renders ten frames more than the rest lasts, so the pan has started by the end whatever the
  // length of the pause.
  for (int i = 0; i < picturezoom::kPanPauseFrames + 10; ++i) Render();
  EXPECT_GT(engine_->GetPanoramaPosition(), 0) << "the pan did not move";
  EXPECT_NE(a_, resting) << "the frame shows the part the pan reached";
  engine_->PostRequestInt(CVideoEngine::kPanoramaView, 0);
  for (int i = 0; i < 3; ++i) Render();
  EXPECT_EQ(engine_->GetEditModeId(), CVideoEngineState::kNormal);
  EXPECT_EQ(engine_->GetPanoramaPosition(), 0);
  EXPECT_TRUE(BlackTopRow()) << "switched off, the picture is fitted again";
}

// A photo whose side file has it pan as a panorama runs for one pass of the
// pan across the frame; every other photo has no run time of its own.
TEST_F(PictureLayer, APanoramaMarkedInItsSideFileRunsForOnePassOfThePan) {
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("early.jpg"), 400, 40));
  std::ofstream(dir_.file("early.jpx")) << "[ViewSettings]\nPanoramaScrolling=2\n";
  // Asking too early must not fix the answer: the same picture is asked for again further down,
  // once a frame has been rendered, and then has a run time.
  EXPECT_EQ(engine_->GetMotionRunTimeMs(Drive("early.jpg").c_str()), std::nullopt) << "no frame has a size yet";
  // No picture is on show, yet this frame is enough to give the engine a frame size.
  Render();
  // At the frame's height of 40 the pan moves 2 pixels a frame, 30 frames
  // a second, across the picture's width less the frame's.
  const int pass = (400 - kWidth) * 1000 / (2 * 30);
  const struct {
    const char* what;
    int width, height;
    const char* sideFile;  // null for none
    bool readable;
    std::optional<int> ms;
  } cases[] = {
      {"marked 2, at the frame's height", 400, 40, "[ViewSettings]\nPanoramaScrolling=2\n", true, pass},
      {"marked 2, scaled to the frame's height", 800, 80, "[ViewSettings]\nPanoramaScrolling=2\n", true, pass},
      {"marked 1", 400, 40, "[ViewSettings]\nPanoramaScrolling=1\n", true, std::nullopt},
      {"no side file", 400, 40, nullptr, true, std::nullopt},
      {"marked 2, too narrow to pan", 220, 40, "[ViewSettings]\nPanoramaScrolling=2\n", true, std::nullopt},
      {"marked 2, not a picture", 400, 40, "[ViewSettings]\nPanoramaScrolling=2\n", false, std::nullopt},
      {"marked 2, upright by a quarter turn", 40, 400, "[ViewSettings]\nPanoramaScrolling=2\n[Detail]\nRotation=90\n",
       true, pass},
      {"marked 2, turned up on end", 400, 40, "[ViewSettings]\nPanoramaScrolling=2\n[Detail]\nRotation=270\n", true,
       std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new name for each case keeps the side file of one case, and anything the engine may
    // remember by path, out of the next.
    const std::string name = "motion" + std::to_string(++n);
    if (c.readable)
      ASSERT_TRUE(imaging_test::WriteJpeg(Drive(name + ".jpg"), c.width, c.height)) << c.what;
    else
      std::ofstream(dir_.file(name + ".jpg")) << "no picture in here";
    if (c.sideFile) std::ofstream(dir_.file(name + ".jpx")) << c.sideFile;
    EXPECT_EQ(engine_->GetMotionRunTimeMs(Drive(name + ".jpg").c_str()), c.ms) << c.what;
    EXPECT_EQ(std::filesystem::exists(dir_.file(name + ".jpx")), c.sideFile != nullptr)
        << c.what << ": reading wrote a side file";
  }
  EXPECT_EQ(engine_->GetMotionRunTimeMs(Drive("early.jpg").c_str()), pass) << "the frame's size now counts";
  EXPECT_EQ(engine_->GetMotionRunTimeMs(Drive("missing.jpg").c_str()), std::nullopt);
  // With panoramas kept still there is no pass to wait for.
  EngineServices still;
  // Answers 0 for the one setting and hands back the caller's own default for all others, so
  // nothing else changes.
  still.readSetting = [](const char*, const char* key, int value) {
    return std::string(key) == "PanoramaViewAllowed" ? 0 : value;
  };
  engine::SetServices(std::move(still));
  EXPECT_EQ(engine_->GetMotionRunTimeMs(Drive("early.jpg").c_str()), std::nullopt);
  // The services are not part of the engine and would stay in force for later tests, so default
  // ones are put back.
  engine::SetServices(EngineServices());
}

// While the comment is edited it stands over the picture, where a drag
// takes it along for the whole drag, frames between the moves included.
TEST_F(PictureLayer, AnEditedCommentStandsOverThePictureAndFollowsTheWholeDrag) {
  // The picture is exactly the frame's size, so its fractions are also the frame's: PosX=0.3 puts
  // the text's centre at column 24, which the rectangle must straddle.
  ASSERT_TRUE(imaging_test::WriteJpeg(Drive("note.jpg"), kWidth, kHeight));
  std::ofstream(dir_.file("note.jpx")) << "[Description]\nComment=Hello\nPosX=0.3\nPosY=0.5\n";
  engine_->ShowPictureFile(Drive("note.jpg").c_str(), "");
  ASSERT_EQ(Render(), 1);
  RECT text{};
  EXPECT_FALSE(engine_->GetPictureTextRect(text)) << "drawn while nobody edits it";
  const std::vector<BYTE> plain = a_;
  engine_->SetCommentEditing(true);
  ASSERT_EQ(Render(), 1);
  ASSERT_TRUE(engine_->GetPictureTextRect(text));
  EXPECT_NE(a_, plain) << "the comment was not drawn";
  EXPECT_LT(text.left, kWidth * 3 / 10);
  EXPECT_GT(text.right, kWidth * 3 / 10);
  // The rectangle is bottom-up, the pointer top-down.
  const int x = (text.left + text.right) / 2, y = kHeight - (text.top + text.bottom) / 2;
  constexpr UINT kLeft = CVideoEngineState::kLeftButton;
  // A frame is rendered between the two moves because it could end the drag early. The moves add
  // up to 16 of 80 columns and 4 of 40 rows, which takes the centre from 0.3, 0.5 to 0.5, 0.6; a
  // drag lost after the first frame would leave it at 0.4, 0.5.
  engine_->OnLButtonDown(kLeft, x, y);
  engine_->OnMouseMove(kLeft, x + 8, y);
  Render();
  engine_->OnMouseMove(kLeft, x + 16, y + 4);
  Render();
  engine_->OnLButtonUp(0, x + 16, y + 4);
  Render();
  std::string comment;
  BitmapTextRenderOptions look;
  ASSERT_TRUE(engine_->GetShownText(comment, look, 1000));
  EXPECT_EQ(comment, "Hello");
  EXPECT_NEAR(look.dwCenterX, 0.3 + 16.0 / kWidth, 1e-6) << "the text stopped at the first frame of the drag";
  EXPECT_NEAR(look.dwCenterY, 0.5 + 4.0 / kHeight, 1e-6) << "the text did not follow the pointer down";
  RECT moved{};
  ASSERT_TRUE(engine_->GetPictureTextRect(moved));
  EXPECT_GT(moved.left, text.left);
  engine_->SetCommentEditing(false);
  // No frame is rendered after editing ends, so the rectangle must be gone at once and not just
  // from the next frame on.
  EXPECT_FALSE(engine_->GetPictureTextRect(moved));
}

// A comment written into a side file from the lists reaches the picture the
// engine holds, shown or loaded ahead, without loading it again; the shown
// one, turned meanwhile, saves its turn with the new comment when it goes
// (it wrote the old comment back over the new one).
TEST_F(PictureLayer, ACommentWrittenElsewhereReachesTheHeldPictureAndItsSave) {
  for (const char* name : {"a", "b"}) {
    ASSERT_TRUE(imaging_test::WriteJpeg(Drive(std::string(name) + ".jpg"), kWidth, kHeight));
    std::ofstream(dir_.file(std::string(name) + ".jpx")) << "[Description]\nComment=Old\n";
  }
  engine_->ShowPictureFile(Drive("a.jpg").c_str(), Drive("b.jpg").c_str());
  ASSERT_EQ(Render(), 1);
  ASSERT_TRUE(engine_->GetPictureQueue().HasEntry(Drive("b.jpg").c_str())) << "b was not loaded ahead";
  // Leaves the shown picture with an edit of its own that has yet to be saved, so its save has to
  // bring the turn and the later comment together.
  engine_->RotatePicture(90);
  ASSERT_EQ(Render(), 1);
  // Taken once both pictures are held; from here on, neither the new comments nor the switch to b
  // may raise it.
  const int loads = engine_->GetPictureQueue().GetLoadCount();

  struct Case {
    const char* what;
    const char* path;
    const char* comment;
  };
  const std::string ahead = Drive("b.jpg"), elsewhere = Drive("c.jpg");
  const Case cases[] = {
      {"the picture on show, named by no path", nullptr, "Harbour"},
      {"the picture loaded ahead", ahead.c_str(), "Quay"},
      {"a picture the engine does not hold", elsewhere.c_str(), "Nobody"},
  };
  // All three comments are set before any is checked, so one that landed on the wrong picture
  // would show up in the checks that follow.
  for (const Case& c : cases) engine_->SetPictureComment(c.comment, c.path);
  ASSERT_EQ(Render(), 1);
  std::string comment;
  BitmapTextRenderOptions look;
  ASSERT_TRUE(engine_->GetShownText(comment, look, 1000));
  EXPECT_EQ(comment, "Harbour") << cases[0].what;
  engine_->ShowPictureFile(ahead.c_str(), "");
  ASSERT_EQ(Render(), 1);
  ASSERT_TRUE(engine_->GetShownText(comment, look, 1000));
  EXPECT_EQ(comment, "Quay") << cases[1].what;
  EXPECT_EQ(engine_->GetPictureQueue().GetLoadCount(), loads) << "a held picture was loaded again";
  EXPECT_FALSE(engine_->GetPictureQueue().HasEntry(elsewhere.c_str())) << cases[2].what;

  engine_.reset();  // the queue goes; each picture saves its edits
  // Reads a whole side file as text. A file that cannot be opened gives an empty string, so the
  // searches below fail on it. It is called only after the engine is gone, when the saves are
  // done.
  const auto read = [&](const char* name) {
    std::ifstream in(dir_.file(name));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string a = read("a.jpx");
  EXPECT_NE(a.find("Comment=Harbour"), std::string::npos) << a;
  EXPECT_NE(a.find("Rotation=90"), std::string::npos) << a;
  // This picture was never turned, so a changed comment alone must be enough for its side file to
  // hold the new text.
  EXPECT_NE(read("b.jpx").find("Comment=Quay"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("c.jpx"))) << cases[2].what;
}

}  // namespace
