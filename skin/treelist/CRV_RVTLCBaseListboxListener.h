#pragma once
// What a list box tells its listeners, in slot order. Every event passes
// the sender record (the box and its dialog control ID) first. The events
// that answer are "handled" questions: true means the listener did the
// work and the box skips its own default. Every default does nothing and
// answers false.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

class CDC;
class CRV_Sender;
class CRV_RVTLCDropContainer;
class CRV_RVTLCViewItem;
struct tagsTLCNKey;
struct tagsTLCNMeasure;
struct tagsTLCNSelection;
struct CREATESTRUCT;

class CRV_RVTLCBaseListboxListener : public virtual CRV_Listener {
 public:
  ~CRV_RVTLCBaseListboxListener() override;

  virtual bool OnListCreated(const CRV_Sender&, const CREATESTRUCT*) { return false; }
  virtual bool OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure*) { return false; }
  virtual bool OnListDrawElement(const CRV_Sender&, CDC*, const RECT&, UINT, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListDrawColumn(const CRV_Sender&, CDC*, const RECT&, int, bool, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListSelectionChanged(const CRV_Sender&, int) { return false; }
  virtual bool OnListItemSelected(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) { return false; }
  virtual bool OnListItemSelectionChanged(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) { return false; }
  virtual bool OnListButtonDown(const CRV_Sender&, POINT, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListButtonUp(const CRV_Sender&, POINT, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListDoubleClick(const CRV_Sender&, CRV_RVTLCViewItem*, const POINT*) { return false; }
  virtual bool OnListContextMenu(const CRV_Sender&, POINT) { return false; }
  virtual bool OnListRightButton(const CRV_Sender&, POINT, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListReserved(const CRV_Sender&, int, int, int) { return false; }
  virtual bool OnListKey(const CRV_Sender&, const tagsTLCNKey*) { return false; }
  virtual bool OnListHover(const CRV_Sender&, CRV_RVTLCViewItem*) { return false; }
  virtual bool OnListLabelEdited(const CRV_Sender&, CRV_RVTLCViewItem*, const char*) { return false; }
  virtual bool OnListItemChecked(const CRV_Sender&, CRV_RVTLCViewItem*, bool, bool) { return false; }
  virtual bool OnListSetCursor(const CRV_Sender&, const tagsTLCNSelection*) { return false; }
  virtual bool OnListDroppedOutside(const CRV_Sender&, CRV_RVTLCDropContainer*) { return false; }
  virtual bool OnListDeleteKey(const CRV_Sender&, const tagsTLCNSelection*) { return false; }
  virtual bool OnListRemoved(const CRV_Sender&, const tagsTLCNSelection*) { return false; }
};
