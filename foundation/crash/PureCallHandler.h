#pragma once
// A call of a pure virtual function (an object used while it is built or
// torn down) handled as a fault of its own: recorded with its stack and
// reported by the crash guard, under the code of a non-continuable
// exception whose one parameter 0xFFF marks it.

// Installs the handler for the process; later calls do nothing more.
void InstallPureCallHandler();
