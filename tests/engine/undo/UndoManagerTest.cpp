// The per-file action lists: merging runs of one edit, the redo tail, undo
// and redo by document, and the limits on actions and files.
#include <gtest/gtest.h>

#include <string>

#include "engine/undo/CFinalizeAction.h"
#include "engine/undo/CJpxActions.h"
#include "engine/undo/CLoadedBitmap.h"
#include "engine/undo/CTessoUndoManager.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/record/CBitmapInfo.h"

namespace {

constexpr const char* kPhoto = "C:\\photos\\a.jpg";

struct Counts {
  int undo = -1, redo = -1;
};

Counts CountsOf(CTessoUndoManager& manager, const char* path) {
  CSimpleTessoDocument document(path);
  Counts c;
  manager.GetCounts(&document, &c.undo, &c.redo);
  return c;
}

int AddTo(CTessoUndoManager& manager, const char* path, IRvAction* action) {
  CSimpleTessoDocument document(path);
  const int result = manager.Add(&document, action);
  delete action;  // a finalizer stays the caller's
  return result;
}

IRvAction* Gamma(int before, int now) { return new CJpxActionTone(CJpxActionTone::kGamma, before, now); }
IRvAction* Turn(double step) { return new CJpxActionRotation(0, step); }

TEST(UndoManagerTest, RunsOfOneEditMergeUntilAFinaliser) {
  CTessoUndoManager manager;
  AddTo(manager, kPhoto, Gamma(0, 1000));
  AddTo(manager, kPhoto, Gamma(1000, 2000));
  AddTo(manager, kPhoto, Gamma(2000, 3000));
  EXPECT_EQ(CountsOf(manager, kPhoto).undo, 1);
  EXPECT_EQ(AddTo(manager, kPhoto, new CFinalizeAction), 1);
  AddTo(manager, kPhoto, Gamma(3000, 4000));
  const Counts c = CountsOf(manager, kPhoto);
  EXPECT_EQ(c.undo, 2);
  EXPECT_EQ(c.redo, 0);
  // A finalizer on an empty list finds nothing to close.
  EXPECT_EQ(AddTo(manager, "C:\\photos\\empty.jpg", new CFinalizeAction), 0);
}

TEST(UndoManagerTest, ANewEditDropsWhatWasUndone) {
  struct Case {
    const char* what;
    int undoSteps;
    Counts after;
  } cases[] = {{"undo twice of three", 2, {2, 0}}, {"undo all", 3, {1, 0}}};
  for (const Case& c : cases) {
    CTessoUndoManager manager;
    for (int i = 0; i < 3; ++i) AddTo(manager, kPhoto, Turn(90));
    CBitmapInfo target, current;
    CLoadedBitmap loaded(kPhoto, &target, &current);
    manager.Undo(&loaded, c.undoSteps);
    AddTo(manager, kPhoto, Turn(90));
    const Counts counts = CountsOf(manager, kPhoto);
    EXPECT_EQ(counts.undo, c.after.undo) << c.what;
    EXPECT_EQ(counts.redo, c.after.redo) << c.what;
  }
}

TEST(UndoManagerTest, UndoStopsAtTheStartAndWaitsForTheEngine) {
  CTessoUndoManager manager;
  AddTo(manager, kPhoto, Turn(90));
  AddTo(manager, kPhoto, Turn(-90));
  CSimpleTessoDocument byPath(kPhoto);
  EXPECT_EQ(manager.Undo(&byPath, 1), kRvForwarded);
  EXPECT_EQ(CountsOf(manager, kPhoto).undo, 2);  // the engine has not applied it yet
  CBitmapInfo target, current;
  CLoadedBitmap loaded(kPhoto, &target, &current);
  EXPECT_EQ(manager.Undo(&loaded, 3), kRvNothingToDo);
  const Counts c = CountsOf(manager, kPhoto);
  EXPECT_EQ(c.undo, 0);
  EXPECT_EQ(c.redo, 2);
  // The next redo re-applies the first action.
  const char *name = nullptr, *description = nullptr, *value = nullptr;
  EXPECT_EQ(manager.GetTexts(&byPath, &name, &description, &value, 1), kRvDone);
  EXPECT_STREQ(value, "+90\xC2\xB0");
  EXPECT_EQ(manager.Redo(&loaded, 1), kRvDone);
  EXPECT_EQ(CountsOf(manager, kPhoto).undo, 1);
}

// Two files whose names differ only in case are two photos: neither shows
// the other's edits in its undo list.
TEST(UndoManagerTest, PathsDifferingInCaseKeepTheirOwnLists) {
  CTessoUndoManager manager;
  AddTo(manager, "C:\\Photos\\Beach.JPG", Turn(90));
  EXPECT_EQ(CountsOf(manager, "C:\\Photos\\Beach.JPG").undo, 1);
  EXPECT_EQ(CountsOf(manager, "c:\\photos\\beach.jpg").undo, 0);
  CSimpleTessoDocument never("C:\\photos\\never.jpg");
  EXPECT_EQ(manager.CanUndo(&never), 0);
}

TEST(UndoManagerTest, KeptEditsCountOnceEachForTheUsageStatistics) {
  CTessoUndoManager manager;
  AddTo(manager, kPhoto, Gamma(0, 1000));
  AddTo(manager, kPhoto, new CFinalizeAction);
  AddTo(manager, kPhoto, Gamma(1000, 2000));
  AddTo(manager, "C:\\photos\\b.jpg", new CJpxActionTone(CJpxActionTone::kContrast, 0, 500));
  CBitmapInfo target, current;
  CLoadedBitmap b("C:\\photos\\b.jpg", &target, &current);
  ASSERT_EQ(manager.Undo(&b, 1), kRvDone);  // an undone edit is not counted
  AddTo(manager, "C:\\photos\\c.jpg", new CJpxActionTone(CJpxActionTone::kContrast, 0, 500));
  CJpxActionTone gamma(CJpxActionTone::kGamma, 0, 1), contrast(CJpxActionTone::kContrast, 0, 1);
  ASSERT_NE(gamma.GetUsageCounter(), nullptr);
  ASSERT_NE(contrast.GetUsageCounter(), nullptr);
  const UINT gammaBefore = gamma.GetUsageCounter()->GetCount();
  const UINT contrastBefore = contrast.GetUsageCounter()->GetCount();
  manager.CountUsageAll();
  EXPECT_EQ(gamma.GetUsageCounter()->GetCount() - gammaBefore, 2u);
  EXPECT_EQ(contrast.GetUsageCounter()->GetCount() - contrastBefore, 1u);
  // The run-wide counters would otherwise write to the statistics at exit.
  gamma.GetUsageCounter()->Clear();
  contrast.GetUsageCounter()->Clear();
}

TEST(UndoManagerTest, HistoryKeepsTheNewestActionsAndTheRecentFiles) {
  CTessoUndoManager manager;
  for (int i = 0; i < CRvActionManager::kMaxActions + 5; ++i) AddTo(manager, kPhoto, Turn(i + 1));
  EXPECT_EQ(CountsOf(manager, kPhoto).undo, CRvActionManager::kMaxActions);
  CSimpleTessoDocument photo(kPhoto);
  const char* value = nullptr;
  CRvActionManager* list = manager.GetActionManager(&photo);
  ASSERT_NE(list, nullptr);
  list->GetTexts(nullptr, nullptr, &value, -(CRvActionManager::kMaxActions - 1));
  EXPECT_STREQ(value, " +6\xC2\xB0");  // the five oldest fell off (width 3)
  list->Release();

  // One more file than the limit: the least recently used list goes.
  for (size_t i = 1; i < CRvFileActionManager::kMaxLists; ++i)
    AddTo(manager, ("C:\\photos\\" + std::to_string(i) + ".jpg").c_str(), Turn(90));
  CountsOf(manager, kPhoto);  // the first file was used again
  AddTo(manager, "C:\\photos\\last.jpg", Turn(90));
  EXPECT_EQ(CountsOf(manager, kPhoto).undo, CRvActionManager::kMaxActions);
  EXPECT_EQ(CountsOf(manager, "C:\\photos\\1.jpg").undo, 0);  // dropped, now a new empty list
  EXPECT_EQ(CountsOf(manager, "C:\\photos\\last.jpg").undo, 1);
}

}  // namespace
