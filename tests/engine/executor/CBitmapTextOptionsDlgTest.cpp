// The comment options of the photo on show, opened by the executor: what
// is typed shows on the picture at once; OK writes the comment into the
// photo's tags once, Cancel gives the picture its comment back and writes
// nothing.
#include "engine/executor/CBitmapTextOptionsDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/executor/CVazazORShortcutManager.h"
#include "imaging/sidefile/CJpxFile.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/FontDialog.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/startup/CRVGUIUtils.h"
#include "tests/engine/ShownPictureFixture.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ProgramSkin.h"
#include "tests/support/SkinControl.h"

namespace {

using lumira::test::ModalAnswers;

// Runs the dialog the way the program opens it, through hub_, on the picture the base fixture
// shows. Bytes looks at a file on disk and ShownComment at the drawn picture, so a test can tell a
// mere preview from a stored change.
class CommentOptions : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    // The hub is handed a callable, not the engine itself. The callable captures this and reads
    // engine_ when it is called, so the base SetUp runs first.
    hub_ = std::make_unique<CVazazORShortcutManager>([this] { return engine_.get(); });
  }
  void TearDown() override {
    // The hub goes before the base class takes down what its callable reaches.
    hub_.reset();
    ShownPictureFixture::TearDown();
  }
  // Read in binary, so equal strings mean the file is the same byte for byte. A file that does not
  // open gives an empty string.
  std::string Bytes(const char* name) {
    std::ifstream in(dir_.file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string ShownComment() {
    // Drawing comes first, so that the text read back belongs to a picture made after the latest
    // change.
    Render();
    std::string text;
    BitmapTextRenderOptions look;
    engine_->GetShownText(text, look, 1000);
    return text;
  }
  std::unique_ptr<CVazazORShortcutManager> hub_;
};

TEST_F(CommentOptions, CancelRestoresTheCommentAndOkWritesItOnce) {
  ShowPicture("photo.jpg");
  // The photo itself must stay as it is after Cancel and after OK alike: the comment belongs in
  // photo.jpx beside it.
  const std::string before = Bytes("photo.jpg");
  // Typed, seen on the picture, then cancelled.
  {
    std::string seen;
    // The answer has to be in place before OpenTextOptions, which returns only once the dialog is
    // closed. The handler runs in between and ends by closing the dialog itself.
    ModalAnswers answers({[&](HWND dialog) {
      ::SetDlgItemText(dialog, CBitmapTextOptionsDlg::kComment, "Beach\r\nat dawn");
      // Read while the dialog is still open. After Cancel the same call gives an empty string, so
      // only this moment shows the preview.
      seen = ShownComment();
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }});
    hub_->OpenTextOptions();
    EXPECT_EQ(answers.answered, 1);
    // The line break goes without a space in its place: "Beach", CR LF, "at dawn" becomes "Beachat
    // dawn".
    EXPECT_EQ(seen, "Beachat dawn") << "the typed comment did not show at once, in one line";
  }
  EXPECT_EQ(ShownComment(), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "photo.jpx")) << "Cancel wrote the tags";
  EXPECT_EQ(Bytes("photo.jpg"), before);

  ModalAnswers answers({ModalAnswers::Type(CBitmapTextOptionsDlg::kComment, "Beach at dawn", IDOK)});
  hub_->OpenTextOptions();
  EXPECT_EQ(ShownComment(), "Beach at dawn");
  char comment[300] = {};
  // A second way to the comment: this object reads the photo's tags, while ShownComment asks the
  // engine what it shows.
  CJpxFile tags(Drive("photo.jpg").c_str());
  tags.GetComment(comment, sizeof comment);
  EXPECT_STREQ(comment, "Beach at dawn");
  EXPECT_EQ(Bytes("photo.jpg"), before);
}

// Each colour button opens the colour dialog on its colour; the chosen
// colour shows on the picture at once, and Cancel takes it back.
TEST_F(CommentOptions, ColourButtonsSetTheirColourOfTheLook) {
  ShowPicture("photo.jpg");
  const auto shownLook = [&] {
    Render();
    std::string text;
    BitmapTextRenderOptions look;
    engine_->GetShownText(text, look, 1000);
    return look;
  };
  // The look before any dialog was opened. Every case below is measured against it, so each must
  // leave the picture with it.
  const BitmapTextRenderOptions opening = shownLook();
  // Each button is paired with a pointer to the member it sets, so one loop body can check all
  // three through look.*c.colour.
  const struct {
    int button;
    COLORREF BitmapTextRenderOptions::*colour;
    const char* what;
  } cases[] = {
      {CBitmapTextOptionsDlg::kFontColor, &BitmapTextRenderOptions::crColor, "text"},
      {CBitmapTextOptionsDlg::kShadowColor, &BitmapTextRenderOptions::crShadowColor, "shadow"},
      {CBitmapTextOptionsDlg::kRectColor, &BitmapTextRenderOptions::crRectColor, "background"},
  };
  const auto pick = [](HWND box) {
    ::SetDlgItemText(box, kColorRed, "10");
    ::SetDlgItemText(box, kColorGreen, "20");
    ::SetDlgItemText(box, kColorBlue, "30");
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // OK runs before Cancel for each colour, which makes six dialogs in all.
    for (int close : {IDOK, IDCANCEL}) {
      COLORREF seen = 0, other = 0;
      // The answers serve the dialogs in the order they open. The button's SendMessage does not
      // return until pick has closed the colour dialog, so the look read after it already has the
      // new colour, with the options dialog still open.
      ModalAnswers answers({[&](HWND dialog) {
                              ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
                              const BitmapTextRenderOptions look = shownLook();
                              seen = look.*c.colour;
                              // The text colour stands for the others when it is not the one picked.
                              other = c.colour == &BitmapTextRenderOptions::crColor ? look.crShadowColor : look.crColor;
                              ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(close, BN_CLICKED), 0);
                            },
                            pick});
      hub_->OpenTextOptions();
      EXPECT_EQ(answers.answered, 2);
      EXPECT_EQ(seen, RGB(10, 20, 30)) << "the chosen colour did not show at once";
      const BitmapTextRenderOptions after = shownLook();
      // The colour dialog is closed with OK in both passes. Only the button of the options dialog
      // decides whether the colour stays.
      EXPECT_EQ(after.*c.colour, close == IDOK ? RGB(10, 20, 30) : opening.*c.colour);
      EXPECT_EQ(other, c.colour == &BitmapTextRenderOptions::crColor ? opening.crShadowColor : opening.crColor)
          << "another colour changed";
      if (close == IDOK) {
        // The next case starts from the look it had.
        BitmapTextRenderOptions back = after;
        back.*c.colour = opening.*c.colour;
        // OK has left RGB(10, 20, 30) on the picture. Without this step the Cancel pass would open
        // on that colour and could not come back to the opening one. The whole look is sent, with
        // only the one colour put back.
        engine_->PostRequestBlob(CVideoEngine::kTextOptions, &back, sizeof back);
        ASSERT_EQ(shownLook().*c.colour, opening.*c.colour);
      }
    }
  }
}

// The font dialog opens on the look's font; the family, bold and italic
// chosen there reach the picture, and the size comes back as it was typed
// when the dialog is opened again.
TEST_F(CommentOptions, TheFontDialogSetsFamilyStyleAndSize) {
  ShowPicture("photo.jpg");
  std::string family;
  // Stays at -1 if the second font dialog never opens, which fails the size check.
  int reopenedSize = -1;
  const auto choose = [&](HWND box) {
    HWND list = ::GetDlgItem(box, kFontFamilyList);
    // ASSERT_GT returns from the lambda it stands in, not from the test, which is why these
    // lambdas return nothing.
    ASSERT_GT(::SendMessage(list, LB_GETCOUNT, 0, 0), 0) << "no font family is offered";
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    char name[128] = {};
    ::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
    // The first family on the list is taken, whatever it is, so the test depends on no particular
    // installed font.
    family = name;
    ::SetDlgItemText(box, kFontPointSize, "24");
    ::SendDlgItemMessage(box, kFontBold, BM_SETCHECK, BST_CHECKED, 0);
    ::SendDlgItemMessage(box, kFontItalic, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  const auto reopen = [&](HWND box) {
    BOOL ok = FALSE;
    reopenedSize = static_cast<int>(::GetDlgItemInt(box, kFontPointSize, &ok, FALSE));
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  const auto change = [](HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CBitmapTextOptionsDlg::kSelectFont, BN_CLICKED), 0);
  };
  // Three answers for three dialogs: this one stays open while its two clicks on the font button
  // bring up choose and then reopen. The second font dialog is cancelled, so the first choice
  // stands when OK is pressed.
  ModalAnswers answers({[&](HWND dialog) {
                          change(dialog);
                          change(dialog);
                          ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                        },
                        choose, reopen});
  hub_->OpenTextOptions();
  EXPECT_EQ(answers.answered, 3);
  Render();
  std::string text;
  BitmapTextRenderOptions look;
  engine_->GetShownText(text, look, 1000);
  // szFont has a fixed size, so a longer family name is compared only up to the characters that
  // fit before the closing zero.
  EXPECT_EQ(std::string(look.szFont), family.substr(0, sizeof look.szFont - 1));
  // Both bits and nothing else: 1 | 2 is 3.
  EXPECT_EQ(look.dwRichEditEffects, 1 | 2) << "bold and italic";
  // The size is turned into a height on the picture and back again, so a difference of one from
  // rounding is allowed.
  EXPECT_NEAR(reopenedSize, 24, 1) << "the size did not survive the way through the picture's width";
}

// The background's transparency is the skinned fader: it opens at
// 255 - RectAlpha, a move shows on the picture at once, Cancel takes it back.
TEST_F(CommentOptions, TheTransparencyFaderSetsTheBackgroundsAlpha) {
  ShowPicture("photo.jpg");
  const auto shownAlpha = [&] {
    Render();
    std::string text;
    BitmapTextRenderOptions look;
    engine_->GetShownText(text, look, 1000);
    return look.RectAlpha;
  };
  BitmapTextRenderOptions look;
  look.RectAlpha = 100;
  // Built directly rather than through the hub, because the test needs the object itself for its
  // fader and for GetLook.
  CBitmapTextOptionsDlg dialog(look, "", engine_.get(), nullptr);
  long opened = -1;
  int moved = -1;
  CString openedText, movedText;
  bool skinned = false;
  ModalAnswers answers({[&](HWND window) {
    CRV_Fader* fader = dialog.GetTransparencyFader();
    ASSERT_NE(fader, nullptr);
    // The fader object must sit on the very window that carries the control's id, not on one
    // beside it.
    skinned = fader->GetSafeHwnd() == ::GetDlgItem(window, CBitmapTextOptionsDlg::kAlpha);
    opened = fader->GetPos();
    dialog.GetDlgItemText(CBitmapTextOptionsDlg::kAlphaPercent, openedText);
    // The far end of the fader: the alpha becomes 255 - 255 = 0, a fully transparent background.
    fader->SetValue(255, true, true);
    moved = shownAlpha();
    dialog.GetDlgItemText(CBitmapTextOptionsDlg::kAlphaPercent, movedText);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }});
  dialog.DoModal();
  ASSERT_EQ(answers.answered, 1);
  EXPECT_TRUE(skinned) << "the transparency control is not the skinned fader";
  EXPECT_EQ(opened, 155);
  // 155 of 255 is 60.78 percent, and the fraction is dropped, not rounded.
  EXPECT_STREQ(openedText.GetString(), "60 %");
  EXPECT_EQ(moved, 0) << "the move did not show on the picture at once";
  EXPECT_STREQ(movedText.GetString(), "100 %");
  EXPECT_EQ(dialog.GetLook().RectAlpha, 100) << "Cancel keeps the opening look";
  // The picture gets back the look the dialog was constructed with, alpha 100.
  EXPECT_EQ(shownAlpha(), 100) << "Cancel gives the picture its opening look back";
}

// In the program's skin the dialog's buttons are skinned and the
// transparency is the skin's fader.
TEST_F(CommentOptions, TheProgramsSkinLaysOutTheDialogWithItsFader) {
  // The skin is made inside the test's own directory, and the test stops here if that fails,
  // before any dialog opens.
  lumira::test::ProgramSkin skin(LUMIRA_MAKE_PROGRAM_SKIN, dir_.file("Skins/Default"));
  ASSERT_TRUE(skin.made());
  // Not named again below: it counts by being constructed after the skin is made and by living
  // until the dialog is done.
  CRVGUIUtils gui;
  ShowPicture("photo.jpg");
  BitmapTextRenderOptions look;
  look.RectAlpha = 100;
  CBitmapTextOptionsDlg dialog(look, "", engine_.get(), nullptr);
  bool skinFader = false, skinButton = false;
  long opened = -1;
  int moved = -1;
  ModalAnswers answers({[&](HWND window) {
    CRV_Fader* fader = dialog.GetTransparencyFader();
    ASSERT_NE(fader, nullptr);
    // The control is looked up by the name the skin uses for it, and must be the same fader the
    // dialog hands out.
    skinFader = lumira::test::IsSkinControl(dialog, "IDC_RECT_ALPHA", fader);
    skinButton = dialog.GetUniButtonItem(IDOK) != nullptr;
    opened = fader->GetPos();
    fader->SetValue(255, true, true);
    Render();
    std::string text;
    BitmapTextRenderOptions shown;
    engine_->GetShownText(text, shown, 1000);
    moved = shown.RectAlpha;
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }});
  dialog.DoModal();
  ASSERT_EQ(answers.answered, 1);
  EXPECT_TRUE(skinFader) << "the transparency is not the skin's fader";
  EXPECT_TRUE(skinButton) << "OK is not the skin's button";
  EXPECT_EQ(opened, 155);
  EXPECT_EQ(moved, 0);
  // The fader at 255 gives alpha 0, and OK keeps it, where Cancel in the test above brings back
  // 100.
  EXPECT_EQ(dialog.GetLook().RectAlpha, 0) << "OK keeps the moved transparency";
}

// At a width of 1920 one pixel is two twips, in both directions: 180 twips give 90 pixels, and 45
// pixels give 90 twips.
TEST(CommentOptionsText, FontHeightFollowsThePictureWidth) {
  EXPECT_EQ(CBitmapTextOptionsDlg::PixelHeight(180, 1920), 90);
  EXPECT_EQ(CBitmapTextOptionsDlg::TwipsOfPixels(45, 1920), 90);
  EXPECT_EQ(CBitmapTextOptionsDlg::TwipsOfPixels(-45, 1920), 90) << "a character height counts as its size";
  // A picture without width gives size 0.
  EXPECT_EQ(CBitmapTextOptionsDlg::TwipsOfPixels(45, 0), 0);
}

TEST(CommentOptionsText, LineBreaksAndTransparency) {
  // CR LF, a lone LF and a lone CR all vanish, and nothing takes their place.
  EXPECT_EQ(CBitmapTextOptionsDlg::OneLine("a\r\nb\nc\r"), "abc");
  EXPECT_EQ(CBitmapTextOptionsDlg::TransparencyPercent(255 - 100), 60);
  EXPECT_EQ(CBitmapTextOptionsDlg::TransparencyPercent(0), 0);
}

}  // namespace
