#pragma once
// The button strip of a topic. It is made from the panel's button records:
// the legacy skin description when present, else the setup record applied
// to a plain window, else the host makes its window (panel event 3).

#include "skin/controls/button/CRV_UniButton.h"

class CRV_AssistantOptions;
class CRV_AssistantTopic;

class CRV_AssistantButton : public CRV_UniButton {
 public:
  CRV_AssistantButton();
  ~CRV_AssistantButton() override;

  CRV_AssistantOptions* GetOptionRecord() const { return m_optionRecord; }
  using CRV_UniButton::SetOptions;
  CRV_AssistantOptions* SetOptions(CRV_AssistantOptions* options);
  CRV_AssistantTopic* GetTopic() const { return m_topic; }
  CRV_AssistantTopic* SetTopic(CRV_AssistantTopic* topic);

  using CRV_UniButton::Create;
  bool Create(const RECT& rect, CWnd* parent, int id);
  // Places the button on the topic's button strip.
  void FitToTopic();

 private:
  CRV_AssistantOptions* m_optionRecord = nullptr;
  CRV_AssistantTopic* m_topic = nullptr;
};
