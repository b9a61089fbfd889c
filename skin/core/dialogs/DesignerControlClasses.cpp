#include "skin/core/dialogs/DesignerControlClasses.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/base/CRT.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/dialogs/DesignerClassRows.h"
#include "skin/core/dialogs/DesignerRowParts.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVSTemplate.h"

namespace {

// The label is created from its init record; the template only seeds it.
struct LabelRecord : tagsRVTemplate {
  tagsRVStaticInit init;
};

std::unique_ptr<tagsRVTemplate> MakeLabelRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVSTemplate*>(&templ);
  if (!t) return nullptr;
  auto record = std::make_unique<LabelRecord>();
  record->init = designer_rows::LabelInitOf(*t);
  return record;
}

RVDesignerRecordFields LabelFields(tagsRVTemplate& record) {
  tagsRVStaticInit& i = static_cast<LabelRecord&>(record).init;
  return RVDesignerRecordFields{&i.options, &i.style, &i.rect, i.text, sizeof i.text};
}

bool CreateLabel(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* label = dynamic_cast<CRV_Static*>(control);
  return label && label->Init(parent, id, &static_cast<LabelRecord&>(record).init);
}

CWnd* MakeLabel() { return new CRV_Static; }

// The button is created from a copy of its template record itself.
std::unique_ptr<tagsRVTemplate> MakeButtonRecord(const tagsRVTemplate& templ) {
  const auto* t = dynamic_cast<const tagsRVBTemplate*>(&templ);
  return t ? std::make_unique<tagsRVBTemplate>(*t) : nullptr;
}

RVDesignerRecordFields ButtonFields(tagsRVTemplate& record) {
  auto& t = static_cast<tagsRVBTemplate&>(record);
  return RVDesignerRecordFields{&t.options, &t.style, &t.rect, t.text, sizeof t.text};
}

bool CreateButton(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* button = dynamic_cast<CRV_UniButton*>(control);
  return button &&
         button->CreateFromTemplate(parent, static_cast<UINT>(id), &static_cast<tagsRVBTemplate&>(record));
}

CWnd* MakeButton() { return new CRV_UniButton; }

const RVDesignerClass kClasses[] = {
    {"CRV_UniButton", MakeButton, MakeButtonRecord, ButtonFields, RVB_OPT_CREATE, RVB_OPT_SUBCLASS, RVB_OPT_MOVEWINDOW,
     RVDesignerEvent::Button, CreateButton, true},
    {"CRV_Static", MakeLabel, MakeLabelRecord, LabelFields, RVS_OPT_CREATE, RVS_OPT_SUBCLASS, RVS_OPT_MOVEWINDOW,
     RVDesignerEvent::Label, CreateLabel, true},
};

}  // namespace

tagsRVStaticInit designer_rows::LabelInitOf(const tagsRVSTemplate& templ) {
  const tagsRVSTemplate* t = &templ;
  tagsRVStaticInit i;
  i.options = t->options;
  i.flags = t->flags;
  i.fontHeight = t->textHeight;
  i.textColor = t->textColor;
  i.background = t->backgroundDib;
  i.backgroundPart = t->placement;
  i.generic[0] = t->genericOffset.left;
  i.generic[1] = t->genericOffset.top;
  i.generic[2] = t->genericOffset.right;
  i.generic[3] = t->genericOffset.bottom;
  i.genericType = t->genericType;
  i.genericOptions = t->genericOptions;
  i.backgroundColor = t->backgroundColor;
  i.font = t->font;
  i.textMargins = t->textOffset;
  i.minTextExtent = t->minTextExtent;
  i.maxTextExtent = t->maxTextExtent;
  i.disabledColor = t->disabledColor;
  i.activeColor = t->activeColor;
  i.iconStrip = t->iconDib;
  i.iconPart = t->iconPlacement;
  i.iconFrameCount = t->iconCount;
  i.iconFrame = t->iconIndex;
  i.iconMargins = t->iconOffset;
  i.iconAnimation.first = static_cast<unsigned>(t->iconAnimation.values[0]);
  i.iconAnimation.last = static_cast<unsigned>(t->iconAnimation.values[1]);
  i.iconAnimation.hold = static_cast<unsigned>(t->iconAnimation.values[2]);
  i.iconAnimation.period = static_cast<unsigned>(t->iconAnimation.values[3]);
  i.iconAnimation.cycles = static_cast<unsigned>(t->iconAnimation.cycles);
  i.drawTextFlags = t->textFormat;
  return i;
}

const RVDesignerClass* FindDesignerClass(const std::string& type, bool ignoreCase) {
  const auto matches = [&](const RVDesignerClass& row) {
    return ignoreCase ? _stricmp(row.type, type.c_str()) == 0 : type == row.type;
  };
  const auto found = std::find_if(std::begin(kClasses), std::end(kClasses), matches);
  if (found != std::end(kClasses)) return found;
  for (const std::vector<RVDesignerClass>* rows :
       {&PanelDesignerClasses(), &FieldDesignerClasses(), &BarDesignerClasses()}) {
    const auto row = std::find_if(rows->begin(), rows->end(), matches);
    if (row != rows->end()) return &*row;
  }
  return nullptr;
}
