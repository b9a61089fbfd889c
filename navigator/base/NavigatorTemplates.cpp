#include "navigator/base/NavigatorTemplates.h"

#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

void EnsureNavigatorTemplate(UINT templateId) {
  auto& table = lumira::user::ResourceTable::Instance();
  if (table.Find(lumira::user::ResourceTable::Kind::Dialog, templateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_CHILD | WS_CLIPCHILDREN;
  d.cx = 100;
  d.cy = 60;
  table.Register(lumira::user::ResourceTable::Kind::Dialog, templateId, d.Build());
}
