#pragma once
// One piece of background work, made visible in an activity indicator for
// as long as the record lives. Workers make and destroy records on their
// own threads; the indicator reads the texts on the GUI thread.

#include <mutex>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CActivityCtrl;
class CWnd;

class CBackgroundActivity {
 public:
  // Attaches to the indicator offered by `window` or the first of its
  // ancestors that offers one (the main window when `window` is null); with
  // none the record stays detached and shows nowhere.
  CBackgroundActivity(const char* text, CWnd* window);
  CBackgroundActivity(UINT stringId, CWnd* window);
  explicit CBackgroundActivity(CActivityCtrl* control);
  virtual ~CBackgroundActivity();
  CBackgroundActivity(const CBackgroundActivity&) = delete;
  CBackgroundActivity& operator=(const CBackgroundActivity&) = delete;

  void SetText(const char* text);
  // Leaves `out` unchanged when the text stays locked for 500 ms, so that
  // the indicator never waits long behind a worker.
  void GetText(CString& out);
  void Detach();
  // Detaches unless another thread holds the record; for the indicator's
  // own end, which must not wait for a worker that waits for it.
  bool TryDetach();

  CActivityCtrl* GetControl();

 private:
  void AttachFromWindow(CWnd* window);
  void AttachTo(CActivityCtrl* control);

  CString m_text;
  // Recursive: the destructor holds it while the indicator, called back,
  // detaches the record.
  std::recursive_timed_mutex m_lock;
  CActivityCtrl* m_control = nullptr;
};
