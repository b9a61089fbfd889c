#pragma once
// What a skinned combo box tells its listeners. The defaults do nothing and
// answer false.

#include "platform/base/CString.h"
#include "skin/core/listeners/CRV_Listener.h"

class CRV_Sender;
class CWnd;
struct tagsRVBTemplate;

class CRV_ComboBoxListener : public virtual CRV_Listener {
 public:
  virtual void OnComboSelChange(const CRV_Sender& sender);
  // True when the listener set the drop button up itself.
  virtual bool OnComboSetupDropButton(const CRV_Sender& sender, CWnd* button, const tagsRVBTemplate* buttonTemplate);
  virtual void OnComboBeforeMenu(const CRV_Sender& sender);
  // May rewrite the text of entry `index`; true when it did.
  virtual bool OnComboQueryItemText(const CRV_Sender& sender, int index, CString& text);
};
