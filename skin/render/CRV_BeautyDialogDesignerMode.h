#pragma once
// The run-time design mode every skinned dialog carries. Other windows read
// its on/off flag (a popup stays open, text input reports the focus while
// it is on). The mode starts off; switching it on and the editing it brings
// are not part of the program yet, so it stays off.

#include <memory>

#include "platform/base/WinTypes.h"

class CRVDCLayer;

class CRV_BeautyDialogDesignerMode {
 public:
  CRV_BeautyDialogDesignerMode();
  virtual ~CRV_BeautyDialogDesignerMode();
  CRV_BeautyDialogDesignerMode(const CRV_BeautyDialogDesignerMode&) = delete;
  CRV_BeautyDialogDesignerMode& operator=(const CRV_BeautyDialogDesignerMode&) = delete;

  bool IsDesignerModeOn() const { return m_on; }
  const RECT& GetHandleSizes() const { return m_handleSizes; }

 private:
  bool m_on = false;
  RECT m_handleSizes{5, 5, 5, 5};
  std::unique_ptr<CRVDCLayer> m_overlay;  // the clean picture of the client area while editing
};
