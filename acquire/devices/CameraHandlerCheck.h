#pragma once
// When a camera comes, the desktop starts whatever program it names for
// camera cards. A camera whose card starts another program is pointed out
// once per listing (until the user asks not to be told again), so that the
// user can let this program start instead.

#include <string>

#include "plugins/RVWIA/IRVWIA.h"

class CWnd;

// A default handler of this name belongs to another program: it is not
// the product (compared without case), not "Internal", and does not begin
// with the maker's name.
bool IsAnotherProgramsHandler(const std::string& handlerName, const std::string& productName);

// Asks the module for the camera's handlers and, for each default handler
// of another program, tells the user (62194, OK and Cancel).
void CheckCameraHandler(IRVWIA* module, const char* deviceId, const std::string& productName, CWnd* parent);
