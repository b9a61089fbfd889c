// Dialogs created from their resource with the toolkit's dialog font.
#include <gtest/gtest.h>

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
  void SetUp() override {
    lumira::user::DialogDescription d;
    d.style = WS_POPUP | DS_SETFONT;
    d.cx = 100, d.cy = 50;
    d.face = "DejaVu Sans";
    d.pointSize = 10;
    lumira::user::ResourceTable::Instance().Register(lumira::user::ResourceTable::Kind::Dialog, kTemplate, d.Build());
    saved_ = DialogFontSettings();
    const char* lang = std::getenv("LC_ALL");
    savedLang_ = lang ? std::optional<std::string>(lang) : std::nullopt;
  }
  void TearDown() override {
    lumira::user::ResourceTable::Instance().Forget(lumira::user::ResourceTable::Kind::Dialog, kTemplate);
    DialogFontSettings() = saved_;
    if (savedLang_)
      setenv("LC_ALL", savedLang_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  static std::string FaceOf(const std::vector<BYTE>& bytes) {
    const auto d = lumira::user::DialogDescription::Parse(bytes.data(), bytes.size());
    return d ? d->face + " " + std::to_string(d->pointSize) : "unreadable";
  }

  dialog_test::DialogSkin skin_;
  RVDialogFontSettings saved_;
  std::optional<std::string> savedLang_;
};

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
  DialogFontSettings().mode = 1;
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

}  // namespace
