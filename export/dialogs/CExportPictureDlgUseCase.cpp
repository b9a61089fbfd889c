/*
 * Passes the caller's fixed profile id and folder to the base page and adds only its own template
 * and help name.
 */
#include "export/dialogs/CExportPictureDlgUseCase.h"

#include "platform/user/User.h"

CExportPictureDlgUseCase::CExportPictureDlgUseCase(CExportPictureDlg* owner, CExportPictureList* profiles,
                                                   int presetId, const std::string& folder)
    : CExportPictureDlgBase(kTemplateId, owner, profiles, presetId, folder) {
  SetHelpName("ExportPicture_UseCase");
}
