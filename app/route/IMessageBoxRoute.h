#pragma once
// The application's way to show a message box. The information-box service
// registers itself here at start (it shows the skinned box and remembers
// answers); until one is registered, the system's plain box is shown.

#include "platform/base/WinTypes.h"

class IMessageBoxRoute {
 public:
  virtual ~IMessageBoxRoute() = default;
  // `type`: the MB_* buttons and icon; the answer is the ID* of the button.
  virtual int ShowMessageBox(LPCSTR text, UINT type) = 0;
};

// Null until a route is registered.
IMessageBoxRoute* GetMessageBoxRoute();
// Registers (or, with null, withdraws) the route; it is not owned.
void SetMessageBoxRoute(IMessageBoxRoute* route);
// Through the registered route, else the system's box with the
// application's name as its caption.
int ShowRoutedMessageBox(LPCSTR text, UINT type);
