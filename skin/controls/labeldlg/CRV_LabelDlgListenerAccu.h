#pragma once
// The listeners of an in-place label dialog; the closing is told inline.

#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;

class CRV_LabelDlgListenerAccu : public CRV_ListenerAccu {
 public:
  ~CRV_LabelDlgListenerAccu() override;

  void FireLabelDlgClosed(const CRV_Sender& sender);

 private:
  DWORD m_guard = 0;
};
