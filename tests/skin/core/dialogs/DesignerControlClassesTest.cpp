// The designer making the toolkit's controls by class name from a skin.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CWnd.h"
#include "skin/controls/colorframe/CRV_ColorFrame.h"
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/controls/pointfield/CRV_PointField.h"
#include "skin/core/dialogs/tagsRVBDDControlEntry.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

const char* const kImages =
    "[general]\ndibStandard=Standard.jpg\ndibPressed="
    "Standard.jpg\ndibHilite=Standard.jpg\n"
    "dibDisabled=Standard.jpg\n\n";

// Finds the entry of a section.
tagsRVBDDControlEntry Entry(TestDialog& dialog, const std::string& name) {
  tagsRVBDDControlEntry entry;
  for (int i = 0; dialog.GetControlEntry(i, &entry); ++i)
    if (entry.name == name) return entry;
  return tagsRVBDDControlEntry{};
}

RECT InParent(CWnd& dialog, HWND window) {
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(window, &r);
  dialog.ScreenToClient(&r);
  return r;
}

class DesignerControlClassesTest : public ::testing::Test {
 protected:
  void SetUp() override { skin_.Picture("Standard.jpg", 20, 10, RGB(0, 0, 200)); }
  // Loads a dialog whose sections are `sections`, with `templates` as its
  // control templates.
  bool Load(TestDialog& dialog, const std::string& templates, const std::string& sections) {
    skin_.Write("controls.ini", std::string(kImages) + templates);
    skin_.Write("Dialogs/Test.ini", "[dialog]\ncontrolTemplateFile=controls.ini\n\n" + sections);
    return dialog.Make(300, 200) && dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &dialog);
  }

  DialogSkin skin_;
};

TEST_F(DesignerControlClassesTest, PanelsMetersAndPickersAreMadeFromTheirTemplates) {
  TestDialog dialog;
  ASSERT_TRUE(Load(dialog,
                   "[FrameLook]\ncontrolClass=CRV_ColorFrame\noptions=RVCOLF_"
                   "OPT_INIT | RVCOLF_OPT_CAPTIONHEIGHT\n"
                   "flags=RVCOLF_FLG_SIMPLE\ncaptionHeight=18\n\n"
                   "[MeterLook]\ncontrolClass=CRV_PeakMeterCtrl\noptions=RVPM_"
                   "OPT_INIT\nplacement=0,0,20,10\n"
                   "range=5\n\n"
                   "[TableLook]\ncontrolClass=CRV_FarbTafelCtrl\noptions=RVFTC_"
                   "OPTION_INIT\nplacement=0,0,20,10\n\n"
                   "[KnobLook]\ncontrolClass=CRV_Knob\noptions=RVK_OPT_"
                   "INIT\nplacement=0,0,20,10\n\n",
                   "[Group]\ncreate=create\ntype=CRV_ColorFrame\ntemplate="
                   "FrameLook\nposition=10,10,110,60\n"
                   "style=WS_CHILD | WS_VISIBLE\ntext=Levels\n\n"
                   "[Meter]\ncreate=create\ntype=CRV_PeakMeterCtrl\ntemplate="
                   "MeterLook\nposition=20,30,40,50\n"
                   "style=WS_CHILD | WS_VISIBLE\n\n"
                   "[Table]\ncreate=create\ntype=crv_farbtafelctrl\ntemplate="
                   "TableLook\nposition=120,10,140,20\n"
                   "style=WS_CHILD | WS_VISIBLE\n\n"
                   "[Table2]\ncreate=create\ntype=CRV_FarbTafelCtrl\ntemplate="
                   "TableLook\nposition=120,30,140,40\n"
                   "style=WS_CHILD | WS_VISIBLE\n\n"
                   "[Knob]\ncreate=create\ntype=CRV_Knob\ntemplate="
                   "KnobLook\nposition=150,10,170,20\n"
                   "style=WS_CHILD | WS_VISIBLE\n\n"
                   "[Field]\ncreate=create\ntype=CRV_PointField\ntemplate="
                   "TableLook\nposition=10,100,90,180\n"
                   "style=WS_CHILD | WS_VISIBLE\n"));

  const tagsRVBDDControlEntry group = Entry(dialog, "Group");
  auto* frame = dynamic_cast<CRV_ColorFrame*>(group.control);
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(group.window, nullptr);
  EXPECT_EQ(frame->GetCaptionText(), "Levels") << "the entry's text is the caption";
  EXPECT_EQ(frame->GetOptions(), 0x10u) << "the template's flags";
  const RECT g = InParent(dialog, group.window);
  EXPECT_EQ(g.right - g.left, 100);

  const tagsRVBDDControlEntry meter = Entry(dialog, "Meter");
  auto* peak = dynamic_cast<CRV_PeakMeterCtrl*>(meter.control);
  ASSERT_NE(peak, nullptr);
  ASSERT_NE(meter.window, nullptr);
  EXPECT_FLOAT_EQ(peak->GetFullScale(), 100.0f) << "dialog meters count in percent whatever the template says";

  // Creating compares the class name with case: an object, but no window.
  const tagsRVBDDControlEntry lower = Entry(dialog, "Table");
  EXPECT_NE(dynamic_cast<CRV_FarbTafelCtrl*>(lower.control), nullptr);
  EXPECT_EQ(lower.window, nullptr);
  const tagsRVBDDControlEntry table = Entry(dialog, "Table2");
  ASSERT_NE(dynamic_cast<CRV_FarbTafelCtrl*>(table.control), nullptr);
  ASSERT_NE(table.window, nullptr) << "parent and id reach the colour table through its record";
  EXPECT_EQ(::GetParent(table.window), dialog.GetSafeHwnd());
  EXPECT_EQ(InParent(dialog, table.window).top, 30);

  const tagsRVBDDControlEntry knobEntry = Entry(dialog, "Knob");
  auto* knob = dynamic_cast<CRV_Knob*>(knobEntry.control);
  ASSERT_NE(knob, nullptr);
  ASSERT_NE(knobEntry.window, nullptr);
  EXPECT_EQ(knob->GetMaximum(), 100) << "the template's presets";
  EXPECT_EQ(knob->GetDefaultValue(), 50);

  // The point field is made for the dialog's code; the skin creates no window.
  const tagsRVBDDControlEntry field = Entry(dialog, "Field");
  EXPECT_NE(dynamic_cast<CRV_PointField*>(field.control), nullptr);
  EXPECT_EQ(field.window, nullptr);
}

}  // namespace
