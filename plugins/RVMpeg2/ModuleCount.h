#pragma once
// The module stays loaded while a factory or reader of it lives or a host
// locked it; its export hands out the reader's factory.

#include "platform/base/WinTypes.h"

namespace rvmpeg2 {

void LockModule();
void UnlockModule();
long ModuleCount();

// What the module's export answers: the factory of the reader's class.
HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** object);

}  // namespace rvmpeg2
