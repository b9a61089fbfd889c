#include "ui/info/InformationTemplate.h"

#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/UserTypes.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/info/InfoBoxFlags.h"

namespace {

using lumira::user::DialogItemDescription;

DialogItemDescription InformationTemplateButton(int id, const char* title, short x, short y, short cx) {
  return TemplateItem("Button", WS_TABSTOP, x, y, cx, 14, id, title);
}

}  // namespace

void EnsureInformationTemplate() {
  auto& table = lumira::user::ResourceTable::Instance();
  if (table.Find(lumira::user::ResourceTable::Kind::Dialog, kInformationTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = 0x80C002C0;
  d.cx = 308, d.cy = 73;
  d.title = "Information";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      InformationTemplateButton(IDOK, "OK", 21, 55, 54),
      InformationTemplateButton(IDYES, "Yes", 76, 55, 54),
      InformationTemplateButton(IDRETRY, "Repeat", 130, 55, 54),
      InformationTemplateButton(IDIGNORE, "Ignore", 184, 55, 54),
      InformationTemplateButton(IDNO, "No", 247, 55, 54),
      InformationTemplateButton(IDCANCEL, "Cancel", 238, 55, 54),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 16, 36, 285, 9, IDC_DONT_SHOW_ME_AGAIN,
                   "Don't show this message again"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 40, 11, 261, 20, IDC_INFORMATION, "Static"),
      TemplateItem("Static", WS_VISIBLE | SS_ICON, 10, 9, 20, 20, IDC_INFO_ICON, ""),
      TemplateItem("Button", BS_GROUPBOX, 4, 0, 300, 51, IDC_DLG_FRAME, ""),
      InformationTemplateButton(IDIGNOREALL, "Ignore all", 129, 56, 56),
      InformationTemplateButton(ID_INFO_HELP, "?", 0, 55, 20),
      InformationTemplateButton(IDOKALL, "OK, All", 189, 55, 56),
      TemplateItem("Button", WS_TABSTOP, 73, 54, 54, 14, IDYESALL, "Yes, all"),
      TemplateItem("Button", WS_TABSTOP, 233, 54, 54, 14, IDNOALL, "No, all"),
      InformationTemplateButton(IDC_ALWAYS, "Always", 74, 55, 54),
      TemplateItem("Button", WS_TABSTOP, 74, 54, 54, 14, IDC_NEVER, "Never"),
  };
  table.Register(lumira::user::ResourceTable::Kind::Dialog, kInformationTemplateId, d.Build());
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_ui_info_InformationTemplate();
void DialogTemplateBuilder_ui_info_InformationTemplate() { EnsureInformationTemplate(); }
