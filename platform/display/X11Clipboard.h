#pragma once
// The X11 CLIPBOARD selection behind the process clipboard. It keeps two
// connections of its own, apart from SDL's: a serving thread owns a hidden
// window that holds the selection and answers other programs (large
// answers in increments, INCR), and a second connection, used under a lock
// by whichever thread reads the clipboard, asks the owner when another
// program holds it. The selection stays ours until another program takes
// it; what we offered is kept until then.

#include <memory>

#include "platform/user/ClipboardBackend.h"

namespace lumira::display {

class X11Clipboard : public user::ClipboardBackend {
 public:
  // Null when the X server named by `displayName` (null: $DISPLAY) cannot
  // be reached.
  static std::shared_ptr<X11Clipboard> Start(const char* displayName);
  ~X11Clipboard() override;

  void Publish(std::vector<user::ClipboardBlock> blocks) override;
  bool ForeignFormats(std::vector<UINT>& formats) override;
  bool Fetch(UINT format, std::vector<BYTE>& bytes) override;

  // Whether the selection is ours now.
  bool OwnsSelection();

  struct State;

 private:
  explicit X11Clipboard(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace lumira::display
