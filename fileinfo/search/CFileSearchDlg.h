#pragma once
// The "Search file" dialog, shown when a file a play list or album refers
// to cannot be opened: it shows the missing path and offers a replacement
// found on another drive at the same place ("Automatic"), one chosen by
// hand ("Manually"), or a recently used folder of the same kind of media.
// The modal run ends with IDOK (the new path in GetPath), IDCANCEL,
// kSkip or kSkipAll.

#include <vector>

#include "platform/base/CString.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileSearchDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 302;
  enum Control : int {
    kMissingPath = 1245, kPossiblePaths = 1252, kLoadPath = 1244, kAutomatic = 5001, kManually = 4, kSkip = 1533,
    kSkipAll = 5171,
  };
  // Shows the text (a char pointer in lParam) in the "Load file from path:" line.
  static constexpr UINT kSetPathTextMessage = 1240;
  static constexpr int kKeptFolders = 6;
  // Kinds of media, as flags.
  static constexpr int kAudio = 1, kVideo = 2, kOther = 4;

  CFileSearchDlg(const char* path, int nameOffset, const char* baseFolder, int kinds, CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const CString& GetPath() const { return m_path; }
  int GetNameOffset() const { return m_nameOffset; }

  void OnAutomatic();
  void OnManually();
  void TakeSelectedPath();
  // The file dialog's filter for the kinds, whole whatever its length.
  static CString BuildFilter(int kinds, CString& title, CString& defaultExtension);
  // The recently used folders of the kinds' list, newest first; it lives as
  // long as the program and is never saved.
  static std::vector<CString>& RecentFolders(int kinds);
  // Puts a folder at the head of the kinds' list.
  static void RememberFolder(int kinds, const CString& folder);

 protected:
  // Whether a chosen file can be used; `reason` says why not, or stays
  // empty when the check has shown the reason itself.
  virtual bool CanUseFile(const CString& path, CString& reason);
  virtual void ShowMessage(const CString& text, UINT flags);
  // The file dialog; false when it was cancelled.
  virtual bool ChooseFile(const CString& filter, const CString& title, const CString& defaultExtension,
                          CString& chosen);

 private:
  void FillHistory();
  void SetPath(const CString& path);
  void EnableOk(bool enable);

  CString m_path;
  int m_nameOffset;
  CString m_name;
  CString m_baseFolder;
  int m_kinds;
};
