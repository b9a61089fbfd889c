#pragma once
// The online update check that the user starts ("Update online..."): the
// connection dialog asks first, and only its "Start inspection" lets the
// update component go online. Nothing leaves the machine when the user
// cancels. Once the user agreed, the size of the collection is counted
// into the usage statistics and they are written.

#include "platform/base/WinTypes.h"

class CWnd;
class IUpdateConfiguration;

// TRUE when the user agreed and the update component ran and answered
// non-zero; FALSE when the user cancelled (the component is not loaded) or
// it did not run. `component` names the update component's library.
BOOL RunOnlineUpdateCheck(CWnd* parent, IUpdateConfiguration* configuration, LPCSTR component = "RvAutoUpdate.dll");
