#include "export/dialogs/CExportPictureDlgUseCase.h"

#include "export/dialogs/ExportDialogSupport.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using export_dialogs::Item;
using lumira::user::ResourceTable;
using D = CExportPictureDlgUseCase;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, D::kTemplateId)) return;
  lumira::user::DialogDescription d = export_dialogs::PageFrame(300, 60);
  d.items = {
      Item("Static", SS_LEFT, 10, 6, 280, 10, D::kDescription, "The settings entered here will be used."),
      Item("Static", SS_LEFT, 10, 20, 280, 36, D::kDetail, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, D::kTemplateId, d.Build());
}

}  // namespace

CExportPictureDlgUseCase::CExportPictureDlgUseCase(CExportPictureDlg* owner, CExportPictureList* profiles,
                                                   int presetId, const std::string& folder)
    : CExportPictureDlgBase(kTemplateId, owner, profiles, presetId, folder) {
  EnsureTemplate();
  SetHelpName("ExportPicture_UseCase");
}
