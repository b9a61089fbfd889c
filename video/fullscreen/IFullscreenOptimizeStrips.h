#pragma once
// The photo navigator's optimisation strips (header, topic menu, footer)
// as the full-screen optimisation dialog hosts them. The navigator makes
// them and registers the maker at start; the dialog only places them and
// hears when they ask to close. Without a maker the full-screen view
// offers no optimisation dialog.

#include <memory>

#include "platform/base/WinTypes.h"

class CFullscreenWnd;
class CWnd;

class IFullscreenOptimizeHost {
 public:
  // Escape in a strip or a panel, or the header's close button.
  virtual void CloseOptimization() = 0;

 protected:
  ~IFullscreenOptimizeHost() = default;
};

class IFullscreenOptimizeStrips {
 public:
  virtual ~IFullscreenOptimizeStrips() = default;
  // The three windows as children of `dialog`, wired to the photo-edit
  // hub both ways and to `host` for closing; false when one cannot be made.
  virtual bool Create(CWnd& dialog, bool docked, IFullscreenOptimizeHost& host) = 0;
  // The header at the top of `area`, the footer at its bottom, the topic
  // menu between them.
  virtual void Layout(const RECT& area) = 0;
  // Shows them above their siblings and starts the topic menu.
  virtual void Show() = 0;
  // Where their mouse moves go on to (null: nowhere).
  virtual void AttachFullscreen(CFullscreenWnd* view) = 0;
  // The topic menu keeps which topics are open.
  virtual void StoreState() = 0;
  // Unwires them and destroys their windows.
  virtual void Destroy() = 0;
};

using FullscreenOptimizeStripsMaker = std::unique_ptr<IFullscreenOptimizeStrips> (*)();

// Null unregisters.
void SetFullscreenOptimizeStripsMaker(FullscreenOptimizeStripsMaker maker);
// Null without a maker.
std::unique_ptr<IFullscreenOptimizeStrips> MakeFullscreenOptimizeStrips();
