#pragma once
// What the combo box asks of the list box it drops down ("ComboLBox"),
// beyond the LB_ messages. Private to the two controls.

#include "platform/user/UserTypes.h"

namespace lumira::user {

// A "ComboLBox" list is made with its combo box as the creation
// parameter; it tells the combo box, not its parent, and the combo box
// sees its owner drawing requests.
// To the combo box from its list, as WM_COMMAND codes: an item was chosen
// with the mouse (lParam the index), or the dropped list was dismissed by a
// press outside it (lParam the screen point, packed).
constexpr WORD kComboListChosen = 0x7F01;
constexpr WORD kComboListDismissed = 0x7F02;

}  // namespace lumira::user
