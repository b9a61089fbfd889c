#pragma once
// Atoms: short texts by number, local to the process. The global table
// serves texts that travel with messages between windows; no other process
// reads it. An atom counts its additions; 0 means failure. Texts longer than
// 255 characters are refused.
#include "platform/base/WinTypes.h"

ATOM AddAtom(LPCSTR text);
ATOM GlobalAddAtom(LPCSTR text);
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
// 0 on success, the atom when it was not there.
ATOM DeleteAtom(ATOM atom);
ATOM GlobalDeleteAtom(ATOM atom);
