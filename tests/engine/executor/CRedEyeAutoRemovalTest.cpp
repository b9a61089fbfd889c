// The automatic red-eye removal of the photo on show over a real engine:
// the search runs beside the engine's frames, its eyes reach the picture as
// one undoable step and turn dark, and without a face finder or after a
// cancel nothing changes.
#include "engine/executor/CRedEyeAutoRemoval.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/undo/IRvDocument.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/CWorkingImageServices.h"
#include "files/media/PictureDib.h"
#include "imaging/import/CPictureDibReader.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "tests/engine/ShownPictureFixture.h"
#include "tests/imaging/redeye/RedEyePortrait.h"
#include "tests/support/WaitUntil.h"

namespace {

using redeye_test::Portrait;

// The skin finder that waits until the test lets it answer.
class HeldFinder : public redeye_test::SkinFinder {
 public:
  bool FindFaces(const BYTE* bits, int width, int height, int stride, std::vector<RECT>& faces) override {
    entered = true;
    while (!released) std::this_thread::yield();
    return SkinFinder::FindFaces(bits, width, height, stride, faces);
  }
  std::atomic<bool> entered{false};
  std::atomic<bool> released{false};
};

class RedEyeAutoRemoval : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    RegisterPictureDibReaderService();
    SetTessoUndoManager(&undo_);
    RegisterEngineWorkingImageServices(true);
  }
  void TearDown() override {
    RegisterEngineWorkingImageServices(false);
    SetTessoUndoManager(nullptr);
    RegisterPictureDibReader(nullptr);
    ShownPictureFixture::TearDown();
  }
  void ShowPortrait() {
    const std::vector<BYTE> dib = portrait_.Dib();
    ASSERT_TRUE(lumira::imaging::EncodeJpegFile(Drive("portrait.jpg").c_str(),
                                                PackedDibBits(reinterpret_cast<const BITMAPINFOHEADER*>(dib.data())),
                                                portrait_.width, portrait_.height, true, 95));
    engine_->ShowPictureFile(Drive("portrait.jpg").c_str(), "");
    ASSERT_EQ(Render(), 1);
  }
  int UndoSteps() {
    CSimpleTessoDocument document(engine_->GetShownPicture().c_str());
    int undo = 0, redo = 0;
    undo_.GetCounts(&document, &undo, &redo);
    return undo;
  }
  // The red of the frame pixel over the portrait's eye i (the picture
  // fills the 320 x 240 frame at half size).
  int EyeRed(int i) {
    const POINT eye = portrait_.Eye(i);
    const BYTE* bits = a_.data() + 40;
    return bits[size_t(kHeight - 1 - eye.y / 2) * DibStride(kWidth, 24) + 3 * size_t(eye.x / 2) + 2];
  }

  Portrait portrait_;
  CTessoUndoManager undo_;
};

TEST_F(RedEyeAutoRemoval, EyesFoundBesideTheFramesBecomeOneUndoableStep) {
  ShowPortrait();
  EXPECT_GT(EyeRed(0), 200);
  HeldFinder finder;
  CRedEyeAutoRemoval removal(&finder, engine_->GetShownPicture(), 0);
  ASSERT_TRUE(removal.Start());
  while (!finder.entered) std::this_thread::yield();
  // The engine draws while the search is under way.
  int frames = 0;
  for (int i = 0; i < 3; ++i) frames += Render();
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(removal.IsDone());
  finder.released = true;
  const CRedEyeAutoRemoval::Outcome outcome = removal.Finish(engine_.get());
  EXPECT_EQ(outcome.eyes, 2);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.messageId, CRedEyeAutoRemoval::kFoundText);
  EXPECT_EQ(std::string(CRedEyeAutoRemoval::MessageText(outcome)).rfind("2 red eyes were found", 0), 0u);
  EXPECT_EQ(UndoSteps(), 0) << "recorded before the picture had the eyes";
  Render();
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_LT(EyeRed(0), 80);
  EXPECT_LT(EyeRed(1), 80);
}

TEST_F(RedEyeAutoRemoval, WithoutAFinderOrAfterACancelNothingChanges) {
  ShowPortrait();
  {
    CRedEyeAutoRemoval removal(nullptr, engine_->GetShownPicture(), 0);
    EXPECT_FALSE(removal.Start());
    const CRedEyeAutoRemoval::Outcome outcome = removal.Finish(engine_.get());
    EXPECT_EQ(outcome.eyes, 0);
    EXPECT_EQ(outcome.messageId, CRedEyeAutoRemoval::kNoneText);
    EXPECT_EQ(std::string(CRedEyeAutoRemoval::MessageText(outcome)).rfind("Did not find any red eyes", 0), 0u);
  }
  {
    HeldFinder finder;
    CRedEyeAutoRemoval removal(&finder, engine_->GetShownPicture(), 0);
    ASSERT_TRUE(removal.Start());
    while (!finder.entered) std::this_thread::yield();
    removal.Cancel();
    finder.released = true;
    const CRedEyeAutoRemoval::Outcome outcome = removal.Finish(engine_.get());
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.messageId, 0u);
  }
  Render();
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_GT(EyeRed(0), 200);
}

// The search belongs to the photo it started on: when another photo comes
// on show before its eyes are taken, that photo gets none of them.
TEST_F(RedEyeAutoRemoval, EyesGoOnlyToThePhotoThatWasSearched) {
  ShowPortrait();
  const std::string portrait = engine_->GetShownPicture();
  const std::vector<RECT> eyes = {RECT{10, 10, 20, 20}, RECT{40, 10, 50, 20}};
  struct Case {
    const char* what;
    bool throughTheSearch;
  };
  for (const Case& c : {Case{"eyes handed over while another photo is on show", false},
                        Case{"another photo came on show during the search", true}}) {
    SCOPED_TRACE(c.what);
    ShowPortrait();
    if (c.throughTheSearch) {
      HeldFinder finder;
      CRedEyeAutoRemoval removal(&finder, portrait, 0);
      ASSERT_TRUE(removal.Start());
      while (!finder.entered) std::this_thread::yield();
      ASSERT_NO_FATAL_FAILURE(ShowPicture("Leuven.jpg", 64, 48));
      finder.released = true;
      const CRedEyeAutoRemoval::Outcome outcome = removal.Finish(engine_.get());
      EXPECT_EQ(outcome.messageId, 0u) << "no eyes may be reported as corrected";
    } else {
      engine_->AddDetectedRedEyes(portrait, eyes);
      ASSERT_NO_FATAL_FAILURE(ShowPicture("Leuven.jpg", 64, 48));
    }
    Render();
    Render();
    EXPECT_FALSE(std::filesystem::exists(dir_.file("Leuven.jpx")));
    EXPECT_EQ(UndoSteps(), 0);
    std::filesystem::remove(dir_.file("Leuven.jpg"));
  }
}

// The search's box lets messages through; the window behind it takes no
// input while it is up (no other photo can come on show through it), and
// takes input again once the search has ended.
TEST_F(RedEyeAutoRemoval, TheWindowBehindTheBoxTakesNoInputWhileTheSearchRuns) {
  ShowPortrait();
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  HeldFinder finder;
  std::atomic<bool> heldBack{false};
  // The search is held until the window behind has stopped taking input,
  // or for good when it never does.
  std::thread watcher([&] {
    while (!finder.entered) std::this_thread::yield();
    heldBack = lumira::test::WaitUntil([&] { return !::IsWindowEnabled(main.m_hWnd); });
    finder.released = true;
  });
  CRedEyeAutoRemoval removal(&finder, engine_->GetShownPicture(), 0);
  const CRedEyeAutoRemoval::Outcome outcome = removal.Run(engine_.get(), &main);
  watcher.join();
  EXPECT_TRUE(heldBack) << "the window behind the box took input during the search";
  EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd)) << "the window stayed closed to input after the search";
  EXPECT_EQ(outcome.eyes, 2);
  main.DestroyWindow();
}

}  // namespace
