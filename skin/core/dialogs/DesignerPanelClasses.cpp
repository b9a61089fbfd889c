#include "skin/core/dialogs/DesignerClassRows.h"

#include "skin/controls/colorframe/CRV_ColorFrame.h"
#include "skin/controls/colortable/CRV_FarbTafelCtrl.h"
#include "skin/controls/knob/CRV_Knob.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/controls/pointfield/CRV_PointField.h"
#include "skin/core/dialogs/DesignerRowParts.h"
#include "skin/core/templates/tagsRVCOLFTemplate.h"
#include "skin/core/templates/tagsRVFTCTemplate.h"
#include "skin/core/templates/tagsRVKTemplate.h"
#include "skin/core/templates/tagsRVPMTemplate.h"

namespace {

using designer_rows::CreateByInit;
using designer_rows::Fields;
using designer_rows::Make;
using designer_rows::Record;

// ---- colour frame -------------------------------------------------------------------------

struct ColorFrameRecord : Record<tagsRVCOLFInit> {
  tagsRVGUIGenericOptions drawing;
  LOGFONTA font{};
};

std::unique_ptr<tagsRVTemplate> MakeColorFrameRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVCOLFTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<ColorFrameRecord>();
  record->drawing = t->genericOptions;
  record->font = t->font;
  tagsRVCOLFInit& i = record->init;
  i.options = t->options;
  i.flags = t->flags;
  i.dib = t->frameDib;
  i.bitmapRect = t->placement;
  i.partValue0 = t->frameColor;
  i.partValue11 = t->backgroundColor;
  i.innerBorders = t->genericOffset;
  i.drawingOptions = &record->drawing;
  i.captionRect = t->textOffset;
  i.font = &record->font;
  i.textColor = t->captionColor;
  i.captionHeight = t->captionHeight;
  i.rendererValue = static_cast<int>(t->textFormat);
  i.margins = t->frameMargins;
  i.frameColor = t->transparencyColor;
  return record;
}

RVDesignerRecordFields ColorFrameFields(tagsRVTemplate& record) {
  tagsRVCOLFInit& i = static_cast<ColorFrameRecord&>(record).init;
  return RVDesignerRecordFields{&i.options, &i.style, &i.rect, i.caption, sizeof i.caption};
}

// ---- level meter --------------------------------------------------------------------------

std::unique_ptr<tagsRVTemplate> MakePeakMeterRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVPMTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVPMInit>>();
  tagsRVPMInit& i = record->init;
  i.options = t->options;
  i.flags = t->flags;
  // Dialog meters always count in percent.
  i.fullScale = 100.0f;
  i.background = t->backgroundDib;
  i.led = t->ledDib;
  i.placement = t->placement;
  i.genericOffset = t->genericOffset;
  i.genericType = t->genericType;
  i.genericOptions = t->genericOptions;
  i.maxColor = t->maxColor;
  i.maxThickness = t->maxThickness;
  i.maxGap = t->maxGap;
  i.maxDeflate = t->maxDeflate;
  i.barCount = t->barCount;
  i.barThickness = t->barThickness;
  i.barDistance = t->barDistance;
  i.barOffset = t->barOffset;
  i.barSeparationColor = t->barSeparationColor;
  i.headBuffer = t->headBuffer;
  i.highPos = t->highPos;
  i.lowPos = t->lowPos;
  i.highLevel = t->highLevel;
  i.lowLevel = t->lowLevel;
  return record;
}

// ---- colour table -------------------------------------------------------------------------

std::unique_ptr<tagsRVTemplate> MakeColorTableRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVFTCTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVFTCInit>>();
  tagsRVFTCInit& i = record->init;
  i.options = t->options;
  i.source = t->backgroundDib;
  i.sourceRect = t->placement;
  i.flags = t->flags;
  return record;
}

// The colour table takes its parent and id from the record.
bool CreateColorTable(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* table = dynamic_cast<CRV_FarbTafelCtrl*>(control);
  if (!table) return false;
  tagsRVFTCInit& i = static_cast<Record<tagsRVFTCInit>&>(record).init;
  i.parent = parent;
  i.id = static_cast<UINT>(id);
  return table->Init(&i);
}

// ---- knob ---------------------------------------------------------------------------------

std::unique_ptr<tagsRVTemplate> MakeKnobRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVKTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<Record<tagsRVKInit>>();
  tagsRVKInit& i = record->init;
  i.options = t->options;
  i.flags = t->flags;
  i.pivot = t->pivotPoint;
  i.maximum = t->presets[0];
  i.value = t->presets[1];
  i.defaultValue = t->presets[2];
  // Background, indicator and knob are parts of one picture.
  i.dib = t->backgroundDib;
  i.backgroundPart = t->placement;
  i.indicatorPart = t->indicatorPlacement;
  i.knobPart = t->knobPlacement;
  i.knobColor = t->penColor;
  i.defaultColor = t->defaultColor;
  i.needleReduction = t->needleReduction;
  return record;
}

// ---- point field --------------------------------------------------------------------------

// The point field has no skin template: the dialog's section gives its
// window, the dialog's code its ranges, points and pictures.
struct PointFieldRecord : tagsRVTemplate {
  DWORD options = 0;
  tagsPFSetup init;
};

std::unique_ptr<tagsRVTemplate> MakePointFieldRecord(const tagsRVTemplate&) {
  return std::make_unique<PointFieldRecord>();
}

RVDesignerRecordFields PointFieldFields(tagsRVTemplate& record) {
  auto& r = static_cast<PointFieldRecord&>(record);
  return RVDesignerRecordFields{&r.options, &r.init.style, &r.init.rect, nullptr, 0};
}

bool CreatePointField(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* field = dynamic_cast<CRV_PointField*>(control);
  if (!field) return false;
  auto& r = static_cast<PointFieldRecord&>(record);
  r.init.flags = static_cast<int>(r.options);
  return field->Setup(parent, id, &r.init);
}

}  // namespace

const std::vector<RVDesignerClass>& PanelDesignerClasses() {
  static const std::vector<RVDesignerClass> rows{
      {"CRV_ColorFrame", Make<CRV_ColorFrame>, MakeColorFrameRecord, ColorFrameFields, RVCOLF_OPT_CREATE,
       RVCOLF_OPT_SUBCLASS, RVCOLF_OPT_MOVEWINDOW, RVDesignerEvent::None,
       CreateByInit<CRV_ColorFrame, ColorFrameRecord>, true},
      {"CRV_FarbTafelCtrl", Make<CRV_FarbTafelCtrl>, MakeColorTableRecord, Fields<tagsRVFTCInit>, RVFTC_OPTION_CREATE,
       RVFTC_OPTION_SUBCLASS, RVFTC_OPTION_MOVEWINDOW, RVDesignerEvent::None, CreateColorTable, true},
      {"CRV_Knob", Make<CRV_Knob>, MakeKnobRecord, Fields<tagsRVKInit>, RVK_OPT_CREATE, RVK_OPT_SUBCLASS,
       RVK_OPT_MOVEWINDOW, RVDesignerEvent::None, CreateByInit<CRV_Knob, Record<tagsRVKInit>>, true},
      {"CRV_PeakMeterCtrl", Make<CRV_PeakMeterCtrl>, MakePeakMeterRecord, Fields<tagsRVPMInit>, RVPM_OPT_CREATE,
       RVPM_OPT_SUBCLASS, RVPM_OPT_MOVEWINDOW, RVDesignerEvent::None,
       CreateByInit<CRV_PeakMeterCtrl, Record<tagsRVPMInit>>, true},
      {"CRV_PointField", Make<CRV_PointField>, MakePointFieldRecord, PointFieldFields, PF_SETUP_CREATE,
       PF_SETUP_SUBCLASS, PF_SETUP_POSITION, RVDesignerEvent::None, CreatePointField, true},
  };
  return rows;
}
