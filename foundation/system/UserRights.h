#pragma once
// Whether the user who runs the program has the rights of a built-in group.
// Administrators (544) are the superuser and the members of the groups that
// may administer the system, "sudo" and "wheel". This system has no guest
// accounts: nobody belongs to the guests (546) or another built-in group.

#include "platform/base/WinTypes.h"

constexpr DWORD DOMAIN_ALIAS_RID_ADMINS = 544;
constexpr DWORD DOMAIN_ALIAS_RID_GUESTS = 546;

// True unless the user is an administrator.
BOOL IsNotAdministrator();
BOOL IsMemberOfBuiltinGroup(DWORD relativeId);
