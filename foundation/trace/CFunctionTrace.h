#pragma once
// A diagnostic log of nested calls for support cases: a trace object at the
// top of a function writes a FUNCTION block with an opening brace, messages
// inside it are indented to the depth, and the closing brace follows when
// it goes out of scope. Each channel has one file ("<name>.log" in the
// common configuration folder, started afresh by the first trace of a run)
// and one depth that all threads on the channel share; every line is
// written whole under one lock. Without a log name nothing is written.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFunctionTrace {
 public:
  CFunctionTrace(UINT channel, LPCSTR logName, LPCSTR functionName, LPCSTR parameterText = nullptr);
  ~CFunctionTrace();
  CFunctionTrace(const CFunctionTrace&) = delete;
  CFunctionTrace& operator=(const CFunctionTrace&) = delete;

  // A printf-formatted line at the channel's current depth; nothing when the
  // trace is null or inactive.
  static void Message(CFunctionTrace* trace, LPCSTR format, ...);

  bool IsActive() const { return m_active; }

 private:
  CString m_indent;
  UINT m_channel;
  bool m_active = false;
};

// Ends every open log with the "End of Logging" block and closes it; the
// next trace of a channel starts its file afresh.
void CloseAllTraceLogs();
