/*
 * Defines constructor and destructor where CRVDCLayer is complete, as deleting m_overlay requires.
 */
#include "skin/render/CRV_BeautyDialogDesignerMode.h"

#include "gfx/dib/CRVDCLayer.h"

CRV_BeautyDialogDesignerMode::CRV_BeautyDialogDesignerMode() = default;
CRV_BeautyDialogDesignerMode::~CRV_BeautyDialogDesignerMode() = default;
