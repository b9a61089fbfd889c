#pragma once
// A base list box on the headless display inside an owner window that
// records the list's WM_COMMAND notifications, filled with file rows over
// a folder made by the test. The list lives on the heap, as its reference
// count owns it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/drives/CDriveManager.h"
#include "files/model/CFileInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace browser_lists_test {

constexpr DWORD kFolderType = 25, kPictureType = 27, kAudioType = 3;

class OwnerWindow : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
  int SelectionNotifications() const {
    int n = 0;
    for (WPARAM w : commands) n += HIWORD(w) == CRV_RVTLCBaseListbox::kSelectionChanged;
    return n;
  }
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A record of a file or folder in drive form, as a listing reads it.
inline CFileInfo* MakeRecord(const std::string& linuxPath, DWORD type) {
  auto* record = new CFileInfo();
  record->SetPath(platform::ToDrivePath(linuxPath).c_str());
  record->SetType(type);
  if (CDriveManager* drives = GetDriveManager()) drives->FillVolumeInfo(record);
  record->MarkUpToDate(TRUE);
  return record;
}

// The program's skin is not installed for tests; the skin's missing rating
// images are reported in a message box, which nobody answers here.
class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

class BaseListboxTest : public ::testing::Test {
 protected:
  static constexpr UINT kListId = 2950;

  BaseListboxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~BaseListboxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CTessoBaseListbox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, kListId, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();  // the process-wide icon caches
    lumira::display::StopDisplay();
  }

  CYVFileItem* AddRow(const std::string& linuxPath, DWORD type) {
    auto* row = new CYVFileItem(MakeRecord(linuxPath, type));
    row->AddRef();  // the list's reference
    row->SetText(std::filesystem::path(linuxPath).filename().string().c_str());
    box_->AddItem(row);
    return row;
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out.push_back(i->text);
    return out;
  }
  std::vector<std::string> Selected() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstSelectedItem(); i; i = box_->GetNextSelectedItem(i))
      out.push_back(i->text);
    return out;
  }
  // Lets the list's timers run out and delivers what they post.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      clock_.AdvanceMilliseconds(20);
      Pump();
    }
  }
  static void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }

  SilentMessageBoxes boxes_;
  platform::TestClock clock_;
  OwnerWindow owner_;
  CTessoBaseListbox* box_ = nullptr;
};

}  // namespace browser_lists_test
