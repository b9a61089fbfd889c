// The presentation script language: tokens, expressions, statements,
// element properties, the built-ins, what a script may reach outside the
// presentation, and event scripts and click commands in a running player.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/PresentationWriter.h"
#include "programs/player/ScriptEngine.h"
#include "programs/player/ScriptLexer.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/programs/player/ScriptTestHost.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace {

using lumira::test::ScopedEnv;
using lumira::test::TempDir;
using player_test::Counted;
using player_test::Element;
using player_test::TestHost;
using player_test::Viewer;

// A player that runs scripts off screen, without presentation or with the
// one in `show` (a Linux path).
struct ScriptPlayer {
  Viewer viewer;
  PlayerPtr player;
  explicit ScriptPlayer(bool screensaver = false, const std::string& show = {})
      : player(show.empty() ? CreatePlayer(kModeOffscreen, nullptr)
                            : CreatePlayer(kModeFile, platform::ToDrivePath(show).c_str())) {
    if (player) AttachScriptEngine(player.get(), std::make_unique<TestHost>(&viewer), screensaver);
  }
  int Run(const std::string& text) { return RunScriptText(player.get(), nullptr, text); }
  ScriptValue Get(const std::string& name) {
    ScriptValue value;
    EXPECT_TRUE(ScriptVariable(player.get(), name, &value)) << name;
    return value;
  }
};

TEST(ScriptTokenTest, ReadsTheTokensAndLexicalErrorsOfTheText) {
  struct Row {
    std::string text;
    std::vector<int> codes;
  };
  const std::vector<Row> rows = {
      {"a==b", {kTokName, kTokEqual, kTokName}},
      {"a = = b", {kTokName, kTokAssign, kTokAssign, kTokName}},
      {"x<<2>>1<=>=<>!=!&|", {kTokName, kTokShiftLeft, kTokInt, kTokShiftRight, kTokInt, kTokLessEqual,
                               kTokGreaterEqual, kTokLess, kTokGreater, kTokNotEqual, kTokNot, kTokAnd, kTokOr}},
      {"12abc", {kTokBadNumber}},
      {"12.5x", {kTokBadFloat}},
      {"1.2.3", {kTokBadFloat}},
      {"12. ", {kTokFloat}},
      {"_a #b $c", {kTokName, kTokName, kTokName}},
      {"Gr\xC3\xB6\xC3\x9F" "e", {kTokName}},
      {"\x01", {kTokStray}},
      {"(1,2)[3]:;.\n", {kTokOpen, kTokInt, kTokComma, kTokInt, kTokClose, kTokOpenBracket, kTokInt,
                         kTokCloseBracket, kTokColon, kTokSemicolon, kTokDot, kTokEndOfLine}},
  };
  for (const Row& row : rows) {
    std::vector<int> codes;
    size_t at = 0;
    for (int guard = 0; guard < 40; ++guard) {
      const RawToken token = ReadRawToken(row.text, at);
      if (token.code == kTokEndOfText) break;
      codes.push_back(token.code);
      if (token.code >= kTokUnfinishedString) break;
      at = token.end;
    }
    EXPECT_EQ(codes, row.codes) << row.text;
  }
  const RawToken real = ReadRawToken("12.25", 0);
  EXPECT_EQ(real.real, 12.25L);
  const RawToken quoted = ReadRawToken("\"say \"\"hi\"\" now\"", 0);
  ASSERT_EQ(quoted.code, kTokString);
  EXPECT_EQ(quoted.text, "say \"hi\" now");
  const std::string open = "x = \"runs on\r\nnext";
  const RawToken unfinished = ReadRawToken(open, 4);
  EXPECT_EQ(unfinished.code, kTokUnfinishedString);
  EXPECT_EQ(unfinished.end, open.find('\r')) << "the error stands at the line's end";
  EXPECT_EQ(ReadRawToken(std::string(4095, 'n'), 0).code, kTokName);
  EXPECT_EQ(ReadRawToken(std::string(4096, 'n'), 0).code, kTokTooLong);
  EXPECT_EQ(ReadRawToken("\"" + std::string(4096, 's') + "\"", 0).code, kTokTooLong);
  EXPECT_EQ(ReadRawToken(std::string(260, '7'), 0).code, kTokTooLong);
  EXPECT_EQ(ReadRawToken(std::string(259, '7'), 0).code, kTokInt);
}

TEST(ScriptExpressionTest, ComputesConvertsAndRefusesAsTheLanguageSays) {
  struct Row {
    const char* expression;
    const char* text;  // the value as text, or null when `error` is expected
    int error;
  };
  const Row rows[] = {
      {"1 + 2 * 3", "7", 0},
      {"-2 * 3", "-6", 0},
      {"--5", "5", 0},
      {"2 - -3", "5", 0},
      {"\"A\" + 1", "A1", 0},
      {"1 + \"A\"", "1A", 0},
      {"\"A\" - 1", nullptr, 21253},
      {"\"10\" == 10", "1", 0},
      {"\"9\" < 10", "0", 0},
      {"1 < 2 < 3", "1", 0},
      {"1.5 + 1", "2.5", 0},
      {"1.0", "1", 0},
      {"0.9999999", "1", 0},
      {"2.4999999", "2.5", 0},
      {"-9.9999999", "-10", 0},
      {"99.9999999", "100", 0},
      {"0.3", "0.3", 0},
      {"2147483647 + 1", nullptr, 21203},
      {"7 / 0", nullptr, 21204},
      {"7 / 2", "3", 0},
      {"-7 / 2", "-3", 0},
      {"-2147483648 / -1", nullptr, 21203},
      {"1 << 31", "-2147483648", 0},
      {"-1 << 1", nullptr, 21203},
      {"3 >> 1", nullptr, 21203},
      {"4 >> 1", "2", 0},
      {"5 << 32", "5", 0},
      {"1.5 << 1", nullptr, 21238},
      {"1 & 0 | 1", "1", 0},
      {"(1 + 2) * 3", "9", 0},
      {"(1 + 2", nullptr, 21233},
      {"1 +", nullptr, 21238},
      {"nothing + 1", nullptr, 2304},
      {"cint(\"12\")", "12", 0},
      {"cint(\"1Ah\")", "26", 0},
      {"cint()", nullptr, 21102},
      {"cfloat(\"2.5\") * 2", "5", 0},
      {"cfloat(\"-2\")", nullptr, 21129},
      {"instr(\"abc\", \"a\")", "1", 0},
      {"instr(\"abc\", \"c\")", "3", 0},
      {"instr(\"abc\", \"x\")", "0", 0},
      {"chr(65)", "A", 0},
      {"chr(200)", nullptr, 21101},
      {"rgb(255, 0, 0) == RED", "1", 0},
      {"argb(0, 255, 0, 0) == RED", "1", 0},
      {"rgb(256, 0, 0)", nullptr, 21104},
      {"rgb(1, 2)", nullptr, 21105},
      {"Format(5, \"000\")", "005", 0},
      {"Format(1234, \"#,###\")", "1,234", 0},
      {"Format(12, \"#,###\")", ",12", 0},
      {"Format(123456, \"##\")", "56", 0},
      {"strlen(\"\xC3\xA4" "b\")", "2", 0},
      {"left(\"\xC3\xA4" "bc\", 2)", "\xC3\xA4" "b", 0},
      {"right(\"abc\", 2)", "bc", 0},
      {"ucase(\"abc\") + lcase(\"DE\")", "ABCde", 0},
      {"strcmp(\"a\", \"b\")", "-1", 0},
      {"strcmpi(\"ABC\", \"abc\")", "0", 0},
      {"GetSysFolder(99)", "", 0},
      {"WinCall(\"libc.so.6\", \"abort\")", "0", 0},
      {"mciSendString(\"play x\") != 0", "1", 0},
      {"mciSendString(\"play x\")", "263", 0},
      {"mciSendString(\"\")", "0", 0},
      {"mciGetErrorString(263)", "The specified device is not open or is not recognized by MCI.", 0},
      {"mciGetErrorString(0)", "", 0},
  };
  for (const Row& row : rows) {
    ScriptPlayer p;
    const int error = p.Run(std::string("string out\nout = \"\" + (") + row.expression + ")\n");
    if (row.text == nullptr) {
      EXPECT_EQ(error, row.error) << row.expression;
    } else {
      EXPECT_EQ(error, 0) << row.expression;
      EXPECT_EQ(p.Get("out").text, row.text) << row.expression;
    }
  }
  ScriptPlayer p;
  EXPECT_EQ(p.Run("string s\ns = 2 > 1\nint n\nn = \"3\"\nfloat f\nf = 7\n"), 0);
  EXPECT_EQ(p.Get("s").text, "1");
  EXPECT_EQ(p.Get("n").number, 3) << "a string that holds a number converts";
  EXPECT_EQ(p.Get("f").real, 7.0L);
  // Nesting is bounded, so a hostile script cannot exhaust the stack.
  EXPECT_EQ(p.Run("int deep\ndeep = " + std::string(200, '(') + "1" + std::string(200, ')') + "\n"), 21238);
}

TEST(ScriptStatementTest, RunsLoopsBranchesAndDeclarationsAsWritten) {
  struct Row {
    const char* script;
    const char* variable;
    int32_t value;  // when `error` is 0
    int error;
  };
  const Row rows[] = {
      {"int i, n\nfor i = 10 to 1\nn = n + 1\nnext\n", "n", 1, 0},
      {"int i, n\nfor i = 10 to 1\nn = n + 1\nnext\n", "i", 10, 0},
      {"int i\nfor i = 1 to 3\nnext\n", "i", 3, 0},
      {"int i, n\nfor i = 10 to 1 step -3\nn = n + i\nnext\n", "n", 22, 0},
      {"int i\nfor i = 1 to 3 step 0\nnext\n", nullptr, 0, 21252},
      {"int n\nswitch 2\ncase 1:\nn = n + 1\ncase 2:\nn = n + 10\ncase 2:\nn = n + 100\nendcase\n", "n", 110, 0},
      {"int n\nswitch 9\ncase 1:\nn = 1\nendcase\nn = n + 5\n", "n", 5, 0},
      {"int n\nif 1 then n = 5\nendif\n", "n", 5, 0},
      {"int n\nIF 0 THEN\nn = 1\nElse\nn = 2\nendIf\n", "n", 2, 0},
      {"int n\nif 1 then\nif 0 then\nn = 1\nelse\nn = 2\nendif\nelse\nn = 3\nendif\n", "n", 2, 0},
      {"else\n", nullptr, 0, 21228},
      {"int i\nfor i = 1 to 2\nendif\n", nullptr, 0, 21202},
      {"next\n", nullptr, 0, 21219},
      {"if 0 then\nint n\n", nullptr, 0, 21225},
      {"case 1:\n", nullptr, 0, 21221},
      {"int a\na = 4\nint a\n", "a", 4, 0},
      {"int a\nfloat a\n", nullptr, 0, 21207},
      {"int t[5]\nint t[9]\nt[5] = 7\n", nullptr, 0, 21246},
      {"int t[5]\nint t[2][2]\n", nullptr, 0, 21211},
      {"int t[5]\nt[5] = 1\n", nullptr, 0, 21246},
      {"int m[3][4], x\nx = m[1]\n", nullptr, 0, 21245},
      {"int m[3][4]\nm[3][0] = 1\n", nullptr, 0, 21246},
      {"int big[65536][65536]\n", nullptr, 0, 21244},
      {"int Count, count\nCount = 1\ncount = 2\n", "Count", 1, 0},
      {"RED = 5\n", "RED", 5, 0},
      {"int ShowNextPage\n", nullptr, 0, 21206},
      {"int n\nrem n = 9\nn = n + 1\n", "n", 1, 0},
      {"Exit 1 2\n", nullptr, 0, 2565},
      {"int n\nn 5\n", nullptr, 0, 21234},
      {"42\n", nullptr, 0, 21200},
      {"Pause 10\n", nullptr, 0, 21251},
      {"Pause -1\n", nullptr, 0, 21000},
  };
  for (const Row& row : rows) {
    ScriptPlayer p;
    EXPECT_EQ(p.Run(row.script), row.error) << row.script;
    if (row.error == 0) EXPECT_EQ(p.Get(row.variable).number, row.value) << row.script;
  }
}

TEST(ScriptStatementTest, ErrorsAreReportedAndTheViewerDecidesWhetherTheRunGoesOn) {
  ScriptPlayer p;
  p.viewer.continueAfterError = true;
  EXPECT_EQ(p.Run("int n\nn = 1\nn = 1 / 0\nn = n + 1\nn = \"a\n"), 2560);
  EXPECT_EQ(p.Get("n").number, 2) << "the line after the error ran";
  ASSERT_EQ(p.viewer.errors.size(), 2u);
  EXPECT_EQ(p.viewer.errors[0].shownNumber, 1204);
  EXPECT_EQ(p.viewer.errors[0].line, 3);
  EXPECT_EQ(p.viewer.errors[0].lineText, "n = 1 / 0");
  EXPECT_EQ(p.viewer.errors[0].message, "Division durch null.");
  EXPECT_EQ(p.viewer.errors[1].shownNumber, 256) << "lexical errors show the code less 2304";
  p.viewer.errors.clear();
  p.viewer.continueAfterError = false;
  EXPECT_EQ(p.Run("n = 0\nn = 1 / 0\nn = 9\n"), 21204);
  EXPECT_EQ(p.Get("n").number, 0) << "\"No\" ends the run";
  // A script that never pauses is stopped by its budget, not answered.
  p.viewer.errors.clear();
  p.viewer.continueAfterError = true;
  EXPECT_EQ(p.Run("int k\nfor k = 1 to 2000000000\nnext\n"), kScriptStepsSpent);
  ASSERT_EQ(p.viewer.errors.size(), 1u);
  EXPECT_FALSE(p.viewer.errors[0].canContinue);
}

TEST(ScriptBuiltinTest, OpenDialogAnswersTheViewersChoiceOrNothing) {
  const struct {
    const char* what;
    std::string chosen;
    std::string answer;
  } cases[] = {
      {"a chosen file", "C:\\home\\ann\\a.jpg", "C:\\home\\ann\\a.jpg"},
      {"cancelled", "", ""},
      {"a path past 259 characters is no answer", "C:\\" + std::string(257, 'x'), ""},
  };
  for (const auto& c : cases) {
    ScriptPlayer p;
    p.viewer.chosenFile = c.chosen;
    ASSERT_EQ(p.Run("string s\ns = OpenDialog(\"Pick a picture\")\n"), 0) << c.what;
    EXPECT_EQ(p.Get("s").text, c.answer) << c.what;
    EXPECT_EQ(p.viewer.questions, std::vector<std::string>{"Pick a picture"}) << "the dialog's title: " << c.what;
  }
}

TEST(ScriptBuiltinTest, LineFileHandlesAreTheScriptsOwnAndForgedOnesAreRefused) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / ".config").string());
  std::filesystem::create_directories(dir.path() / "show");
  {
    std::ofstream(dir.path() / "show" / "lines.txt", std::ios::binary) << "first\r\nsecond\r\n";
  }
  ScriptPlayer p(false, player_test::WriteScriptShow((dir.path() / "show").string()));
  ASSERT_NE(p.player, nullptr);
  ASSERT_EQ(p.Run("int h, c\nstring a, b\nh = InitLineFile(\"lines.txt\")\nc = GetLineFileCount(h)\n"
                  "a = GetLineFile(h, 0)\nb = GetLineFile(h, 1)\n"),
            0)
      << (p.viewer.errors.empty() ? "" : p.viewer.errors[0].message);
  EXPECT_EQ(p.Get("c").number, 2);
  EXPECT_EQ(p.Get("a").text, "first");
  EXPECT_EQ(p.Get("b").text, "second");
  EXPECT_EQ(p.Run("b = GetLineFile(h, 2)\n"), 21119);
  EXPECT_EQ(p.Run("b = GetLineFile(305419896, 0)\n"), 21122) << "a forged handle";
  EXPECT_EQ(p.Run("c = GetLineFileCount(0)\n"), 21122);
  EXPECT_EQ(p.Run("ReleaseLineFile h\nc = GetLineFileCount(h)\n"), 21122) << "a released handle";
  EXPECT_EQ(p.Run("h = InitLineFile(\"/etc/passwd\")\n"), 21306) << "outside the script's folders";
  EXPECT_EQ(p.Run("h = InitLineFile(\"absent.txt\")\n"), 21115) << "inside, but not there";
}


std::string PageName(Player* player) {
  return player->currentPage != nullptr ? BlobText(GetAttr(player->currentPage->record, 6)) : "";
}

ElementObject* Named(Player* player, const char* name) {
  struct Search {
    const char* name;
    ElementObject* found = nullptr;
  } search{name};
  VisitObjects(
      player,
      [](ElementObject* object, void* data) {
        auto* s = static_cast<Search*>(data);
        if (object->record != nullptr && BlobText(GetAttr(object->record, 6)) == s->name) s->found = object;
        return 1;
      },
      &search, 7);
  return search.found;
}

void Click(HWND window, int x, int y) {
  SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The player program with the test's viewer in place of message boxes.
struct ShownScripts {
  Viewer viewer;
  Player* player = nullptr;
  HWND window = nullptr;
  explicit ShownScripts(const std::string& show) {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    StartPlayerServices();
    RegisterPlayerClass();
    if (!OpenPresentation(kSourceFile, platform::ToDrivePath(show))) return;
    player = CurrentPlayer();
    window = PresentationWindow();
    AttachScriptEngine(player, std::make_unique<TestHost>(&viewer));
  }
  ~ShownScripts() {
    ClosePresentation();
    EndPlayerServices();
    lumira::display::StopDisplay();
  }
  int Run(ElementObject* object, const std::string& text) { return RunScriptText(player, object, text); }
  ScriptValue Get(const std::string& name) {
    ScriptValue value;
    EXPECT_TRUE(ScriptVariable(player, name, &value)) << name;
    return value;
  }
};

// The scripted show in the player program, with its "Logo" element.
class ScriptShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shown.player, nullptr);
    logo = Named(shown.player, "Logo");
    ASSERT_NE(logo, nullptr);
  }
  TempDir dir;
  ShownScripts shown{player_test::WriteScriptShow(dir.path().string())};
  ElementObject* logo = nullptr;
};

TEST_F(ScriptShowTest, EventScriptsAndClickCommandsChangePages) {
  ASSERT_EQ(PageName(shown.player), "One");
  Click(shown.window, 400, 60);
  EXPECT_EQ(PageName(shown.player), "Two") << "the click command ShowNextPage";
  Click(shown.window, 60, 60);
  EXPECT_EQ(PageName(shown.player), "One") << "ShowFormerPage goes back";
  Click(shown.window, 60, 60);
  EXPECT_EQ(PageName(shown.player), "One");
  EXPECT_EQ(shown.Get("clicks").number, 1) << "the onLUp script counted";
  Click(shown.window, 60, 60);
  EXPECT_EQ(PageName(shown.player), "Three") << "the second click's script shows page three";
  EXPECT_TRUE(shown.viewer.errors.empty());
  EXPECT_EQ(shown.Run(nullptr, "ShowPage \"Nowhere\"\n"), 21006);
  EXPECT_EQ(PageName(shown.player), "Three") << "a missing page keeps the target";
  EXPECT_EQ(shown.Run(nullptr, "ShowPage \"One\", 18\n"), 21007);
  EXPECT_EQ(shown.Run(nullptr, "ShowFirstPage\nShowNextPage\nShowNextPage\n"), 0);
  EXPECT_EQ(PageName(shown.player), "Three");
  EXPECT_EQ(shown.Run(nullptr, "ShowNextPage\n"), 21006) << "no page after the last";

  EXPECT_EQ(shown.Run(nullptr, "AddForegroundPage \"Two\"\nAddForegroundPage \"Two\"\n"), 0);
  EXPECT_EQ(shown.player->foregroundList.size(), 1u) << "added once";
  EXPECT_EQ(shown.Run(nullptr, "AddBackgroundPage \"Nowhere\"\n"), 21242);
  EXPECT_EQ(shown.Run(nullptr, "RemForegroundPage \"Two\"\nRemForegroundPage \"Two\"\n"), 0);
  EXPECT_TRUE(shown.player->foregroundList.empty());
  EXPECT_EQ(shown.Run(nullptr, "RemBackgroundPage\n"), 21243);

  // WaitAnimation holds the run until the fade has ended.
  ASSERT_EQ(shown.Run(nullptr, "int after\nShowPage \"One\", ANIM_FADE, ANIM_SPEED_FASTER\nWaitAnimation\nafter = 1\n"), 0);
  if (shown.player->runningTransitions > 0) EXPECT_EQ(shown.Get("after").number, 0) << "held while the fade runs";
  EXPECT_TRUE(lumira::test::WaitUntil(
      [&] {
        MSG message{};
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        return shown.Get("after").number == 1;
      },
      std::chrono::seconds(30)))
      << "and goes on after it";
  EXPECT_EQ(PageName(shown.player), "One");
}

TEST_F(ScriptShowTest, PropertiesReadAndWriteTheElementsAttributes) {
  ASSERT_EQ(shown.Run(logo, "int l, w, c, v\nstring t\nl = logo.left\nw = element(\"LOGO\").width\n"
                            "c = main.count\nt = this.title\nv = Logo.isVisible\n"),
            0);
  EXPECT_EQ(shown.Get("l").number, 320) << "0x8000 of a 640-pixel page";
  EXPECT_EQ(shown.Get("w").number, 160);
  EXPECT_EQ(shown.Get("c").number, 3) << "three pages";
  EXPECT_EQ(shown.Get("t").text, "Logo");
  EXPECT_EQ(shown.Get("v").number, 1);
  ASSERT_EQ(shown.Run(logo, "this.left = 100\nLogo.bgcolor = RED\nLogo.border.width = 4\nLogo.isvisible = 0\n"), 0);
  EXPECT_EQ(GetAttrInt(logo->record, 0, -1), 100 * 65536 / 640);
  EXPECT_EQ(GetAttrInt(logo->record, 5, -1), 0xFF0000);
  EXPECT_EQ(GetRecordAttrInt(GetAttr(logo->record, 4), 3, kKindBorder, -1), 4 * 65536 / 640);
  EXPECT_TRUE(logo->flags & kObjectHidden);
  EXPECT_EQ(shown.Run(logo, "Logo.reload\n"), 21237) << "only pictures reload";
  EXPECT_EQ(shown.Run(logo, "Logo.show\nLogo.repaint ANIM_NONE, 30\n"), 0);
  EXPECT_FALSE(logo->flags & kObjectHidden);
  // `event` runs another element's script now: the button's click count.
  EXPECT_EQ(shown.Run(logo, "int clicks\nclicks = 5\nButton.event ON_LUP\n"), 0);
  EXPECT_EQ(shown.Get("clicks").number, 6);
  EXPECT_EQ(shown.Run(logo, "Logo\n"), 21235);
  EXPECT_EQ(shown.Run(logo, "Logo.font.size = 3\n"), 21237) << "a text's property";
  EXPECT_EQ(shown.Run(logo, "int x\nx = element(\"Nobody\").left\n"), 21250);
  // While objects are made or destroyed no script may change the page.
  BYTE* scripts = NewAttrRecord();
  const std::vector<unsigned char> blob = player_test::Blob("ShowPage \"Two\"\n");
  SetRecordAttr(&scripts, kOnConstruct, AttrValue::Counted(blob.data()), kKindEventScripts);
  SetAttr(&logo->record, 3, AttrValue::Counted(scripts));
  BlockFree(scripts);
  EXPECT_EQ(RunEventScript(shown.player, logo, kOnConstruct), 1);
  EXPECT_EQ(PageName(shown.player), "One");
  ASSERT_FALSE(shown.viewer.errors.empty());
  EXPECT_EQ(shown.viewer.errors.back().error, 21006);
  EXPECT_EQ(shown.viewer.errors.back().eventName, "onConstruct");
  // The element's page goes; its script finds itself gone.
  EXPECT_EQ(shown.Run(logo, "ShowPage \"Two\"\nx = this.left\n"), 21251);
}

// The timer script the slideshow packager writes: fade the logo out,
// move it, fade it in, waiting for each fade inside the branch.
TEST_F(ScriptShowTest, TheSlideshowTimerScriptMovesTheLogoBetweenFades) {
  ASSERT_EQ(shown.Run(logo, "int move, x, y\nx = rnd(640 - logo.width)\ny = rnd(480 - logo.height)\n"
                            "if move == 0 then\nlogo.hide\nlogo.repaint ANIM_FADE, ANIM_SPEED_FASTER\nWaitAnimation\n"
                            "logo.left = x\nlogo.top = y\nlogo.show\nlogo.repaint ANIM_FADE, ANIM_SPEED_FASTER\n"
                            "WaitAnimation\nmove = 1\nendif\n"),
            0);
  EXPECT_TRUE(lumira::test::WaitUntil(
      [&] {
        MSG message{};
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        return shown.Get("move").number == 1;
      },
      std::chrono::seconds(30)));
  EXPECT_TRUE(shown.viewer.errors.empty());
  const int32_t x = shown.Get("x").number, y = shown.Get("y").number;
  EXPECT_GE(x, 1);
  EXPECT_LE(x, 480);
  EXPECT_EQ(GetAttrInt(logo->record, 0, -1), x * 65536 / 640);
  EXPECT_EQ(GetAttrInt(logo->record, 1, -1), y * 65536 / 480);
  EXPECT_FALSE(logo->flags & kObjectHidden);
}

TEST(ScriptPlayerTest, TheTextColourIsReadAndSetForTheWholeText) {
  TempDir dir;
  const std::string show = player_test::WriteTextShow(dir.path().string());
  if (show.empty()) GTEST_SKIP() << "DejaVu Sans is not installed";
  ShownScripts shown(show);
  ASSERT_NE(shown.player, nullptr);
  std::vector<ElementObject*> texts;
  VisitObjects(
      shown.player,
      [](ElementObject* object, void* data) {
        if (object->tag == kTagTEXT) static_cast<std::vector<ElementObject*>*>(data)->push_back(object);
        return 1;
      },
      &texts, 7);
  ASSERT_GE(texts.size(), 2u);
  ASSERT_EQ(shown.Run(texts[1], "int before, after\nbefore = this.fgcolor\nthis.fgcolor = GREEN\nafter = this.fgcolor\n"),
            0);
  EXPECT_EQ(shown.Get("before").number, -1) << "the rich text has runs of two colours";
  EXPECT_EQ(shown.Get("after").number, 0x00FF00);
  EXPECT_EQ(GetAttrInt(texts[1]->record, 11, -1), 0x00FF00);
  ASSERT_EQ(shown.Run(texts[0], "int plain\nplain = this.fgcolor\n"), 0);
  EXPECT_NE(shown.Get("plain").number, -1);
}

TEST_F(ScriptShowTest, APauseInsideALoopResumesInTheLoop) {
  ASSERT_EQ(shown.Run(logo, "int i\nstring trail\nfor i = 1 to 3\ntrail = trail + cstr(i)\nPause 60000\nnext\n"
                            "trail = trail + \"!\"\n"),
            0);
  EXPECT_EQ(shown.Get("trail").text, "1");
  EXPECT_TRUE(logo->flags & kObjectScriptPaused);
  EXPECT_EQ(shown.Run(logo, "Pause 10\n"), 21201) << "one pause per element";
  EXPECT_EQ(RunEventScript(shown.player, logo, -1), 1);
  EXPECT_EQ(shown.Get("trail").text, "12");
  EXPECT_EQ(RunEventScript(shown.player, logo, -1), 1);
  EXPECT_EQ(RunEventScript(shown.player, logo, -1), 1);
  EXPECT_EQ(shown.Get("trail").text, "123!") << "the loop's block survived every pause";
  EXPECT_FALSE(logo->flags & kObjectScriptPaused);
  EXPECT_EQ(RunEventScript(shown.player, logo, -1), 0) << "nothing is held any more";
}

TEST(ScriptSandboxTest, NothingLeavesThePresentationWithoutTheViewer) {
  TempDir dir;
  ScopedEnv home("HOME", (dir.path() / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "home" / ".config").string());
  std::filesystem::create_directories(dir.path() / "show");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  const std::string show = player_test::WriteScriptShow((dir.path() / "show").string());
  const std::string marker = (dir.path() / "marker").string();
  const std::string outside = platform::ToDrivePath((dir.path() / "elsewhere" / "log.txt").string());
  const std::string script = "int r\nr = WinCall(\"libc.so.6\", \"system\", \"touch " + marker + "\")\n"
                             "Execute \"/bin/sh\", \"open\", \"-c 'touch " + marker + "'\"\n"
                             "LogFile \"" + outside + "\", \"secret\", LOG_OVERWRITE\n"
                             "LogFile \"inside.log\", \"kept\"\n";
  for (const bool screensaver : {false, true}) {
    Viewer viewer;
    viewer.continueAfterError = true;
    PlayerPtr player(CreatePlayer(kModeFile, platform::ToDrivePath(show).c_str()));
    ASSERT_NE(player, nullptr);
    AttachScriptEngine(player.get(), std::make_unique<TestHost>(&viewer), screensaver);
    RunScriptText(player.get(), nullptr, script);
    ScriptValue r;
    ASSERT_TRUE(ScriptVariable(player.get(), "r", &r));
    EXPECT_EQ(r.number, 0);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere" / "log.txt")) << "nothing written outside";
    std::vector<int> errors;
    for (const auto& e : viewer.errors) errors.push_back(e.error);
    if (screensaver) {
      EXPECT_TRUE(viewer.questions.empty()) << "a screensaver asks nobody";
      EXPECT_EQ(errors, (std::vector<int>{21003, 21307}));
    } else {
      ASSERT_EQ(viewer.questions.size(), 2u);
      EXPECT_NE(viewer.questions[0].find("xdg-open \"/bin/sh\""), std::string::npos) << viewer.questions[0];
      EXPECT_EQ(viewer.questions[0].find("touch"), std::string::npos) << "arguments that are not passed are not shown";
      EXPECT_NE(viewer.questions[1].find((dir.path() / "elsewhere" / "log.txt").string()), std::string::npos)
          << viewer.questions[1];
      EXPECT_EQ(errors, (std::vector<int>{21307}));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "show" / "inside.log")) << "the presentation's folder is not written";
    std::ifstream kept(dir.path() / "home" / ".config" / "lumira" / "glimview" / "data" / "Scripted" / "inside.log");
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, screensaver ? "keptkept" : "kept") << "the presentation's data folder is writable";
  }
}

TEST(ScriptSandboxTest, StoredValuesGoToThePresentationsIniFile) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().string());
  const std::string config = (dir.path() / ".config").string();
  ScopedEnv configHome("XDG_CONFIG_HOME", config);
  const std::string show = player_test::WriteScriptShow(dir.path().string(), "My Show/1");
  Viewer viewer;
  PlayerPtr player(CreatePlayer(kModeFile, platform::ToDrivePath(show).c_str()));
  ASSERT_NE(player, nullptr);
  AttachScriptEngine(player.get(), std::make_unique<TestHost>(&viewer));
  ASSERT_EQ(RunScriptText(player.get(), nullptr,
                          "SetRegData \"count\", 12\nSetRegData \"who\", \"Ann Lee\"\nSetRegData \"f\", 2.5\n"
                          "int n\nstring s\nfloat f\nn = GetRegData(\"count\")\ns = GetRegData(\"who\")\n"
                          "f = GetRegData(\"f\")\nstring none\nnone = GetRegData(\"absent\")\n"),
            0) << (viewer.errors.empty() ? "" : viewer.errors[0].lineText);
  ScriptValue value;
  ASSERT_TRUE(ScriptVariable(player.get(), "n", &value));
  EXPECT_EQ(value.number, 12);
  ASSERT_TRUE(ScriptVariable(player.get(), "s", &value));
  EXPECT_EQ(value.text, "Ann Lee");
  ASSERT_TRUE(ScriptVariable(player.get(), "f", &value));
  EXPECT_EQ(value.real, 2.5L);
  ASSERT_TRUE(ScriptVariable(player.get(), "none", &value));
  EXPECT_EQ(value.text, "");
  const std::string ini = config + "/lumira/glimview/My Show_1.ini";
  ASSERT_TRUE(std::filesystem::exists(ini)) << "a sanitised name inside the configuration folder";
  const std::string read = lumira::test::RunProgram(
      {"python3", "-c",
       "import configparser,sys\nc=configparser.ConfigParser()\nc.read(sys.argv[1])\n"
       "print(c['Values']['who'])\nprint(c['Binary']['count'][:16])",
       ini});
  EXPECT_EQ(read, "Ann Lee\n0100000" "00C000000\n") << "type 1, then 12, little-endian";
  EXPECT_EQ(RunScriptText(player.get(), nullptr, "SetRegData \"a=b\", 1\n"), 21019) << "no name that breaks the file";
}

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(s);
  return port;
}

// The mail sink of smtp-sink.py in a folder of its own.
struct MailSink {
  TempDir dir;
  int port = FreePort();
  bool ready = false;
  explicit MailSink(const char* mode) {
    const std::string command = "/usr/bin/python3 " SMTP_SINK " '" + dir.path().string() + "' " +
                                std::to_string(port) + " " + mode + " >/dev/null 2>&1 &";
    if (std::system(command.c_str()) != 0) return;
    ready = lumira::test::WaitUntil([&] { return std::filesystem::exists(dir.path() / "ready"); },
                                    std::chrono::seconds(30));
  }
  ~MailSink() { std::ofstream(dir.path() / "stop") << "stop\n"; }
  bool Greeted() const { return std::filesystem::exists(dir.path() / "greeted"); }
  std::filesystem::path Message() const { return dir.path() / "message-1.eml"; }
};

bool HaveMailSink() {
  return lumira::test::RunProgram({"/usr/bin/python3", "-c", "import aiosmtpd; print('yes')"}) == "yes\n";
}

TEST(ScriptMailTest, AMailGoesOnlyWithTheViewersConsentAndArrivesWhole) {
  if (!HaveMailSink()) GTEST_SKIP() << "aiosmtpd is not installed";
  TempDir dir;
  ScopedEnv home("HOME", (dir.path() / "home").string());
  const std::string config = (dir.path() / "home" / ".config").string();
  ScopedEnv configHome("XDG_CONFIG_HOME", config);
  std::filesystem::create_directories(dir.path() / "show");
  std::filesystem::create_directories(config + "/lumira");
  const std::string show = player_test::WriteScriptShow((dir.path() / "show").string());
  std::vector<unsigned char> attachment(1000);
  for (size_t i = 0; i < attachment.size(); ++i) attachment[i] = static_cast<unsigned char>((i * 37 + i / 7) & 0xFF);
  player_test::WriteBytes((dir.path() / "show" / "photo.bin").string(), attachment);
  const std::string send = "SetSMTPServer 127, 0, 0, 1\n"
                           "SendMail \"ann@example.org\", \"bo@example.org\", \"Pictures\", \"Hello\" + chr(10) + \".\" + "
                           "chr(10) + \"=end\", \"photo.bin\"\n";
  for (const char* mode : {"accept", "reject-rcpt"}) {
    MailSink sink(mode);
    ASSERT_TRUE(sink.ready) << mode;
    std::ofstream(config + "/lumira/glimview.ini") << "[Mail]\nPort=" << sink.port << "\nHelo=player.test\n";
    Viewer viewer;
    PlayerPtr player(CreatePlayer(kModeFile, platform::ToDrivePath(show).c_str()));
    ASSERT_NE(player, nullptr);
    AttachScriptEngine(player.get(), std::make_unique<TestHost>(&viewer));
    ASSERT_EQ(RunScriptText(player.get(), nullptr, send), 0);
    ASSERT_EQ(viewer.questions.size(), 1u);
    EXPECT_NE(viewer.questions[0].find("bo@example.org"), std::string::npos) << viewer.questions[0];
    EXPECT_NE(viewer.questions[0].find("photo.bin"), std::string::npos) << "the viewer sees the attachment";
    EXPECT_FALSE(sink.Greeted()) << "without consent nothing connects";
    EXPECT_TRUE(viewer.shown.empty());
    viewer.agree = true;
    ASSERT_EQ(RunScriptText(player.get(), nullptr, send), 0);
    ASSERT_EQ(viewer.shown.size(), 1u);
    if (std::string(mode) == "reject-rcpt") {
      EXPECT_EQ(viewer.shown[0], ScriptErrorText(21017)) << "a refused recipient is a failure";
      EXPECT_FALSE(std::filesystem::exists(sink.Message()));
      continue;
    }
    EXPECT_EQ(viewer.shown[0], ScriptErrorText(21020));
    ASSERT_TRUE(std::filesystem::exists(sink.Message()));
    const std::string decoded = (dir.path() / "decoded.bin").string();
    const std::string lines = lumira::test::RunProgram(
        {"/usr/bin/python3", "-c",
         "import email,sys\nm=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
         "parts=list(m.walk())\nprint(m['To'], m.get_content_type())\n"
         "print(repr(parts[1].get_payload(decode=True).decode('latin-1')))\n"
         "open(sys.argv[2],'wb').write(parts[2].get_payload(decode=True))\nprint(parts[2].get_filename())",
         sink.Message().string(), decoded});
    EXPECT_EQ(lines, "bo@example.org multipart/mixed\n'Hello\\n.\\n=end\\n'\nphoto.bin\n")
        << "the point line arrives as text and the body decodes as labelled";
    int code = -1;
    lumira::test::RunProgram({"cmp", decoded, (dir.path() / "show" / "photo.bin").string()}, &code);
    EXPECT_EQ(code, 0) << "the attachment decodes byte-equal";
  }
}

TEST(ScriptExtensionTest, LibrariesBesideTheProgramAddFunctionsButNoCommands) {
  TempDir dir;
  std::filesystem::copy_file(SCRIPT_EXTENSION, dir.path() / "one.gvx");
  std::ofstream(dir.path() / "broken.gvx") << "not a library\n";
  std::ofstream(dir.path() / "other.txt") << "not looked at\n";
  EXPECT_EQ(LoadExtensionPlugins(platform::ToDrivePath(dir.path().string()).c_str()), 1)
      << "the library that is none is passed over";
  ScriptPlayer p;
  ASSERT_EQ(p.Run("int n\nstring s, c\nn = twice(21)\ns = Greet(\"Ann\")\nc = GetComputerName()\n"), 0);
  EXPECT_EQ(p.Get("n").number, 42);
  EXPECT_EQ(p.Get("s").text, "hello Ann");
  EXPECT_EQ(p.Get("c").text, "from the extension") << "an extension hides the built-in of its name";
  EXPECT_EQ(p.Run("n = twice()\n"), 21105) << "the library's own error";
  EXPECT_EQ(p.Run("Exit\n"), 0) << "a command keeps its name";
}
TEST(ScriptExtensionTest, OnlyTheInstalledFolderLoadsExtensionsNeverTheOneBesideACopy) {
  TempDir dir;
  const std::filesystem::path saved = dir.path() / "Downloads";
  const std::filesystem::path markers = dir.path() / "markers";
  std::filesystem::create_directories(saved);
  std::filesystem::create_directories(markers);
  // A show saved with the player's copy in it, and a library beside it.
  std::filesystem::copy_file(GLIMVIEW_PROGRAM, saved / "Holiday");
  std::filesystem::permissions(saved / "Holiday", std::filesystem::perms::owner_all);
  std::filesystem::copy_file(MARKER_EXTENSION, saved / "beside.gvx");
  const std::string bad = (saved / "bad.gvp").string();
  std::ofstream(bad) << "not a presentation";
  ScopedEnv marking("LUMIRA_TEST_MARKERS", markers.string());
  ScopedEnv home("HOME", (dir.path() / "home").string());
  for (const std::string& program : {std::string(GLIMVIEW_PROGRAM), (saved / "Holiday").string()}) {
    SCOPED_TRACE(program);
    std::filesystem::remove_all(markers);
    std::filesystem::create_directories(markers);
    int code = -1;
    lumira::test::RunProgram({program, bad}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(std::filesystem::exists(markers / "beside.gvx")) << "the library beside the copy never ran";
    EXPECT_TRUE(std::filesystem::exists(markers / std::filesystem::path(MARKER_EXTENSION).filename()))
        << "the installed folder's library loads";
  }
}

// What the timer of the message-box test presses once the question is up.
struct BoxKeys {
  HWND owner = nullptr;
  std::vector<int> keys;
  std::string caption;
};
BoxKeys g_boxKeys;

void PressOnceTheBoxIsUp(HWND, UINT, UINT_PTR id, DWORD) {
  HWND active = GetActiveWindow();
  if (active == nullptr || active == g_boxKeys.owner) return;
  KillTimer(nullptr, id);
  char caption[64] = {};
  GetWindowText(active, caption, sizeof caption);
  g_boxKeys.caption = caption;
  for (int key : g_boxKeys.keys) {
    lumira::user::InjectKey(key, true);
    lumira::user::InjectKey(key, false);
  }
}

// The player's own question before a program starts: a stray Enter says
// No, and only a move to Yes lets the program start.
TEST(ScriptBoxHostTest, EnterOnTheQuestionBeforeAProgramStartsAnswersNo) {
  TempDir dir;
  const std::filesystem::path bin = dir.path() / "bin";
  const std::filesystem::path marks = dir.path() / "marks";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(marks);
  // An opener of the test's own: it notes each target it was given.
  const std::filesystem::path opener = bin / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\ntouch \"" << marks.string() << "/$(basename \"$1\")\"\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  ScopedEnv searchPath("PATH", bin.string() + ":" + (path != nullptr ? path : ""));
  std::filesystem::create_directories(dir.path() / "show");
  const std::string show = player_test::WriteScriptShow((dir.path() / "show").string());
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  RegisterPlayerClass();
  ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show)));
  AttachScriptEngine(CurrentPlayer(), nullptr);
  const struct {
    const char* what;
    const char* target;
    std::vector<int> keys;
  } rows[] = {
      {"Enter alone", "first.txt", {VK_RETURN}},
      {"Left to Yes, then Enter", "second.txt", {VK_LEFT, VK_RETURN}},
  };
  for (const auto& row : rows) {
    g_boxKeys = BoxKeys{PresentationWindow(), row.keys, {}};
    SetTimer(nullptr, 0, 10, PressOnceTheBoxIsUp);
    EXPECT_EQ(RunScriptText(CurrentPlayer(), nullptr, std::string("Execute \"") + row.target + "\"\n"), 0) << row.what;
    EXPECT_EQ(g_boxKeys.caption, "Glimview Information:") << row.what;
  }
  // The program the second question allowed has run; the first never did.
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return std::filesystem::exists(marks / "second.txt"); }));
  EXPECT_FALSE(std::filesystem::exists(marks / "first.txt"));
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

}  // namespace
