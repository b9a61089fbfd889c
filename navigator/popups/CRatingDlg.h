#pragma once
// The five stars over a file's rating band in a file list: a click on a
// star gives the file that rating, writes it to the media database and
// counts it in the usage statistics. The popup ends as soon as the mouse
// leaves it; keys close it and go on to the owner window.

#include "navigator/popups/CMouseOverDlg.h"

class CCRMInt;
class CFileInfo;
class PendingRatings;

class CRatingDlg : public CMouseOverDlg {
 public:
  static constexpr UINT kTemplateId = 1404;
  // The stars, for one to five.
  static constexpr int kFirstStar = 5795, kLastStar = 5799;
  static constexpr int kStarCount = kLastStar - kFirstStar + 1;
  // The band the file list opens the popup over.
  static constexpr int kWidth = 102, kHeight = 20;

  explicit CRatingDlg(CWnd* parent);
  ~CRatingDlg() override;

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\RatingDlg.ini"; }
  void RegisterControls() override;

  // Holds a reference on the file while it is set.
  void SetFile(CFileInfo* file);
  CFileInfo* GetFile() const { return m_file; }
  void SetOwnerWindow(HWND owner) { m_owner = owner; }
  // Where a rating the catalogue refuses for now waits to be written again.
  void SetPendingRatings(PendingRatings* pending) { m_pending = pending; }

  // Stars 1 to `stars` checked; with `write` the file gets the rating (0:
  // back to the automatic rating) in the database, when it can be opened,
  // and the ratings given are counted.
  void SetRating(int stars, bool write);
  // The checked stars from the first on.
  int GetShownStars() const;
  // The star clicked: the first one toggles between 1 and 0.
  void OnStarClicked(int id);

  // Ratings given with the popup since the last flush of the usage counts.
  static CCRMInt& GivenRatings();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CFileInfo* m_file = nullptr;
  HWND m_owner = nullptr;
  PendingRatings* m_pending = nullptr;
};
