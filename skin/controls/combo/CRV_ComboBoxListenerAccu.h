#pragma once
// The listeners of a skinned combo box. Each event has its own re-entry
// bit, and nothing is delivered while nobody listens. The two questions stop
// at the first listener that answers true.

#include "platform/base/CString.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_Sender;
class CWnd;
struct tagsRVBTemplate;

class CRV_ComboBoxListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_SELCHANGE = 0x1;
  static constexpr DWORD EVENT_SETUPDROPBUTTON = 0x8;
  static constexpr DWORD EVENT_BEFOREMENU = 0x10;
  static constexpr DWORD EVENT_QUERYITEMTEXT = 0x20;

  ~CRV_ComboBoxListenerAccu() override;

  void FireComboSelChange(const CRV_Sender& sender);
  bool FireComboSetupDropButton(const CRV_Sender& sender, CWnd* button, const tagsRVBTemplate* buttonTemplate);
  void FireComboBeforeMenu(const CRV_Sender& sender);
  bool FireComboQueryItemText(const CRV_Sender& sender, int index, CString& text);

 private:
  DWORD m_guard = 0;
};
