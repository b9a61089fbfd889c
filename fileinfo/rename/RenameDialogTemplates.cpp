/*
 * Makes modal dialog frames and puts finished layouts into the shared resource table.
 */
#include "fileinfo/rename/RenameDialogTemplates.h"

#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace rename_dialogs {

lumira::user::DialogDescription Frame(const char* title, short cx, short cy) {
  return ModalDialogFrame(title, cx, cy);
}

void Register(unsigned id, const lumira::user::DialogDescription& description) {
  using lumira::user::ResourceTable;
  auto& table = ResourceTable::Instance();
  // An entry already under this id wins, so a second call with the same id changes nothing.
  if (!table.Find(ResourceTable::Kind::Dialog, id)) table.Register(ResourceTable::Kind::Dialog, id, description.Build());
}

}  // namespace rename_dialogs
