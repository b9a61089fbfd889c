/*
 * Fans each designer event out to the registered listeners. The event methods wrap the matching
 * listener call in a lambda and pass it with the event's bit to Notify, or to Fire where answers
 * have to be combined; m_guard is shared by them all and carries the re-entry bits. Caption labels
 * join the same list through CaptionLabelLink objects, which this class owns and must take off the
 * list before it destroys them.
 */
#include "skin/core/dialogs/CRV_BeautyDialogDesignerListenerAccu.h"

#include <algorithm>

#include "skin/core/dialogs/CRV_BeautyDialogDesignerListener.h"
#include "skin/core/dialogs/CaptionLabelLink.h"

namespace {
using A = CRV_BeautyDialogDesignerListenerAccu;
}  // namespace

// Defined here rather than in the header because destroying the unique_ptr elements needs the
// complete CaptionLabelLink, which the header only forward-declares.
CRV_BeautyDialogDesignerListenerAccu::CRV_BeautyDialogDesignerListenerAccu() = default;

// The body runs before m_captionLinks and the base class are destroyed, so the links and the
// listener list both still exist here. Without the loop the base would be left holding pointers to
// freed links.
CRV_BeautyDialogDesignerListenerAccu::~CRV_BeautyDialogDesignerListenerAccu() {
  for (const auto& link : m_captionLinks) UnregisterListener(link.get());
}

// A null label is ignored, so each stored link is built from a real pointer.
void A::AttachCaptionLabel(IRVCaptionLabel* label) {
  if (!label) return;
  // The search compares label pointers. A second link for the same label would make it hear each
  // title change twice.
  for (const auto& link : m_captionLinks)
    if (link->Label() == label) return;
  // The list is given the address of the link object, not of the vector slot. When the vector
  // grows it moves the unique_ptrs, while the links stay where they are, so registered pointers
  // remain valid.
  m_captionLinks.push_back(std::make_unique<CaptionLabelLink>(label));
  RegisterListener(m_captionLinks.back().get(), EVENT_DIALOGTEXTCHANGED | EVENT_DIALOGACTIVATED);
}

// A label that is not attached is ignored, so detaching twice does no harm.
void A::DetachCaptionLabel(IRVCaptionLabel* label) {
  const auto found = std::find_if(m_captionLinks.begin(), m_captionLinks.end(),
                                  [label](const auto& link) { return link->Label() == label; });
  if (found == m_captionLinks.end()) return;
  // This has to come before the erase, which destroys the link and would leave its address in the
  // list.
  UnregisterListener(found->get());
  m_captionLinks.erase(found);
}

void A::OnNotifyPair(const CRV_Sender& sender, DWORD first, DWORD second) {
  // The event's bit is passed twice, as mask bit and as guard bit for m_guard. Both must name the
  // event being forwarded, here and in the methods below; a mismatch would block or deliver the
  // wrong event.
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_NOTIFYPAIR, m_guard, EVENT_NOTIFYPAIR, [&](CRV_BeautyDialogDesignerListener* l) { l->OnNotifyPair(sender, first, second); });
}

void A::OnNotifyValue(const CRV_Sender& sender, DWORD value) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_NOTIFYVALUE, m_guard, EVENT_NOTIFYVALUE, [&](CRV_BeautyDialogDesignerListener* l) { l->OnNotifyValue(sender, value); });
}

void A::OnDialogSectionRead(const CRV_Sender& sender, const std::string& name, CRVIniFileReader* reader) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_DIALOGSECTIONREAD, m_guard, EVENT_DIALOGSECTIONREAD,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnDialogSectionRead(sender, name, reader); });
}

void A::OnTemplateFilesOpened(const CRV_Sender& sender, CRVIniFileReader* reader,
                              CRVControlTemplateCacheEntry* controlTemplates,
                              CRVControlTemplateCacheEntry* dialogControlTemplates) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_TEMPLATEFILESOPENED, m_guard, EVENT_TEMPLATEFILESOPENED,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnTemplateFilesOpened(sender, reader, controlTemplates, dialogControlTemplates); });
}

void A::OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                              CWnd** control) {
  // Each listener gets its own copy of `name`, since the callback takes it by value, but they
  // share `control`. A later listener can therefore replace a window that an earlier one stored.
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_CREATEUNKNOWNOBJECT, m_guard, EVENT_CREATEUNKNOWNOBJECT,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnCreateUnknownObject(sender, name, position, create, control); });
}

void A::OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                              const RECT& position, bool create, CWnd** window, int* id,
                              CRVControlTemplateCacheEntry* templateFile) {
  // The lambda returns nothing, so a listener that filled `window` has no way to signal that the
  // others should be skipped.
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_CREATEUNKNOWNWINDOW, m_guard, EVENT_CREATEUNKNOWNWINDOW, [&](CRV_BeautyDialogDesignerListener* l) {
    l->OnCreateUnknownWindow(sender, name, templateName, position, create, window, id, templateFile);
  });
}

void A::OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                               bool create) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_DESTROYUNKNOWNOBJECT, m_guard, EVENT_DESTROYUNKNOWNOBJECT,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnDestroyUnknownObject(sender, name, position, create); });
}

bool A::OnAcceptControlType(const CRV_Sender& sender, const std::string& type) {
  // One refusal decides: with answers true, false, true the third listener is not asked and the
  // result is false.
  return Fire<CRV_BeautyDialogDesignerListener>(EventKind::AllEvent, EVENT_ACCEPTCONTROLTYPE, m_guard, EVENT_ACCEPTCONTROLTYPE,
                 [&](CRV_BeautyDialogDesignerListener* l) { return l->OnAcceptControlType(sender, type); });
}

void A::OnControlEntryAdded(const CRV_Sender& sender, const tagsRVBDDControlEntry& entry, CRVIniFileReader* reader) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_CONTROLENTRYADDED, m_guard, EVENT_CONTROLENTRYADDED,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnControlEntryAdded(sender, entry, reader); });
}

void A::OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id, const std::string& name) {
  // The listeners work on the same `record` and `id` in turn, so their edits add up in the order
  // of delivery.
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_BEFORECREATEBUTTON, m_guard, EVENT_BEFORECREATEBUTTON,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnBeforeCreateButton(sender, record, id, name); });
}

void A::OnBeforeCreateLabel(const CRV_Sender& sender, tagsRVTemplate* record, int* id, const std::string& name) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_BEFORECREATELABEL, m_guard, EVENT_BEFORECREATELABEL,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnBeforeCreateLabel(sender, record, id, name); });
}

void A::OnBeforeCreateEdit(const CRV_Sender& sender, tagsRVTemplate* record, int* id, const std::string& name) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_BEFORECREATEEDIT, m_guard, EVENT_BEFORECREATEEDIT,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnBeforeCreateEdit(sender, record, id, name); });
}

void A::OnBeforeCreateSlider(const CRV_Sender& sender, tagsRVTemplate* record, int* id, const std::string& name) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_BEFORECREATESLIDER, m_guard, EVENT_BEFORECREATESLIDER,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnBeforeCreateSlider(sender, record, id, name); });
}

void A::OnDesignLoaded(const CRV_Sender& sender, CRVIniFileReader* reader) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_DESIGNLOADED, m_guard, EVENT_DESIGNLOADED, [&](CRV_BeautyDialogDesignerListener* l) { l->OnDesignLoaded(sender, reader); });
}

void A::OnDialogTextChanged(const CRV_Sender& sender, CWnd* dialog) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_DIALOGTEXTCHANGED, m_guard, EVENT_DIALOGTEXTCHANGED,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnDialogTextChanged(sender, dialog); });
}

void A::OnDialogActivated(const CRV_Sender& sender, CWnd* dialog, UINT state, CWnd* other, BOOL minimized) {
  Notify<CRV_BeautyDialogDesignerListener>(EVENT_DIALOGACTIVATED, m_guard, EVENT_DIALOGACTIVATED,
            [&](CRV_BeautyDialogDesignerListener* l) { l->OnDialogActivated(sender, dialog, state, other, minimized); });
}

// The answer is negated twice: a listener's true becomes the false that ends the delivery, and the
// outer negation turns it back into true. Without listeners Fire yields true, so the message is
// reported as not handled.
bool A::OnDialogMessage(const CRV_Sender& sender, LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  // "Not handled" plays the part of the all-event's true, so the delivery
  // stops at the first listener that handled the message.
  return !Fire<CRV_BeautyDialogDesignerListener>(EventKind::AllEvent, EVENT_DIALOGMESSAGE, m_guard, EVENT_DIALOGMESSAGE,
                  [&](CRV_BeautyDialogDesignerListener* l) { return !l->OnDialogMessage(sender, result, message, wParam, lParam); });
}

std::string A::OnQueryText(const CRV_Sender& sender, DWORD first, DWORD second, DWORD third) {
  std::string text;
  // Fire's own result is dropped because `text` already carries the answer. If the firing is
  // swallowed by the guard the lambda does not run and the caller gets an empty text.
  Fire<CRV_BeautyDialogDesignerListener>(EventKind::AllEvent, EVENT_QUERYTEXT, m_guard, EVENT_QUERYTEXT, [&](CRV_BeautyDialogDesignerListener* l) {
    // Each answer overwrites the one before. With "", "Open", "Close" the second listener returns
    // false to Fire through text.empty(), the third is not asked and "Open" is returned.
    text = l->OnQueryText(sender, first, second, third);
    return text.empty();
  });
  return text;
}

bool A::OnToolTipText(const CRV_Sender& sender, UINT id, NMHDR* request, LRESULT* result) {
  // Answers false, true, false give true with all three listeners asked, so a later one can still
  // overwrite what an earlier one put into `result`.
  return Fire<CRV_BeautyDialogDesignerListener>(EventKind::AnyEvent, EVENT_TOOLTIPTEXT, m_guard, EVENT_TOOLTIPTEXT,
                 [&](CRV_BeautyDialogDesignerListener* l) { return l->OnToolTipText(sender, id, request, result); });
}
