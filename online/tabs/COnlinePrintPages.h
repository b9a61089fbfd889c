#pragma once
// The online print service's pages for the print window: ordering prints
// and a photo book, the same pages the online album dialog shows.

#include <functional>
#include <memory>

#include "export/print/IOnlinePrintPages.h"

class COnlineServicePage;

class COnlinePrintPages : public IOnlinePrintPages {
 public:
  // `servicesOn`: no page while the online services are off.
  explicit COnlinePrintPages(std::function<bool()> servicesOn = {}) : m_servicesOn(std::move(servicesOn)) {}
  std::unique_ptr<ITabPage> MakePage(int tab, CWnd* mainWindow) override;
  bool Offers(int tab) const override;

 private:
  std::function<bool()> m_servicesOn;
};

// One page in the print window.
class COnlinePrintPage : public ITabPage {
 public:
  explicit COnlinePrintPage(std::unique_ptr<COnlineServicePage> page);
  ~COnlinePrintPage() override;
  bool Create(CWnd* host) override;
  CWnd* GetWindow() override;
  void Activate(CWnd* host, UINT message) override;

 private:
  std::unique_ptr<COnlineServicePage> m_page;
};
