#include "export/dialogs/CExportPictureDlgUseCase.h"

#include "export/dialogs/ExportDialogSupport.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

}  // namespace

CExportPictureDlgUseCase::CExportPictureDlgUseCase(CExportPictureDlg* owner, CExportPictureList* profiles,
                                                   int presetId, const std::string& folder)
    : CExportPictureDlgBase(kTemplateId, owner, profiles, presetId, folder) {
  SetHelpName("ExportPicture_UseCase");
}
