#pragma once
// "Identify persons": the modal dialog in which the user walks through the
// photos of a file list, sees a frame around every face found in each, and
// gives each face a person of the persons list. What the user confirms is
// stored with the photo in the media database (the person's category with
// the face's region) and trains the face database.
//
// The dialog owns one detection loop, which searches the photos around the
// shown one in the background; faces already stored for a photo are shown
// without waiting for it. Face positions are stored for the unedited photo
// and mapped through its edits for the photo that is shown.

#include <list>
#include <memory>
#include <string>

#include "browser/categories/ICategoryListboxListener.h"
#include "faces/detection/CFaceBoxItem.h"
#include "faces/dialogs/CFaceStatic.h"
#include "platform/base/CString.h"
#include "rvdba/frame/RVDBAssignROI.h"
#include "skin/controls/progress/CRV_ProgressCtrl.h"
#include "ui/dialogs/CTessoDlg.h"

class CFileInfo;
class CFileInfoArray;
class CMirvoDetectionLoop;
class CMirvoPersonsListbox;
class CMirvoPhotoGeometry;
class CYVCategoryItem;
class IGXRContainer;
class IGXRDatabase;

class CMirvoDlg : public CTessoDlg, public ICategoryListboxListener, public IFaceCaptionSource {
 public:
  // Controls.
  enum : int {
    kMainPicture = 6097, kFacePicture = 6098, kPreviousFace = 6099, kNextFace = 6100, kPreviousPicture = 6101,
    kNextPicture = 6102, kPersons = 6103, kNewPerson = 6104, kSelectNewFace = 6105, kFirstPicture = 6111,
    kLastPicture = 6112, kCaption = 5832, kStatus = 5834, kNoFace = 4436, kFaceFound = 4437, kTrain = 6371,
    kAlwaysTrain = 6372, kFullScreen = 6337, kProgress = 6136
  };
  static constexpr UINT kTemplateId = 1394;
  static constexpr UINT kNoMatchHintMessage = 32871;

  CMirvoDlg(const CFileInfoArray& photos, const char* startPath, CWnd* parent);
  ~CMirvoDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\MirvoDlg.ini"; }
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleKeyMessage(const MSG& message) override;

  // ---- pictures ----
  CFileInfo* SelectStartPicture();
  CFileInfo* SelectFirstPicture();
  CFileInfo* SelectLastPicture();
  CFileInfo* SelectNextPicture();
  CFileInfo* SelectPreviousPicture();
  int FindNextPicture() const;
  int FindPreviousPicture() const;
  void ShowPhoto(CFileInfo* record);
  int GetPictureNumber() const;
  int GetPictureCount() const { return m_pictureCount; }
  CFileInfo* GetCurrentRecord() const { return m_current; }
  const CString& GetCaptionText() const { return m_captionText; }
  // The deepest folder of all pictures, without a trailing backslash.
  static CString ComputeCommonFolder(const CFileInfoArray& photos);
  void UpdateButtons();
  // The shown picture's named-faces flag, written with its record.
  void StoreNamedFacesFlag();

  // ---- faces ----
  void LoadFacesOfPhoto();
  void SearchSimilarFaces(const RECT* box);
  bool GetFaceCaption(const RECT& box, CString& text, bool& suggestion) override;
  // A click on a face box of the main picture: as the next-face command.
  void OnFaceBoxClicked(const RECT& box) override;
  void UpdateAssignCaption();
  // False when the face could not be added (the user was told when the
  // options ask for it).
  bool AddFaceToDatabase(const RECT& box, int personId);
  bool FindFaceItem(const RECT& box, CFaceBoxItem& out) const;
  void AddFaceItem(const CFaceBoxItem& face);
  void RemoveFaceItem(const RECT& box);
  rvdba::RVDBAssignROI KeyOf(const CFaceBoxItem& face) const;

  void OnFaceFound();
  void OnNewPerson();
  void OnNoFace();
  void OnTrain();
  void OnSelectNewFace();
  void OnFaceRectDrawn(WPARAM topLeft, LPARAM bottomRight);
  void OnPreviousFace();
  void OnNextFace();
  void OnPersonSelChange();
  // Ctrl and the wheel over the confirm button step through the persons
  // list, round at its ends; false when the wheel is not for that.
  bool OnMouseWheel(WPARAM wParam, LPARAM lParam);

  // ---- the persons list's notices ----
  int OnNewItemRequested() override;
  void OnListRefilled() override;
  int OnDeleteItem(CRV_RVTLCViewItem* item) override;

  CFaceStatic& GetMainPicture() { return m_mainPicture; }
  CFaceStatic& GetFacePicture() { return m_facePicture; }
  CRV_ProgressCtrl& GetProgress() { return m_progress; }
  CMirvoPersonsListbox* GetPersons() const { return m_persons; }
  const std::list<CFaceBoxItem>& GetFaces() const { return m_faces; }
  const CString& GetAssignCaption() const { return m_cachedCaption; }

 private:
  bool IsPicture(int index) const;
  void RaiseAboveVeil();
  // Searches, selects and shows `box`; an empty box only redraws.
  void MoveToFace(const RECT& box, bool focusConfirm);
  // After a face went: the selected one shown and searched; false (the
  // face picture emptied) when none is left.
  bool ShowSelectedFace();
  CFileInfo* MakeCurrent(int index);
  void OnDetectionProgress(WPARAM index, LPARAM count);
  void OnAlwaysTrain();
  void SetStatus(const CString& text);
  void CreatePersonsList();
  void CreateProgressBar();
  void FitOnScreen();
  void ClearCaptionCache() { m_cachedBox = RECT{}; }
  bool IsDialogOpenable() const { return m_database != nullptr; }

  const CFileInfoArray& m_photos;
  std::string m_startPath;
  int m_currentIndex = -1;
  int m_pictureCount = 0;
  CFileInfo* m_current = nullptr;
  CString m_commonFolder;
  IGXRDatabase* m_database = nullptr;
  int m_nextFaceNumber = 0;
  std::list<CFaceBoxItem> m_faces;
  std::unique_ptr<CMirvoPhotoGeometry> m_geometry;
  bool m_reassigning = false;
  bool m_initialised = false;
  RECT m_cachedBox{};
  bool m_cachedSuggestion = false, m_cachedUnassignable = false;
  CString m_cachedCaption;
  bool m_hintPending = true;
  int m_refreshMode = 2;
  bool m_alwaysTrain = true;
  std::unique_ptr<CMirvoDetectionLoop> m_detection;
  CFaceStatic m_mainPicture;
  CFaceStatic m_facePicture;
  CRV_ProgressCtrl m_progress;
  CString m_captionText;
  CString m_statusText;
  CMirvoPersonsListbox* m_persons = nullptr;
};
