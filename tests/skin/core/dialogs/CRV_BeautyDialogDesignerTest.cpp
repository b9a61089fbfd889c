// Loading a dialog's design from its ini files, and writing it back.
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "gfx/draw/CRVStringAndIntTable.h"
#include "platform/mfc/CWnd.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "skin/core/dialogs/RVBeautyDialogFlags.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/render/SkinServices.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

constexpr int kSub = 50;
constexpr int kMystery = 51;

const char* const kGeneralImages =
    "[general]\ndibStandard=Standard.jpg\ndibPressed=Standard.jpg\ndibHilite=Standard.jpg\n"
    "dibDisabled=Standard.jpg\n\n";

const char* const kDesignedDialogFile =
    "[dialog]\n"
    "name=Test\n"
    "text=Hello\n"
    "template=DialogLook\n"
    "position=0,0,300,200\n"
    "controlTemplateFile=controls.ini\n"
    "dialogControlTemplateFile=dialogs.ini\n"
    "generalControlsFile=general.ini\n"
    "dialogIniFlags=RVBDD_FLAG_USE_INI_Z_ORDER\n\n"
    "[First]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,20,70,40\n"
    "style=WS_CHILD | WS_VISIBLE\ntext=first\n\n"
    "[Sub]\ncreate=subclass\ntype=CRV_Static\ntemplate=Plain\n\n"
    "[Mystery]\ncreate=subclass\ntype=unknown\ntemplate=Plain\nposition=100,100,150,120\n\n"
    "[Broken]\ncreate=Create\ntype=CRV_Static\ntemplate=Plain\nposition=0,0,10,10\nstyle=WS_CHILD\n\n"
    "[NoStyle]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=0,0,10,10\nstyle=0\n\n"
    "[ALIGNMENT1]\na=First,,RVGUI_RIGHT,RVGUI_BOTTOM,0,0,0,60,30,0,0\n\n"
    "[ALIGNMENT3]\na=Second,,RVGUI_LEFT,RVGUI_TOP,0,0,0,0,0,0,0\n\n"
    "$include< parts.ini >\n";

class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_.Picture("Standard.jpg", 20, 10, RGB(0, 0, 200));
    skin_.Write("controls.ini", std::string(kGeneralImages) + "[Plain]\ncontrolClass=CRV_Static\n");
    skin_.Write("dialogs.ini", std::string(kGeneralImages) +
                                   "[DialogLook]\ncontrolClass=CRV_BeautyDialog\noptions=RVBDLG_OPT_INIT\n"
                                   "flags=RVBDLG_FLG_CUSTOMBKGND | RVBDLG_FLG_CLOSE_BUTTON\n"
                                   "backgroundColor=10,20,30\ncloseButtonTemplate=NoSuchButton\n\n"
                                   "[CloseLook]\ncontrolClass=CRV_UniButton\n");
    skin_.Write("general.ini",
                "[Shared]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=5,5,45,15\n"
                "style=WS_CHILD | WS_VISIBLE\n");
    skin_.Write("Dialogs/Test.ini", kDesignedDialogFile);
    skin_.Write("Dialogs/parts.ini",
                "[Second]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,50,70,70\n"
                "style=WS_CHILD | WS_VISIBLE\n");
  }

  // A dialog with the two resource items the design refers to, loaded.
  bool Load(TestDialog& dialog) {
    if (!dialog.Make(250, 150, {{kSub, "Static", 0, 200, 10, 30, 10}, {kMystery, "Static", 0, 200, 30, 30, 10}}))
      return false;
    dialog.RegisterControl("Sub", kSub, nullptr, nullptr);
    dialog.RegisterControl("Mystery", kMystery, nullptr, nullptr);
    return dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &dialog);
  }

  static RECT ChildRect(CWnd& dialog, int id) {
    RECT r{0, 0, 0, 0};
    if (CWnd* item = dialog.GetDlgItem(id)) {
      item->GetWindowRect(&r);
      dialog.ScreenToClient(&r);
    }
    return r;
  }

  DialogSkin skin_;
};

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(DesignerTest, LoadingCreatesControlsInSectionOrder) {
  TestDialog dialog;
  ASSERT_TRUE(Load(dialog));

  struct Expect {
    const char* name;
    int id;
    const char* rect;
  } created[] = {
      {nullptr, 101, "287,4,297,14"},  // the close button, made with the template, 3 and 4 from the corner
      {"Shared", 102, "5,5,45,15"},    // the general file's controls come first
      {"First", 103, "240,170,300,190"},  // placed by its rule once loaded
      {"Sub", kSub, "200,10,230,20"},     // a registered name keeps its id, the item its place
      {"Mystery", kMystery, "100,100,150,120"},
      {"Second", 104, "10,50,70,70"},  // from the included file; NoStyle took no id
  };
  HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD);
  for (const Expect& e : created) {
    if (e.name) {
      EXPECT_EQ(dialog.GetControlId(e.name), e.id) << e.name;
    }
    ASSERT_NE(dialog.GetDlgItem(e.id), nullptr) << e.name;
    EXPECT_EQ(Describe(ChildRect(dialog, e.id)), e.rect) << e.name;
    EXPECT_EQ(child, dialog.GetDlgItem(e.id)->GetSafeHwnd()) << e.name << ": z-order follows the sections";
    child = child ? ::GetWindow(child, GW_HWNDNEXT) : nullptr;
  }
  CString text;
  dialog.GetDlgItem(103)->GetWindowText(text);
  EXPECT_STREQ(text, "first");

  struct Entry {
    const char* name;
    bool valid;
    bool hasWindow;
  } entries[] = {{"Broken", false, false}, {"NoStyle", true, false}, {"Sub", true, true}};
  for (const Entry& want : entries) {
    bool found = false;
    for (int i = 0; i < dialog.GetControlEntryCount(); ++i) {
      tagsRVBDDControlEntry e;
      ASSERT_TRUE(dialog.GetControlEntry(i, &e));
      if (e.name != want.name) continue;
      found = true;
      EXPECT_EQ(e.valid, want.valid) << want.name;
      EXPECT_EQ(e.window != nullptr, want.hasWindow) << want.name;
    }
    EXPECT_TRUE(found) << want.name << " is kept as an entry";
  }
  EXPECT_EQ(dialog.GetDlgItem(105), nullptr) << "invalid sections create nothing";
  CWnd* close = nullptr;
  int closeId = 0;
  EXPECT_TRUE(dialog.GetTitleButton(RVBDLG_FLG_CLOSE_BUTTON, &close, &closeId));
  EXPECT_EQ(closeId, 101);
  EXPECT_FALSE(dialog.GetTitleButton(RVBDLG_FLG_MINIMIZE_BUTTON, &close, nullptr));

  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_STREQ(caption, "Hello");
  EXPECT_EQ(dialog.GetBackgroundColorRef(), RGB(10, 20, 30)) << "the dialog template was applied";
  EXPECT_TRUE(dialog.GetFlags() & RVBDLG_FLG_CLOSE_BUTTON);
  RECT window{0, 0, 0, 0};
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.right - window.left, 300);
  EXPECT_EQ(window.bottom - window.top, 200);
  EXPECT_EQ(dialog.GetDesignerFlags(), RVBDD_FLAG_USE_INI_Z_ORDER);
}

TEST_F(DesignerTest, ResizingMovesControlsByTheFirstRuleSetOnly) {
  TestDialog dialog;
  ASSERT_TRUE(Load(dialog));
  ASSERT_NE(dialog.GetLayoutManager(), nullptr);
  EXPECT_EQ(dialog.GetLayoutManager()->GetLayoutSetCount(), 1u) << "ALIGNMENT3 without ALIGNMENT2 is not read";

  struct Case {
    int width, height;
    const char* first;
  } cases[] = {
      {400, 300, "340,270,400,290"},
      {500, 250, "440,220,500,240"},
      {300, 200, "240,170,300,190"},
  };
  for (const Case& c : cases) {
    dialog.SetWindowPos(nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog_test::Pump();
    EXPECT_EQ(Describe(ChildRect(dialog, 103)), c.first) << c.width << " x " << c.height;
    EXPECT_EQ(Describe(ChildRect(dialog, 104)), "10,50,70,70") << "Second's rule lies in a set never read";
  }
}

TEST_F(DesignerTest, RulesOnWindowsWithoutObjectsSurviveIdleAndDestroyedControls) {
  // "Loose" is a resource item the design neither creates nor subclasses, so
  // finding it yields a temporary object that the loop frees when it idles.
  skin_.Write("Dialogs/Loose.ini",
              "[dialog]\nname=Loose\nposition=0,0,300,200\ncontrolTemplateFile=controls.ini\n\n"
              "[First]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,20,70,40\n"
              "style=WS_CHILD | WS_VISIBLE\n\n"
              "[Second]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,50,70,70\n"
              "style=WS_CHILD | WS_VISIBLE\n\n"
              "[ALIGNMENT1]\n"
              "a=Loose,,RVGUI_RIGHT,RVGUI_BOTTOM,0,0,0,40,20,0,0\n"
              "b=First,Loose,0,RVGUI_TOP,0,0,0,0,-30,0,0\n"
              "c=Second,,RVGUI_LEFT,RVGUI_BOTTOM,0,0,0,-5,60,0,0\n"
              "d=Second,First,RVGUI_RIGHT,0,0,0,0,-5,0,0,0\n");
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(250, 150, {{kSub, "Static", 0, 200, 10, 30, 10}}));
  dialog.RegisterControl("Loose", kSub, nullptr, nullptr);
  ASSERT_TRUE(dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Loose.ini", &dialog));
  const int second = dialog.GetControlId("Second");
  for (int i = 0; i < 100; ++i) {
    CWnd::DeleteTempMap();  // what the message loop does whenever its queue runs empty
    if (i == 50) {
      // The designer mode deletes control objects that rules still name.
      CWnd* first = dialog.GetDlgItem(dialog.GetControlId("First"));
      ASSERT_NE(first, nullptr);
      first->DestroyWindow();
    }
    dialog.SetWindowPos(nullptr, 0, 0, 300 + i, 200 + i, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog_test::Pump();
    const std::string size = std::to_string(300 + i) + " x " + std::to_string(200 + i);
    const std::string loose = std::to_string(260 + i) + "," + std::to_string(180 + i) + "," +
                              std::to_string(290 + i) + "," + std::to_string(190 + i);
    EXPECT_EQ(Describe(ChildRect(dialog, kSub)), loose) << size << ": the loose item follows the corner";
    const std::string left = i < 50 ? "75" : "5";  // without First, its rule rests and only the edge rule holds
    EXPECT_EQ(Describe(ChildRect(dialog, second)),
              left + "," + std::to_string(140 + i) + "," + std::to_string(std::stoi(left) + 60) + "," +
                  std::to_string(160 + i))
        << size;
    if (i < 50) {
      EXPECT_EQ(Describe(ChildRect(dialog, dialog.GetControlId("First"))),
                "10," + std::to_string(210 + i) + ",70," + std::to_string(230 + i))
          << size << ": below the loose item";
    }
  }
}

TEST_F(DesignerTest, AWrittenEditKeepsTheSizeAUserSeesWithoutItsOwnBorder) {
  // An edit that draws its border grows by it when it is made; written
  // back with its window's size, it would grow again at every round.
  skin_.Write("edits.ini", std::string(kGeneralImages) +
                               "[Framed]\ncontrolClass=CRV_Edit\noptions=RVE_OPT_INITFLAGS\n"
                               "flags=RVE_BORDER_OWNERDRAWN\n\n[Plain]\ncontrolClass=CRV_Edit\n");
  skin_.Write("Dialogs/Edits.ini",
              "[dialog]\nname=Edits\nposition=0,0,300,200\ncontrolTemplateFile=edits.ini\n\n"
              "[Framed]\ncreate=create\ntype=CRV_Edit\ntemplate=Framed\nposition=10,10,110,30\n"
              "style=WS_CHILD | WS_VISIBLE\n\n"
              "[Plain]\ncreate=create\ntype=CRV_Edit\ntemplate=Plain\nposition=10,50,110,70\n"
              "style=WS_CHILD | WS_VISIBLE\n");
  for (int round = 0; round < 2; ++round) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Make(250, 150));
    ASSERT_TRUE(dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Edits.ini", &dialog));
    EXPECT_EQ(Describe(ChildRect(dialog, dialog.GetControlId("Framed"))), "7,7,113,33")
        << "round " << round << ": grown by the default border of 3";
    ASSERT_TRUE(dialog.WriteDesign(nullptr, nullptr));
    const std::string written = lumira::test::TempDir::read(skin_.LinuxPath("Dialogs/Edits.ini"));
    const struct {
      const char* section;
      const char* position;
    } expected[] = {{"[Framed]", "10, 10, 110, 30"}, {"[Plain]", "10, 50, 110, 70"}};
    for (const auto& e : expected) {
      const size_t at = written.find(e.section);
      ASSERT_NE(at, std::string::npos) << e.section;
      EXPECT_NE(written.find(std::string("position        =             ") + e.position + "\r\n", at),
                std::string::npos)
          << "round " << round << " " << e.section << ":\n" << written;
    }
  }
}

TEST_F(DesignerTest, RegistryAnswers) {
  CRV_BeautyDialogDesigner designer;
  EXPECT_FALSE(designer.RegisterControl("a", -1, nullptr, nullptr)) << "-1 is never stored";
  EXPECT_TRUE(designer.RegisterControl("a", 7, nullptr, nullptr));
  EXPECT_FALSE(designer.RegisterControl("a", 8, nullptr, nullptr)) << "same name";
  EXPECT_TRUE(designer.RegisterControl("A", 9, nullptr, nullptr)) << "names compare with case";
  EXPECT_EQ(designer.GetControlId("A"), 9);
  EXPECT_STREQ(designer.GetControlName(7), "a");
  EXPECT_EQ(designer.GetControlName(8), nullptr);
  EXPECT_FALSE(designer.UnregisterControl("a", 9)) << "name and id must both match";
  EXPECT_TRUE(designer.UnregisterControl("a", 7));
  EXPECT_EQ(designer.GetControlId("a"), -1);
  EXPECT_TRUE(designer.CheckName("a", false));
  EXPECT_TRUE(designer.CheckName("A", true));
}

TEST_F(DesignerTest, LoadFailures) {
  struct Case {
    const char* what;
    const char* path;
  } cases[] = {
      {"no path", ""},
      {"missing file", "Dialogs\\Nothing.ini"},
  };
  for (const Case& c : cases) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Make(100, 100));
    EXPECT_FALSE(dialog.LoadDesign(skin_.Folder().c_str(), c.path, &dialog)) << c.what;
  }
  CRV_BeautyDialogDesigner plain;
  CWnd window;
  EXPECT_FALSE(plain.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &window)) << "not a skinned dialog";

  skin_.Write("Dialogs/BadTemplates.ini", "[dialog]\ncontrolTemplateFile=missing.ini\n");
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(100, 100));
  EXPECT_FALSE(dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\BadTemplates.ini", &dialog));
}

TEST_F(DesignerTest, DialogsSharingATemplateFileReleaseItInTurn) {
  const int before = GetControlTemplateFileCount();
  auto first = std::make_unique<TestDialog>();
  TestDialog second;
  ASSERT_TRUE(Load(*first));
  ASSERT_TRUE(Load(second));
  const int loaded = GetControlTemplateFileCount();
  EXPECT_EQ(loaded, before + 2) << "controls.ini and dialogs.ini, once each";

  first.reset();  // WM_DESTROY releases its design
  EXPECT_EQ(GetControlTemplateFileCount(), loaded) << "the other dialog still uses dialogs.ini";
  EXPECT_TRUE(second.TemplateExists("DialogLook"));
  EXPECT_TRUE(second.ApplyDialogTemplate()) << "its template records are still alive";

  EXPECT_TRUE(second.ReleaseDesign());
  EXPECT_EQ(GetControlTemplateFileCount(), loaded - 1) << "the last user lets it go";
  EXPECT_FALSE(second.ReleaseDesign()) << "only once";
}

// The text WriteDesign must produce for the loaded design, built here from
// the column formats.
std::string ExpectedDesign(TestDialog& dialog) {
  const auto styles = [&](DWORD style, int id) {
    std::string text;
    g_pRVStringAndIntTable->StyleToText(static_cast<int>(style), text, dialog.GetDlgItem(id)
                                                                            ? dialog.GetDlgItem(id)->GetSafeHwnd()
                                                                            : nullptr);
    return text;
  };
  std::string exStyle;
  g_pRVStringAndIntTable->ExStyleToText(0, exStyle);
  RECT visible{0, 0, 0, 0};
  dialog.GetVisibleWindowRect(&visible);
  std::string s =
      "########################################################\n"
      "# generated by CRV_BeautyDialogDesigner, do not modify #\n"
      "########################################################\n\n"
      "# dialog related information \n\n"
      "[dialog]\n\n"
      "name                 =            Test\n"
      "text                       =            Hello\n"
      "template             =            DialogLook\n"
      "position             =            " + std::to_string(visible.left) + ", " + std::to_string(visible.top) +
      ", " + std::to_string(visible.right) + ", " + std::to_string(visible.bottom) + "\n"
      "controlTemplateFile        =            controls.ini\n"
      "dialogControlTemplateFile  =            dialogs.ini\n\n"
      "generalControlsFile  =            general.ini\n\n"
      "dialogIniFlags       =            RVBDD_FLAG_USE_INI_Z_ORDER\n\n"
      "# control information \n";
  struct Section {
    const char* name;
    const char* type;
    const char* text;
    DWORD style;
    int id;
    const char* position;
    const char* create;
  } sections[] = {
      {"First", "CRV_Static", "first", WS_CHILD | WS_VISIBLE, 103, "10, 20, 70, 40", "create"},
      {"Sub", "CRV_Static", "", 0, kSub, "200, 10, 230, 20", "subclass"},
      {"Mystery", "unknown", "", 0, kMystery, "100, 100, 150, 120", "subclass"},
      {"NoStyle", "CRV_Static", "", 0, -1, "0, 0, 10, 10", "create"},
      {"Second", "CRV_Static", "", WS_CHILD | WS_VISIBLE, 104, "10, 50, 70, 70", "create"},
  };
  for (const Section& c : sections) {
    s += std::string("\n[") + c.name + "]\n\n";
    s += std::string("type            =             ") + c.type + "\n";
    s += "template        =             Plain\n";
    s += std::string("text            =             ") + c.text + "\n";
    s += "style           =             " + styles(c.style, c.id) + "\n";
    s += "styleEx         =             " + exStyle + "\n";
    s += std::string("position        =             ") + c.position + "\n";
    s += std::string("create          =             ") + c.create + "\n";
  }
  s += "\n################################################\n#\n#                  Alignment infos\n#\n"
       "################################################\n"
       "[ALIGNMENT1]\na = First,,RVGUI_RIGHT,RVGUI_BOTTOM,0,0,0,60,30,0,0\n"
       "[ALIGNMENT3]\na = Second,,RVGUI_LEFT,RVGUI_TOP,0,0,0,0,0,0,0\n";
  std::string crlf;
  for (char ch : s) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return crlf;
}

TEST_F(DesignerTest, WriteDesignWritesTheColumnsAndKeepsABackup) {
  TestDialog dialog;
  ASSERT_TRUE(Load(dialog));
  const std::string expected = ExpectedDesign(dialog);
  std::string path, backup;
  ASSERT_TRUE(dialog.WriteDesign(&path, &backup));
  EXPECT_EQ(path.substr(path.size() - 16), "Dialogs\\Test.ini");
  EXPECT_TRUE(std::regex_search(backup, std::regex(R"(Test\.ini_[A-Z][a-z]{2}_[A-Z][a-z]{2}_{1,2}\d{1,2}_\d\d_\d\d_\d\d_\d{4}_\.ini$)")))
      << backup;
  const std::string written = lumira::test::TempDir::read(skin_.LinuxPath("Dialogs/Test.ini"));
  EXPECT_EQ(written, expected);
  const std::string kept = lumira::test::TempDir::read(skin_.LinuxPath("Dialogs/" + backup.substr(backup.rfind('\\') + 1)));
  std::string original;
  for (char c : std::string(kDesignedDialogFile)) {
    if (c == '\n') original += '\r';
    original += c;
  }
  EXPECT_EQ(kept, original) << "the backup is the old file";

  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("python3"), "python3");
  int exitCode = -1;
  const std::string sections = lumira::test::RunProgram(
      {"python3", "-c",
       "import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\nc.read(sys.argv[1])\n"
       "print(','.join(c.sections()))",
       skin_.LinuxPath("Dialogs/Test.ini")},
      &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(sections, "dialog,First,Sub,Mystery,NoStyle,Second,ALIGNMENT1,ALIGNMENT3\n")
      << "the dialog file's sections in order, none of the general file's";

  TestDialog again;
  ASSERT_TRUE(Load(again)) << "the written design loads";
  EXPECT_EQ(again.GetControlId("Second"), 104);
}

}  // namespace

namespace {

// A listener that answers as told and counts what it was asked.
class Answering : public CRV_BeautyDialogDesignerListener {
 public:
  bool accept = true;
  bool handle = false;
  bool tip = false;
  std::string text;
  int accepted = 0, messages = 0, tips = 0, queries = 0;
  bool OnAcceptControlType(const CRV_Sender&, const std::string&) override {
    ++accepted;
    return accept;
  }
  bool OnDialogMessage(const CRV_Sender&, LRESULT* result, UINT message, WPARAM, LPARAM) override {
    if (message != WM_USER + 7 && message != WM_SETTEXT) return false;
    ++messages;
    if (handle) *result = 42;
    return handle;
  }
  bool OnToolTipText(const CRV_Sender&, UINT, NMHDR*, LRESULT*) override {
    ++tips;
    return tip;
  }
  std::string OnQueryText(const CRV_Sender&, DWORD, DWORD, DWORD) override {
    ++queries;
    return text;
  }
};

TEST_F(DesignerTest, EventAnswerRules) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(100, 80));
  Answering first, second;
  dialog.CRV_BeautyDialogDesignerListenerAccu::RegisterListener(&first);
  dialog.CRV_BeautyDialogDesignerListenerAccu::RegisterListener(&second);
  const CRV_Sender sender(&dialog);

  first.accept = false;
  EXPECT_FALSE(dialog.OnAcceptControlType(sender, "CRV_Static"));
  EXPECT_EQ(second.accepted, 0) << "the first refusal stops the question";
  first.accept = true;
  EXPECT_TRUE(dialog.OnAcceptControlType(sender, "CRV_Static"));
  EXPECT_EQ(second.accepted, 1);

  second.tip = true;
  EXPECT_TRUE(dialog.OnToolTipText(sender, 5, nullptr, nullptr));
  EXPECT_EQ(first.tips + second.tips, 2) << "every listener is asked";

  second.text = "second";
  EXPECT_EQ(dialog.OnQueryText(sender, 0, 0, 0), "second");
  first.text = "first";
  EXPECT_EQ(dialog.OnQueryText(sender, 0, 0, 0), "first");
  EXPECT_EQ(second.queries, 1) << "the first non-empty text stops the question";

  dialog.SendMessage(WM_USER + 7);
  EXPECT_EQ(first.messages, 0) << "messages are offered only with the dialog flag";
  dialog.ModifyFlags(RVBDLG_FLG_OFFER_MESSAGES, false);
  first.handle = true;
  EXPECT_EQ(dialog.SendMessage(WM_USER + 7), 42) << "the listener's result";
  EXPECT_EQ(second.messages, 0) << "later listeners are not asked";
  dialog.SetWindowText("changed");
  CString text;
  dialog.GetWindowText(text);
  EXPECT_STREQ(text, "test") << "a handled message never reaches the dialog's own procedure";

  // A listener dropping a section: the control is neither listed nor made.
  first.accept = false;
  TestDialog loaded;
  loaded.CRV_BeautyDialogDesignerListenerAccu::RegisterListener(&first);
  ASSERT_TRUE(Load(loaded));
  EXPECT_EQ(loaded.GetControlEntryCount(), 0);
  EXPECT_EQ(loaded.GetControlId("First"), -1);
  loaded.CRV_BeautyDialogDesignerListenerAccu::UnregisterListener(&first);
  dialog.CRV_BeautyDialogDesignerListenerAccu::UnregisterListener(&first);
  dialog.CRV_BeautyDialogDesignerListenerAccu::UnregisterListener(&second);
}

TEST_F(DesignerTest, CaptureTakesLivePositionsAndAdoptsRegisteredWindows) {
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(250, 150, {{kSub, "Static", 0, 200, 10, 30, 10}, {kMystery, "Static", 0, 200, 30, 30, 10},
                                     {60, "Static", 0, 5, 100, 40, 12}}));
  dialog.RegisterControl("Sub", kSub, nullptr, nullptr);
  dialog.RegisterControl("Mystery", kMystery, nullptr, nullptr);
  dialog.RegisterControl("Extra", 60, nullptr, nullptr);
  ASSERT_TRUE(dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &dialog));
  const int before = dialog.GetControlEntryCount();
  dialog.GetDlgItem(kSub)->MoveWindow(20, 30, 30, 10, FALSE);
  EXPECT_EQ(dialog.CaptureDesign(), before + 1) << "the registered window without a section";
  tagsRVBDDControlEntry e;
  bool foundSub = false, foundExtra = false;
  for (int i = 0; dialog.GetControlEntry(i, &e); ++i) {
    if (e.name == "Sub") {
      foundSub = true;
      EXPECT_EQ(Describe(e.position), "20,30,50,40") << "the live position";
    }
    if (e.name == "Extra") {
      foundExtra = true;
      EXPECT_EQ(e.type, "unknown");
      EXPECT_FALSE(e.create) << "taken over, not created";
      EXPECT_EQ(Describe(e.position), "5,100,45,112");
    }
  }
  EXPECT_TRUE(foundSub);
  EXPECT_TRUE(foundExtra);
  ASSERT_TRUE(dialog.WriteDesign(nullptr, nullptr));
  const std::string written = lumira::test::TempDir::read(skin_.LinuxPath("Dialogs/Test.ini"));
  EXPECT_NE(written.find("[Extra]\r\n\r\ntype            =             unknown\r\n"), std::string::npos);
  EXPECT_NE(written.find("create          =             subclass\r\n", written.find("[Extra]")), std::string::npos);
}

}  // namespace

namespace {

// Changes the id of the buttons it is told about before they are made.
class Renumbering : public CRV_BeautyDialogDesignerListener {
 public:
  int buttons = 0, labels = 0;
  void OnBeforeCreateButton(const CRV_Sender&, tagsRVTemplate* record, int* id, const std::string& name) override {
    ++buttons;
    if (name == "Go" && record) *id = 300;
  }
  void OnBeforeCreateLabel(const CRV_Sender&, tagsRVTemplate*, int*, const std::string&) override { ++labels; }
};

TEST_F(DesignerTest, ButtonSectionsMakeSkinnedButtons) {
  skin_.Write("Dialogs/Buttons.ini",
              "[dialog]\ncontrolTemplateFile=controls.ini\ndialogControlTemplateFile=dialogs.ini\n"
              "template=DialogLook\n\n"
              "[Go]\ncreate=create\ntype=CRV_UniButton\ntemplate=CloseLook\nposition=10,10,60,30\n"
              "style=WS_CHILD | WS_VISIBLE\ntext=Go\n\n"
              "[Label]\ncreate=create\ntype=CRV_Static\ntemplate=Plain\nposition=10,40,60,50\nstyle=WS_CHILD\n\n"
              "[Tabs]\ncreate=create\ntype=CRV_NoSuchCtrl\ntemplate=Plain\nposition=10,60,60,70\nstyle=WS_CHILD\n");
  TestDialog dialog;
  ASSERT_TRUE(dialog.Make(200, 100));
  Renumbering listener;
  dialog.CRV_BeautyDialogDesignerListenerAccu::RegisterListener(&listener);
  ASSERT_TRUE(dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Buttons.ini", &dialog));
  EXPECT_EQ(listener.buttons, 1);
  EXPECT_EQ(listener.labels, 1);
  EXPECT_EQ(dialog.GetControlId("Go"), 300) << "the listener's id is registered";
  CWnd* go = dialog.GetDlgItem(300);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(dynamic_cast<CRV_UniButton*>(CWnd::FromHandlePermanent(go->GetSafeHwnd())), nullptr)
      << "a skinned button made by the designer";
  CString text;
  go->GetWindowText(text);
  EXPECT_STREQ(text, "Go");
  EXPECT_EQ(Describe(ChildRect(dialog, 300)), "10,10,60,30");

  tagsRVBDDControlEntry tabs;
  for (int i = 0; dialog.GetControlEntry(i, &tabs); ++i)
    if (tabs.name == "Tabs") break;
  ASSERT_EQ(tabs.name, "Tabs");
  EXPECT_EQ(tabs.control, nullptr) << "a class without a row answers as an unknown type";
  EXPECT_EQ(tabs.window, nullptr);
  dialog.CRV_BeautyDialogDesignerListenerAccu::UnregisterListener(&listener);
}

}  // namespace
