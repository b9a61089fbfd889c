#pragma once
// The photo navigator's optimisation header, topic menu and footer made
// for the full-screen optimisation dialog: wired to the photo-edit hub as
// in the photo navigator, and Escape or the header's close closing the
// dialog. The program registers the maker at start.

#include <memory>

#include "navigator/optimize/CKDTNavigatorFooterOptimize.h"
#include "navigator/optimize/CKDTNavigatorHeaderOptimizer.h"
#include "navigator/optimize/CKDTNavigatorMenuOptimize.h"
#include "navigator/optimize/IOptimizationDlg.h"
#include "video/fullscreen/IFullscreenOptimizeStrips.h"

class CFullscreenOptimizeStrips : public IFullscreenOptimizeStrips, private IOptimizationDlg {
 public:
  CFullscreenOptimizeStrips();
  ~CFullscreenOptimizeStrips() override;

  bool Create(CWnd& dialog, bool docked, IFullscreenOptimizeHost& host) override;
  void Layout(const RECT& area) override;
  void Show() override;
  void AttachFullscreen(CFullscreenWnd* view) override;
  void StoreState() override;
  void Destroy() override;

  CKDTNavigatorHeaderOptimizer& GetHeader() { return m_header; }
  // Null before Create.
  CKDTNavigatorMenuOptimize* GetMenu() { return m_menu.get(); }
  CKDTNavigatorFooterOptimize& GetFooter() { return m_footer; }

 private:
  void OnEscapePressed() override;
  void LinkHub(bool on);

  CKDTNavigatorHeaderOptimizer m_header;
  // Made with the dialog, which hears of its topics.
  std::unique_ptr<CKDTNavigatorMenuOptimize> m_menu;
  CKDTNavigatorFooterOptimize m_footer;
  IFullscreenOptimizeHost* m_host = nullptr;
  bool m_hubLinked = false;
};

void RegisterFullscreenOptimizeStrips(bool on);
