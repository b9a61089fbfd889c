#pragma once
// The desktop's clipboard behind the process clipboard. Without one (the
// headless display, tests) the clipboard stays inside the process. With one,
// what the program sets is offered to other programs when the clipboard is
// closed, and while another program holds the clipboard its formats are
// read from there, converted to the program's formats by the back end.

#include <memory>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace lumira::user {

using ClipboardBlock = std::pair<UINT, std::vector<BYTE>>;

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // The program took the clipboard: from now on it offers these blocks.
  virtual void Publish(std::vector<ClipboardBlock> blocks) = 0;
  // True while another program holds the clipboard; then `formats` are the
  // program's formats its content can be read as.
  virtual bool ForeignFormats(std::vector<UINT>& formats) = 0;
  // Reads one format from the other program; false when it cannot be had.
  virtual bool Fetch(UINT format, std::vector<BYTE>& bytes) = 0;
};

// Installs (or, with null, removes) the back end; the display that starts
// on the desktop installs its own.
void SetClipboardBackend(std::shared_ptr<ClipboardBackend> backend);
// The number of a format registered under `name` (any case); 0 when none
// is, so that names from other programs never register new formats.
UINT FindClipboardFormat(const char* name);

}  // namespace lumira::user
