// A working image records its edits in the program's undo history and
// carries out undo on the loaded picture.
#include <gtest/gtest.h>

#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "engine/undo/CWorkingImageServices.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/PathConversion.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

// The starting angle of 300 comes from the side file, so the test shows that the turn adds to a
// stored rotation and that undo returns to it, not to zero.
TEST(WorkingImageHistoryTest, ATurnIsOneActionAndUndoTurnsBack) {
  lumira::test::TempDir dir;
  ASSERT_TRUE(imaging_test::WritePng(dir.file("photo.png"), 40, 30));
  const std::string photo = platform::ToDrivePath(dir.file("photo.png"));
  {
    CTessoJpxFile side(photo.c_str());
    side.SetRotation(300);
    ASSERT_TRUE(side.Flush());
  }
  CTessoUndoManager manager;
  SetTessoUndoManager(&manager);
  RegisterEngineWorkingImageServices(true);
  {
    // The bitmap and the document live in this inner block, so they are gone before the services
    // are switched off and the manager, a local, is detached from the global pointer.
    CZTBitmap bitmap;
    CBitmapInfo record;
    record.view.fitToView = 1, record.view.targetWidth = 40, record.view.targetHeight = 30;
    ASSERT_EQ(bitmap.LoadWithInfo(photo.c_str(), &record), 1);
    CBitmapInfo turn = record;
    // The request is relative: 300 + 90 = 390, which wraps to 30.
    turn.RequestRotation(90);
    bitmap.Render(&turn);
    EXPECT_DOUBLE_EQ(bitmap.GetInfo()->parameters.rotation, 30);
    CSimpleTessoDocument document(photo.c_str());
    int undo = 0, redo = 0;
    manager.GetCounts(&document, &undo, &redo);
    EXPECT_EQ(undo, 1);

    // Copied from record and not from turn, so this render carries no second rotation request.
    CBitmapInfo back = record;
    back.RequestUndo(1);
    bitmap.Render(&back);
    EXPECT_DOUBLE_EQ(bitmap.GetInfo()->parameters.rotation, 300);
    manager.GetCounts(&document, &undo, &redo);
    EXPECT_EQ(undo, 0);
    EXPECT_EQ(redo, 1);
  }
  RegisterEngineWorkingImageServices(false);
  SetTessoUndoManager(nullptr);
}

}  // namespace
