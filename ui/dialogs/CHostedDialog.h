#pragma once
// Runs the dialog of a module without windows of its own (a device
// plug-in's properties) as a plain dialog of the platform: the module's
// layout becomes a template in memory and its values the controls' start.

#include <vector>

#include "platform/mfc/CDialog.h"
#include "platform/base/HostedDialog.h"

class CHostedDialog : public CDialog {
 public:
  CHostedDialog(const THostedDialog& content, CWnd* parent) : m_content(content), m_parent(parent) {}

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

 private:
  const THostedDialog& m_content;
  CWnd* m_parent;
  std::vector<BYTE> m_template;
};
