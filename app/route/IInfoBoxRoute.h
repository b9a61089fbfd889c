#pragma once
// The program's information boxes: a message by id, whose answer the user
// may ask to have remembered ("do not show again"). The information-box
// service registers itself here once it exists; until then every question
// is shown as a plain routed message box and nothing is remembered.

#include "platform/base/WinTypes.h"

class IInfoBoxRoute {
 public:
  virtual ~IInfoBoxRoute() = default;
  // Whether an answer to `messageId` is remembered (the box will not show).
  virtual bool HasRememberedAnswer(UINT messageId) = 0;
  // Shows `text` (or answers from memory); the ID* of the answer.
  virtual int InfoMessageBox(UINT messageId, LPCSTR text, UINT type) = 0;
};

// Null until a route is registered.
IInfoBoxRoute* GetInfoBoxRoute();
// Registers (or, with null, withdraws) the route; it is not owned.
void SetInfoBoxRoute(IInfoBoxRoute* route);
// Through the registered route, else the plain routed message box.
int ShowInfoMessageBox(UINT messageId, LPCSTR text, UINT type);
// False while no route is registered.
bool HasRememberedInfoAnswer(UINT messageId);
