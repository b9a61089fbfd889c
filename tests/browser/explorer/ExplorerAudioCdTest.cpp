// The explorer on the root of an audio CD: the machine's optical drive
// holds a disc image with two audio tracks and one data track, read by
// the real drive layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/explorer/CExplorerListBox.h"
#include "foundation/config/CApplicationClosingListener.h"
#include "platform/display/Display.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/files/support/FakeMachine.h"
#include "tests/support/DiscImage.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ExplorerAudioCd, TheRootOfAnAudioCdListsItsAudioTracks) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  {
    browser_lists_test::SilentMessageBoxes silent;
    // The drive manager of earlier tests knows no optical drives; the
    // machine's own is made anew.
    GetApplicationClosingListener()->NotifyClosing();
    lumira::test::FakeMachine machine;
    machine.SetOptical({{lumira::test::WriteDiscImage(machine.dir), true, ""}});
    browser_lists_test::OwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    auto* box = new CExplorerListBox;
    box->AddRef();
    ASSERT_EQ(box->CreateWithView(&owner, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box->SetViewStyle(0);

    EXPECT_TRUE(box->ChangeDirectory(CTessoPath("D:\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));
    Lines rows;
    for (CRV_RVTLCViewItem* i = box->GetFirstChildItem(nullptr); i; i = box->GetNextSiblingItem(i))
      rows.push_back(i->text);
    EXPECT_EQ(rows, (Lines{"Track01", "Track02"})) << "the data track is no track to play";
    EXPECT_EQ(std::string(box->GetCurrentPathText()), "D:\\");

    // The empty drive lists nothing and fails.
    machine.SetOptical({{machine.dir.file("empty"), false, ""}});
    EXPECT_FALSE(box->ChangeDirectory(CTessoPath("D:\\"), CExplorerListBox::kFolderListing, nullptr, nullptr));

    box->DestroyWindow();
    box->Release();
    owner.DestroyWindow();
    ReleaseItemResources();
  }
  lumira::display::StopDisplay();
}

}  // namespace
