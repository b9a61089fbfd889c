/*
 * Checks the dialog and property page classes against a recording application object. The dialogs
 * and pages reach that object through a global pointer, so a test sets it before creating them and
 * clears it before the object goes out of scope. Templates must be registered under their ids
 * before a dialog is created from them.
 */
#include "ui/dialogs/CTessoDlg.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/CTessoPropertyPage.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

using lumira::user::ResourceTable;

class Application : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return ""; }
  CString GetProductName() override { return "Lumira"; }
  void ShowHelp(const ICRMHelp*, UINT topic) override { topics.push_back(topic); }
  void CloseSplash() override { ++splashCloses; }
  bool IsRunning() override { return true; }

  std::vector<UINT> topics;
  int splashCloses = 0;
};

void RegisterTemplate(UINT id, DWORD style) {
  lumira::user::DialogDescription d;
  d.style = style;
  d.cx = 80, d.cy = 40;
  ResourceTable::Instance().Register(ResourceTable::Kind::Dialog, id, d.Build());
}

class EndingDlg : public CTessoDlg {
 public:
  using CTessoDlg::CTessoDlg;
  BOOL OnInitDialog() override {
    CTessoDlg::OnInitDialog();
    seenId = GetDialogId();
    // Posted and not sent, so the dialog finishes its initialisation first and the modal loop then
    // ends it with IDOK.
    PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  UINT seenId = 0;
};

TEST(CTessoDlg, ReportsItsTemplateIdAndClosesTheSplash) {
  Application application;
  SetDialogApplication(&application);
  RegisterTemplate(946, WS_POPUP | WS_CAPTION);
  RegisterTemplate(954, WS_POPUP);
  EndingDlg modal(946, nullptr);
  // The count is already 1 before DoModal, so construction alone closes the splash.
  EXPECT_EQ(application.splashCloses, 1);
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_EQ(modal.seenId, 946u);
  EXPECT_STREQ(modal.GetIniFileName(), "Dialogs\\TessoDlg.ini");

  // Constructed with id 0, the dialog must take its id from Create. The IDOK it posts is never
  // handled, because the window is destroyed before messages are fetched.
  EndingDlg modeless(0, nullptr);
  ASSERT_TRUE(modeless.Create(954, nullptr));
  EXPECT_EQ(modeless.GetDialogId(), 954u);
  modeless.DestroyWindow();
  SetDialogApplication(nullptr);
}

TEST(CTessoPropertyPage, HelpOpensThePagesTopicWithoutAHelpFlag) {
  Application application;
  SetDialogApplication(&application);
  RegisterTemplate(960, WS_POPUP);
  struct Page : CTessoPropertyPage {
    Page() : CTessoPropertyPage(960, 0) {}
  } plain;
  struct HelpPage : CTessoPropertyPage {
    HelpPage() : CTessoPropertyPage(960, 0) {}
    UINT GetHelpId() const override { return 77; }
  } withHelp;
  for (CTessoPropertyPage* page : {static_cast<CTessoPropertyPage*>(&plain), static_cast<CTessoPropertyPage*>(&withHelp)}) {
    ASSERT_TRUE(page->Create(960, nullptr));
    EXPECT_EQ(page->SendMessage(WM_COMMANDHELP, 0, 0), TRUE);
    page->DestroyWindow();
  }
  SetDialogApplication(nullptr);
  // The topic is 0x20000 plus GetHelpId: the plain page adds 0 and the other adds 77, while the
  // template id 960 plays no part.
  EXPECT_EQ(application.topics, (std::vector<UINT>{0x20000, 0x20000 + 77}));
}

}  // namespace
