/*
 * Callback interface with one virtual method per designer event, each taking the sender first.
 * Information returns to the sender either as the return value, for four of the events, or through
 * writable pointers such as `control`, `id` and `result`. CRV_BeautyDialogDesignerListenerAccu
 * declares the same signatures and forwards its calls to the registered listeners, so a changed
 * signature has to be changed in both classes.
 */
#pragma once
// What a dialog, a container or the design mode hears from a dialog's
// designer while it loads, creates and runs a design. The default bodies do
// nothing; OnAcceptControlType accepts every type and OnQueryText answers
// an empty text.

#include <string>

#include "platform/base/WinTypes.h"
#include "skin/core/listeners/CRV_Listener.h"

// These types appear below only as pointers and references, so forward declarations are enough.
class CRV_Sender;
class CRVControlTemplateCacheEntry;
class CRVIniFileReader;
class CWnd;
struct tagsRVBDDControlEntry;
struct tagsRVTemplate;
struct NMHDR;

// The base is virtual, so an object that implements several listener interfaces derived this way
// holds a single CRV_Listener. Getting from a CRV_Listener pointer to this type takes
// dynamic_cast; static_cast cannot cross a virtual base.
class CRV_BeautyDialogDesignerListener : public virtual CRV_Listener {
 public:
  virtual void OnNotifyPair(const CRV_Sender& sender, DWORD first, DWORD second);
  virtual void OnNotifyValue(const CRV_Sender& sender, DWORD value);
  virtual void OnDialogSectionRead(const CRV_Sender& sender, const std::string& name, CRVIniFileReader* reader);
  virtual void OnTemplateFilesOpened(const CRV_Sender& sender, CRVIniFileReader* reader,
                                     CRVControlTemplateCacheEntry* controlTemplates,
                                     CRVControlTemplateCacheEntry* dialogControlTemplates);
  // `name` comes by value, so an override may alter its copy without affecting the sender or other
  // listeners.
  virtual void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                                     CWnd** control);
  virtual void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name,
                                     const std::string& templateName, const RECT& position, bool create,
                                     CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile);
  virtual void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                                      bool create);
  virtual bool OnAcceptControlType(const CRV_Sender& sender, const std::string& type);
  virtual void OnControlEntryAdded(const CRV_Sender& sender, const tagsRVBDDControlEntry& entry,
                                   CRVIniFileReader* reader);
  // `record` and `id` are writable, and the accumulator hands the same pointers to every listener
  // it calls, so a change made here is seen by the listeners called later.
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
  // True when the listener handled the message; `result` is then the answer.
  virtual bool OnDialogMessage(const CRV_Sender& sender, LRESULT* result, UINT message, WPARAM wParam,
                               LPARAM lParam);
  // A listener cannot answer with a deliberately empty text, because empty means "ask the next
  // one".
  virtual std::string OnQueryText(const CRV_Sender& sender, DWORD first, DWORD second, DWORD third);
  virtual bool OnToolTipText(const CRV_Sender& sender, UINT id, NMHDR* request, LRESULT* result);
};
