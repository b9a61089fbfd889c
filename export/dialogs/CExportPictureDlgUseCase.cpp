#include "export/dialogs/CExportPictureDlgUseCase.h"

#include "export/dialogs/ExportDialogSupport.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using export_dialogs::Item;
using lumira::user::ResourceTable;

void EnsureExportPictureDlgUseCaseTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CExportPictureDlgUseCase::kTemplateId)) return;
  lumira::user::DialogDescription d = export_dialogs::PageFrame(300, 60);
  d.items = {
      Item("Static", SS_LEFT, 10, 6, 280, 10, CExportPictureDlgUseCase::kDescription, "The settings entered here will be used."),
      Item("Static", SS_LEFT, 10, 20, 280, 36, CExportPictureDlgUseCase::kDetail, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CExportPictureDlgUseCase::kTemplateId, d.Build());
}

}  // namespace

CExportPictureDlgUseCase::CExportPictureDlgUseCase(CExportPictureDlg* owner, CExportPictureList* profiles,
                                                   int presetId, const std::string& folder)
    : CExportPictureDlgBase(kTemplateId, owner, profiles, presetId, folder) {
  EnsureExportPictureDlgUseCaseTemplate();
  SetHelpName("ExportPicture_UseCase");
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_export_dialogs_CExportPictureDlgUseCase();
void DialogTemplateBuilder_export_dialogs_CExportPictureDlgUseCase() { EnsureExportPictureDlgUseCaseTemplate(); }
