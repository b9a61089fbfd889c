// A drop-down whose dialog comes from a template resource and a design
// file, as the program's drop-downs load theirs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "skin/controls/dropdown/CRV_DropDownContainer.h"
#include "skin/controls/dropdown/CRV_DropDownContainerListener.h"
#include "skin/controls/dropdown/CRV_DropDownDialog.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

constexpr UINT kTemplate = 4711;

// Keeps the calls in arrival order, so a test can check the number and the order of reports as
// well as their content.
struct LoadListener : CRV_DropDownContainerListener {
  void OnDropDownDialogLoaded(const CRV_Sender&, CRV_BeautyDialog* dialog) override { loaded.push_back(dialog); }
  void OnDropDownControl(const CRV_Sender&, CRV_BeautyDialog*, int id) override { controls.push_back(id); }
  std::vector<CRV_BeautyDialog*> loaded;
  std::vector<int> controls;
};

TEST(DropDownLoadTest, LoadedDialogTellsItsDesignAndControlsAndSizesThePopup) {
  dialog_test::DialogSkin skin;
  skin.Write("Dialogs/Drop.ini", "[dialog]\nname=Drop\ntext=Drop\nposition=0,0,120,60\n");
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_VISIBLE;
  d.title = "drop";
  // Two plain child controls are enough to show that the ids are reported one by one and in
  // template order, 55 before 56.
  for (int id : {55, 56}) {
    lumira::user::DialogItemDescription item;
    item.id = static_cast<DWORD>(id);
    item.className = "STATIC";
    item.style = WS_CHILD | WS_VISIBLE;
    item.cx = 20;
    item.cy = 10;
    d.items.push_back(item);
  }
  // The template has to be registered before Setup, which is given only its id. The table is a
  // shared instance, so the entry is taken out again at the end of the test.
  lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Dialog, kTemplate, d.Build());
  {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    // Declared before the container and so destroyed after it: the pointer handed over in the
    // setup stays valid for the container's whole life.
    LoadListener listener;
    CRV_DropDownContainer container;
    DropDownSetup setup;
    setup.listener = &listener;
    setup.parent = &owner;
    setup.templateId = kTemplate;
    setup.skinFolder = skin.Folder();
    setup.iniFile = "Dialogs\\Drop.ini";
    setup.flags = RVDDC_OPENONPRESS | RVDDC_OPAQUE;
    ASSERT_TRUE(container.Setup(setup));
    CRV_BeautyDialog* dialog = container.GetDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
    // The loaded dialog is a child of the popup window, not of the owner passed as parent.
    EXPECT_EQ(::GetParent(dialog->GetSafeHwnd()), container.GetPopup()->GetSafeHwnd());
    // Comparing whole vectors also fails on a second report of the same dialog.
    EXPECT_EQ(listener.loaded, std::vector<CRV_BeautyDialog*>{dialog});
    EXPECT_EQ(listener.controls, (std::vector<int>{55, 56}));
    RECT popup, hosted;
    container.GetPopup()->GetWindowRect(&popup);
    dialog->GetWindowRect(&hosted);
    // Widths and heights are compared, not corners, so the check doesn't depend on where the popup
    // was placed.
    EXPECT_EQ(popup.right - popup.left, hosted.right - hosted.left);
    EXPECT_EQ(popup.bottom - popup.top, hosted.bottom - hosted.top);
    // Setup loads and sizes everything but doesn't open the popup.
    EXPECT_FALSE(container.GetPopup()->IsWindowVisible());
    owner.DestroyWindow();
  }
  lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Dialog, kTemplate);
}

}  // namespace
