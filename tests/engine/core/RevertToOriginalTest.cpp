// The photo on show saved with its edits and brought back to its kept
// original through the engine, as "Revert to original" does: the bytes
// come back, the edits and the undo list of the rewritten photo go, and the
// photo shows as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/CWorkingImageServices.h"
#include "engine/undo/IRvDocument.h"
#include "imaging/save/CKeptOriginal.h"
#include "platform/files/FileDigest.h"
#include "platform/kernel/Kernel.h"
#include "tests/engine/ShownPictureFixture.h"
#include "tests/engine/StartedEngineThread.h"

namespace {

std::string LinuxOfKept(const std::string& photo) {
  std::string linux;
  platform::ToLinuxPath(CKeptOriginal(photo).GetPath(), linux);
  return linux;
}

std::string Md5(const std::string& drivePath) {
  platform::FileDigest digest;
  return platform::ReadFileDigest(drivePath.c_str(), digest) ? digest.md5 : std::string("unreadable");
}

class RevertToOriginal : public ShownPictureFixture {
 protected:
  // The copy written into the photo bakes its edits through the effects of
  // the running engine thread.
  static void SetUpTestSuite() {
    thread_ = new CVideoEngineThread;
    ASSERT_NO_FATAL_FAILURE(StartEngineThread(*thread_));
  }
  static void TearDownTestSuite() {
    thread_->Stop();
    delete thread_;
    thread_ = nullptr;
  }
  void SetUp() override {
    ShownPictureFixture::SetUp();
    SetTessoUndoManager(&undo_);
    RegisterEngineWorkingImageServices(true);
  }
  void TearDown() override {
    RegisterEngineWorkingImageServices(false);
    SetTessoUndoManager(nullptr);
    ShownPictureFixture::TearDown();
  }
  int UndoSteps() {
    CSimpleTessoDocument document(engine_->GetShownPicture().c_str());
    int undo = 0, redo = 0;
    undo_.GetCounts(&document, &undo, &redo);
    return undo;
  }
  CTessoUndoManager undo_;
  static CVideoEngineThread* thread_;
};

CVideoEngineThread* RevertToOriginal::thread_ = nullptr;

TEST_F(RevertToOriginal, TheShownPhotoTakesBackItsKeptBytes) {
  ASSERT_NO_FATAL_FAILURE(ShowPicture("harbour.jpg", 64, 48));
  const std::string photo = Drive("harbour.jpg");
  std::filesystem::remove(LinuxOfKept(photo));
  const std::string first = Md5(photo);
  EXPECT_FALSE(engine_->HasShownOriginal());
  EXPECT_FALSE(engine_->RevertShownPicture()) << "nothing kept, nothing to bring back";

  const int32_t tone[8] = {16000, 0, 0, 0, 0, 0, 0, 0};
  engine_->SetToneValues(tone);
  Render();
  ASSERT_EQ(engine_->FinaliseShownPicture(), 1);
  Render();
  ASSERT_NE(Md5(photo), first);
  EXPECT_TRUE(engine_->HasShownOriginal());

  const int32_t later[8] = {9000, 0, 0, 0, 0, 0, 0, 0};
  engine_->SetToneValues(later);
  Render();
  ASSERT_EQ(UndoSteps(), 1);
  ASSERT_TRUE(engine_->RevertShownPicture());
  EXPECT_EQ(Md5(photo), first);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("harbour.jpx")));
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(Shown().parameters.gamma, 0) << "the photo shows with the edits of the file it replaced";
  std::filesystem::remove(LinuxOfKept(photo));
}

}  // namespace
