#pragma once
// What the scan progress window shows, worked out from the engine's events
// on the GUI thread: the status line, the two text lines and the two bars
// (the whole scan in thousandths, the current phase in percent). The window
// only copies these into its controls.

#include "platform/base/CString.h"

class CMediaScanEngine;

class CMediascanProgressModel {
 public:
  // Event 8 (beyond the engine's own) asks for the latest record only.
  static constexpr int kShowLatestRecord = 8;

  // `engine` may be null once the window has let it go.
  void OnEvent(int event, int value, CMediaScanEngine* engine);

  // Counting has no known end: the bar nears 100 ever more slowly (half
  // at 5000 files).
  static int CountingBar(int filesCounted);
  // "mm:ss" below an hour, "hh:mm:ss" from an hour on.
  static CString FormatRemainingTime(long long ms);

  const CString& GetStatusLine() const { return m_statusLine; }
  const CString& GetFolderLine() const { return m_folderLine; }
  const CString& GetFileLine() const { return m_fileLine; }
  int GetTotalBar() const { return m_totalBar; }
  int GetSingleBar() const { return m_singleBar; }
  bool IsEndReached() const { return m_endReached; }
  bool IsSearching() const { return m_searching; }

 private:
  void ShowLatestRecord(CMediaScanEngine& engine);

  CString m_statusLine{"--/--"};
  CString m_folderLine;
  CString m_fileLine;
  int m_totalBar = 0;
  int m_singleBar = 0;
  bool m_endReached = false;
  bool m_searching = false;
};
