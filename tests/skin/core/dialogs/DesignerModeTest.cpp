// The design mode of a skinned dialog and its info window.
#include "skin/core/dialogs/CRV_BeautyDialogDesignerMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerInfo.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::Pump;
using dialog_test::TestDialog;

// Loads a small skinned dialog, turns its design mode on and changes the layout in the ways an
// author can: by change requests, by the info window's form and rows, and by keys. A request names
// its kind and carries its values; HandleChangeRequest applies it to the dialog or the selected
// control and reports whether it was accepted. The tests then compare the entries, the live
// windows and the texts of the info window, which must agree. The last fixture sends real key
// messages and also checks the file that saving writes. The id here belongs to a window the dialog
// already has before the design is loaded.
constexpr int kMysteryControl = 51;

// Starts each test with the design mode on, three registered controls and nothing selected, so a
// test that needs a selection has to make it.
class DesignerModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_.Picture("Standard.jpg", 20, 10, RGB(0, 0, 200));
    const std::string images = "[general]\ndibStandard=Standard.jpg\ndibPressed=Standard.jpg\n\n";
    // The two control templates have different classes, which the test of template changes relies
    // on. The dialog's own look goes into a separate file, so the two kinds of template can be
    // named apart.
    skin_.Write("controls.ini", images + "[Plain]\ncontrolClass=CRV_Static\n\n[Other]\ncontrolClass=CRV_UniButton\n");
    skin_.Write("dialogs.ini", images + "[DialogLook]\ncontrolClass=CRV_BeautyDialog\n");
    // First and Second are created by the design, each 60 x 20. Mystery is create=subclass with
    // type=unknown: it takes over a window that is there already and leaves its class open.
    skin_.Write("Dialogs/Test.ini",
                "[dialog]\nname=Test\ntext=Hello\ntemplate=DialogLook\nposition=0,0,300,200\n"
                "controlTemplateFile=controls.ini\ndialogControlTemplateFile=dialogs.ini\n\n"
                "[First]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,20,70,40\n"
                "style=WS_CHILD | WS_VISIBLE\ntext=first\n\n"
                "[Second]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,60,70,80\n"
                "style=WS_CHILD | WS_VISIBLE\ntext=second\n\n"
                "[Mystery]\ncreate=subclass\ntype=unknown\ntemplate=Plain\nposition=100,100,150,120\n");
    // This static window is what Mystery takes over; it stands at 100,100 with 50 x 20, the same
    // place as the section's 100,100,150,120.
    ASSERT_TRUE(dialog_.Make(300, 200, {{kMysteryControl, "Static", WS_CHILD | WS_VISIBLE, 100, 100, 50, 20}}));
    // Registered before LoadDesign, so that the name in the section can be matched to the window's
    // id while the design is loaded.
    dialog_.RegisterControl("Mystery", kMysteryControl, nullptr, nullptr);
    ASSERT_TRUE(dialog_.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &dialog_));
    // The call returns false although the mode does go on, so success is read from
    // IsDesignerModeOn and not from this result.
    EXPECT_FALSE(dialog_.SetDesignerMode(true));
    ASSERT_TRUE(dialog_.IsDesignerModeOn());
    // A fatal failure in SetUp keeps the test body from running, so Info() can dereference the
    // pointer without a check.
    ASSERT_NE(dialog_.GetInfoDialog(), nullptr);
  }
  // Searches by name at each call, because creating a control adds an entry. It returns -1 for an
  // unknown name, which one test uses to show that a control was not renamed.
  int Index(const char* name) {
    for (int i = 0; i < dialog_.GetControlEntryCount(); ++i) {
      if (dialog_.GetEntry(i)->name == name) return i;
    }
    return -1;
  }
  // Measures the real window, not the numbers kept in the entry, so a change that was only written
  // down does not pass. A control without a window gives an empty rectangle.
  RECT LiveRect(const char* name) {
    RECT r{0, 0, 0, 0};
    if (CWnd* window = dialog_.GetControl(name)) {
      window->GetWindowRect(&r);
      dialog_.ScreenToClient(&r);
    }
    return r;
  }
  // Valid only while the mode is on: leaving the mode makes GetInfoDialog return null.
  CRV_BeautyDialogDesignerInfo& Info() { return *dialog_.GetInfoDialog(); }

  DialogSkin skin_;
  TestDialog dialog_;
};

// Sends one request per row and compares both the result and the number of entries, so a refused
// request must also leave nothing behind.
TEST_F(DesignerModeTest, CreateRequestsNeedAFreeNameAStyleAndAnArea) {
  struct Case {
    const char* name;
    const char* templateName;
    DWORD style;
    RECT rect;
    bool created;
  };
  // Each refused row is wrong in one point. New2 has left and right both at 30 and so no width.
  // The good row comes last, so that it is the only one that can have made a selection.
  const Case cases[] = {
      {"First", "Plain", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, false},   // registered already
      {"New1", "Plain", 0, {0, 0, 20, 20}, false},                        // no style
      {"New2", "Plain", WS_CHILD | WS_VISIBLE, {30, 0, 30, 20}, false},   // no width
      {"New3", "Nowhere", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, false},  // no such template
      {"", "Plain", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, false},
      {"New4", "Plain", WS_CHILD | WS_VISIBLE, {120, 30, 180, 50}, true},
  };
  for (const Case& c : cases) {
    const int before = dialog_.GetControlEntryCount();
    tagsRVBDDChangeRequest request;
    request.kind = RVBDD_CHANGE_CREATE;
    request.name = c.name;
    request.templateName = c.templateName;
    request.style = c.style;
    request.rect = c.rect;
    request.text = "made";
    EXPECT_EQ(dialog_.HandleChangeRequest(&request, RVBDD_APPLY_CONTROL), c.created) << c.name;
    // The count is taken anew for each row, so only this request's effect is measured.
    EXPECT_EQ(dialog_.GetControlEntryCount(), before + (c.created ? 1 : 0)) << c.name;
  }
  ASSERT_NE(dialog_.GetControl("New4"), nullptr);
  const RECT r = LiveRect("New4");
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.bottom, 50);
  int selected = -1;
  // A control that was just created becomes the selected one, so further changes go to it.
  ASSERT_TRUE(dialog_.FindSelectedControl(&selected));
  EXPECT_EQ(selected, Index("New4"));
  // The create bit marks work still to be done; it has to be gone once the window exists.
  EXPECT_EQ(dialog_.GetEntry(selected)->state & RVBDD_STATE_CREATE, 0u);
}

// Changes the place and then the text of one control, and follows each change to the window and to
// the rows of the info window.
TEST_F(DesignerModeTest, PositionAndTextChangesReachTheSelectedWindow) {
  tagsRVBDDChangeRequest move;
  move.kind = RVBDD_CHANGE_POSITION;
  move.rect = RECT{40, 50, 90, 75};
  // Nothing selected while the info window shows a control: nothing changes.
  EXPECT_FALSE(dialog_.HandleChangeRequest(&move, RVBDD_APPLY_CONTROL));

  // The same request that was refused without a selection is sent again, so the selection alone
  // makes the difference.
  ASSERT_TRUE(dialog_.SelectControl(Index("First"), true, false));
  ASSERT_TRUE(dialog_.HandleChangeRequest(&move, RVBDD_APPLY_CONTROL));
  const RECT r = LiveRect("First");
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right, 90);
  EXPECT_EQ(r.bottom, 75);
  EXPECT_EQ(dialog_.GetEntry(Index("First"))->state & RVBDD_STATE_POSITION, 0u) << "applied bits are cleared";

  tagsRVBDDChangeRequest text;
  text.kind = RVBDD_CHANGE_TEXT;
  text.text = "renamed";
  // The text request names no control: it goes to First because the selection outlives the move.
  ASSERT_TRUE(dialog_.HandleChangeRequest(&text, RVBDD_APPLY_CONTROL));
  CString shown;
  dialog_.GetControl("First")->GetWindowText(shown);
  EXPECT_STREQ(shown, "renamed");
  // The info window shows the selection after the refresh.
  EXPECT_STREQ(Info().GetValue(CRV_BeautyDialogDesignerInfo::kName), "First");
  EXPECT_STREQ(Info().GetValue(CRV_BeautyDialogDesignerInfo::kPosition), "[40, 50]");
  // The rectangle 40,50,90,75 is shown as a size: 90 - 40 = 50 and 75 - 50 = 25.
  EXPECT_STREQ(Info().GetValue(CRV_BeautyDialogDesignerInfo::kSize), "50 x 25");
}

TEST_F(DesignerModeTest, DialogRequestsWithoutSelectionChangeTheDialog) {
  tagsRVBDDChangeRequest size;
  size.kind = RVBDD_CHANGE_POSITION;
  size.rect = RECT{0, 0, 260, 180};
  // RVBDD_APPLY_DIALOG sends the change to the dialog itself, so this works with nothing selected.
  ASSERT_TRUE(dialog_.HandleChangeRequest(&size, RVBDD_APPLY_DIALOG));
  RECT window;
  dialog_.GetWindowRect(&window);
  // GetWindowRect answers in screen coordinates, so only the differences are compared: 260 wide
  // and 180 high.
  EXPECT_EQ(window.right - window.left, 260);
  EXPECT_EQ(window.bottom - window.top, 180);
  // A second general template file is refused: the first set stays.
  tagsRVBDDChangeRequest general;
  general.kind = RVBDD_CHANGE_GENERAL_TEMPLATES;
  general.generalTemplates = "dialogs.ini";
  EXPECT_FALSE(dialog_.HandleChangeRequest(&general, RVBDD_APPLY_DIALOG));
  tagsRVBDDDialogInfo info;
  dialog_.GetDialogInfo(&info);
  // Read back because the false result alone would not show that the old file name was kept.
  EXPECT_EQ(info.controlTemplateFile, "controls.ini");
}

// Gives Mystery, whose class is still open, the template Other and then one that does not exist.
// The first must set its class; the second must change nothing.
TEST_F(DesignerModeTest, TemplateChangesKeepTheControlClass) {
  tagsRVBDDChangeRequest change;
  change.kind = RVBDD_CHANGE_TEMPLATE;
  change.templateName = "Other";
  // A member of class "unknown" takes any template's class.
  ASSERT_TRUE(dialog_.SelectControl(Index("Mystery"), true, false));
  EXPECT_TRUE(dialog_.HandleChangeRequest(&change, RVBDD_APPLY_CONTROL));
  // The class comes from the controlClass line of Other and replaces "unknown" in the entry.
  EXPECT_EQ(dialog_.GetEntry(Index("Mystery"))->type, "CRV_UniButton");
  change.templateName = "Missing";
  EXPECT_FALSE(dialog_.HandleChangeRequest(&change, RVBDD_APPLY_CONTROL));
  // After the refusal the entry must still name the last good template, or a save would write a
  // name that cannot be found.
  EXPECT_EQ(dialog_.GetEntry(Index("Mystery"))->templateName, "Other");
}

// Follows the two states a control can have here. One control is selected, others can stay marked,
// and when the selected one is let go a marked one takes its place.
TEST_F(DesignerModeTest, DeselectingHandsTheSelectionToAMarkedControl) {
  const int first = Index("First");
  const int second = Index("Second");
  ASSERT_TRUE(dialog_.SelectControl(first, true, false));
  ASSERT_TRUE(dialog_.SelectControl(second, true, true));  // First stays marked
  // Compared as a whole, not by mask: First must have lost the selected bit and kept nothing but
  // the mark.
  EXPECT_EQ(dialog_.GetEntry(first)->state, RVBDD_STATE_MARKED);
  ASSERT_TRUE(dialog_.SelectControl(second, false, false));
  int selected = -1;
  ASSERT_TRUE(dialog_.FindSelectedControl(&selected));
  EXPECT_EQ(selected, first);
  // Selecting without keeping marks clears every other mark.
  ASSERT_TRUE(dialog_.SelectControl(second, true, false));
  EXPECT_EQ(dialog_.GetEntry(first)->state, 0u);
}

// Draws the overlay into a bitmap in memory and reads single pixels, so the result does not depend
// on what the screen shows.
TEST_F(DesignerModeTest, OverlayFramesTheControlsInTheirSelectionColours) {
  ASSERT_TRUE(dialog_.SelectControl(Index("First"), true, false));
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 200);
  // The bitmap the DC came with is kept and put back at the end, because GDI does not delete a
  // bitmap that is still selected into a DC.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  RECT client{0, 0, 300, 200};
  // A white ground makes an untouched pixel tell itself apart from both frame colours.
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(memory, &client, white);
  CDC dc;
  ASSERT_TRUE(dc.Attach(memory));
  // The overlay has to be created for this DC and area before it can be drawn.
  ASSERT_TRUE(dialog_.CreateOverlay(&dc, client));
  dialog_.DrawOverlay(&dc, client);
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // First lies at 10,20,70,40, so x = 10 is its left edge. Its handle covers 10 to 14 and 20 to
  // 24, which makes 14,24 the handle's far corner, while 12,30 lies below the handle and inside
  // the frame. Second's left edge is at 10 too, from 60 down to 80.
  const Probe probes[] = {
      {10, 30, RGB(240, 0, 0)},     // First's frame: selected
      {14, 24, RGB(240, 0, 0)},     // the frame of its top-left handle (5 x 5)
      {12, 30, RGB(255, 255, 255)},  // inside: untouched
      {10, 70, RGB(16, 16, 128)},   // Second: normal
      {0, 100, RGB(16, 16, 128)},   // the dialog's own frame
  };
  for (const Probe& p : probes) EXPECT_EQ(::GetPixel(memory, p.x, p.y), p.colour) << p.x << "," << p.y;
  // Hands the DC back to the test, which deletes it itself; an MFC CDC deletes a DC it still holds
  // when it is destroyed.
  dc.Detach();
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteObject(white);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  EXPECT_TRUE(dialog_.ReleaseOverlay());
  // The second call has nothing left to release and says so with false.
  EXPECT_FALSE(dialog_.ReleaseOverlay());
}

// Fills in the form for a new control step by step: values are rewritten in one notation, bad ones
// are replaced or refused, and the control is made only when the template is known.
TEST_F(DesignerModeTest, FormNormalisesValuesAndReportsRejections) {
  CRV_BeautyDialogDesignerInfo& info = Info();
  // The low four bits tell the browse state from the form state; the mask keeps other bits, such
  // as those for what is shown, out of the comparison.
  EXPECT_EQ(info.GetState() & 0xF, CRV_BeautyDialogDesignerInfo::kBrowse);
  EXPECT_STREQ(info.GetMessageText(), CRV_BeautyDialogDesignerInfo::kWelcome);
  // Sends what a click on the New button sends, so the window's own command handling is tested as
  // well.
  info.SendMessage(WM_COMMAND, MAKEWPARAM(CRV_BeautyDialogDesignerInfo::kNewId, BN_CLICKED), 0);
  EXPECT_EQ(info.GetState() & 0xF, CRV_BeautyDialogDesignerInfo::kForm);
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kTemplate), "<required>");

  struct Edit {
    int row;
    const char* typed;
    const char* shown;
  };
  // The rows build on one another in the same form. "abc" turns the position into [0, 0], and the
  // next row sets it back to [10, 20]. The size 30 x 40 and the name IDC_NEW stay and are used
  // when the control is created below.
  const Edit edits[] = {
      {CRV_BeautyDialogDesignerInfo::kPosition, "10,20", "[10, 20]"},
      {CRV_BeautyDialogDesignerInfo::kPosition, "abc", "[0, 0]"},
      {CRV_BeautyDialogDesignerInfo::kPosition, "[10, 20]", "[10, 20]"},
      {CRV_BeautyDialogDesignerInfo::kSize, "30x40", "30 x 40"},
      {CRV_BeautyDialogDesignerInfo::kStyleEx, "*", "*"},
      {CRV_BeautyDialogDesignerInfo::kName, "First", "IDC_NEW"},  // registered: refused
  };
  for (const Edit& e : edits) {
    info.FormEdit(e.row, e.typed);
    EXPECT_STREQ(info.GetValue(e.row), e.shown) << e.typed;
  }
  EXPECT_STREQ(info.GetMessageText(), CRV_BeautyDialogDesignerInfo::kInvalid);

  const int before = dialog_.GetControlEntryCount();
  // The template still reads "<required>", so the creation is turned down. The form stays open
  // with its values, and the author can mend it.
  EXPECT_FALSE(info.CreateFromForm());
  EXPECT_STREQ(info.GetMessageText(), CRV_BeautyDialogDesignerInfo::kRejected);
  EXPECT_EQ(dialog_.GetControlEntryCount(), before);
  EXPECT_EQ(info.GetState() & 0xF, CRV_BeautyDialogDesignerInfo::kForm);

  // The one value changed between the refused and the accepted attempt.
  info.FormEdit(CRV_BeautyDialogDesignerInfo::kTemplate, "Plain");
  EXPECT_TRUE(info.CreateFromForm());
  EXPECT_EQ(dialog_.GetControlEntryCount(), before + 1);
  EXPECT_STREQ(info.GetMessageText(), CRV_BeautyDialogDesignerInfo::kCreated);
  EXPECT_EQ(info.GetState() & 0xF, CRV_BeautyDialogDesignerInfo::kBrowse);
  // Back in the browse state the rows show the new control, with the name and size taken from the
  // form.
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kName), "IDC_NEW");
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kSize), "30 x 40");
}

// Edits a row of the selected control and looks for the effect in the live window.
TEST_F(DesignerModeTest, BrowseEditsBecomeChangeRequests) {
  CRV_BeautyDialogDesignerInfo& info = Info();
  ASSERT_TRUE(dialog_.SelectControl(Index("Second"), true, false));
  // The control was selected directly on the dialog, so the list is loaded again before the state
  // of the info window is checked.
  info.ReloadList();
  EXPECT_TRUE(info.GetState() & CRV_BeautyDialogDesignerInfo::kShowsControl);
  // Second was 60 x 20. Its left edge is checked below as well, because a new size must not move
  // the control.
  info.ApplyEdit(CRV_BeautyDialogDesignerInfo::kSize, "100x30");
  const RECT r = LiveRect("Second");
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 30);
  EXPECT_EQ(r.left, 10);
  info.ApplyEdit(CRV_BeautyDialogDesignerInfo::kName, "Renamed");  // never editable
  EXPECT_EQ(Index("Renamed"), -1);
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kSize), "100 x 30");
}

// Leaves the mode from a button of the very window that has to go. The window must outlive its own
// handler, so it is destroyed later, by the message loop.
TEST_F(DesignerModeTest, ExitInBrowseStateEndsTheModeAndTheWindowGoesAfterItsHandler) {
  CRV_BeautyDialogDesignerInfo& info = Info();
  // Taken before the click, because afterwards the window can be asked about only through its
  // handle.
  const HWND window = info.GetSafeHwnd();
  info.SendMessage(WM_COMMAND, MAKEWPARAM(CRV_BeautyDialogDesignerInfo::kExitId, BN_CLICKED), 0);
  EXPECT_FALSE(dialog_.IsDesignerModeOn());
  EXPECT_EQ(dialog_.GetInfoDialog(), nullptr);
  EXPECT_TRUE(::IsWindow(window)) << "still there while its handler ran";
  // Runs the waiting messages, among them the one that lets the info window go.
  Pump();
  EXPECT_FALSE(::IsWindow(window));
}

TEST_F(DesignerModeTest, ChangingTheGeneralControlsFileTellsTheAuthorOnce) {
  CRV_BeautyDialogDesignerInfo& info = Info();
  info.ReloadList();
  // Nothing is selected, so the rows belong to the dialog and the edit below changes the dialog's
  // own data.
  ASSERT_TRUE(info.GetState() & CRV_BeautyDialogDesignerInfo::kShowsDialog);
  // Enter answers the message box the change shows.
  lumira::user::InjectKey(VK_RETURN, true);
  // Both halves of the keystroke are queued before ApplyEdit: the box appears inside that call,
  // which would not return while the box waited for an answer.
  lumira::user::InjectKey(VK_RETURN, false);
  info.ApplyEdit(CRV_BeautyDialogDesignerInfo::kGeneralControls, "shared.ini");
  tagsRVBDDDialogInfo data;
  dialog_.GetDialogInfo(&data);
  EXPECT_EQ(data.generalControlsFile, "shared.ini");
  // As with the controls, the bit of a change is cleared once the change has been applied.
  EXPECT_EQ(data.state & RVBDD_STATE_GENERAL_CONTROLS, 0u);
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kGeneralControls), "shared.ini");
}

// The button that ends the mode from the browse state only closes the form here: the mode stays on
// and the rows show First again.
TEST_F(DesignerModeTest, CancelInFormStateReturnsToTheSelection) {
  CRV_BeautyDialogDesignerInfo& info = Info();
  ASSERT_TRUE(dialog_.SelectControl(Index("First"), true, false));
  info.SendMessage(WM_COMMAND, MAKEWPARAM(CRV_BeautyDialogDesignerInfo::kNewId, BN_CLICKED), 0);
  info.SendMessage(WM_COMMAND, MAKEWPARAM(CRV_BeautyDialogDesignerInfo::kExitId, BN_CLICKED), 0);
  EXPECT_TRUE(dialog_.IsDesignerModeOn());
  EXPECT_EQ(info.GetState() & 0xF, CRV_BeautyDialogDesignerInfo::kBrowse);
  EXPECT_STREQ(info.GetValue(CRV_BeautyDialogDesignerInfo::kName), "First");
}

// The skin author's keys of a skinned dialog: Ctrl+Shift+F12 turns the
// design mode on and off, Ctrl+Shift+S writes the edited layout back into
// the dialog's file, keeping the old one beside it. The keys travel as a
// keyboard's do, through the message loop's pre-translation.

class DesignerModeKeysTest : public ::testing::Test {
 protected:
  // Uses a single control and no dialog template, so that the file written back is short and easy
  // to compare.
  void SetUp() override {
    skin_.Picture("Standard.jpg", 20, 10, RGB(0, 0, 200));
    skin_.Write("controls.ini",
                "[general]\ndibStandard=Standard.jpg\ndibPressed=Standard.jpg\n\n[Plain]\ncontrolClass=CRV_Static\n");
    skin_.Write("Dialogs/Keys.ini",
                "[dialog]\nname=Keys\ntext=Hello\nposition=0,0,300,200\ncontrolTemplateFile=controls.ini\n\n"
                "[First]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,20,70,40\n"
                "style=WS_CHILD | WS_VISIBLE\ntext=first\n");
    // Read before anything can write to the file, as the measure for both the unchanged file and
    // the backup.
    original_ = Read();
    ASSERT_TRUE(dialog_.Make(300, 200));
    ASSERT_TRUE(dialog_.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Keys.ini", &dialog_));
    // Injected keys go to the window with the focus, so without this the dialog would not see the
    // chords.
    dialog_.SetFocus();
  }

  // The chord as the keyboard sends it, then the loop's work on it.
  void Press(std::initializer_list<int> held, int key) {
    for (int k : held) lumira::user::InjectKey(k, true);
    lumira::user::InjectKey(key, true);
    lumira::user::InjectKey(key, false);
    // The held keys are let go in the reverse order. For Ctrl and Shift with F12: Ctrl down, Shift
    // down, F12 down, F12 up, Shift up, Ctrl up.
    for (auto k = held.end(); k != held.begin();) lumira::user::InjectKey(*--k, false);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      // The keys are handled in the pre-translation. A message taken there is not dispatched as
      // well, or the dialog could act on it twice.
      if (!CWnd::WalkPreTranslateTree(nullptr, &message)) DispatchMessage(&message);
    }
  }
  std::string Read() const { return lumira::test::TempDir::read(skin_.LinuxPath("Dialogs/Keys.ini")); }
  // Counts the files so that a backup written by mistake is noticed even though its name is not
  // known.
  int FilesInDialogsFolder() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(skin_.LinuxPath("Dialogs"))) {
      (void)entry;
      ++count;
    }
    return count;
  }

  DialogSkin skin_;
  TestDialog dialog_;
  std::string original_;
};

TEST_F(DesignerModeKeysTest, TheChordTurnsTheModeOnAndOff) {
  // The rows share one dialog. The first three must leave the mode off; the last two use the same
  // chord and show that it switches both ways.
  const struct {
    std::initializer_list<int> held;
    int key;
    bool on;
    const char* what;
  } steps[] = {
      {{VK_CONTROL}, VK_F12, false, "Ctrl alone is not the chord"},
      {{VK_SHIFT}, VK_F12, false, "Shift alone is not the chord"},
      {{VK_CONTROL, VK_SHIFT, VK_MENU}, VK_F12, false, "with Alt it is another chord"},
      {{VK_CONTROL, VK_SHIFT}, VK_F12, true, "Ctrl+Shift+F12 turns the mode on"},
      {{VK_CONTROL, VK_SHIFT}, VK_F12, false, "and off again"},
  };
  for (const auto& step : steps) {
    Press(step.held, step.key);
    EXPECT_EQ(dialog_.IsDesignerModeOn(), step.on) << step.what;
    // The info window has to come and go together with the mode.
    EXPECT_EQ(dialog_.GetInfoDialog() != nullptr, step.on) << step.what;
  }
}

// Presses the save key outside the mode, then moves a control in the mode and saves again, and
// compares the new file and the backup with the text read at the start.
TEST_F(DesignerModeKeysTest, SavingWritesTheMovedControlAndKeepsTheOldFile) {
  Press({VK_CONTROL, VK_SHIFT}, 'S');
  EXPECT_EQ(Read(), original_) << "outside the mode the key writes nothing";
  // Keys.ini is the only file, so no backup was made either.
  EXPECT_EQ(FilesInDialogsFolder(), 1);

  Press({VK_CONTROL, VK_SHIFT}, VK_F12);
  ASSERT_TRUE(dialog_.IsDesignerModeOn());
  int first = -1;
  for (int i = 0; i < dialog_.GetControlEntryCount(); ++i)
    if (dialog_.GetEntry(i)->name == "First") first = i;
  ASSERT_TRUE(dialog_.SelectControl(first, true, false));
  tagsRVBDDChangeRequest move;
  move.kind = RVBDD_CHANGE_POSITION;
  move.rect = RECT{40, 50, 90, 75};
  ASSERT_TRUE(dialog_.HandleChangeRequest(&move, RVBDD_APPLY_CONTROL));

  Press({VK_CONTROL, VK_SHIFT}, 'S');
  const std::string written = Read();
  // rfind with a start of 0 can match only at the beginning, so this checks that the file opens
  // with the line of # signs.
  EXPECT_EQ(written.rfind("########################################################", 0), 0u) << written;
  const size_t section = written.find("[First]");
  ASSERT_NE(section, std::string::npos) << written;
  // The search starts at [First], because the dialog section above has a position line too. The
  // spaces are part of the expected text: the writer puts the values in columns.
  EXPECT_NE(written.find("position        =             40, 50, 90, 75", section), std::string::npos) << written;

  std::string backup;
  for (const auto& entry : std::filesystem::directory_iterator(skin_.LinuxPath("Dialogs")))
    if (entry.path().filename() != "Keys.ini") backup = entry.path();
  ASSERT_FALSE(backup.empty()) << "the old file is kept beside the new one";
  // The backup must hold the old text unchanged, so the author can go back to it.
  EXPECT_EQ(lumira::test::TempDir::read(backup), original_);
  const std::string message = dialog_.GetInfoDialog()->GetMessageText().GetString();
  // Only the start of the message is compared; what follows it is left open.
  EXPECT_EQ(message.rfind("The design was written to ", 0), 0u) << message;
}

}  // namespace
