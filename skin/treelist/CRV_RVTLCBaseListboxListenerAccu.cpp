/*
 * Delivers each list box event to the registered listeners by wrapping the matching listener
 * method in a lambda and handing it to one of two private templates. Handled serves the events
 * where one listener may take over the box's work, Broadcast those that are plain news. Both end
 * in the base class's Fire, which gets the event's bit twice, beside the shared m_busy word. The
 * lambdas capture their arguments by reference, so they are good only until the Fire method
 * returns.
 */
#include "skin/treelist/CRV_RVTLCBaseListboxListenerAccu.h"

#include "skin/treelist/CRV_RVTLCBaseListboxListener.h"

namespace {
using L = CRV_RVTLCBaseListboxListener;
}  // namespace

CRV_RVTLCBaseListboxListenerAccu::~CRV_RVTLCBaseListboxListenerAccu() = default;

// Both templates are defined here and not in the header, so only this file can instantiate them.
// Traced with three listeners answering false, true, true: the lambda yields true, then false,
// Fire stops and returns false, and the outer negation makes that true. The third listener is not
// asked.
template <typename Call>
bool CRV_RVTLCBaseListboxListenerAccu::Handled(DWORD bit, Call&& call) {
  // "Every listener answers false" is the all-event's success: the first
  // true stops the delivery and turns its result false.
  return !Fire<L>(EventKind::AllEvent, bit, m_busy, bit, [&](L* l) { return !call(l); });
}

// The answer goes through without negation, so a true from one listener does not keep the event
// from the next.
template <typename Call>
bool CRV_RVTLCBaseListboxListenerAccu::Broadcast(DWORD bit, Call&& call) {
  return Fire<L>(EventKind::AnyEvent, bit, m_busy, bit, [&](L* l) { return call(l); });
}

bool CRV_RVTLCBaseListboxListenerAccu::FireListCreated(const CRV_Sender& s, const CREATESTRUCT* create) {
  return Broadcast(EVENT_CREATED, [&](L* l) { return l->OnListCreated(s, create); });
}
// The record is not const: a listener can write the measurements into it and answer true to keep
// them from being replaced by the box's default.
bool CRV_RVTLCBaseListboxListenerAccu::FireListMeasureItem(const CRV_Sender& s, tagsTLCNMeasure* record) {
  return Handled(EVENT_MEASUREITEM, [&](L* l) { return l->OnListMeasureItem(s, record); });
}
// A listener that answers true has to have painted the element itself, since the box then leaves
// its own drawing out.
bool CRV_RVTLCBaseListboxListenerAccu::FireListDrawElement(const CRV_Sender& s, CDC* dc, const RECT& rect, UINT flags,
                                                           CRV_RVTLCViewItem* item) {
  return Handled(EVENT_DRAWELEMENT, [&](L* l) { return l->OnListDrawElement(s, dc, rect, flags, item); });
}
// Separate from the element event, so a listener can take over a single cell and leave the others
// to the box.
bool CRV_RVTLCBaseListboxListenerAccu::FireListDrawColumn(const CRV_Sender& s, CDC* dc, const RECT& cell, int column,
                                                          bool selected, CRV_RVTLCViewItem* item) {
  return Handled(EVENT_DRAWCOLUMN, [&](L* l) { return l->OnListDrawColumn(s, dc, cell, column, selected, item); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListSelectionChanged(const CRV_Sender& s, int cause) {
  return Broadcast(EVENT_SELECTIONCHANGED, [&](L* l) { return l->OnListSelectionChanged(s, cause); });
}
// Has its own bit apart from the selection-changed event below, although the arguments are the
// same; a mask with one of the bits does not include the other.
bool CRV_RVTLCBaseListboxListenerAccu::FireListItemSelected(const CRV_Sender& s, CRV_RVTLCViewItem* item, bool select,
                                                            bool extend) {
  return Broadcast(EVENT_ITEMSELECTED, [&](L* l) { return l->OnListItemSelected(s, item, select, extend); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListItemSelectionChanged(const CRV_Sender& s, CRV_RVTLCViewItem* item,
                                                                    bool select, bool extend) {
  return Broadcast(EVENT_ITEMSELECTIONCHANGED,
                   [&](L* l) { return l->OnListItemSelectionChanged(s, item, select, extend); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListButtonDown(const CRV_Sender& s, POINT point, CRV_RVTLCViewItem* item) {
  return Broadcast(EVENT_BUTTONDOWN, [&](L* l) { return l->OnListButtonDown(s, point, item); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListButtonUp(const CRV_Sender& s, POINT point, CRV_RVTLCViewItem* item) {
  return Broadcast(EVENT_BUTTONUP, [&](L* l) { return l->OnListButtonUp(s, point, item); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListDoubleClick(const CRV_Sender& s, CRV_RVTLCViewItem* item,
                                                           const POINT* point) {
  return Broadcast(EVENT_DOUBLECLICK, [&](L* l) { return l->OnListDoubleClick(s, item, point); });
}
// The first listener to answer true ends the round, so two listeners do not both open a menu.
bool CRV_RVTLCBaseListboxListenerAccu::FireListContextMenu(const CRV_Sender& s, POINT point) {
  return Handled(EVENT_CONTEXTMENU, [&](L* l) { return l->OnListContextMenu(s, point); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListRightButton(const CRV_Sender& s, POINT point, CRV_RVTLCViewItem* item) {
  return Broadcast(EVENT_RIGHTBUTTON, [&](L* l) { return l->OnListRightButton(s, point, item); });
}
// The three numbers are passed on as they come, with no meaning given to them here.
bool CRV_RVTLCBaseListboxListenerAccu::FireListReserved(const CRV_Sender& s, int a, int b, int c) {
  return Broadcast(EVENT_RESERVED, [&](L* l) { return l->OnListReserved(s, a, b, c); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListKey(const CRV_Sender& s, const tagsTLCNKey* record) {
  return Broadcast(EVENT_KEY, [&](L* l) { return l->OnListKey(s, record); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListHover(const CRV_Sender& s, CRV_RVTLCViewItem* item) {
  return Broadcast(EVENT_HOVER, [&](L* l) { return l->OnListHover(s, item); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListLabelEdited(const CRV_Sender& s, CRV_RVTLCViewItem* item,
                                                           const char* text) {
  return Broadcast(EVENT_LABELEDITED, [&](L* l) { return l->OnListLabelEdited(s, item, text); });
}
// The list box passes its propagation setting as the last argument, and raises this even for an
// item it refused to check.
bool CRV_RVTLCBaseListboxListenerAccu::FireListItemChecked(const CRV_Sender& s, CRV_RVTLCViewItem* item, bool checked,
                                                           bool propagate) {
  return Broadcast(EVENT_ITEMCHECKED, [&](L* l) { return l->OnListItemChecked(s, item, checked, propagate); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListSetCursor(const CRV_Sender& s, const tagsTLCNSelection* record) {
  return Handled(EVENT_SETCURSOR, [&](L* l) { return l->OnListSetCursor(s, record); });
}
// The list box holds an extra reference only while this runs; a listener that keeps the container
// needs a reference of its own.
bool CRV_RVTLCBaseListboxListenerAccu::FireListDroppedOutside(const CRV_Sender& s, CRV_RVTLCDropContainer* container) {
  return Broadcast(EVENT_DROPPEDOUTSIDE, [&](L* l) { return l->OnListDroppedOutside(s, container); });
}
// A true answer does not claim the key: later listeners hear of it too.
bool CRV_RVTLCBaseListboxListenerAccu::FireListDeleteKey(const CRV_Sender& s, const tagsTLCNSelection* record) {
  return Broadcast(EVENT_DELETEKEY, [&](L* l) { return l->OnListDeleteKey(s, record); });
}
bool CRV_RVTLCBaseListboxListenerAccu::FireListRemoved(const CRV_Sender& s, const tagsTLCNSelection* record) {
  return Broadcast(EVENT_REMOVED, [&](L* l) { return l->OnListRemoved(s, record); });
}
