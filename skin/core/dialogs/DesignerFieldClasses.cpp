#include "skin/core/dialogs/DesignerClassRows.h"

#include <algorithm>
#include <utility>

#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/datetime/CRV_DateTimeCtrl.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/controls/listbox/CRV_ListBox.h"
#include "skin/controls/listbox/CRV_SpinButtonCtrl.h"
#include "skin/controls/listctrl/CRV_ListCtrl.h"
#include "skin/controls/richedit/CRV_RichEditCtrlEx.h"
#include "skin/controls/scrollbar/ScrollBarSetup.h"
#include "skin/controls/tabs/CRV_StatusBarCtrl.h"
#include "skin/controls/tabs/CRV_TabCtrl.h"
#include "skin/core/dialogs/DesignerRowParts.h"
#include "skin/core/menus/tagsRVMenuSettings.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVCBTemplate.h"
#include "skin/core/templates/tagsRVDTCTemplate.h"
#include "skin/core/templates/tagsRVETemplate.h"
#include "skin/core/templates/tagsRVLTemplate.h"
#include "skin/core/templates/tagsRVRETemplate.h"
#include "skin/core/templates/tagsRVSPTemplate.h"

namespace {

using designer_rows::CreateByInit;
using designer_rows::Fields;
using designer_rows::Make;
using designer_rows::Record;

// ---- edit ---------------------------------------------------------------------------------

struct EditRecord : Record<tagsRVEditInit> {
  tagsRVGUIGenericOptions background;
};

std::unique_ptr<tagsRVTemplate> MakeEditRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVETemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<EditRecord>();
  record->background = t->background;
  tagsRVEditInit& i = record->init;
  i.options = t->options;
  i.flags = t->flags;
  i.extendedFlags = t->extendedFlags;
  i.backgroundColor = t->backgroundColor;
  i.textColor = t->textColor;
  i.inactiveBackgroundColor = t->dialogColor;
  i.borderIndent = t->border;
  i.font2 = t->font;
  i.nonClientEdge = t->nonClientEdge;
  i.background = t->backgroundDib;
  i.backgroundOptions = &record->background;
  i.framePlacement = t->framePlacement;
  i.frameMargins = t->frameMargins;
  i.scrollBarSize = t->scrollBarSize;
  for (auto [from, to] : {std::pair{&t->scrollBarH, &i.scrollBarH}, std::pair{&t->scrollBarV, &i.scrollBarV}}) {
    to->offset = from->offset;
    to->style = from->style;
    to->exStyle = from->exStyle;
  }
  i.levelDisplayColor = t->levelDisplayColor;
  i.levelBackgroundColor = t->levelBkgndColor;
  i.levelOffset = t->levelOffset;
  i.levelBarHeight = t->levelBarHeight;
  return record;
}

// ---- combo box ----------------------------------------------------------------------------

struct ComboRecord : Record<tagsRVComboInit> {
  tagsRVGUIGenericOptions editFrame;
  tagsRVMenuSettings menu;
};

tagsRVMenuSettings MenuSettings(const tagsRVMTemplate& m) {
  tagsRVMenuSettings s;
  s.itemWidth = m.reserved[0];
  s.itemHeight = m.reserved[1];
  s.textHeight = m.textHeight;
  s.selectedTextHeight = m.selTextHeight;
  s.textColor = m.textColor;
  s.selectedTextColor = m.selTextColor;
  s.disabledTextColor = m.grayColor;
  s.selectedBackgroundColor = m.selBkgColor;
  s.backgroundColor = m.bkgColor;
  s.titleBackgroundColor = m.headColor;
  s.titleTextColor = m.headTextColor;
  s.titleUnderlineColor = m.headULColor;
  s.defaultTextColor = m.defaultItemColor;
  s.defaultSelectedTextColor = m.selDefaultItemColor;
  s.font = m.font;
  s.selectedFont = m.fontSelected;
  s.titleFont = m.fontHeadline;
  s.defaultFont = m.fontDefault;
  s.margins = m.itemMargins;
  return s;
}

std::unique_ptr<tagsRVTemplate> MakeComboRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVCBTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<ComboRecord>();
  record->editFrame = t->customBackground;
  record->menu = MenuSettings(t->menu);
  tagsRVComboInit& i = record->init;
  i.options = t->options;
  i.style = t->style;
  i.comboStyle = t->flags;
  i.normalLook = t->standardDib;
  i.pressedLook = t->pressedDib;
  i.lookRect = t->comboPlacement;
  i.arrowRect = t->buttonPlacement;
  i.buttonFlags = t->buttonFlags;
  i.buttonExtendedFlags = t->buttonXFlags;
  i.leftPixels = t->leftPixels;
  i.menuColors[0] = t->backgroundColor;
  i.menuColors[1] = t->backgroundSelectedColor;
  i.textColors[0] = t->textColor;
  i.textColors[1] = t->selectedTextColor;
  i.textColors[2] = t->disabledTextColor;
  for (int n = 0; n < 5; ++n) i.buttonTextColors[n] = t->buttonTextColors[n];
  i.font = t->font;
  i.disabledLook = t->disabledDib;
  i.disabledRect = t->comboDisabledPlacement;
  i.mouseOverLook = t->hiliteDib;
  i.mouseOverRect = t->comboMouseOverPlacement;
  i.menuPosition = t->menuAlign;
  i.popupFlagsAdd = t->menuPopupFlagsToAdd;
  i.popupFlagsRemove = t->menuPopupFlagsToRemove;
  i.editFrame = t->customBackgroundDib;
  i.editFrameOptions = &record->editFrame;
  i.editButton = dynamic_cast<const tagsRVBTemplate*>(t->customButton);
  i.buttonTextRect = t->buttonTextOffset;
  i.buttonTextFormat = t->buttonTextFormat;
  const size_t n = std::min(t->menuBreakString.size(), sizeof i.menuBreak - 1);
  t->menuBreakString.copy(i.menuBreak, n);
  i.menuBreak[n] = '\0';
  i.menuProperties = &record->menu;
  i.menuPropertyGroups = t->menu.options;
  return record;
}

// ---- list box -----------------------------------------------------------------------------

// The list box places its bars itself; they get the bar's default parts.
struct ListBoxRecord : Record<tagsRVListBoxInit> {
  ScrollBarSetup bars[2];
};

std::unique_ptr<tagsRVTemplate> MakeListBoxRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVLTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<ListBoxRecord>();
  for (ScrollBarSetup& bar : record->bars) bar.options = RVSB_OPT_INIT;
  tagsRVListBoxInit& i = record->init;
  i.vScrollBar = &record->bars[0];
  i.hScrollBar = &record->bars[1];
  i.options = t->options;
  i.listFlags = t->flags;
  i.font = t->font;
  i.itemHeight = static_cast<UINT>(t->itemHeight);
  i.textColor = t->textColor;
  i.selectedTextColor = t->selectedTextColor;
  i.backgroundColor = t->backgroundColor;
  i.selectedBackgroundColor = t->backgroundSelectedColor;
  return record;
}

// ---- spin button --------------------------------------------------------------------------

tagsRVSpinInit SpinInit(const tagsRVSPTemplate& t) {
  tagsRVSpinInit i;
  i.options = t.options;
  i.spinFlags = t.flags;
  i.margins = t.correction;
  for (int n = 0; n < 6; ++n) {
    i.sources[n] = t.dibs[n];
    i.parts[n] = t.placements[n];
    i.borders[n] = t.borders[n];
  }
  return i;
}

std::unique_ptr<tagsRVTemplate> MakeSpinRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVSPTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVSpinInit>>();
  record->init = SpinInit(*t);
  return record;
}

// ---- rich edit ----------------------------------------------------------------------------

std::unique_ptr<tagsRVTemplate> MakeRichEditRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVRETemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVRichEditInit>>();
  tagsRVRichEditInit& i = record->init;
  i.options = t->options;
  i.flags = t->flags;
  i.backgroundColor = t->backgroundColor;
  i.horizontal.style = t->scrollBarH.style;
  i.vertical.style = t->scrollBarV.style;
  return record;
}

// ---- date picker --------------------------------------------------------------------------

struct DateTimeRecord : tagsRVTemplate {
  tagsDTCSetup setup;
  tagsRVSpinInit spin;
};

std::unique_ptr<tagsRVTemplate> MakeDateTimeRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVDTCTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<DateTimeRecord>();
  tagsDTCSetup& s = record->setup;
  s.flags = static_cast<int>(t->options);
  s.childFlags = static_cast<int>(t->flags);
  s.buttonTemplate = dynamic_cast<const tagsRVBTemplate*>(t->dropDown);
  if (const auto* spin = dynamic_cast<const tagsRVSPTemplate*>(t->spin)) {
    record->spin = SpinInit(*spin);
    s.spinTemplate = &record->spin;
  }
  s.font = t->font;
  s.background = t->backgroundDib;
  s.backgroundOptions = t->background;
  s.frame = t->nonClientEdge;
  return record;
}

RVDesignerRecordFields DateTimeFields(tagsRVTemplate& record) {
  tagsDTCSetup& s = static_cast<DateTimeRecord&>(record).setup;
  // The picker's option word is an int; the designer only sets bits in it.
  return RVDesignerRecordFields{reinterpret_cast<DWORD*>(&s.flags), &s.style, &s.rect, nullptr, 0};
}

// The picker takes its parent and id from the record.
bool CreateDateTime(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* picker = dynamic_cast<CRV_DateTimeCtrl*>(control);
  if (!picker) return false;
  tagsDTCSetup& s = static_cast<DateTimeRecord&>(record).setup;
  s.parent = parent;
  s.id = id;
  return picker->Setup(s);
}

// ---- list control, status bar and tabs ------------------------------------------------

// These wrap common controls without a skin template or an init record:
// the dialog's section gives their window, the dialog's code their
// columns, panes and tabs.
struct WindowRecord : tagsRVTemplate {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
};
constexpr DWORD kWindowSubclass = 0x1, kWindowCreate = 0x2, kWindowMove = 0x4;

std::unique_ptr<tagsRVTemplate> MakeWindowRecord(const tagsRVTemplate&) { return std::make_unique<WindowRecord>(); }

RVDesignerRecordFields WindowFields(tagsRVTemplate& record) {
  auto& r = static_cast<WindowRecord&>(record);
  return RVDesignerRecordFields{&r.options, &r.style, &r.rect, nullptr, 0};
}

template <typename Control>
bool CreateWindowOnly(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* made = dynamic_cast<Control*>(control);
  if (!made || !parent) return false;
  const auto& r = static_cast<const WindowRecord&>(record);
  if (r.options & kWindowSubclass) {
    if (!made->SubclassDlgItem(static_cast<UINT>(id), parent)) return false;
  } else if (r.options & kWindowCreate) {
    if (!made->Create(r.style, r.rect, parent, static_cast<UINT>(id))) return false;
  }
  if ((r.options & kWindowMove) && made->GetSafeHwnd())
    made->MoveWindow(r.rect.left, r.rect.top, r.rect.right - r.rect.left, r.rect.bottom - r.rect.top, TRUE);
  return made->GetSafeHwnd() != nullptr;
}

}  // namespace

const std::vector<RVDesignerClass>& FieldDesignerClasses() {
  static const std::vector<RVDesignerClass> rows{
      {"CRV_Edit", Make<CRV_Edit>, MakeEditRecord, Fields<tagsRVEditInit>, RVE_OPT_CREATE, RVE_OPT_SUBCLASS,
       RVE_OPT_MOVEWINDOW, RVDesignerEvent::Edit, CreateByInit<CRV_Edit, EditRecord>, true},
      {"CRV_ComboBox", Make<CRV_ComboBox>, MakeComboRecord, Fields<tagsRVComboInit>, RVCB_OPT_CREATE, RVCB_OPT_SUBCLASS,
       RVCB_OPT_MOVEWINDOW, RVDesignerEvent::None, CreateByInit<CRV_ComboBox, ComboRecord>, true},
      // The list box keeps the extended style of its template.
      {"CRV_ListBox", Make<CRV_ListBox>, MakeListBoxRecord, Fields<tagsRVListBoxInit>, RVL_OPT_CREATE, RVL_OPT_SUBCLASS,
       RVL_OPT_MOVEWINDOW, RVDesignerEvent::None, CreateByInit<CRV_ListBox, ListBoxRecord>, false},
      {"CRV_SpinButtonCtrl", Make<CRV_SpinButtonCtrl>, MakeSpinRecord, Fields<tagsRVSpinInit>, RVSP_OPT_CREATE,
       RVSP_OPT_SUBCLASS, RVSP_OPT_MOVEWINDOW, RVDesignerEvent::None,
       CreateByInit<CRV_SpinButtonCtrl, Record<tagsRVSpinInit>>, true},
      {"CRV_RichEditCtrlEx", Make<CRV_RichEditCtrlEx>, MakeRichEditRecord, Fields<tagsRVRichEditInit>, RVRE_OPT_CREATE,
       RVRE_OPT_SUBCLASS, RVRE_OPT_MOVEWINDOW, RVDesignerEvent::None,
       CreateByInit<CRV_RichEditCtrlEx, Record<tagsRVRichEditInit>>, true},
      {"CRV_DateTimeCtrl", Make<CRV_DateTimeCtrl>, MakeDateTimeRecord, DateTimeFields, RVDTC_CREATE, RVDTC_SUBCLASS,
       RVDTC_POSITION, RVDesignerEvent::None, CreateDateTime, true},
      {"CRV_ListCtrl", Make<CRV_ListCtrl>, MakeWindowRecord, WindowFields, kWindowCreate, kWindowSubclass,
       kWindowMove, RVDesignerEvent::None, CreateWindowOnly<CRV_ListCtrl>, true},
      {"CRV_StatusBarCtrl", Make<CRV_StatusBarCtrl>, MakeWindowRecord, WindowFields, kWindowCreate, kWindowSubclass,
       kWindowMove, RVDesignerEvent::None, CreateWindowOnly<CRV_StatusBarCtrl>, true},
      {"CRV_TabCtrl", Make<CRV_TabCtrl>, MakeWindowRecord, WindowFields, kWindowCreate, kWindowSubclass, kWindowMove,
       RVDesignerEvent::None, CreateWindowOnly<CRV_TabCtrl>, true},
  };
  return rows;
}
