/*
 * Builds the dialog templates for creating and editing categories and persons in memory and
 * registers them in the resource table. Ensure fetches the texts for the id, stacks the controls
 * from top to bottom with a running y, and derives the dialog's height from where y ends. The four
 * dialogs share one layout, except that the edit dialogs have no radio buttons. The control ids
 * come from CDlgWithIconCombo, so its subclasses find the same controls in each template.
 */
#include "ui/categories/CategoryTemplates.h"

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/categories/CDlgWithIconCombo.h"
#include "ui/dialogs/TemplateItem.h"

namespace category_templates {

namespace {

using lumira::user::DialogItemDescription;
using lumira::user::ResourceTable;
using Ids = CDlgWithIconCombo;

// Adds WS_VISIBLE to the given style. The placeholder and the frame line go to TemplateItem
// directly with style 0, so this flag is not requested for them.
DialogItemDescription CategoryTemplatesItem(const char* className, DWORD style, short x, short y, short cx, short cy, int id,
                           const char* title) {
  return TemplateItem(className, WS_VISIBLE | style, x, y, cx, cy, id, title);
}

struct Texts {
  const char* caption;
  const char* nameLabel;
  const char* mainRadio;  // null: no radio buttons
  const char* subRadio;
  const char* symbolLabel;
  const char* loadLabel;
};

// The sub-category texts keep their %s unformatted, since the template is registered once and
// cannot hold a parent's name.
Texts TextsOf(UINT id) {
  switch (id) {
    case kNewPerson:
      return {"Add new person",
              "Person's name:",
              "Sort person into the topmost level",
              "Sort person into \"%s\"",
              "Please choose a preview picture for the new person.",
              "Load new symbol"};
    case kEditCategory:
      return {
          "Edit category",  "New name for the category:", nullptr, nullptr, "Please select a symbol for the category.",
          "Load new symbol"};
    case kEditPerson:
      return {"Edit person",
              "New name for person:",
              nullptr,
              nullptr,
              "Please choose a preview picture.",
              "Load new preview picture"};
    // Serves kNewCategory; Ensure has already turned away ids that belong to none of these
    // dialogs.
    default:
      return {"Create new category",
              "Name of new category",
              "Create a new main category",
              "Create a sub-category of \"%s\"",
              "Please select a symbol for the new category.",
              "Load new symbol"};
  }
}

}  // namespace

void Ensure(UINT id) {
  // Without this check an unrelated id would get the "Create new category" template through the
  // default case of TextsOf.
  if (id != kNewCategory && id != kNewPerson && id != kEditCategory && id != kEditPerson) return;
  auto& table = ResourceTable::Instance();
  // A template already in the table wins, which also makes repeated calls for one id harmless.
  if (table.Find(ResourceTable::Kind::Dialog, id)) return;
  const Texts t = TextsOf(id);
  lumira::user::DialogDescription d;
  // DS_SETFONT tells the dialog manager that the template carries a point size and a face name.
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 240;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.title = t.caption;
  // Top of the next row in dialog units. With radio buttons y runs 7, 37, 67, 103 and the height
  // becomes 131; without them it runs 7, 37, 73 and the height is 101.
  short y = 7;
  d.items.push_back(CategoryTemplatesItem("Static", SS_LEFT, 7, y, 226, 8, Ids::kNameLabelId, t.nameLabel));
  d.items.push_back(CategoryTemplatesItem("Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, y + 11, 226, 12, Ids::kNameId, ""));
  y += 30;
  if (t.mainRadio) {
    // WS_GROUP on the first button only puts both in one group, so that choosing one clears the
    // other.
    d.items.push_back(
        CategoryTemplatesItem("Button", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, y, 226, 10, Ids::kMainRadioId, t.mainRadio));
    d.items.push_back(CategoryTemplatesItem("Button", BS_AUTORADIOBUTTON, 7, y + 13, 226, 10, Ids::kSubRadioId, t.subRadio));
    y += 30;
  }
  d.items.push_back(CategoryTemplatesItem("Static", SS_LEFT, 7, y, 226, 8, Ids::kSymbolLabelId, t.symbolLabel));
  d.items.push_back(TemplateItem("Static", 0, 7, y + 11, 120, 14, Ids::kPlaceholderId, ""));
  d.items.push_back(CategoryTemplatesItem("Button", WS_TABSTOP, 131, y + 11, 18, 14, Ids::kBrowseId, "..."));
  d.items.push_back(CategoryTemplatesItem("Static", SS_LEFT, 153, y + 14, 80, 8, Ids::kLoadLabelId, t.loadLabel));
  y += 36;
  d.items.push_back(TemplateItem("Static", 0, 0, y, 240, 1, Ids::kFrameId, ""));
  d.items.push_back(CategoryTemplatesItem("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 129, y + 7, 50, 14, IDOK, "OK"));
  d.items.push_back(CategoryTemplatesItem("Button", WS_TABSTOP, 183, y + 7, 50, 14, IDCANCEL, "Cancel"));
  d.cy = static_cast<short>(y + 28);
  table.Register(ResourceTable::Kind::Dialog, id, d.Build());
}

}  // namespace category_templates
