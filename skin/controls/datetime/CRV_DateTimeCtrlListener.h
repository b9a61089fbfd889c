#pragma once
// Lets a listener set up the date picker's drop button and spin itself;
// true means it did and the template is not applied.

#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;
class CRV_SpinButtonCtrl;
class CRV_UniButton;
struct tagsRVBTemplate;
struct tagsRVSpinInit;

class CRV_DateTimeCtrlListener : public virtual CRV_Listener {
 public:
  virtual bool CreateButton(const CRV_Sender& sender, CRV_UniButton* button, const tagsRVBTemplate* buttonTemplate);
  virtual bool SkinSpin(const CRV_Sender& sender, CRV_SpinButtonCtrl* spin, const tagsRVSpinInit* spinTemplate);
};
