#include "fileinfo/rename/RenameDialogTemplates.h"

#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace rename_dialogs {

lumira::user::DialogDescription Frame(const char* title, short cx, short cy) {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = cx, d.cy = cy;
  d.title = title;
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  return d;
}

void Register(unsigned id, const lumira::user::DialogDescription& description) {
  using lumira::user::ResourceTable;
  auto& table = ResourceTable::Instance();
  if (!table.Find(ResourceTable::Kind::Dialog, id)) table.Register(ResourceTable::Kind::Dialog, id, description.Build());
}

}  // namespace rename_dialogs
