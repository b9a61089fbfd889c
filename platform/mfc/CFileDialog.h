#pragma once
// The class library's open and save dialog. There is no system dialog to
// wrap here, so this is the program's own: a "Look in" box with the current
// folder's chain and the drives, the folder's list (sub folders first, then
// the files the chosen type lets through), the name field and the type box
// made from the filter string ("JPEG (*.jpg)|*.jpg|All files|*.*||").
// Paths are shown and taken in drive form; a Linux path typed into the name
// field is turned into drive form. Saving over an existing file asks first
// (OFN_OVERWRITEPROMPT).
//
// Where it knowingly differs: the dialog is its own frame (no separate
// Explorer-style frame window around a child dialog); several files cannot
// be chosen at once; the list's thumbnail view (the view command 28717 sent
// to the list) shows the names in rows of thumbnail height, as the platform
// decodes no pictures.

#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListBox.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  DWORD nFilterIndex;  // 1-based; 0 takes the first type
  LPSTR lpstrFile;     // the chosen path on IDOK
  DWORD nMaxFile;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  LPCSTR lpstrDefExt;  // appended to a name without extension
};

class CFileDialog : public CDialog {
 public:
  static constexpr int kLookInLabelId = 1091;
  static constexpr int kLookInId = 1137;
  static constexpr int kFileListId = 1121;
  static constexpr int kNameLabelId = 1090;
  static constexpr int kNameId = 1152;
  static constexpr int kTypeLabelId = 1089;
  static constexpr int kTypeId = 1136;
  // The list's view command for thumbnails.
  static constexpr UINT kThumbnailViewCommand = 28717;

  CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);
  ~CFileDialog() override;

  OPENFILENAME m_ofn{};

  INT_PTR DoModal() override;
  // The chosen file: whole path, name, extension (without dot), name
  // without extension, and the folder the list shows.
  CString GetPathName() const { return m_pathName; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const { return m_current; }
  bool IsThumbnailView() const { return m_view.thumbnails; }

  // Called once the dialog is up and filled.
  virtual void OnInitDone() {}
  // TRUE refuses the chosen name and keeps the dialog open.
  virtual BOOL OnFileNameOK() { return FALSE; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Opens `folder` (drive form) in the list; false when it is no folder.
  bool NavigateTo(const CString& folder);

 private:
  struct FilterEntry {
    CString name;
    CString masks;  // ';'-separated
  };
  class CFileView : public CListBox {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool thumbnails = false;
  };

  void BuildTemplate();
  void FillLookIn();
  void FillList();
  void OpenListEntry(bool acceptFile);
  void AcceptTyped(const CString& typed);
  CString CurrentMasks() const;
  CString DefaultExtension() const;
  bool Ask(const CString& text);
  void Tell(const CString& text);

  BOOL m_open;
  CString m_title;
  CString m_defaultExtension;
  CString m_initialName;
  std::vector<FilterEntry> m_filters;
  CString m_typedMask;
  CString m_current;
  CString m_pathName;
  char m_file[MAX_PATH] = {};
  std::vector<BYTE> m_template;
  CFileView m_view;
};
