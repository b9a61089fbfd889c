#pragma once
// Whether the account may run the program: guests never, administrators
// always, other accounts when the installation allows restricted users.

// With `showMessages` a guest is told why, and a restricted user is asked
// whether to end; without, neither sees anything.
bool CheckUserRights(bool showMessages);
