#pragma once
// The system's own icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK, IDI_WINLOGO), drawn once and kept for the
// process, and the sign they show, for boxes that draw it in place.

#include "platform/user/UserTypes.h"

namespace lumira::user {

// The icon of an IDI_ number; null for any other number.
HICON SystemIcon(WORD id);
// The sign of an IDI_ number (a round sign with its letter) into `rect`.
void DrawSystemSign(HDC hdc, const RECT& rect, WORD id);

}  // namespace lumira::user
