/*
 * Lets a test drive an editor by messages and read back what it wrote. A WriterLog owned by the
 * test is bound by reference into a factory; the editor calls the factory for a writer, and the
 * writer appends to that log, where the test looks afterwards. PressEnter and PressEscape send the
 * command and then empty the message queue, so follow-up messages are handled before the checks.
 */
#pragma once
// What the in-place editor tests share: a tag writer that notes what it was
// asked to write instead of writing, a list window on the headless display,
// typing and message delivery.

#include <memory>
#include <string>
#include <vector>

#include "browser/columnedit/IColumnTagWriter.h"
#include "files/model/CFileInfo.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/columnedit/CColumnEditDlg.h"

namespace column_edit_test {

struct Written {
  std::string path;
  std::string artist;
  int year;
  int track;
};

// `written` grows by one per Write call, the two flag vectors by one per writer made, so their
// size equals `writers`.
struct WriterLog {
  std::vector<Written> written;
  int writers = 0;
  std::vector<bool> several;
  std::vector<bool> withUserInterface;
};

class RecordingWriter : public IColumnTagWriter {
 public:
  explicit RecordingWriter(WriterLog& log) : m_log(log) {}
  void Write(CFileInfo* record) override {
    m_log.written.push_back(
        {record->GetPath(), record->GetArtist().GetString(), record->GetYear(), record->GetTrackNumber()});
  }
  BOOL IsCancelled() override { return FALSE; }

 private:
  WriterLog& m_log;
};

// The log must outlive the factory and its writers.
inline ColumnTagWriterFactory RecordingFactory(WriterLog& log) {
  return [&log](BOOL several, BOOL withUserInterface) {
    ++log.writers;
    log.several.push_back(several != FALSE);
    log.withUserInterface.push_back(withUserInterface != FALSE);
    return std::unique_ptr<IColumnTagWriter>(new RecordingWriter(log));
  };
}

inline void Pump() {
  MSG message;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessage(&message);
  }
}

// Replaces the edit's text as typing would.
inline void Retype(HWND edit, const std::string& text) {
  ::SendMessage(edit, EM_SETSEL, 0, -1);
  ::SendMessage(edit, WM_CHAR, VK_BACK, 0);
  // Going through unsigned char keeps bytes above 127 from being sign-extended into a wrong
  // character code.
  for (char c : text) ::SendMessage(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
}

inline std::string TextOf(HWND window) {
  char text[256] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

class ListWindow : public CWnd {
 public:
  ListWindow() {
    CreateEx(0, AfxRegisterWndClass(0), "list", WS_POPUP | WS_VISIBLE, 20, 20, 500, 300, nullptr, nullptr);
  }
  // An open editor goes before the window it was opened over, and Pump handles what is still
  // queued.
  ~ListWindow() override {
    if (CColumnEditDlg* open = CColumnEditDlg::GetOpenEditor()) open->DestroyWindow();
    Pump();
    DestroyWindow();
  }
};

constexpr RECT kCell{100, 60, 240, 78};

inline void PressEnter(CColumnEditDlg* editor) {
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  Pump();
}

inline void PressEscape(CColumnEditDlg* editor) {
  editor->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Pump();
}

}  // namespace column_edit_test
