#pragma once
// The online album service's side of the main window's commands: "Send
// selected..." and "Send all..." hand over their files, "Overview" and
// "Manage online content..." open the album manager. The online services
// register it while they are on; while none is registered the commands do
// nothing.

#include <string>
#include <vector>

class CWnd;

class IOnlineCommands {
 public:
  virtual ~IOnlineCommands() = default;
  // Modal: signs in when needed, lets the user choose the album and sends
  // the files (Linux paths) into it.
  virtual void SendToAlbum(const std::vector<std::string>& files, CWnd* parent) = 0;
  // Modal: the online album dialog on its manager's page.
  virtual void ShowOverview(CWnd* parent) = 0;
};

// Null until registered; not owned.
IOnlineCommands* GetOnlineCommands();
void SetOnlineCommands(IOnlineCommands* commands);
