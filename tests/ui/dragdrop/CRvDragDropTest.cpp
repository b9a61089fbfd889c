/*
 * Checks how a CRvDragDrop turns offered clipboard blocks into dropped files or dropped text. Data
 * objects are injected into a window on a headless display, and the target registered there
 * records what its handlers receive. Some tests call the COM methods directly to see error codes,
 * effects and reference counting. The display must run before the window is made, and the window
 * must exist before the target is registered; the teardown goes the other way round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/DragDrop.h"
#include "platform/display/Display.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/DropFiles.h"
#include "ui/dragdrop/CRvDragDrop.h"

namespace {

// A window's drop handlers that record what they saw and answer `answer`.
class RecordingTarget : public CRvDragDrop {
 public:
  // `deleted` is written from the destructor, so the flag must outlive the target. It is how a
  // test sees that the last reference is gone.
  explicit RecordingTarget(bool* deleted = nullptr) : m_deleted(deleted) {}
  ~RecordingTarget() override {
    if (m_deleted) *m_deleted = true;
  }
  DWORD answer = DROPEFFECT_MOVE;
  int entered = 0, dropped = 0;
  int type = -1;
  std::vector<std::string> files;
  std::string text;
  POINT dropPoint{};

  // Both results are cleared first, so nothing of an earlier drop can pass for part of this one.
  // The kind of data is found by its class, while `type` is kept apart to be checked by itself.
  void OnDropData(IDropData* data, POINT lastPoint) override {
    ++dropped;
    dropPoint = lastPoint;
    type = data->GetType();
    files.clear();
    text.clear();
    if (auto* list = dynamic_cast<CDroppedFiles*>(data)) {
      for (INT_PTR i = 0; i < list->GetSize(); ++i) files.emplace_back(list->GetAt(i).GetString());
    } else if (auto* dropped_text = dynamic_cast<CDroppedText*>(data)) {
      text = dropped_text->GetString();
    }
  }
  HRESULT OnDragEnterData(DWORD, IDropData*, DWORD* effect) override {
    ++entered;
    *effect = answer;
    return S_OK;
  }
  HRESULT OnDragOverData(DWORD, int, int, DWORD* effect, IDropData*) override {
    *effect = answer;
    return S_OK;
  }

 private:
  bool* m_deleted;
};

// A data object offering exactly the blocks a test gives.
class OfferedBlocks : public IDataObject {
 public:
  virtual ~OfferedBlocks() = default;  // lives on the test's stack
  std::vector<std::pair<UINT, std::vector<BYTE>>> blocks;
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are constant and nothing is ever deleted here, since the object's life ends with
  // the test's scope.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT QueryGetData(FORMATETC* format) override {
    for (const auto& b : blocks)
      if (b.first == format->cfFormat) return S_OK;
    return DV_E_FORMATETC;
  }
  // Each call hands out a fresh copy. With pUnkForRelease null, the receiver owns the memory and
  // has to free it.
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    for (const auto& [f, bytes] : blocks) {
      if (f != format->cfFormat) continue;
      medium->tymed = TYMED_HGLOBAL;
      // The block has exactly the given size and no zero is added, so a text without an end
      // reaches the target as such.
      medium->hGlobal = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
      std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(medium->hGlobal)));
      GlobalUnlock(medium->hGlobal);
      medium->pUnkForRelease = nullptr;
      return S_OK;
    }
    return DV_E_FORMATETC;
  }
};

class CRvDragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(
        window_.CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    // The fixture keeps a bare pointer and never deletes the target: its life is governed by the
    // registration.
    target_ = new RecordingTarget(&deleted_);
    ASSERT_EQ(target_->Register(window_.GetSafeHwnd()), S_OK);
  }
  void TearDown() override {
    // After a test has revoked the target itself, `target_` points to a deleted object and must
    // not be used.
    if (!deleted_) target_->Revoke(window_.GetSafeHwnd());
    window_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // Allows copy, move and link, so an effect of none is the target's decision and not a limit set
  // by the source. Returns the effect the source would see.
  DWORD Drop(IDataObject* data) {
    return lumira::com::InjectDrop(window_.GetSafeHwnd(), data, POINT{50, 40}, 0,
                                   DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  }
  CWnd window_;
  RecordingTarget* target_ = nullptr;
  bool deleted_ = false;
};

TEST_F(CRvDragDropTest, DesktopDropsBecomeFilesInDriveFormOrText) {
  // The names are not in alphabetical order, so sorting would show up as a failure. The second one
  // also needs its %20 turned into a blank.
  const std::vector<std::string> uris = {"file:///tmp/drop/b.jpg", "file:///tmp/drop/a%20c.jpg",
                                         "file:///tmp/drop/z.png"};
  const struct {
    const char* what;
    std::vector<std::string> uris;
    std::string text;
    int type;
    std::vector<std::string> files;
    std::string droppedText;
  } cases[] = {
      {"three files in the desktop's order",
       uris,
       "",
       2,
       {"C:\\tmp\\drop\\b.jpg", "C:\\tmp\\drop\\a c.jpg", "C:\\tmp\\drop\\z.png"},
       ""},
      {"text only", {}, "Grüße – ünïcödé", 1, {}, "Grüße – ünïcödé"},
      {"files and text give files only", {uris[0]}, "some text", 2, {"C:\\tmp\\drop\\b.jpg"}, ""},
  };
  for (const auto& c : cases) {
    IDataObject* data = lumira::com::MakeDesktopDropDataObject(c.uris, c.text);
    // The recorder answers move, yet the source must be told none.
    const DWORD effect = Drop(data);
    // The object is released before the results are checked, so these cannot depend on it.
    data->Release();
    EXPECT_EQ(effect, DROPEFFECT_NONE) << c.what << ": a move never deletes the source's files";
    EXPECT_EQ(target_->type, c.type) << c.what;
    EXPECT_EQ(target_->files, c.files) << c.what;
    EXPECT_EQ(target_->text, c.droppedText) << c.what;
    EXPECT_EQ(target_->dropPoint.x, 50) << c.what;
  }
  // One delivery for each case: files and text offered together must not arrive as two drops.
  EXPECT_EQ(target_->dropped, 3);
}

TEST_F(CRvDragDropTest, WideTextIsReadAsUtf8AndForeignBlocksAreBounded) {
  OfferedBlocks wideOnly;
  // "Ŝ€" then no terminating zero: the block's end ends the text.
  wideOnly.blocks = {{CF_UNICODETEXT, {0x5C, 0x01, 0xAC, 0x20}}};
  Drop(&wideOnly);
  EXPECT_EQ(target_->type, 1);
  EXPECT_EQ(target_->text, "Ŝ€") << "no character loses its high byte";

  OfferedBlocks narrowUnterminated;
  narrowUnterminated.blocks = {{CF_TEXT, {'a', 'b', 'c'}}};
  Drop(&narrowUnterminated);
  EXPECT_EQ(target_->text, "abc");

  // After a refused drop the recorder still holds the text of the drop before, so only the counter
  // can tell that nothing new arrived.
  const int before = target_->dropped;
  OfferedBlocks forgedList;
  forgedList.blocks = {{CF_HDROP, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b'}},
                       {CF_TEXT, {'t', 0}}};
  EXPECT_EQ(Drop(&forgedList), DROPEFFECT_NONE);
  EXPECT_EQ(target_->dropped, before) << "an unreadable file list is no drop, and its text is not tried";

  OfferedBlocks nothing;
  nothing.blocks = {{CF_DIB, {0}}};
  // Starts from copy so that none must really have been written by the failing call.
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(target_->DragEnter(&nothing, 0, POINTL{1, 1}, &effect), E_FAIL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  effect = DROPEFFECT_COPY;
  // The refused enter left no data behind, so moving on over the window fails as well.
  EXPECT_EQ(target_->DragOver(0, POINTL{1, 1}, &effect), E_FAIL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(target_->DragEnter(nullptr, 0, POINTL{}, &effect), E_INVALIDARG);
  EXPECT_EQ(target_->DragOver(0, POINTL{}, nullptr), E_INVALIDARG);
}

TEST_F(CRvDragDropTest, TheRegistrationHoldsTheOnlyReference) {
  void* object = nullptr;
  EXPECT_EQ(target_->QueryInterface(IID_IDropTarget, &object), S_OK);
  EXPECT_EQ(object, static_cast<IDropTarget*>(target_));
  // The successful query added a reference; without this release the revocation below would not
  // delete the target.
  target_->Release();
  // `object` still holds the target's address, so the null expected next must come from the
  // refused query.
  EXPECT_EQ(target_->QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(target_->QueryInterface(IID_IUnknown, nullptr), E_NOINTERFACE);

  IDataObject* data = lumira::com::MakeDesktopDropDataObject({"file:///tmp/x.jpg"}, "");
  DWORD effect = DROPEFFECT_NONE;
  // The handler's answer comes through unchanged here; only a completed drop turns a move into
  // none.
  ASSERT_EQ(target_->DragEnter(data, 0, POINTL{}, &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_NE(target_->GetCurrentData(), nullptr);
  // Leaving has to let go of the current data, which is kept from entering onwards.
  target_->DragLeave();
  EXPECT_EQ(target_->GetCurrentData(), nullptr);
  data->Release();

  EXPECT_FALSE(deleted_);
  EXPECT_EQ(target_->Revoke(window_.GetSafeHwnd()), S_OK);
  EXPECT_TRUE(deleted_) << "revoking drops the last reference";
  EXPECT_EQ(lumira::com::FindDropTarget(window_.GetSafeHwnd()), nullptr);
}

}  // namespace
