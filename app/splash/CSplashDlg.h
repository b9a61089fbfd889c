#pragma once
// The window shown while the program starts: a bitmap dialog from the
// program's skin with the start-up step text, a "Start application" line
// whose dots advance once a second, and three buttons — Info opens the
// edition's page, Exit and Upgrade end the window.

#include <functional>
#include <string>

#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/dialogs/CRV_BitmapDialog.h"

class CSplashDlg : public CRV_BitmapDialog {
 public:
  static constexpr UINT kTemplateId = 710;
  static constexpr UINT kInfoId = 3;
  static constexpr UINT kTextId = 1917;
  static constexpr UINT kMessageId = 6442;
  static constexpr UINT kReadHelpCommand = 32877;
  static constexpr UINT kVisitWebPageCommand = 32878;
  static constexpr UINT_PTR kDotsTimer = 1;

  // What the window needs of the program: its folder (for "e-mode.ini"),
  // the skin folders and the help.
  struct Services {
    std::string programFolder;
    std::string skinFolder;
    std::string defaultSkinFolder;
    std::function<void(UINT context)> showHelp;
    // Hands an http or https address to the desktop.
    std::function<void(const std::string& address)> openAddress;
  };

  explicit CSplashDlg(Services services);
  ~CSplashDlg() override;

  // Creates the window without a parent and shows it.
  BOOL Show();
  void SetStatusText(const char* text);
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int GetDotCount() const { return m_dots; }
  COLORREF GetStatusBackground() const { return m_textBackground; }

 private:
  void DrawInto(CRV_Static& area, const std::string& text, COLORREF background);
  void Tick();
  // Start-up work runs on this thread before any message loop does: what
  // was drawn reaches the screen only when the thread looks at its queue.
  void Present();
  void OpenInfoPage();
  void OpenWebPage();
  void ReadHelpFile();
  void ReadColour(const char* key, COLORREF& colour) const;

  Services m_services;
  CRV_UniButton m_info, m_exit, m_upgrade;
  CRV_Static m_text, m_message;
  COLORREF m_textBackground = RGB(208, 208, 213);
  COLORREF m_lineBackground = RGB(0, 0, 0);
  COLORREF m_textColour = RGB(0, 0, 0);
  int m_dots = 0;
};
