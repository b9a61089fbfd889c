// The desktop tree's worker: a node's job refreshes its record but never
// asks for a thumbnail, on the worker thread and when the result is handed
// to the node.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "app/sync/CSynchronizerRegistry.h"
#include "browser/explorer/CDTLAsyncWork.h"
#include "browser/items/CYVFileItem.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CAsyncWorking.h"
#include "platform/mfc/CWinApp.h"
#include "tests/support/WaitUntil.h"

namespace {

// Notes the flags of the work it is given instead of doing it.
class RecordingRow : public CYVFileItem {
 public:
  explicit RecordingRow(CFileInfo* record) : CYVFileItem(record) {}
  void DoAsyncWork(DWORD flags, int) override { worked = flags; }
  DWORD FinishAsyncWork(DWORD flags, CYVTessoItem*) override {
    finished = flags;
    done = true;
    return 0;
  }
  std::atomic<DWORD> worked{0};
  DWORD finished = 0;
  std::atomic<bool> done{false};

 protected:
  ~RecordingRow() override = default;
};

TEST(CDTLAsyncWorkTest, ANodesJobCarriesNoThumbnailRequest) {
  CWinApp app("CDTLAsyncWorkTest");
  CreateAsyncEnvironment();
  auto* record = new CFileInfo();
  record->SetPath("C:\\tmp\\folder\\");
  record->SetType(FileTypeFolder);
  record->MarkUpToDate(TRUE);
  auto* node = new RecordingRow(record);
  node->AddRef();
  auto* scratch = new RecordingRow(nullptr);
  scratch->AddRef();
  auto* worker = new CDTLAsyncWork(scratch, 0, 0);

  const DWORD refresh = 0x1000;
  ASSERT_EQ(worker->Assign(node, refresh | 0x2000 | 0x4000 | 0x8000, 1), 1);
  EXPECT_TRUE(lumira::test::WaitUntil([&] {
    DrainSynchronizers(0, 0, false);
    return node->done.load();
  }));
  EXPECT_EQ(scratch->worked.load(), refresh) << "the scratch row refreshes the record only";
  EXPECT_EQ(node->finished, refresh) << "and the node takes no thumbnail over";

  WaitForAsyncJobs(5000);
  DrainSynchronizers(0, 0, false);
  worker->Release();
  scratch->Release();
  node->Release();
  DestroyAsyncEnvironment();
}

}  // namespace
