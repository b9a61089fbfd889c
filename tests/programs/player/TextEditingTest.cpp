// Editing text in place: the document edits at caret positions (formats
// at run boundaries, paragraph breaks, whole UTF-8 characters, runs and
// text in step), the format of the whole text, and a text field of a
// presentation shown by the player program on the headless display that
// takes clicks, typing, Backspace, selections and the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/glimview/GlimviewProgram.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/PageDisplay.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/TextEditing.h"
#include "programs/player/TextEditor.h"
#include "programs/player/TextElement.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/TempDir.h"

namespace {

// The tests work on two levels. The first group builds a TextDocument by hand, changes it through
// TextEditor and checks that runs, paragraphs and text still agree. The second group opens a page
// with an editable field and a fixed text beside it, sends mouse and key messages to the window,
// and checks the field's document, its edit flags and the drawn pixels. Positions count
// characters, tabs and paragraph breaks, not bytes, and the end marker lies behind the last one.
// The fixture starts the display and the services before it opens the page and ends them in
// reverse.
CharFormat Plain() { return CharFormat{}; }
// Only the effect is set here, as these formats go straight into runs. A format meant as a change
// for SetCharFormat also needs the mask bit.
CharFormat Bold() {
  CharFormat f;
  f.effects = kEffectBold;
  return f;
}

// "ab" bold, "cd" plain, a paragraph break, "ef" in a centred paragraph,
// the end marker: positions a0 b1 c2 d3 ¶4 e5 f6.
TextDocument TwoParagraphs() {
  TextDocument doc;
  ParaFormat left, centre;
  centre.alignment = kAlignCentre;
  // Only the first paragraph is added by hand; the break mark below brings in the second, centred
  // one.
  doc.paragraphs.push_back(left);
  AppendTextRun(&doc, "ab", Bold());
  AppendTextRun(&doc, "cd", Plain());
  AppendMarkRun(&doc, kRunBreak | kRunParagraphEnd, Plain(), left, centre);
  AppendTextRun(&doc, "ef", Plain());
  AppendMarkRun(&doc, kRunEnd, Plain(), centre, centre);
  return doc;
}

// Every run starts where the one before it ends, and the runs hold the
// whole text.
void ExpectInStep(const TextDocument& doc, const char* what) {
  size_t at = 0;
  for (const TextRun& run : doc.runs) {
    // The running sum catches an edit that changes the text without moving the later runs. In
    // TwoParagraphs "ab" starts at 0 with length 2, so "cd" must start at 2.
    EXPECT_EQ(run.start, at) << what;
    // A run still pointing at a paragraph that a deletion removed would fail here.
    EXPECT_LT(run.paragraph, doc.paragraphs.size()) << what;
    at += run.length;
  }
  EXPECT_EQ(at, doc.text.size()) << what;
}

// The text of the runs of one paragraph.
std::string ParagraphText(const TextDocument& doc, size_t paragraph) {
  std::string text;
  for (const TextRun& run : doc.runs) {
    // Runs with a kind bit, such as breaks, tabs and the end marker, are left out. That is why the
    // line "Z\tabcd" is expected as "Zabcd".
    if (run.paragraph == paragraph && (run.kind & kRunKinds) == 0) text += doc.text.substr(run.start, run.length);
  }
  return text;
}

TEST(TextEditorTest, EditsAtCaretPositionsKeepRunsAndTextInStep) {
  const struct {
    const char* what;
    void (*edit)(TextEditor&);
    const char* text;           // the whole text afterwards, breaks as \r\n
    const char* firstParagraph;
    size_t paragraphs;
    // The format at a position inside a line is that of the character before it. In "abXcd"
    // position 2 follows the bold b; after positions 1 to 3 are deleted, "ad" has the plain d
    // before position 2.
    bool boldAtTwo;             // typing at position 2 would be bold
  } cases[] = {
      {"typing between two formats takes the first one's",
       [](TextEditor& e) { e.InsertText(2, "X"); }, "abXcd\r\nef", "abXcd", 2, true},
      {"typing after a paragraph break goes to the next line",
       [](TextEditor& e) { e.InsertText(5, "X"); }, "abcd\r\nXef", "abcd", 2, true},
      {"a paragraph break cuts a run and makes a paragraph",
       [](TextEditor& e) { e.InsertParagraphBreak(1); }, "a\r\nbcd\r\nef", "a", 3, true},
      {"Backspace at a paragraph's start joins it to the one before",
       [](TextEditor& e) { e.Delete(4, 5, true); }, "abcdef", "abcdef", 1, true},
      {"a deleted range inside one run",
       [](TextEditor& e) { e.Delete(2, 3); }, "abd\r\nef", "abd", 2, true},
      {"a deleted range ending inside the next run",
       [](TextEditor& e) { e.Delete(1, 3); }, "ad\r\nef", "ad", 2, false},
      {"a deleted range across runs and a break",
       [](TextEditor& e) { e.Delete(1, 6); }, "af", "af", 1, false},
      {"a tab is one position",
       [](TextEditor& e) { e.InsertTab(e.InsertText(0, "Z")); }, "Z\tabcd\r\nef", "Zabcd", 2, true},
      {"inserted text with tabs and line breaks of every kind",
       [](TextEditor& e) { e.InsertText(7, "x\ty\r\nz\nw"); }, "abcd\r\nefx\ty\r\nz\r\nw", "abcd", 4, true},
      {"the end marker is never deleted",
       [](TextEditor& e) { e.Delete(0, 100); }, "", "", 1, false},
  };
  // Each case starts from a fresh document, so its positions refer to the layout a0 b1 c2 d3,
  // break 4, e5 f6. Inserting at 7 therefore appends, and the two line breaks in that text raise
  // the paragraphs from 2 to 4.
  for (const auto& c : cases) {
    TextDocument doc = TwoParagraphs();
    TextEditor editor(&doc);
    c.edit(editor);
    ExpectInStep(doc, c.what);
    EXPECT_EQ(editor.Text(0, editor.Length()), c.text) << c.what;
    EXPECT_EQ(ParagraphText(doc, 0), c.firstParagraph) << c.what;
    EXPECT_EQ(doc.paragraphs.size(), c.paragraphs) << c.what;
    EXPECT_EQ(editor.FormatAt(2).effects & kEffectBold, c.boldAtTwo ? kEffectBold : 0u) << c.what;
    // Calling back() on an empty vector is undefined, so the test has to stop here if the end
    // marker is gone.
    ASSERT_FALSE(doc.runs.empty()) << c.what;
    EXPECT_TRUE(doc.runs.back().kind & kRunEnd) << c.what;
  }
}

TEST(TextEditorTest, JoinedParagraphsTakeTheCaretsParagraphFormat) {
  const struct {
    const char* what;
    bool formatOfLater;
    int alignment;
  } cases[] = {
      {"Backspace: the paragraph the caret stood in", true, kAlignCentre},
      {"Delete: the paragraph the caret stood in", false, kAlignLeft},
  };
  for (const auto& c : cases) {
    TextDocument doc = TwoParagraphs();
    // Position 4 is the break itself. The same deletion serves both keys, and the flag alone
    // decides whether the left or the centred format survives.
    TextEditor(&doc).Delete(4, 5, c.formatOfLater);
    ASSERT_EQ(doc.paragraphs.size(), 1u) << c.what;
    EXPECT_EQ(doc.paragraphs[0].alignment, c.alignment) << c.what;
    // The end marker counts too: its run pointed at paragraph 1, which no longer exists after the
    // join.
    for (const TextRun& run : doc.runs) EXPECT_EQ(run.paragraph, 0u) << c.what;
  }
}

TEST(TextEditorTest, PositionsAreWholeCharactersAndBreaks) {
  TextDocument doc;
  doc.paragraphs.push_back(ParaFormat{});
  // The literal is split because a hex escape takes in all hex digits that follow, so the b would
  // become part of \xA4.
  AppendTextRun(&doc, "\xC3\xA4" "b\xE2\x82\xAC", Plain());  // ä b €
  AppendMarkRun(&doc, kRunEnd, Plain(), ParaFormat{}, ParaFormat{});
  TextEditor editor(&doc);
  // Six bytes of text, 2 + 1 + 3, make three positions, and the end marker is not counted.
  EXPECT_EQ(editor.Length(), 3u);
  EXPECT_EQ(editor.Text(2, 3), "\xE2\x82\xAC");
  editor.Delete(0, 1);
  EXPECT_EQ(doc.text, "b\xE2\x82\xAC") << "both bytes of the ä go";
  EXPECT_EQ(editor.InsertText(2, "\r\n"), 3u) << "a CR LF pair is one position";
  EXPECT_EQ(editor.Text(0, editor.Length()), "b\xE2\x82\xAC\r\n");
  ExpectInStep(doc, "after the edits");
  // An insertion past the editor's bound is cut on a character boundary.
  const std::string big(TextEditor::kMaxTextBytes, 'x');
  // The document already holds text, so an insertion as long as the whole limit cannot fit and
  // must be shortened.
  editor.InsertText(0, big);
  EXPECT_LE(doc.text.size(), TextEditor::kMaxTextBytes);
  ExpectInStep(doc, "after the cut insertion");
}

TEST(TextEditorTest, FormatsOfARangeAndOfTheWholeText) {
  TextDocument doc;
  doc.paragraphs.push_back(ParaFormat{});
  CharFormat red, blue;
  red.colour = 0xFF0000;
  red.effects = kEffectColour;
  blue.colour = 0x0000FF;
  blue.effects = kEffectColour;
  AppendTextRun(&doc, "red", red);
  AppendTextRun(&doc, "blue", blue);
  AppendMarkRun(&doc, kRunEnd, blue, ParaFormat{}, ParaFormat{});
  CharFormat common;
  // The upper bound is exclusive, so this range takes in the end marker, which is blue as well.
  // The mask of the result tells which attributes all the runs share.
  ASSERT_TRUE(CommonCharFormat(doc, 0, doc.runs.size(), &common));
  EXPECT_FALSE(common.mask & kMaskColour) << "red and blue runs have no one colour";
  EXPECT_TRUE(common.mask & kMaskSize) << "all runs share one size";

  TextEditor editor(&doc);
  CharFormat bold;
  // The mask names what is to change and effects gives the new value; attributes outside the mask
  // stay as they are.
  bold.mask = kEffectBold;
  bold.effects = kEffectBold;
  // The range begins and ends inside runs, so both are cut: "red" into "r" and "ed", "blue" into
  // "bl" and "ue".
  editor.SetCharFormat(1, 5, bold);  // "ed" and "bl"
  ExpectInStep(doc, "after the format change");
  std::string boldText;
  for (const TextRun& run : doc.runs) {
    if (run.format.effects & kEffectBold) boldText += doc.text.substr(run.start, run.length);
  }
  EXPECT_EQ(boldText, "edbl");
  EXPECT_EQ(editor.FormatAt(1).colour, 0xFF0000u) << "the colours stay";

  CharFormat green;
  green.mask = kMaskColour;
  green.colour = 0x00FF00;
  editor.SetCharFormat(0, editor.Length(), green);
  // The end marker is left out this time, because the change covered only the positions up to
  // Length() and the marker lies behind them.
  ASSERT_TRUE(CommonCharFormat(doc, 0, doc.runs.size() - 1, &common));
  EXPECT_TRUE(common.mask & kMaskColour);
  EXPECT_EQ(common.colour, 0x00FF00u);
  EXPECT_FALSE(common.effects & kEffectAutoColour);
}

// The edit page shown by the player program on the headless display.
class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    show_ = player_test::WriteEditShow(dir_.path().string());
    // A skip in SetUp still leads to TearDown. player_ is null then, which tells TearDown that
    // nothing was started.
    if (show_.empty()) GTEST_SKIP() << "DejaVu Sans missing";
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    StartPlayerServices();
    ASSERT_TRUE(RegisterPlayerClass());
    ASSERT_TRUE(OpenPresentation(kSourceFile, platform::ToDrivePath(show_)));
    player_ = CurrentPlayer();
    window_ = PresentationWindow();
    // The clicks and pixel loops use fixed coordinates, so they hold only if the page is shown at
    // its expected width.
    ASSERT_EQ(player_->surface->frameRect.width, 640);
    ASSERT_NE(field(), nullptr);
    ASSERT_NE(reference(), nullptr);
  }
  void TearDown() override {
    if (player_ == nullptr) return;
    ClosePresentation();
    EndPlayerServices();
    lumira::display::StopDisplay();
  }

  // The text elements are told apart by their left edge alone, 80 for the field and 320 for the
  // reference. A changed layout in the test page must be followed here.
  ElementObject* TextAt(LONG x) {
    struct Search {
      LONG x;
      ElementObject* found = nullptr;
    } search{x};
    VisitObjects(
        player_,
        [](ElementObject* object, void* data) {
          auto* s = static_cast<Search*>(data);
          if (object->tag == kTagTEXT && object->bounds.x == s->x) s->found = object;
          return 1;
        },
        &search, 7);
    return search.found;
  }
  ElementObject* field() { return TextAt(80); }
  ElementObject* reference() { return TextAt(320); }
  TextEditState* state() { return dynamic_cast<TextEditState*>(field()->classData.get()); }
  // This reads the live document, so it shows the typed text even while the editing is still going
  // on.
  std::string text() { return TextEditor(&state()->document).Text(0, TextEditor(&state()->document).Length()); }

  void Click(LONG x, LONG y) {
    SendMessage(window_, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    SendMessage(window_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void Type(const std::string& characters) {
    // The characters are taken as unsigned, since a byte above 127 would otherwise be
    // sign-extended into a wrong character code.
    for (unsigned char c : characters) SendMessage(window_, WM_CHAR, c, 0);
  }
  // No WM_CHAR follows, as sent messages do not pass through TranslateMessage. Backspace and
  // Return therefore have to work from the key press alone.
  void Key(int key) {
    SendMessage(window_, WM_KEYDOWN, key, 0);
    SendMessage(window_, WM_KEYUP, key, 0);
  }
  // Pixels of the field's box that differ from the reference box beside it.
  int DifferFromReference() {
    int differ = 0;
    for (LONG y = 60; y < 120; ++y) {
      for (LONG x = 0; x < 160; ++x) {
        // Both boxes are 160 by 60 pixels and are compared point by point, so the same text in the
        // same format gives 0. A visible caret or selection would count as a difference.
        if (ReadPixel(player_->surface.get(), 80 + x, y) != ReadPixel(player_->surface.get(), 320 + x, y)) ++differ;
      }
    }
    return differ;
  }
  int InkInField() {
    int ink = 0;
    for (LONG y = 60; y < 120; ++y) {
      // The top byte is masked off, so only the colour decides whether a pixel counts as white.
      for (LONG x = 80; x < 240; ++x) ink += (ReadPixel(player_->surface.get(), x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
    return ink;
  }

  lumira::test::TempDir dir_;
  std::string show_;
  Player* player_ = nullptr;
  HWND window_ = nullptr;
};

TEST_F(TextFieldTest, TypingAndBackspaceShowTheTypedText) {
  EXPECT_EQ(InkInField(), 0) << "the empty field";
  EXPECT_GT(DifferFromReference(), 100) << "the reference shows its text";
  Click(100, 90);
  EXPECT_TRUE(state()->flags & kTextEditing);
  EXPECT_GT(InkInField(), 10) << "the caret stands in the field";
  Type("abc");
  Key(VK_BACK);
  EXPECT_EQ(text(), "ab");
  EXPECT_TRUE(state()->flags & kTextModified);
  // The point lies outside both boxes. The editing has to end before the pixels are compared, or
  // the caret would be counted.
  Click(600, 400);
  EXPECT_FALSE(state()->flags & kTextEditing) << "a press elsewhere ends the editing";
  EXPECT_EQ(DifferFromReference(), 0) << "the field shows \"ab\" as the fixed text does";
  // This reads the element's record instead of the edit state, so it shows that the typed text was
  // written back.
  EXPECT_EQ(BlobText(GetRecordAttr(GetAttr(field()->record, 22), 0, kKindLanguageText)), "ab")
      << "scripts read the typed text";
  Click(100, 90);
  EXPECT_TRUE(state()->flags & kTextEditing) << "a press in the field edits it again";
  // This press lands in the reference box, which ends the field's editing but must not start any
  // in the fixed text.
  Click(340, 90);
  EXPECT_FALSE(state()->flags & kTextEditing);
  EXPECT_FALSE(dynamic_cast<TextEditState*>(reference()->classData.get())->flags & kTextEditing);
}

TEST_F(TextFieldTest, KeysSelectionAndClipboard) {
  Click(100, 90);
  Type("abcd");
  const struct {
    const char* what;
    std::vector<int> keys;
    const char* typed;
    const char* text;
  } steps[] = {
      {"Left twice and a character in between", {VK_LEFT, VK_LEFT}, "X", "abXcd"},
      {"Home goes to the line's start", {VK_HOME}, "<", "<abXcd"},
      {"End goes to its end", {VK_END}, ">", "<abXcd>"},
      {"Delete at the end removes nothing", {VK_DELETE}, "", "<abXcd>"},
      {"Shift with Left selects, typing replaces it", {VK_SHIFT, VK_LEFT, VK_LEFT}, "", "<abXcd>"},
  };
  for (const auto& s : steps) {
    // The key presses are all sent before the releases, so Shift is still down when the two Left
    // keys arrive. The caret goes from behind ">" to before "d".
    for (int key : s.keys) SendMessage(window_, WM_KEYDOWN, key, 0);
    if (s.keys.front() == VK_SHIFT) {
      EXPECT_TRUE(HasSelection(field())) << s.what;
      std::string selected;
      GetSelectionText(field(), &selected);
      EXPECT_EQ(selected, "d>") << s.what;
      SendMessage(window_, WM_KEYUP, VK_SHIFT, 0);
    }
    for (int key : s.keys) {
      // Shift was already released above, after the selection was read.
      if (key != VK_SHIFT) SendMessage(window_, WM_KEYUP, key, 0);
    }
    Type(s.typed);
    EXPECT_EQ(text(), s.text) << s.what;
  }
  // The selection "d>" from the last step is still there, so this one character replaces both.
  Type("!");
  EXPECT_EQ(text(), "<abXc!") << "typing over the selection";
  // Ctrl+A, Ctrl+C; the caret to the end; Ctrl+V.
  SendMessage(window_, WM_CHAR, 1, 0);
  EXPECT_TRUE(HasSelection(field()));
  // Ctrl with a letter arrives as the letter's place in the alphabet: 1 for A, 3 for C, 22 for V
  // and 24 for X.
  SendMessage(window_, WM_CHAR, 3, 0);
  // End drops the selection. Without it the paste would replace the selected text and leave it
  // once instead of twice.
  Key(VK_END);
  SendMessage(window_, WM_CHAR, 22, 0);
  EXPECT_EQ(text(), "<abXc!<abXc!");
  SendMessage(window_, WM_CHAR, 1, 0);
  SendMessage(window_, WM_CHAR, 24, 0);
  EXPECT_EQ(text(), "") << "Ctrl+X takes everything";
  SendMessage(window_, WM_CHAR, 22, 0);
  EXPECT_EQ(text(), "<abXc!<abXc!") << "and Ctrl+V gives it back";
  Key(VK_RETURN);
  Type("n");
  EXPECT_EQ(text(), "<abXc!<abXc!\r\nn");
  Key(VK_BACK);
  // The break reads as two characters, \r\n, but is one position, so a single Backspace removes
  // it.
  Key(VK_BACK);
  EXPECT_EQ(text(), "<abXc!<abXc!") << "Backspace removes the character, then the break";
  ExpectInStep(state()->document, "after the keys");
}

TEST_F(TextFieldTest, ShiftClickExtendsAndBoldAppliesToWhatIsTypedNext) {
  Click(100, 90);
  Type("abcdef");
  Click(82, 90);  // before "a"
  EXPECT_FALSE(HasSelection(field()));
  // Shift stays down across the click, so the press moves only the selection's end. The anchor
  // remains at position 0, where the plain click put the caret.
  SendMessage(window_, WM_KEYDOWN, VK_SHIFT, 0);
  Click(230, 90);  // after "f"
  SendMessage(window_, WM_KEYUP, VK_SHIFT, 0);
  std::string selected;
  GetSelectionText(field(), &selected);
  EXPECT_EQ(selected, "abcdef") << "Shift with a press extends the selection from the anchor";
  // End clears the selection and leaves the caret at 6, so the bold format has no text to change
  // and waits for the next character.
  Key(VK_END);
  CharFormat bold;
  bold.mask = kEffectBold;
  bold.effects = kEffectBold;
  ASSERT_EQ(SetCharFormat(field(), player_, bold), S_OK);
  CharFormat now;
  ASSERT_EQ(GetCharFormat(field(), &now), S_OK);
  EXPECT_TRUE(now.effects & kEffectBold) << "the caret's format shows what comes next";
  Type("g");
  TextEditor editor(&state()->document);
  // Position 6 follows the f and position 7 the new g, so the two checks look at either side of
  // the change.
  EXPECT_FALSE(editor.FormatAt(6).effects & kEffectBold) << "the text there keeps its format";
  EXPECT_TRUE(editor.FormatAt(7).effects & kEffectBold) << "the typed character is bold";
  EXPECT_EQ(text(), "abcdefg");
}

TEST_F(TextFieldTest, ANewFaceOpensOneFontForTheWholeText) {
  Click(100, 90);
  Type("ab");
  // The editing ends first, so the new face goes to the whole text and no caret is in the picture.
  Click(600, 400);
  CharFormat mono;
  mono.mask = kMaskFace;
  mono.face = "Courier New";
  // The second call asks for a face the document already has, so it must find that font and not
  // add another.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(SetCharFormat(field(), player_, mono), S_OK);
  int opened = 0;
  for (const OpenedFont& font : state()->document.fonts) opened += font.face == "Courier New";
  EXPECT_EQ(opened, 1) << "set twice, the face is opened once";
  CharFormat common;
  ASSERT_EQ(GetCharFormat(field(), &common), S_OK);
  EXPECT_TRUE(common.mask & kMaskFace);
  EXPECT_EQ(common.face, "Courier New");
  // The reference also reads "ab", and the typing test expects no difference in the old face, so
  // any difference here comes from the font.
  EXPECT_NE(DifferFromReference(), 0) << "the text is drawn in the new face";
}

}  // namespace
