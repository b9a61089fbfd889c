#pragma once
// Installing a made screensaver for this user means telling a screensaver
// daemon about it, since none reads the folder the saver is written to:
// XScreenSaver runs only the programs in the "programs:" list of
// ~/.xscreensaver, the MATE screensaver offers the desktop entries of
// applications/screensavers/ that carry "Categories=Screensaver;". Each
// daemon installed is told; the user's own lines stay byte for byte.

#include <optional>
#include <string>
#include <vector>

struct SaverDaemons {
  bool xscreensaver = false;
  bool mate = false;
  bool Any() const { return xscreensaver || mate; }
};

// The daemons installed on this computer (their programs on $PATH).
SaverDaemons FindSaverDaemons();

// `text`, a ~/.xscreensaver, with the saver at `linuxPath` added as the
// first program of its "programs:" list and every other byte kept;
// unchanged when the saver is listed already. Empty when the text holds no
// list to add to, or the path holds a character the list cannot carry (a
// quote, a backslash, a line break).
std::optional<std::string> WithXScreenSaverProgram(const std::string& text, const std::string& linuxPath);

// The MATE screensaver's entry for the saver at `linuxPath`, shown as `name`.
std::string MateScreensaverEntry(const std::string& name, const std::string& linuxPath);

struct SaverRegistration {
  // One sentence per daemon told: where the saver went and how to choose it.
  std::vector<std::string> registered;
  // One sentence per daemon found that could not be told, saying why.
  std::vector<std::string> refused;
};

// Tells each daemon of `daemons` about the saver at `linuxPath`, shown as
// `name`. The user's home and data folders come from the environment.
SaverRegistration RegisterScreensaver(const SaverDaemons& daemons, const std::string& name,
                                      const std::string& linuxPath);

// The dialog's text when no daemon is installed: why the saver cannot be
// installed and what would let it.
const char* NoSaverDaemonText();
