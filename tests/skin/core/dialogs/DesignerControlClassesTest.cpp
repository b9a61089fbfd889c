// The designer making the toolkit's controls by class name from a skin.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CWnd.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/colorframe/CRV_ColorFrame.h"
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/datetime/CRV_DateTimeCtrl.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/controls/listbox/CRV_ListBox.h"
#include "skin/controls/listbox/CRV_SpinButtonCtrl.h"
#include "skin/controls/listctrl/CRV_ListCtrl.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/controls/pointfield/CRV_PointField.h"
#include "skin/controls/richedit/CRV_RichEditCtrlEx.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/controls/tabs/CRV_StatusBarCtrl.h"
#include "skin/controls/tabs/CRV_TabCtrl.h"
#include "skin/core/dialogs/tagsRVBDDControlEntry.h"
#include "tests/skin/core/dialogs/DialogTestSupport.h"

namespace {

using dialog_test::DialogSkin;
using dialog_test::TestDialog;

// Writes control templates and dialog sections as text into a temporary skin, loads them into a
// dialog and checks which control objects and windows come out. A template gives the look and the
// options; a section gives the type, the template's name, the place and the style. The fixture's
// Load writes both files and loads them, Entry then finds a section's control by name, and
// InParent measures its window in the dialog's coordinates. The text here opens the template file
// and names the one picture that the fixture draws.
const char* const kImages =
    "[general]\ndibStandard=Standard.jpg\ndibPressed="
    "Standard.jpg\ndibHilite=Standard.jpg\n"
    "dibDisabled=Standard.jpg\n\n";

// Finds the entry of a section.
tagsRVBDDControlEntry Entry(TestDialog& dialog, const std::string& name) {
  // The one record is filled again for each index; the loop ends when GetControlEntry returns
  // false, which is how it reports that there are no more entries.
  tagsRVBDDControlEntry entry;
  for (int i = 0; dialog.GetControlEntry(i, &entry); ++i)
    if (entry.name == name) return entry;
  // A name that is not found gives a default-made record instead of a failure, so a test has to
  // check control and window before it goes through them.
  return tagsRVBDDControlEntry{};
}

// Gives a window's rectangle in the dialog's client coordinates, the ones a section's position is
// written in. GetWindowRect answers in screen coordinates, so without the conversion the numbers
// would depend on where the dialog stands on the screen.
RECT InParent(CWnd& dialog, HWND window) {
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(window, &r);
  dialog.ScreenToClient(&r);
  return r;
}

// Gives each test its own skin folder with the picture already in it. A test may call Load more
// than once: each call writes the same two files again, so a later dialog sees only the later
// text.
class DesignerControlClassesTest : public ::testing::Test {
 protected:
  // The picture is 20 x 10, which is why the templates below use placements such as 0,0,20,10 for
  // the whole of it.
  void SetUp() override { skin_.Picture("Standard.jpg", 20, 10, RGB(0, 0, 200)); }
  // Loads a dialog whose sections are `sections`, with `templates` as its
  // control templates.
  bool Load(TestDialog& dialog, const std::string& templates, const std::string& sections) {
    skin_.Write("controls.ini", std::string(kImages) + templates);
    // The dialog section names controls.ini, and that link is what lets a section's template= line
    // find a look written there.
    skin_.Write("Dialogs/Test.ini", "[dialog]\ncontrolTemplateFile=controls.ini\n\n" + sections);
    // The window must exist before the design is loaded into it; if Make fails, && skips the
    // loading and the caller sees false.
    return dialog.Make(300, 200) && dialog.LoadDesign(skin_.Folder().c_str(), "Dialogs\\Test.ini", &dialog);
  }

  // Declared in the fixture so that the folder lives until the test body, with the dialogs it
  // declares, is done.
  DialogSkin skin_;
};

// Each control is looked up by its section's name and cast to the class expected. The pointer and
// the window handle are asserted before use, so a control that was not made stops the test there
// instead of crashing it.
TEST_F(DesignerControlClassesTest, PanelsMetersAndPickersAreMadeFromTheirTemplates) {
  TestDialog dialog;
  // Table and Table2 differ in the case of their type and in their place, so the pair shows what
  // the case of a class name changes. Field borrows TableLook although it is a point field.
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
  // A position holds edges, not a size: 10,10,110,60 gives a width of 110 - 10 = 100.
  const RECT g = InParent(dialog, group.window);
  EXPECT_EQ(g.right - g.left, 100);

  const tagsRVBDDControlEntry meter = Entry(dialog, "Meter");
  auto* peak = dynamic_cast<CRV_PeakMeterCtrl*>(meter.control);
  ASSERT_NE(peak, nullptr);
  ASSERT_NE(meter.window, nullptr);
  // MeterLook asks for range=5, so a full scale of 100 cannot have come from the template.
  EXPECT_FLOAT_EQ(peak->GetFullScale(), 100.0f) << "dialog meters count in percent whatever the template says";

  // Creating compares the class name with case: an object, but no window.
  const tagsRVBDDControlEntry lower = Entry(dialog, "Table");
  EXPECT_NE(dynamic_cast<CRV_FarbTafelCtrl*>(lower.control), nullptr);
  EXPECT_EQ(lower.window, nullptr);
  const tagsRVBDDControlEntry table = Entry(dialog, "Table2");
  ASSERT_NE(dynamic_cast<CRV_FarbTafelCtrl*>(table.control), nullptr);
  ASSERT_NE(table.window, nullptr) << "parent and id reach the colour table through its record";
  EXPECT_EQ(::GetParent(table.window), dialog.GetSafeHwnd());
  // Table2 has position=120,30,140,40, so its top is 30 from the top of the dialog's client area.
  EXPECT_EQ(InParent(dialog, table.window).top, 30);

  const tagsRVBDDControlEntry knobEntry = Entry(dialog, "Knob");
  auto* knob = dynamic_cast<CRV_Knob*>(knobEntry.control);
  ASSERT_NE(knob, nullptr);
  ASSERT_NE(knobEntry.window, nullptr);
  // KnobLook sets neither a maximum nor a default value, so 100 and 50 must be filled in while the
  // knob is made.
  EXPECT_EQ(knob->GetMaximum(), 100) << "the template's presets";
  EXPECT_EQ(knob->GetDefaultValue(), 50);

  // The point field has no template of its own: the section gives its window.
  const tagsRVBDDControlEntry field = Entry(dialog, "Field");
  EXPECT_NE(dynamic_cast<CRV_PointField*>(field.control), nullptr);
  ASSERT_NE(field.window, nullptr);
  // The section's position is 10,100,90,180; its left and bottom edges are checked, one from each
  // corner.
  EXPECT_EQ(InParent(dialog, field.window).left, 10);
  EXPECT_EQ(InParent(dialog, field.window).bottom, 180);
}

// A created section of the given type and template at (x, 10) of 60 x 20.
std::string Section(const char* name, const char* type, const char* look, int x) {
  // For x = 70 this writes position=70,10,130,30. The blank line at the end lets sections be
  // joined with + and still stay apart.
  return std::string("[") + name + "]\ncreate=create\ntype=" + type + "\ntemplate=" + look +
         "\nposition=" + std::to_string(x) + ",10," + std::to_string(x + 60) + ",30\nstyle=WS_CHILD | WS_VISIBLE\n\n";
}

// Makes ten controls in one dialog, checks the class and the parent window of nine in a table, and
// then checks for single controls what their template or section handed on.
TEST_F(DesignerControlClassesTest, FieldsAndListsAreMadeFromTheirTemplates) {
  TestDialog dialog;
  // Several sections share a place, which does no harm because controls are looked up by name.
  // Report, Status and Tabs name EditLook, a template of class CRV_Edit, and must still become
  // their own classes: the section's type decides.
  ASSERT_TRUE(Load(
      dialog,
      "[EditLook]\ncontrolClass=CRV_Edit\n\n"
      "[TempEditLook]\ncontrolClass=CRV_Edit\noptions=RVE_OPT_INITFLAGS\nflags=RVE_FLG_TEMPEDIT\n\n"
      "[ComboLook]\ncontrolClass=CRV_ComboBox\noptions=RVCB_OPT_INIT\nflags=RVCB_STYLE_OTHER\n"
      "buttonFlags=RVCB_DEFAULT_BUTTONFLAGS\ncomboDIB.placement=0,0,20,10\nbuttonDIB.placement=14,0,20,10\n\n"
      "[ListLook]\ncontrolClass=CRV_ListBox\noptions=RVL_OPT_INIT | RVL_OPT_SETITEMHEIGHT | RVL_OPT_RVSCROLLBARS\n"
                   "flags=RVL_FLG_RV_VSCROLLBAR\nitemHeight=17\n\n"
      "[SpinLook]\ncontrolClass=CRV_SpinButtonCtrl\noptions=RVSP_OPT_INIT\nflags=RVSP_FLAG_NOOVERLAP\n\n"
      "[RichLook]\ncontrolClass=CRV_RichEditCtrlEx\noptions=RVRE_OPT_INIT\n\n"
      "[DateLook]\ncontrolClass=CRV_DateTimeCtrl\n\n",
      Section("Plain", "CRV_Edit", "EditLook", 0) + Section("Temp", "CRV_Edit", "TempEditLook", 0) +
          Section("Combo", "CRV_ComboBox", "ComboLook", 70) + Section("List", "CRV_ListBox", "ListLook", 140) +
          Section("Spin", "CRV_SpinButtonCtrl", "SpinLook", 210) +
          Section("Rich", "CRV_RichEditCtrlEx", "RichLook", 0) + Section("Date", "CRV_DateTimeCtrl", "DateLook", 70) +
          Section("Report", "CRV_ListCtrl", "EditLook", 140) + Section("Status", "CRV_StatusBarCtrl", "EditLook", 140) +
          Section("Tabs", "CRV_TabCtrl", "EditLook", 140)));

  // A lambda without captures converts to a plain function pointer, so each row can carry its own
  // dynamic_cast. The cast of a null pointer gives null, so a control that was not made fails the
  // class check too.
  const struct {
    const char* name;
    bool windowed;
    bool (*isClass)(CWnd*);
  } cases[] = {
      {"Plain", true, [](CWnd* w) { return dynamic_cast<CRV_Edit*>(w) != nullptr; }},
      {"Combo", true, [](CWnd* w) { return dynamic_cast<CRV_ComboBox*>(w) != nullptr; }},
      {"List", true, [](CWnd* w) { return dynamic_cast<CRV_ListBox*>(w) != nullptr; }},
      {"Spin", true, [](CWnd* w) { return dynamic_cast<CRV_SpinButtonCtrl*>(w) != nullptr; }},
      {"Rich", true, [](CWnd* w) { return dynamic_cast<CRV_RichEditCtrlEx*>(w) != nullptr; }},
      {"Date", true, [](CWnd* w) { return dynamic_cast<CRV_DateTimeCtrl*>(w) != nullptr; }},
      // Windows only, at the section's place: the dialog's code adds the
      // columns, panes and tabs.
      {"Report", true, [](CWnd* w) { return dynamic_cast<CRV_ListCtrl*>(w) != nullptr; }},
      {"Status", true, [](CWnd* w) { return dynamic_cast<CRV_StatusBarCtrl*>(w) != nullptr; }},
      {"Tabs", true, [](CWnd* w) { return dynamic_cast<CRV_TabCtrl*>(w) != nullptr; }},
  };
  for (const auto& c : cases) {
    const tagsRVBDDControlEntry e = Entry(dialog, c.name);
    EXPECT_TRUE(c.isClass(e.control)) << c.name;
    EXPECT_EQ(e.window != nullptr, c.windowed) << c.name;
    // The window is tested again because EXPECT lets the loop go on after a missing one; the other
    // rows are still checked.
    if (c.windowed && e.window) {
      EXPECT_EQ(::GetParent(e.window), dialog.GetSafeHwnd()) << c.name;
    }
  }
  EXPECT_EQ(InParent(dialog, Entry(dialog, "Tabs").window).left, 140);
  // The id the dialog keeps under the section's name must be the id the window really has, or
  // messages and lookups by id would miss the control.
  EXPECT_EQ(dialog.GetControlId("Tabs"), ::GetDlgCtrlID(Entry(dialog, "Tabs").window));

  // Dialog edits are not temporary edits unless their template says so.
  EXPECT_EQ(static_cast<CRV_Edit*>(Entry(dialog, "Plain").control)->GetFlags(), 0u);
  // Temp differs from Plain only in its template, whose options line names RVE_OPT_INITFLAGS and
  // whose flags line gives the value expected here.
  EXPECT_EQ(static_cast<CRV_Edit*>(Entry(dialog, "Temp").control)->GetFlags(), static_cast<DWORD>(RVE_FLG_TEMPEDIT));
  auto* combo = static_cast<CRV_ComboBox*>(Entry(dialog, "Combo").control);
  // Asserted, not just expected, because the button is used two lines further on.
  ASSERT_NE(combo->GetButton(), nullptr) << "the template's button look";
  EXPECT_FALSE(combo->IsWindowVisible());
  // The mask leaves out other option bits the button may have; the bits named in the template must
  // all be set.
  EXPECT_EQ(combo->GetButton()->GetOptions() & RVCB_DEFAULT_BUTTONFLAGS, RVCB_DEFAULT_BUTTONFLAGS)
      << "the template's button flags";
  auto* list = static_cast<CRV_ListBox*>(Entry(dialog, "List").control);
  // 17 is the itemHeight of ListLook, whose options also name RVL_OPT_SETITEMHEIGHT.
  EXPECT_EQ(list->GetItemHeight(0), 17);
  EXPECT_NE(list->GetScrollBarObject(true), nullptr) << "a skinned bar with the bar's default parts";
  EXPECT_EQ(static_cast<CRV_SpinButtonCtrl*>(Entry(dialog, "Spin").control)->GetSpinFlags(), RVSP_FLAG_NOOVERLAP);
  // The picker takes its parent and id from its record.
  const tagsRVBDDControlEntry date = Entry(dialog, "Date");
  // DateLook holds nothing but a class name, so the left edge of 70 can only come from the
  // section.
  EXPECT_EQ(InParent(dialog, date.window).left, 70);
  EXPECT_EQ(dialog.GetControlId("Date"), ::GetDlgCtrlID(date.window));
}

// Covers controls whose templates reach further than one picture: a slider with a thumb of its
// own, and a scroll bar put together from other templates.
TEST_F(DesignerControlClassesTest, SlidersAndScrollBarsAreMadeFromTheirTemplates) {
  TestDialog dialog;
  // BarLook names its parts by template: both arrow buttons use ArrowLook and the track uses
  // TrackLook. All four templates stand in the same file.
  ASSERT_TRUE(Load(dialog,
                   "[SliderLook]\ncontrolClass=CRV_Fader\noptions=RVF_OPT_INIT | RVF_OPT_THUMBDIB\n"
                   "flags=RVF_HORIZONTAL\nthumbDIB.placement=0,0,6,10\n\n"
                   "[ArrowLook]\ncontrolClass=CRV_UniButton\n\n"
                   "[TrackLook]\ncontrolClass=CRV_Fader\noptions=RVF_OPT_INIT\nflags=RVF_HORIZONTAL\n\n"
                   "[BarLook]\ncontrolClass=CRV_ScrollBar\noptions=RVSB_OPT_INIT | RVSB_OPT_CREATERVCONTROLS | "
                   "RVSB_OPT_BUTTONLESS | RVSB_OPT_BUTTONMORE | RVSB_OPT_FADERSCROLL\n"
                   "flags=RVSB_FLAG_USERVCONTROLS | RVSB_FLAG_HORIZONTAL\n"
                   "buttonLess.template=ArrowLook\nbuttonLess.style=WS_CHILD | WS_VISIBLE\n"
                   "buttonMore.template=ArrowLook\nbuttonMore.style=WS_CHILD | WS_VISIBLE\n"
                   "faderScroll.template=TrackLook\nfaderScroll.style=WS_CHILD | WS_VISIBLE\n\n",
                   Section("Slider", "CRV_Fader", "SliderLook", 0) + Section("Bar", "CRV_ScrollBar", "BarLook", 70)));

  const tagsRVBDDControlEntry sliderEntry = Entry(dialog, "Slider");
  auto* slider = dynamic_cast<CRV_Fader*>(sliderEntry.control);
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(sliderEntry.window, nullptr);
  EXPECT_EQ(::GetParent(sliderEntry.window), dialog.GetSafeHwnd());
  // The section was written for x = 0 and is 60 wide, so its right edge is 60.
  EXPECT_EQ(InParent(dialog, sliderEntry.window).right, 60);
  // SliderLook gives no range, so the maximum of 100 and the default of 50 are set while the
  // dialog makes the slider.
  EXPECT_EQ(slider->GetMaximum(), 100) << "a dialog's slider runs to 100";
  EXPECT_EQ(slider->GetDefaultValue(), 50);

  const tagsRVBDDControlEntry barEntry = Entry(dialog, "Bar");
  auto* bar = dynamic_cast<CRV_ScrollBar*>(barEntry.control);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(barEntry.window, nullptr);
  EXPECT_EQ(InParent(dialog, barEntry.window).left, 70);
  EXPECT_TRUE(bar->IsSkinned()) << "the template's bar flags";
  // RVSB_FLAG_HORIZONTAL in the template must reach the bar, or it would report itself as
  // vertical.
  EXPECT_FALSE(bar->IsVertical());
  EXPECT_NE(bar->GetButton(true), nullptr) << "the parts the template names";
  EXPECT_NE(bar->GetButton(false), nullptr);
  // The cast shows that the track is a real CRV_Fader, the class TrackLook names, and not merely
  // that some part is there.
  EXPECT_NE(dynamic_cast<CRV_Fader*>(bar->GetPart(RVSB_PART_TRACK, false)), nullptr);
}

// Makes each listed class from a template that holds only its class name, so no class may depend
// on options being given. A class added to the designer belongs in this list as well.
TEST_F(DesignerControlClassesTest, EveryClassTheDesignerKnowsIsMadeByItsName) {
  const char* const classes[] = {
      "CRV_UniButton",     "CRV_Static",         "CRV_ColorFrame",     "CRV_Edit",       "CRV_Fader",
      "CRV_ComboBox",      "CRV_ListBox",        "CRV_PeakMeterCtrl",  "CRV_ScrollBar",  "CRV_SpinButtonCtrl",
      "CRV_RichEditCtrlEx", "CRV_DateTimeCtrl",  "CRV_FarbTafelCtrl",  "CRV_Knob",       "CRV_ListCtrl",
      "CRV_PointField",    "CRV_StatusBarCtrl",  "CRV_TabCtrl",
  };
  // One template per class, named after it, and one created section each.
  std::string templates, sections;
  // Each section starts 2 further right. The eighteenth starts at 34 and ends at 94, well inside
  // the 300 wide dialog.
  int x = 0;
  for (const char* type : classes) {
    // For CRV_Knob this writes the template [CRV_KnobLook] with controlClass=CRV_Knob; the section
    // made next is called CRV_Knob, so the class name also serves as the key for Entry.
    templates += std::string("[") + type + "Look]\ncontrolClass=" + type + "\n\n";
    sections += Section(type, type, (std::string(type) + "Look").c_str(), x);
    x += 2;
  }
  TestDialog dialog;
  ASSERT_TRUE(Load(dialog, templates, sections));
  for (const char* type : classes) {
    const tagsRVBDDControlEntry e = Entry(dialog, type);
    EXPECT_NE(e.control, nullptr) << type;
    EXPECT_NE(e.window, nullptr) << type << " has its window";
    if (e.window) {
      EXPECT_EQ(::GetParent(e.window), dialog.GetSafeHwnd()) << type;
    }
  }
  TestDialog unknown;
  // Load must still succeed: a section whose class is not known costs its own control, not the
  // whole dialog. The files of the first dialog are overwritten here, after its checks are done.
  ASSERT_TRUE(Load(unknown, "[OtherLook]\ncontrolClass=CRV_Other\n\n", Section("Other", "CRV_Other", "OtherLook", 0)));
  EXPECT_EQ(Entry(unknown, "Other").control, nullptr) << "any other name makes nothing";
}

}  // namespace
