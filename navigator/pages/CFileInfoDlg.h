#pragma once
// The file-information topic's summary: name, size, type, album, photo
// edits, date, categories, comment and thumbnail of the current item. Every summary
// pushes itself into one list so that the main window can feed them all; a
// hidden one keeps the last item it was given and shows it once it can be
// seen.

#include <memory>
#include <vector>

#include "ui/dialogs/CRVTessoDialog.h"

class CThumbnailStatic;
class CYVTessoItem;

class CFileInfoDlg : public CRVTessoDialog {
 public:
  static constexpr UINT kDialogId = 1126;
  // The value labels, each beside its caption (id − 1).
  static constexpr int kNameId = 5383, kSizeId = 5385, kTypeId = 5387, kAlbumId = 5389, kPhotoFxId = 5391,
                       kDateId = 5393, kCategoryId = 5395, kCommentId = 5397;
  static constexpr int kUnknownMarkId = 5398, kImageId = 5399;

  CFileInfoDlg();
  ~CFileInfoDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\FileDialog.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;

  static void ShowInAll(CYVTessoItem* item);
  virtual void ShowItem(CYVTessoItem* item, bool onlyWhenVisible);
  static const std::vector<CFileInfoDlg*>& Instances();
  CYVTessoItem* GetPendingItem() const { return m_pending; }
  // The picture of the shown item at IDC_STC_IMAGE; null without one.
  CThumbnailStatic* GetThumbnail() const { return m_thumbnail.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void KeepPending(CYVTessoItem* item);
  void SetValue(int id, const CString& text);

  CYVTessoItem* m_pending = nullptr;
  std::unique_ptr<CThumbnailStatic> m_thumbnail;
};
