#pragma once
// The listener list of a list box: one broadcast per event. Each event has
// its own re-entry bit (its mask bit), so one event is not raised again
// while it is being raised, but others may be. The "handled" events ask the
// listeners in order until one answers true.

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CDC;
class CRV_Sender;
class CRV_RVTLCDropContainer;
class CRV_RVTLCViewItem;
struct CREATESTRUCT;
struct tagsTLCNKey;
struct tagsTLCNMeasure;
struct tagsTLCNSelection;

class CRV_RVTLCBaseListboxListenerAccu : public CRV_ListenerAccu {
 public:
  // Event bits of the registration masks.
  static constexpr DWORD EVENT_CREATED = 0x1;
  static constexpr DWORD EVENT_MEASUREITEM = 0x2;
  static constexpr DWORD EVENT_DRAWELEMENT = 0x4;
  static constexpr DWORD EVENT_SELECTIONCHANGED = 0x8;
  static constexpr DWORD EVENT_ITEMSELECTED = 0x10;
  static constexpr DWORD EVENT_BUTTONDOWN = 0x20;
  static constexpr DWORD EVENT_BUTTONUP = 0x40;
  static constexpr DWORD EVENT_DOUBLECLICK = 0x80;
  static constexpr DWORD EVENT_CONTEXTMENU = 0x100;
  static constexpr DWORD EVENT_RESERVED = 0x200;
  static constexpr DWORD EVENT_KEY = 0x400;
  static constexpr DWORD EVENT_HOVER = 0x800;
  static constexpr DWORD EVENT_LABELEDITED = 0x1000;
  static constexpr DWORD EVENT_ITEMCHECKED = 0x2000;
  static constexpr DWORD EVENT_DRAWCOLUMN = 0x4000;
  static constexpr DWORD EVENT_SETCURSOR = 0x8000;
  static constexpr DWORD EVENT_RIGHTBUTTON = 0x10000;
  static constexpr DWORD EVENT_ITEMSELECTIONCHANGED = 0x20000;
  static constexpr DWORD EVENT_DROPPEDOUTSIDE = 0x40000;
  static constexpr DWORD EVENT_DELETEKEY = 0x80000;
  static constexpr DWORD EVENT_REMOVED = 0x100000;

  ~CRV_RVTLCBaseListboxListenerAccu() override;

  // The handled events answer true when a listener did the work; the
  // others answer whether any listener answered true.
  bool FireListCreated(const CRV_Sender& sender, const CREATESTRUCT* create);
  bool FireListMeasureItem(const CRV_Sender& sender, tagsTLCNMeasure* record);
  bool FireListDrawElement(const CRV_Sender& sender, CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item);
  bool FireListDrawColumn(const CRV_Sender& sender, CDC* dc, const RECT& cell, int column, bool selected,
                          CRV_RVTLCViewItem* item);
  bool FireListSelectionChanged(const CRV_Sender& sender, int cause);
  bool FireListItemSelected(const CRV_Sender& sender, CRV_RVTLCViewItem* item, bool select, bool extend);
  bool FireListItemSelectionChanged(const CRV_Sender& sender, CRV_RVTLCViewItem* item, bool select, bool extend);
  bool FireListButtonDown(const CRV_Sender& sender, POINT point, CRV_RVTLCViewItem* item);
  bool FireListButtonUp(const CRV_Sender& sender, POINT point, CRV_RVTLCViewItem* item);
  bool FireListDoubleClick(const CRV_Sender& sender, CRV_RVTLCViewItem* item, const POINT* point);
  bool FireListContextMenu(const CRV_Sender& sender, POINT point);
  bool FireListRightButton(const CRV_Sender& sender, POINT point, CRV_RVTLCViewItem* item);
  bool FireListReserved(const CRV_Sender& sender, int a, int b, int c);
  bool FireListKey(const CRV_Sender& sender, const tagsTLCNKey* record);
  bool FireListHover(const CRV_Sender& sender, CRV_RVTLCViewItem* item);
  bool FireListLabelEdited(const CRV_Sender& sender, CRV_RVTLCViewItem* item, const char* text);
  bool FireListItemChecked(const CRV_Sender& sender, CRV_RVTLCViewItem* item, bool checked, bool propagate);
  bool FireListSetCursor(const CRV_Sender& sender, const tagsTLCNSelection* record);
  bool FireListDroppedOutside(const CRV_Sender& sender, CRV_RVTLCDropContainer* container);
  bool FireListDeleteKey(const CRV_Sender& sender, const tagsTLCNSelection* record);
  bool FireListRemoved(const CRV_Sender& sender, const tagsTLCNSelection* record);

 private:
  // Asks the listeners in order until one answers true.
  template <typename Call>
  bool Handled(DWORD bit, Call&& call);
  // Every listener hears it; true when one answered true.
  template <typename Call>
  bool Broadcast(DWORD bit, Call&& call);

  DWORD m_busy = 0;
};
