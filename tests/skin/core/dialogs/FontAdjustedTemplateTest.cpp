// Dialogs created from their resource with the toolkit's dialog font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "skin/controls/windowhelpers/DialogTemplateFont.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

constexpr UINT kTemplate = 4711;

class FontAdjustedTemplateTest : public ::testing::Test {
 protected:
  // Registers a template in DejaVu Sans 10 and saves the two pieces of process-wide state the
  // tests change: the font settings and LC_ALL.
  void SetUp() override {
    lumira::user::DialogDescription d;
    d.style = WS_POPUP | DS_SETFONT;
    d.cx = 100, d.cy = 50;
    d.face = "DejaVu Sans";
    d.pointSize = 10;
    lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Dialog, kTemplate, d.Build());
    saved_ = DialogFontSettings();
    const char* lang = std::getenv("LC_ALL");
    // Copied into a string because a later setenv may invalidate the pointer from getenv. An empty
    // optional records that the variable was not set, which differs from being set to nothing.
    savedLang_ = lang ? std::optional<std::string>(lang) : std::nullopt;
  }
  void TearDown() override {
    lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Dialog, kTemplate);
    // The function hands out the shared settings by reference, so this assignment restores them
    // for the tests that follow.
    DialogFontSettings() = saved_;
    if (savedLang_)
      setenv("LC_ALL", savedLang_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  // Turns a template into text such as "DejaVu Sans 10", so that one comparison covers face and
  // size. Bytes that do not parse give "unreadable", which then shows up in the failure message.
  static std::string FaceOf(const std::vector<BYTE>& bytes) {
    const auto d = lumira::user::DialogDescription::Parse(bytes.data(), bytes.size());
    return d ? d->face + " " + std::to_string(d->pointSize) : "unreadable";
  }

  // Constructed before SetUp and destroyed after TearDown, so the display runs for the whole of
  // each test.
  dialog_test::DialogSkin skin_;
  RVDialogFontSettings saved_;
  std::optional<std::string> savedLang_;
};

// Mode -1 refuses and mode 1 substitutes whatever the language is; mode 0 lets the language
// decide. The resource must exist in every mode, hence the last case with an unregistered id.
TEST_F(FontAdjustedTemplateTest, SubstitutionFollowsModeAndLanguage) {
  struct Case {
    const char* what;
    int mode;
    const char* language;
    UINT id;
    bool adjusted;
  } cases[] = {
      {"never", -1, "ja_JP.UTF-8", kTemplate, false},
      {"by language: Japanese", 0, "ja_JP.UTF-8", kTemplate, true},
      {"by language: English", 0, "en_GB.UTF-8", kTemplate, false},
      {"always", 1, "en_GB.UTF-8", kTemplate, true},
      {"a missing resource", 1, "en_GB.UTF-8", kTemplate + 1, false},
  };
  for (const Case& c : cases) {
    // Mode and language are both set before the call, because a case must not inherit either from
    // the one before it.
    DialogFontSettings().mode = c.mode;
    setenv("LC_ALL", c.language, 1);
    std::vector<BYTE> adjusted;
    EXPECT_EQ(ApplyDialogTemplateFont(c.id, adjusted), c.adjusted) << c.what;
    if (c.adjusted) {
      EXPECT_EQ(FaceOf(adjusted), "Tahoma 8") << c.what;
    }
  }
}

TEST_F(FontAdjustedTemplateTest, DialogIsCreatedFromTheAdjustedTemplate) {
  // Mode 1 makes the substitution independent of the language the test happens to run under.
  DialogFontSettings().mode = 1;
  // The registered template names DejaVu Sans, so finding this face in the created dialog shows
  // that the adjusted template was used.
  DialogFontSettings().face = "Liberation Sans";
  CRV_BeautyDialog dialog(kTemplate, nullptr, CRV_BeautyDialog::kFontAdjustedTemplate);
  ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
  LOGFONT font{};
  ASSERT_NE(dialog.GetFont(), nullptr);
  ASSERT_NE(GetObject(dialog.GetFont(), sizeof font, &font), 0);
  EXPECT_STREQ(font.lfFaceName, "Liberation Sans");
  EXPECT_EQ(dialog.m_nIDHelp, kTemplate) << "the help id follows the template";
  dialog.DestroyWindow();
}

// A dialog whose font gives other dialog units than the layout's reference
// of 6 x 13: asked to, it scales its client area and its controls back to
// the reference, while a static that shows its image at its real size
// keeps its size.
TEST_F(FontAdjustedTemplateTest, AdaptingScalesControlsToTheReferenceUnits) {
  // Not kTemplate + 1, which the substitution test relies on being unregistered.
  constexpr UINT kLaidOut = kTemplate + 2;
  constexpr DWORD kRealSizeImage = 0x800;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | DS_SETFONT;
  d.cx = 200, d.cy = 80;
  d.face = "DejaVu Sans";
  // Larger than the 10 points used elsewhere, so that the font's dialog units move away from the
  // reference.
  d.pointSize = 16;
  d.items.push_back({WS_CHILD | WS_VISIBLE, 0, 20, 10, 80, 16, 1001, "Static", "label", {}});
  d.items.push_back({WS_CHILD | WS_VISIBLE | kRealSizeImage, 0, 20, 40, 40, 20, 1002, "Static", "", {}});
  lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Dialog, kLaidOut, d.Build());
  // Switches font substitution off; the dialog keeps the 16 point face, and only the constructor
  // flag differs between the two cases.
  DialogFontSettings().mode = -1;
  // Gives a control's rectangle in the dialog's client coordinates: the screen rectangle is mapped
  // as two points, top left and bottom right.
  auto childRect = [](CWnd& dialog, int id) {
    RECT r{};
    ::GetWindowRect(dialog.GetDlgItem(id)->GetSafeHwnd(), &r);
    ::MapWindowPoints(nullptr, dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // Two pixels of tolerance absorb the rounding of units to whole pixels.
  auto near = [](LONG actual, double expected) { return std::abs(actual - expected) <= 2.0; };
  struct Case {
    const char* what;
    BYTE flags;
  } cases[] = {{"left in the font's units", 0}, {"adapted", CRV_BeautyDialog::kAdaptControlsToFont}};
  for (const Case& c : cases) {
    CRV_BeautyDialog dialog(kLaidOut, nullptr, c.flags);
    ASSERT_TRUE(dialog.Create(kLaidOut, nullptr)) << c.what;
    // Large values keep the rounding of MapDialogRect negligible. With reference units 10000 maps
    // to 10000 * 6 / 4 = 15000 across, so a result of 15000 would mean the font cannot tell the
    // two cases apart.
    RECT units{1000, 1000, 10000, 10000};
    ::MapDialogRect(dialog.GetSafeHwnd(), &units);
    const RECT label = childRect(dialog, 1001);
    const RECT image = childRect(dialog, 1002);
    RECT client{};
    dialog.GetClientRect(&client);
    // Pixels a dialog unit in the dialog's own font.
    const double fx = units.right / 10000.0, fy = units.bottom / 10000.0;
    // Unadapted, position, width and client area all follow the font's own units.
    if (c.flags == 0) {
      ASSERT_NE(units.right, 15000) << "the font must give other units than the reference";
      EXPECT_TRUE(near(label.left, 20 * fx) && near(label.right - label.left, 80 * fx))
          << c.what << ": " << label.left << ", " << label.right - label.left;
      EXPECT_TRUE(near(client.right, 200 * fx)) << c.what << ": client " << client.right;
    } else {
      // The reference: 6 / 4 pixels a horizontal unit, 13 / 8 a vertical one.
      EXPECT_TRUE(near(label.left, 20 * 1.5) && near(label.top, 10 * 1.625)) << c.what;
      // In numbers, the label's 80 x 16 units become 120 x 26 pixels at (30, 16.25).
      EXPECT_TRUE(near(label.right - label.left, 80 * 1.5) && near(label.bottom - label.top, 16 * 1.625))
          << c.what << ": " << label.right - label.left << " x " << label.bottom - label.top;
      EXPECT_TRUE(near(image.left, 20 * 1.5) && near(image.top, 40 * 1.625)) << c.what << ": moved";
      // The image moves to the reference position (30, 65), yet its size is still measured with
      // the font's factors fx and fy.
      EXPECT_TRUE(near(image.right - image.left, 40 * fx) && near(image.bottom - image.top, 20 * fy))
          << c.what << ": the real-size image keeps its size";
      EXPECT_TRUE(near(client.right, 200 * 1.5) && near(client.bottom, 80 * 1.625))
          << c.what << ": client " << client.right << " x " << client.bottom;
    }
    dialog.DestroyWindow();
  }
  // TearDown forgets only kTemplate, so this second resource is removed here.
  lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Dialog, kLaidOut);
}

}  // namespace
