// The navigator's frames, pages and tabs are skinned dialogs that the skin's
// layout fills: each needs an empty child template of its own id among the
// program's dialogs, or it cannot be made at all.

#include <gtest/gtest.h>

#include "navigator/base/CNavigator.h"
#include "navigator/browser/CDBNaviElement.h"
#include "navigator/destination/CPlaylistNaviElement.h"
#include "navigator/optimize/CKDTNavigatorFooterOptimize.h"
#include "navigator/optimize/CKDTNavigatorHeaderOptimizer.h"
#include "navigator/optimize/CNaviOptiAdvancedDlg.h"
#include "navigator/optimize/CNaviOptiBasicDlg.h"
#include "navigator/optimize/CNaviOptiCreativeDlg.h"
#include "navigator/pages/CCategoryDlg.h"
#include "navigator/pages/CCategoryNavigatorMenuItem.h"
#include "navigator/pages/CKDTFileInfoExifDlg.h"
#include "navigator/pages/CNavigatorListPage.h"
#include "navigator/pages/CNavigatorPages.h"
#include "navigator/pages/CNavigatorToolbars.h"
#include "navigator/pages/CPlayListsListDlg.h"
#include "navigator/tabs/CExplorerTab.h"
#include "navigator/tabs/CPhotoExplorerTab.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/UserTypes.h"

namespace {

using lumira::user::DialogDescription;
using lumira::user::ResourceTable;

// Looks up each id in the program's resource table and parses the template found there, without
// creating a window. The style and the number of controls are then read from the parsed
// description.
TEST(NavigatorFrames, EveryFrameFindsAnEmptyChildTemplateOfItsId) {
  // The list is kept by hand, so a new frame is covered only once it has a line here. One id can
  // serve several pages, as that of CCalendarDlg does for calendar, database and explorer.
  const struct {
    UINT id;
    const char* what;
  } frames[] = {
      {CNavigator::kDialogId, "navigator"},
      {CKDTNavigatorHeaderOptimizer::kDialogId, "optimisation header"},
      {CKDTNavigatorFooterOptimize::kDialogId, "optimisation footer"},
      {CNaviOptiBasicDlg::kDialogId, "basic optimisation"},
      {CNaviOptiAdvancedDlg::kDialogId, "advanced optimisation"},
      {CNaviOptiCreativeDlg::kDialogId, "creative optimisation"},
      {CDBNaviElement::kDialogId, "database element"},
      {CPlaylistNaviElement::kDialogId, "album element"},
      {CCalendarDlg::kDialogId, "calendar, database and explorer pages"},
      {CCategoryDlg::kDialogId, "categories page"},
      {CKDTFileInfoExifDlg::kDialogId, "file information page"},
      {CMyVuvoFoldersDlg::kDialogId, "photo folders page"},
      {CPlayListsListDlg::kDialogId, "albums page"},
      {CKDTCategoryToolbarDlg::kDialogId, "categories toolbar"},
      {CKDTCalendarToolbarDlg::kDialogId, "calendar toolbar"},
      {CKDTExplorerToolbarDlg::kDialogId, "explorer toolbar"},
      {CKDTMyVuvoFoldersToolbarDlg::kDialogId, "photo folders toolbar"},
      {CKDTAlbumToolbarDlg::kDialogId, "albums toolbar"},
      {CExplorerTab::kTemplateId, "explorer tab"},
      {CPhotoExplorerTab::kTemplateId, "photo explorer tab"},
  };
  for (const auto& frame : frames) {
    // Puts the frame's name into each failure message of this round. A failed ASSERT leaves the
    // whole test, so the frames after it are not looked at in that run.
    SCOPED_TRACE(frame.what);
    // Find gives null for an id without a dialog, so the result is checked before its data is
    // used.
    const ResourceTable::Item* item = ResourceTable::Instance().Find(ResourceTable::Kind::Dialog, frame.id);
    ASSERT_NE(item, nullptr) << "dialog " << frame.id;
    const auto d = DialogDescription::Parse(item->data.data(), item->data.size());
    ASSERT_TRUE(d.has_value());
    // Masking both bits checks two things at once: WS_CHILD has to be set and WS_POPUP has to be
    // clear. A template with both bits or with neither fails.
    EXPECT_EQ(d->style & (WS_CHILD | WS_POPUP), WS_CHILD);
    EXPECT_NE(d->style & WS_CLIPCHILDREN, 0u) << "the skin's controls are not painted over";
    EXPECT_TRUE(d->items.empty()) << "the skin's layout brings the controls";
  }
}

}  // namespace
