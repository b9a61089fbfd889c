// The dialog base's keyboard, help and skin steps, with a shortcut handler
// of the test's own and the dialogs running their real modal loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CEdit.h"
#include "platform/user/CommonControls.h"
#include "platform/mfc/CWinApp.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/dialogs/ITooltipHandlerSource.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

using ui_test::kEnd;
using ui_test::ScriptedDialog;

// Records the keys it is given; consumes F5.
class TestHandler : public IDialogKeyHandler {
 public:
  void SetTargetWindow(HWND window) override { target = window; }
  void LoadShortcuts(const char*) override { ++loads; }
  // The key is recorded before the decision, so the list holds keys that were let through as well
  // as F5. Returning true consumes the key.
  bool OnKeyDown(UINT key, UINT, UINT) override {
    downs.push_back(key);
    return key == VK_F5;
  }
  // Released keys are recorded but not consumed.
  bool OnKeyUp(UINT key, UINT, UINT) override {
    ups.push_back(key);
    return false;
  }

  HWND target = nullptr;
  int loads = 0;
  std::vector<UINT> downs, ups;
};

// A dialog that is its own shortcut handler; control 100 has a tip.
class HandlerDialog : public ScriptedDialog, public TestHandler {
 public:
  HandlerDialog() : ScriptedDialog(false) {}
  // False means that the handler has nothing to say about that control, and both texts are then
  // left untouched.
  bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) override {
    if (controlId != 100) return false;
    helpText = "Play the song";
    shortcutText = "Space";
    return true;
  }
};

class TestApplication : public IDialogApplication {
 public:
  CString GetSkinFolderPath() override { return skin; }
  CString GetProductName() override { return "Lumira"; }
  // Topic 0 is recorded like any other, so a request from a dialog without help can be seen as
  // well.
  void ShowHelp(const ICRMHelp*, UINT topic) override { topics.push_back(topic); }
  void CloseSplash() override { ++splashCloses; }
  bool IsRunning() override { return true; }

  CString skin;
  std::vector<UINT> topics;
  int splashCloses = 0;
};

TEST(CRVTessoDialogKeys, ADialogThatIsAHandlerGetsItsKeysAndShortcutsWin) {
  HandlerDialog dialog;
  HWND seenTarget = nullptr;
  dialog.onRun = [&](ScriptedDialog& self) {
    seenTarget = self.m_hWnd;
    // The keys are posted so that they pass through the modal loop, where the handler is asked
    // first. Sent messages would go directly to the window procedure and miss that step.
    self.PostMessage(WM_KEYDOWN, VK_F5, 1);
    self.PostMessage(WM_KEYUP, 'A', 1);
    self.PostMessage(WM_SYSKEYDOWN, 'B', 1);
    // Consumed by the handler: Escape would end the dialog otherwise.
    self.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    // This is the fallback. The handler consumes F5 only, so Escape ends the dialog with IDCANCEL
    // before this message counts; had Escape been swallowed, the result would be 9.
    self.PostMessage(kEnd, 9, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the handler let Escape through";
  EXPECT_EQ(dialog.target, seenTarget);
  EXPECT_EQ(dialog.loads, 1);
  // Taking the front of an empty list is undefined, so the test stops here if no key arrived.
  ASSERT_FALSE(dialog.downs.empty());
  EXPECT_EQ(dialog.downs.front(), static_cast<UINT>(VK_F5));
  EXPECT_EQ(std::count(dialog.downs.begin(), dialog.downs.end(), static_cast<UINT>(VK_F5)), 1)
      << "a consumed key goes no further";
  EXPECT_NE(std::find(dialog.ups.begin(), dialog.ups.end(), static_cast<UINT>('A')), dialog.ups.end());
}

// Three dialogs ask for a handler while a dialog that is one is open: a modal child, a modeless
// child window and a popup without a parent. They are expected to get none, the parent's and the
// main window's.
TEST(CRVTessoDialogKeys, HandlerChosenByOwnParentAndMainWindow) {
  TestHandler mainHandler;
  struct MainWindow : CWnd, TestHandler {} main;
  CWinApp application;
  application.m_pMainWnd = &main;

  HandlerDialog parent;
  // The value 1 is only a marker and is not dereferenced. The expected answer is null, so starting
  // from null would let the test pass even if the child never ran.
  IDialogKeyHandler* modalChild = reinterpret_cast<IDialogKeyHandler*>(1);
  IDialogKeyHandler* modelessChild = nullptr;
  IDialogKeyHandler* orphan = nullptr;
  parent.onRun = [&](ScriptedDialog& self) {
    ScriptedDialog child(false, &self);
    child.onRun = [&](ScriptedDialog& inner) {
      modalChild = inner.GetKeyboardHandler();
      inner.EndDialog(1);
    };
    child.DoModal();
    // A modeless child of a handler dialog borrows the parent's handler.
    ScriptedDialog modeless(false);
    const auto bytes = ui_test::Template(WS_CHILD);
    // The WS_CHILD template and the parent make this a panel inside the dialog, created without a
    // modal loop of its own.
    modeless.CreateIndirect(bytes.data(), &self);
    modelessChild = modeless.GetKeyboardHandler();
    modeless.DestroyWindow();
    ScriptedDialog alone(false);
    const auto popup = ui_test::Template();
    // With no parent to ask, the search can end only at the application's main window.
    alone.CreateIndirect(popup.data(), nullptr);
    orphan = alone.GetKeyboardHandler();
    alone.DestroyWindow();
    self.EndDialog(1);
  };
  parent.DoModal();
  // The main window is a local object, so the application must let go of it before the test
  // returns.
  application.m_pMainWnd = nullptr;
  EXPECT_EQ(modalChild, nullptr) << "a modal dialog without a handler of its own gets no shortcuts";
  // The dialog has several base classes, so its handler part can lie at another address than the
  // dialog itself; the cast gives the pointer that the lookup returns.
  EXPECT_EQ(modelessChild, static_cast<IDialogKeyHandler*>(&parent));
  EXPECT_EQ(orphan, static_cast<IDialogKeyHandler*>(&main)) << "the main window's handler comes last";
}

// Escape still closes a dialog that allows it, even from a text field, but neither it nor F5 is
// shown to the handler. Where Escape is switched off, the posted end message gives 9.
TEST(CRVTessoDialogKeys, TypingInATextFieldFiresNoShortcut) {
  struct Case {
    bool closeOnEscape;
    INT_PTR result;
  } cases[] = {{true, IDCANCEL}, {false, 9}};
  for (const Case& c : cases) {
    HandlerDialog dialog;
    dialog.closeOnEscape = c.closeOnEscape;
    // Declared outside the callback, the edit object outlives the window it wraps, which lasts
    // until the modal loop ends.
    CEdit edit;
    dialog.onRun = [&](ScriptedDialog& self) {
      edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &self, 100);
      // The keys below are posted to the dialog and not to the field, so it is the focus that has
      // to hold the shortcuts back.
      edit.SetFocus();
      self.PostMessage(WM_KEYDOWN, VK_F5, 1);
      self.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
      self.PostMessage(kEnd, 9, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.result) << c.closeOnEscape;
    EXPECT_TRUE(dialog.downs.empty()) << c.closeOnEscape;
  }
}

TEST(CRVTessoDialogKeys, ATooltipRequestShowsTheHelpTheHandlerGives) {
  HandlerDialog dialog;
  std::string tip;
  // Starting from -1 makes an answer of FALSE distinguishable from no answer at all.
  LRESULT answer = -1;
  dialog.onRun = [&](ScriptedDialog& self) {
    CButton button;
    button.Create("Play", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &self, 100);
    NMTTDISPINFO request{};
    request.hdr.hwndFrom = nullptr;
    // With TTF_IDISHWND the id field holds the control's window handle, and the dialog has to find
    // the control id 100 from that handle.
    request.hdr.idFrom = reinterpret_cast<UINT_PTR>(button.m_hWnd);
    request.hdr.code = TTN_NEEDTEXTA;
    request.uFlags = TTF_IDISHWND;
    answer = self.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    if (CTessoToolTip* tooltip = self.GetToolTip()) {
      // No tool leaves the tip empty, and the search below then fails. The text is copied while
      // the tooltip still exists.
      if (tagsTTTool* tool = tooltip->FindTool(0)) tip = tool->text;
    }
    self.EndDialog(1);
  };
  dialog.DoModal();
  EXPECT_EQ(answer, FALSE) << "the standard tooltip text stays empty";
  // The tip is searched and not compared whole, which leaves open what stands around the help
  // text.
  EXPECT_NE(tip.find("Play the song"), std::string::npos) << tip;
}

// A window that handles its keys itself and lends its handler to tips
// only, as the main window does.
class LenderDialog : public ScriptedDialog, public ITooltipHandlerSource {
 public:
  struct TipHandler : TestHandler {
    bool GetControlTooltip(UINT controlId, CString& helpText, CString& shortcutText) override {
      if (controlId != 100) return false;
      helpText = "Play the song";
      shortcutText = "Space";
      return true;
    }
  };
  LenderDialog() : ScriptedDialog(false) {}
  // The handler is a member, so the pointer is good for as long as the dialog lives. The dialog is
  // not a key handler itself, which is how its keys stay apart from its tips.
  IDialogKeyHandler* GetTooltipHandler() override { return &lent; }
  TipHandler lent;
};

// The tip text the dialog shows for its control 100.
std::string TipOfControl100(CRVTessoDialog& dialog) {
  // Makes control 100 in whichever dialog is given, asks for its tip as a tooltip control would,
  // and returns an empty string if there is no tool.
  CButton button;
  button.Create("Play", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &dialog, 100);
  NMTTDISPINFO request{};
  request.hdr.idFrom = reinterpret_cast<UINT_PTR>(button.m_hWnd);
  request.hdr.code = TTN_NEEDTEXTA;
  request.uFlags = TTF_IDISHWND;
  dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
  std::string tip;
  if (CTessoToolTip* tooltip = dialog.GetToolTip())
    if (tagsTTTool* tool = tooltip->FindTool(0)) tip = tool->text;
  // Removing the button frees id 100 again and keeps the wrapper from outliving its window.
  button.DestroyWindow();
  return tip;
}

// The same request is made in three places: the lending window, a child panel in it and a modal
// dialog over it. The first two get the lent tip. The modal dialog must not, since its control 100
// has nothing to do with the window's.
TEST(CRVTessoDialogKeys, ALentHandlerGivesTheTipsOfTheWindowAndItsPanelsButNoKeys) {
  LenderDialog lender;
  std::string own, panel, modal;
  lender.onRun = [&](ScriptedDialog& self) {
    own = TipOfControl100(self);
    ScriptedDialog inside(false);
    const auto bytes = ui_test::Template(WS_CHILD);
    inside.CreateIndirect(bytes.data(), &self);
    panel = TipOfControl100(inside);
    inside.DestroyWindow();
    ScriptedDialog question(false, &self);
    question.onRun = [&](ScriptedDialog& inner) {
      modal = TipOfControl100(inner);
      inner.EndDialog(1);
    };
    question.DoModal();
    // F5 is posted ahead of the end message, so it has passed through the loop before the dialog
    // closes.
    self.PostMessage(WM_KEYDOWN, VK_F5, 1);
    self.PostMessage(kEnd, 1, 0);
  };
  lender.DoModal();
  EXPECT_NE(own.find("Play the song"), std::string::npos) << own;
  EXPECT_NE(panel.find("Play the song"), std::string::npos) << "a panel inside the window: " << panel;
  EXPECT_EQ(modal.find("Play the song"), std::string::npos) << "a modal dialog's ids are its own: " << modal;
  EXPECT_TRUE(lender.lent.downs.empty()) << "keys are not lent";
}

TEST(CRVTessoDialogKeys, HelpOpensTheDialogsTopicWhenTheDialogOffersHelp) {
  TestApplication application;
  // The application is a global setting that points to a local object, so it has to be cleared
  // before the test returns.
  SetDialogApplication(&application);
  struct Case {
    bool help;
    // The topic is the dialog's number plus 0x20000, here 946 + 131072 = 132018. With help
    // switched off the request still arrives, but with topic 0.
    UINT topic;
  } cases[] = {{true, 946 + 0x20000}, {false, 0}};
  for (const Case& c : cases) {
    ScriptedDialog dialog(false, nullptr, 946);
    dialog.EnableDialogHelp(c.help);
    dialog.onRun = [](ScriptedDialog& self) {
      self.SendMessage(WM_COMMANDHELP, 0, 0);
      self.EndDialog(1);
    };
    dialog.DoModal();
  }
  SetDialogApplication(nullptr);
  // Comparing the whole list checks that each dialog asked exactly once and in the order of the
  // cases.
  EXPECT_EQ(application.topics, (std::vector<UINT>{946 + 0x20000, 0}));
}

// A dialog with a layout file: its controls are registered first, then the
// layout is read from the skin's "RVGUI" folder.
class LayoutDialog : public ScriptedDialog {
 public:
  // Only the pointer is stored, so the name has to outlive the dialog; the tests pass string
  // literals or null.
  explicit LayoutDialog(const char* layout) : ScriptedDialog(false), m_layout(layout) {}
  const char* GetIniFileName() const override { return m_layout; }
  void RegisterControls() override { ++registrations; }
  const char* GetBackgroundImageName() const override { return image; }

  int registrations = 0;
  const char* image = nullptr;

 private:
  const char* m_layout;
};

// A null layout name has to skip the registration step altogether, and a real one has to run it
// once, not once per control or message.
TEST(CRVTessoDialogKeys, ControlsAreRegisteredOnlyForADialogWithALayout) {
  struct Case {
    const char* layout;
    int registrations;
  } cases[] = {{"Dialogs\\TestDlg.ini", 1}, {nullptr, 0}};
  for (const Case& c : cases) {
    LayoutDialog dialog(c.layout);
    dialog.onRun = [](ScriptedDialog& self) { self.EndDialog(1); };
    dialog.DoModal();
    EXPECT_EQ(dialog.registrations, c.registrations);
  }
}

TEST(CRVTessoDialogKeys, ASkinImageIsReadOnceAndShared) {
  lumira::test::TempDir skin;
  // A 1 x 1 24-bit bitmap.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 255, 0};
  // The length is passed explicitly because the bytes contain zeros, and a string built from the
  // pointer alone would end at the first.
  skin.write("RVGUI/Back.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  TestApplication application;
  // The temporary folder's path is turned into drive form, with a closing backslash, because the
  // skin folder is handed out as a Windows path.
  application.skin = platform::ToDrivePath(skin.path().string()).c_str();
  application.skin += "\\";
  SetDialogApplication(&application);
  // The pointers are compared after the dialogs that gave them are gone. They are not
  // dereferenced, so the test needs only their identity.
  CRV_DIB* images[3] = {};
  const char* names[3] = {"Back.bmp", "Images\\Back.bmp", "Missing.bmp"};
  // Each name gets a dialog of its own, so an equal pointer for the second shows sharing between
  // dialogs and not a value kept inside one. The missing file has to give null.
  for (int i = 0; i < 3; ++i) {
    LayoutDialog dialog(nullptr);
    dialog.image = names[i];
    dialog.onRun = [&](ScriptedDialog& self) {
      images[i] = self.GetSkinImage(0);
      self.EndDialog(1);
    };
    dialog.DoModal();
  }
  // Cleared before the checks, since the ASSERT below can leave the test early and the application
  // object is local.
  SetDialogApplication(nullptr);
  ASSERT_NE(images[0], nullptr);
  EXPECT_EQ(images[1], images[0]) << "the folder part of a name is dropped and the image shared";
  EXPECT_EQ(images[2], nullptr);
}

}  // namespace
