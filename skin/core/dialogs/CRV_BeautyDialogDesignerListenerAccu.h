/*
 * Declares the sending side of the designer events: a listener list with one forwarding method per
 * event, matching CRV_BeautyDialogDesignerListener by signature, plus the caption label hooks of
 * IRVCaptionHost. A listener registers with a mask combined from the EVENT_ bits, and a call to a
 * forwarding method reaches the listeners whose mask holds that bit. Adding an event takes a
 * virtual in the listener, an unused bit here and a forwarding method that passes this bit.
 */
#pragma once
// The designer's listener list. Each event has one bit that is both its
// mask bit and its own re-entry guard: a nested firing of the same event is
// dropped, other events still pass.
//
// Answers: OnAcceptControlType stops at the first listener that refuses
// (true without listeners); OnDialogMessage stops at the first that handled
// the message; OnToolTipText asks every listener and is true when one
// answered; OnQueryText stops at the first non-empty text.

#include <memory>
#include <string>
#include <vector>

#include "skin/controls/label/IRVCaptionHost.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

// Incomplete in this header, which works with the unique_ptr member below as long as the
// constructor and destructor stay out of line.
class CaptionLabelLink;
class CRV_Sender;
class CRVControlTemplateCacheEntry;
class CRVIniFileReader;
class CWnd;
struct tagsRVBDDControlEntry;
struct tagsRVTemplate;
struct NMHDR;

// The second base lets a caption label attach itself knowing only IRVCaptionHost, without
// depending on the designer's events.
class CRV_BeautyDialogDesignerListenerAccu : public CRV_ListenerAccu, public IRVCaptionHost {
 public:
  // Each constant must be a single bit that no other event uses, since masks are combined with |
  // and m_guard stores the same bits. If two events shared a bit, firing one inside the other
  // would be dropped. The values run from 0x1 to 0x40000, so the next unused one is 0x80000.
  static constexpr DWORD EVENT_NOTIFYVALUE = 0x1;
  static constexpr DWORD EVENT_NOTIFYPAIR = 0x2;
  static constexpr DWORD EVENT_CREATEUNKNOWNOBJECT = 0x4;
  static constexpr DWORD EVENT_CREATEUNKNOWNWINDOW = 0x8;
  static constexpr DWORD EVENT_DESTROYUNKNOWNOBJECT = 0x10;
  static constexpr DWORD EVENT_ACCEPTCONTROLTYPE = 0x20;
  static constexpr DWORD EVENT_BEFORECREATEBUTTON = 0x40;
  static constexpr DWORD EVENT_TEMPLATEFILESOPENED = 0x80;
  static constexpr DWORD EVENT_DIALOGTEXTCHANGED = 0x100;
  static constexpr DWORD EVENT_DIALOGACTIVATED = 0x200;
  static constexpr DWORD EVENT_BEFORECREATELABEL = 0x400;
  static constexpr DWORD EVENT_DESIGNLOADED = 0x800;
  static constexpr DWORD EVENT_BEFORECREATEEDIT = 0x1000;
  static constexpr DWORD EVENT_BEFORECREATESLIDER = 0x2000;
  static constexpr DWORD EVENT_DIALOGSECTIONREAD = 0x4000;
  static constexpr DWORD EVENT_CONTROLENTRYADDED = 0x8000;
  static constexpr DWORD EVENT_DIALOGMESSAGE = 0x10000;
  static constexpr DWORD EVENT_QUERYTEXT = 0x20000;
  static constexpr DWORD EVENT_TOOLTIPTEXT = 0x40000;

  CRV_BeautyDialogDesignerListenerAccu();
  ~CRV_BeautyDialogDesignerListenerAccu() override;

  // A caption label hears the title and activation events (0x300) until
  // it detaches; attaching twice keeps one link.
  void AttachCaptionLabel(IRVCaptionLabel* label) override;
  // Finds the link by label pointer and destroys it; unknown labels are ignored.
  void DetachCaptionLabel(IRVCaptionLabel* label) override;

  // The forwarding methods are virtual, so a derived class can act on an event itself and call the
  // version here to pass it on to the listeners.
  virtual void OnNotifyPair(const CRV_Sender& sender, DWORD first, DWORD second);
  virtual void OnNotifyValue(const CRV_Sender& sender, DWORD value);
  virtual void OnDialogSectionRead(const CRV_Sender& sender, const std::string& name, CRVIniFileReader* reader);
  virtual void OnTemplateFilesOpened(const CRV_Sender& sender, CRVIniFileReader* reader,
                                     CRVControlTemplateCacheEntry* controlTemplates,
                                     CRVControlTemplateCacheEntry* dialogControlTemplates);
  virtual void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                                     CWnd** control);
  virtual void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name,
                                     const std::string& templateName, const RECT& position, bool create,
                                     CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile);
  virtual void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                                      bool create);
  // The answer is the listeners' combined verdict, so one listener can exclude a type for the
  // whole dialog.
  virtual bool OnAcceptControlType(const CRV_Sender& sender, const std::string& type);
  virtual void OnControlEntryAdded(const CRV_Sender& sender, const tagsRVBDDControlEntry& entry,
                                   CRVIniFileReader* reader);
  virtual void OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                                    const std::string& name);
  virtual void OnBeforeCreateLabel(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                                   const std::string& name);
  virtual void OnBeforeCreateEdit(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                                  const std::string& name);
  virtual void OnBeforeCreateSlider(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                                    const std::string& name);
  virtual void OnDesignLoaded(const CRV_Sender& sender, CRVIniFileReader* reader);
  virtual void OnDialogTextChanged(const CRV_Sender& sender, CWnd* dialog);
  virtual void OnDialogActivated(const CRV_Sender& sender, CWnd* dialog, UINT state, CWnd* other, BOOL minimized);
  virtual bool OnDialogMessage(const CRV_Sender& sender, LRESULT* result, UINT message, WPARAM wParam,
                               LPARAM lParam);
  virtual std::string OnQueryText(const CRV_Sender& sender, DWORD first, DWORD second, DWORD third);
  virtual bool OnToolTipText(const CRV_Sender& sender, UINT id, NMHDR* request, LRESULT* result);

 private:
  // Bits of the events being delivered right now, 0 when idle. While OnDesignLoaded is running it
  // holds 0x800; an OnNotifyValue fired from inside adds 0x1, giving 0x801, and a second
  // OnDesignLoaded is dropped.
  DWORD m_guard = 0;
  // Owns the links, whose raw pointers are also in the listener list. An element must be
  // unregistered before it is removed from here.
  std::vector<std::unique_ptr<CaptionLabelLink>> m_captionLinks;
};
