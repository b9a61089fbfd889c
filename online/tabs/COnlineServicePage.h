#pragma once
// A page of the online services' tab dialogs: texts from its skin file, two
// web links from the link-control file "TessoURLCtrl.ini" (a link the file
// does not configure stays hidden) and buttons that hand the work to the
// main window as a command and close the hosting dialog (its message with
// wParam 2). Escape closes the host the same way once the page is active.

#include <memory>

#include "ui/dialogs/CTessoDlg.h"

class CStaticUrl;

class COnlineServicePage : public CTessoDlg {
 public:
  static constexpr int kLink1 = 5906;
  static constexpr WPARAM kClosed = 2;
  struct LinkKey {
    const char* section;
    const char* key;
  };

  COnlineServicePage(UINT templateId, CWnd* mainWindow, LinkKey first, int secondId, LinkKey second);
  ~COnlineServicePage() override;

  // The first call only: remembers the host and its message, configures
  // the links.
  void Activate(CWnd* host, UINT message);
  bool IsActivated() const { return m_activated; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Whether the page's link of that id is configured and shown.
  bool IsLinkShown(int id);

 protected:
  // A button of the page; true when it was one.
  virtual bool OnPageButton(int id) = 0;
  void CloseHost();
  void PostMainCommand(UINT command);
  CWnd* MainWindow() const { return m_mainWindow; }

 private:
  void ConfigureLink(CStaticUrl& link, int id, LinkKey key);

  CWnd* m_mainWindow;
  CWnd* m_host = nullptr;
  UINT m_message = 0;
  bool m_activated = false;
  LinkKey m_firstKey;
  int m_secondId;
  LinkKey m_secondKey;
  std::unique_ptr<CStaticUrl> m_first;
  std::unique_ptr<CStaticUrl> m_second;
};
