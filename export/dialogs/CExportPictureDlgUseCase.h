#pragma once
// The upper page of the picture-export dialog when the caller fixed the
// profile: it says that the profile's settings will be used and what they
// are; the expert page below shows and edits them.

#include "export/dialogs/CExportPictureDlgBase.h"

class CExportPictureDlgUseCase : public CExportPictureDlgBase {
 public:
  static constexpr UINT kTemplateId = 1389;

  CExportPictureDlgUseCase(CExportPictureDlg* owner, CExportPictureList* profiles, int presetId,
                           const std::string& folder);
};
