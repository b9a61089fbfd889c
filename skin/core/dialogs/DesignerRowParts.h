#pragma once
// What the designer's class rows share: a record that holds a control's
// init record, and the row operations that only differ by class.

#include <memory>

#include "skin/controls/label/CRV_Static.h"
#include "skin/core/dialogs/DesignerControlClasses.h"
#include "skin/core/templates/tagsRVTemplate.h"

struct tagsRVSTemplate;

namespace designer_rows {

// A control's init record, with room for the template parts it points to.
template <typename Init>
struct Record : tagsRVTemplate {
  Init init;
};

// The options, style and rectangle of an init record without entry text.
template <typename Init>
RVDesignerRecordFields Fields(tagsRVTemplate& record) {
  Init& i = static_cast<Record<Init>&>(record).init;
  return RVDesignerRecordFields{&i.options, &i.style, &i.rect, nullptr, 0};
}

template <typename Control>
CWnd* Make() {
  return new Control;
}

// Runs the control's Init(parent, id, record).
template <typename Control, typename RecordType>
bool CreateByInit(CWnd* control, tagsRVTemplate& record, CWnd* parent, int id) {
  auto* made = dynamic_cast<Control*>(control);
  return made && made->Init(parent, id, &static_cast<RecordType&>(record).init);
}

// The label's init record as a static template describes it; the scroll
// bar's two ends are labels too.
tagsRVStaticInit LabelInitOf(const tagsRVSTemplate& templ);

}  // namespace designer_rows
