// Every skinned button the designer makes for a program dialog draws the
// program's default border, whatever its template says; the dialog's
// listeners still hear of the button first.
#include <gtest/gtest.h>

#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVSTemplate.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace {

class Listener : public CRV_BeautyDialogDesignerListener {
 public:
  void OnBeforeCreateButton(const CRV_Sender&, tagsRVTemplate* record, int*, const std::string&) override {
    ++heard;
    // The cast gives null for a record that is not a button, so such a record is counted but
    // leaves styleSeen alone.
    auto* button = dynamic_cast<tagsRVBTemplate*>(record);
    // The style is copied during the call, because the dialog overwrites the record's border once
    // the listeners have run.
    if (button) styleSeen = button->borderStyle.style;
  }
  int heard = 0;
  unsigned short styleSeen = 0;
};

TEST(ButtonBorderStyle, TheDialogsBorderReplacesTheTemplatesAfterTheListeners) {
  // These values are checked first because the replaced border is compared with the same numbers
  // further down.
  const tagsRVBBorderStyle& program = DefaultButtonBorderStyle();
  EXPECT_EQ(program.style, 17);
  EXPECT_EQ(program.thickness, 1);
  EXPECT_EQ(program.insets.left, 2);
  EXPECT_EQ(program.insets.bottom, 2);
  EXPECT_EQ(program.cornerWidth, 6);
  EXPECT_EQ(program.penColor, RGB(64, 64, 64));
  EXPECT_EQ(program.penStyle, 2);

  CRVTessoDialog dialog(0, nullptr);
  Listener listener;
  dialog.CRV_BeautyDialogDesignerListenerAccu::RegisterListener(&listener);
  tagsRVBTemplate record;
  // One option is already set, so the check for 0x1 together with the new flag shows that the flag
  // is added and the old option kept.
  record.options = 0x1;
  // Style 8 and thickness 5 both differ from the program's 17 and 1, so a template value that
  // survived would be noticed.
  record.borderStyle.style = 0x8;
  record.borderStyle.thickness = 5;
  int id = 10;
  dialog.OnBeforeCreateButton(CRV_Sender(), &record, &id, "Go");
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(listener.styleSeen, 0x8) << "listeners see the template's own border";
  EXPECT_EQ(record.options, 0x1u | RVB_OPT_BORDERSTYLESTRUCT);
  EXPECT_EQ(record.borderStyle.style, 17);
  EXPECT_EQ(record.borderStyle.thickness, 1);
  EXPECT_EQ(record.borderStyle.penColor, RGB(64, 64, 64));

  tagsRVSTemplate label;
  dialog.OnBeforeCreateButton(CRV_Sender(), &label, &id, "NotAButton");
  EXPECT_EQ(listener.heard, 2) << "a record of another kind passes untouched";
  // The listener is declared after the dialog and so is destroyed before it; without this call the
  // dialog would be left holding a pointer to a dead object.
  dialog.CRV_BeautyDialogDesignerListenerAccu::UnregisterListener(&listener);
}

}  // namespace
