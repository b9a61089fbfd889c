/*
 * Passes a click on the caption strip to the registered listeners, using the base class's Notify
 * with this object's own guard word and event bit.
 */
#include "skin/controls/colorframe/CRV_ColorFrameListenerAccu.h"

#include "skin/controls/colorframe/CRV_ColorFrameListener.h"

CRV_ColorFrameListenerAccu::~CRV_ColorFrameListenerAccu() = default;

void CRV_ColorFrameListenerAccu::FireCaptionClicked(const CRV_Sender& sender) {
  Notify<CRV_ColorFrameListener>(EVENT_CAPTION_CLICKED, m_guard, EVENT_CAPTION_CLICKED,
                                 [&](CRV_ColorFrameListener* l) { l->OnColorFrameCaptionClicked(sender); });
}
