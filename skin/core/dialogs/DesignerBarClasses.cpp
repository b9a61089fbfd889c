#include "skin/core/dialogs/DesignerClassRows.h"

#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/scrollbar/CRV_ScrollBar.h"
#include "skin/core/dialogs/DesignerRowParts.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVFTemplate.h"
#include "skin/core/templates/tagsRVSBTemplate.h"
#include "skin/core/templates/tagsRVSTemplate.h"

namespace {

using designer_rows::Fields;
using designer_rows::Make;
using designer_rows::Record;

// ---- slider -------------------------------------------------------------------------------

tagsRVFInit FaderInitOf(const tagsRVFTemplate& t) {
  tagsRVFInit i;
  i.options = t.options;
  i.flags = t.flags;
  // A dialog's slider runs from 0 to 100 and a double-click on its default
  // value takes it back to 50, whatever the template.
  i.maximum = 100;
  i.defaultValue = 50;
  i.value = 50;
  i.sourceRect = t.genericOffset;
  i.genericType = t.genericType;
  i.genericBackground = t.genericBackground;
  i.background = {t.backgroundDib, t.backgroundPlacement};
  i.backgroundDefault = {t.backgroundDefaultDib, t.backgroundDefaultPlacement};
  i.thumb = {t.thumbDib, t.thumbPlacement};
  i.thumbDefault = {t.thumbDefaultDib, t.thumbDefaultPlacement};
  i.thumbDisabled = {t.thumbDisabledDib, t.thumbDisabledPlacement};
  i.thumbMargins = t.thumbMargins;
  i.genericThumb = t.genericThumb;
  i.indicator = {t.positionIndicatorDib, t.positionIndicatorPlacement};
  i.genericIndicator = t.genericIndicator;
  return i;
}

std::unique_ptr<tagsRVTemplate> MakeFaderRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVFTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVFInit>>();
  record->init = FaderInitOf(*t);
  return record;
}

bool CreateFader(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* fader = dynamic_cast<CRV_Fader*>(control);
  return fader && fader->Init(&static_cast<Record<tagsRVFInit>&>(record).init, parent, static_cast<UINT>(id));
}

// ---- scroll bar ---------------------------------------------------------------------------

// The bar's set-up and the records of its parts, which the set-up points to.
struct ScrollBarRecord : tagsRVTemplate {
  ScrollBarSetup init;
  tagsRVBTemplate buttons[2];
  tagsRVFInit track;
  tagsRVStaticInit ends[2];
};

std::unique_ptr<tagsRVTemplate> MakeScrollBarRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVSBTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<ScrollBarRecord>();
  ScrollBarSetup& setup = record->init;
  setup.options = t->options;
  setup.barFlags = t->flags;
  // The template's parts in the set-up's order: less and more button,
  // track, less and more end. A part whose template is missing or of
  // another class keeps the bar's own default for it.
  for (int part = 0; part < tagsRVSBTemplate::kPartCount; ++part) {
    const tagsRVSBPart& from = t->parts[part];
    ScrollBarPartBlock& block = setup.parts[part];
    block.style = from.style;
    block.exStyle = from.exStyle;
    block.offset = from.offset;
    switch (part) {
      case tagsRVSBTemplate::kButtonLess:
      case tagsRVSBTemplate::kButtonMore:
        if (const auto* button = dynamic_cast<const tagsRVBTemplate*>(from.record)) {
          record->buttons[part] = *button;
          block.record = &record->buttons[part];
        }
        break;
      case tagsRVSBTemplate::kFaderScroll:
        if (const auto* fader = dynamic_cast<const tagsRVFTemplate*>(from.record)) {
          record->track = FaderInitOf(*fader);
          block.record = &record->track;
        }
        break;
      default:
        if (const auto* label = dynamic_cast<const tagsRVSTemplate*>(from.record)) {
          const int end = part - tagsRVSBTemplate::kStaticLess;
          record->ends[end] = designer_rows::LabelInitOf(*label);
          block.record = &record->ends[end];
        }
        break;
    }
  }
  return record;
}

RVDesignerRecordFields ScrollBarFields(tagsRVTemplate& record) {
  ScrollBarSetup& s = static_cast<ScrollBarRecord&>(record).init;
  return RVDesignerRecordFields{&s.options, &s.style, &s.rect, nullptr, 0};
}

bool CreateScrollBar(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* bar = dynamic_cast<CRV_ScrollBar*>(control);
  return bar && bar->Setup(parent, static_cast<UINT>(id), &static_cast<ScrollBarRecord&>(record).init);
}

}  // namespace

const std::vector<RVDesignerClass>& BarDesignerClasses() {
  static const std::vector<RVDesignerClass> rows{
      {"CRV_Fader", Make<CRV_Fader>, MakeFaderRecord, Fields<tagsRVFInit>, RVF_OPT_CREATE, RVF_OPT_SUBCLASS,
       RVF_OPT_MOVEWINDOW, RVDesignerEvent::Slider, CreateFader, true},
      {"CRV_ScrollBar", Make<CRV_ScrollBar>, MakeScrollBarRecord, ScrollBarFields, RVSB_OPT_CREATE, RVSB_OPT_SUBCLASS,
       RVSB_OPT_MOVEWINDOW, RVDesignerEvent::None, CreateScrollBar, true},
  };
  return rows;
}
