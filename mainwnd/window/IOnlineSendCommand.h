#pragma once
// Sending files to the online album service, as the main window's "Send
// selected..." and "Send all..." hand them over. The online services
// register it while they are on; while none is registered the commands do
// nothing.

#include <string>
#include <vector>

class CWnd;

class IOnlineSendCommand {
 public:
  virtual ~IOnlineSendCommand() = default;
  // Modal: signs in when needed, lets the user choose the album and sends
  // the files (Linux paths) into it.
  virtual void SendToAlbum(const std::vector<std::string>& files, CWnd* parent) = 0;
};

// Null until registered; not owned.
IOnlineSendCommand* GetOnlineSendCommand();
void SetOnlineSendCommand(IOnlineSendCommand* command);
