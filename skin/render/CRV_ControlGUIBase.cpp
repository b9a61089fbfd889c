#include "skin/render/CRV_ControlGUIBase.h"

CRV_ControlGUIBase::CRV_ControlGUIBase()
    : Alpha(&m_owner, &CRV_ControlGUIBase::GetAlpha, &CRV_ControlGUIBase::SetAlpha),
      TextColor(&m_owner, &CRV_ControlGUIBase::GetTextColor, &CRV_ControlGUIBase::SetTextColor),
      TextMargins(&m_owner, &CRV_ControlGUIBase::GetTextMargins, &CRV_ControlGUIBase::SetTextMargins),
      TextFormat(&m_owner, &CRV_ControlGUIBase::GetTextFormat, &CRV_ControlGUIBase::SetTextFormat) {}

CRV_ControlGUIBase::~CRV_ControlGUIBase() = default;
