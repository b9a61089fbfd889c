#pragma once
// The drag loop on X11 for a drag the program starts. It follows the
// pointer itself (the button is held in a window of SDL's connection, so
// no grab of ours is possible): over a window of the program the window's
// registered drop target is called directly; over another program's
// XDND-aware window the protocol runs with it, offering the dragged files
// as text/uri-list from the XdndSelection. Every wait on the other program
// ends at the link's step time-out.

#include "platform/com/Ole.h"

namespace lumira::com {

class XdndLink;

class XdndSource {
 public:
  explicit XdndSource(XdndLink& link) : link_(link) {}
  HRESULT Run(IDataObject* data, IDropSource* source, DWORD okEffects, DWORD* effect);

 private:
  XdndLink& link_;
};

}  // namespace lumira::com
