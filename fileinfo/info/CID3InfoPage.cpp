/*
 * Adds a song's title, star rating and picture to the text tags that CMultiInfoPage handles. Each
 * override does its own part and calls the base method, and both share m_modified, which the base
 * clears on loading. PictureEditable decides both whether the picture is shown and whether it is
 * written.
 */
#include "fileinfo/info/CID3InfoPage.h"

#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

constexpr int kPictureControls[] = {CID3InfoPage::kPictureBox, CMultiInfoPage::kReplacePicture,
                                    CID3InfoPage::kLoadPicture, CID3InfoPage::kRemovePicture};

}  // namespace

// Not virtual, so a call through a base pointer would leave the rating buttons without the dialog.
void CID3InfoPage::SetWindow(CWnd* dialog) {
  CInfoPageWithCategoryListbox::SetWindow(dialog);
  m_rating.SetPage(dialog);
}

bool CID3InfoPage::PictureEditable(const CFileInfo* record) {
  return dynamic_cast<const CFileInfoEx*>(record) && record->GetType() == FileTypeMp3 &&
         !(record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked));
}

int CID3InfoPage::LoadFromFile(const CFileInfo* record) {
  if (!record) return 0;
  m_title = record->GetTitle();
  m_pictureShown = PictureEditable(record);
  // PictureEditable has checked the type with dynamic_cast, which makes this static_cast valid.
  m_picture = m_pictureShown ? static_cast<const CFileInfoEx*>(record)->GetPicture() : CEasyPicViewer();
  // The base calls the virtual Exchange(false), so m_title must already hold the new title here.
  const int result = CMultiInfoPage::LoadFromFile(record);
  m_rating.LoadRating(record);
  m_rating.SetRatingButtons(m_rating.GetStarCount(), false);
  m_rating.ShowNoRatingLabel(!m_rating.IsRated());
  if (m_window && m_window->m_hWnd)
    for (int id : kPictureControls)
      if (HWND control = ::GetDlgItem(m_window->m_hWnd, id)) ::ShowWindow(control, m_pictureShown ? SW_SHOW : SW_HIDE);
  return result;
}

void CID3InfoPage::Exchange(bool read) {
  CMultiInfoPage::Exchange(read);
  if (!m_window || !m_window->m_hWnd || !::GetDlgItem(m_window->m_hWnd, kTitle)) return;
  if (read)
    m_window->GetDlgItemText(kTitle, m_title);
  else
    m_window->SetDlgItemText(kTitle, m_title);
}

int CID3InfoPage::ApplyToFile(CFileInfo* record, int command) {
  if (!record) return 0;
  auto* withPicture = dynamic_cast<CFileInfoEx*>(record);
  const bool pictureEditable = PictureEditable(record);
  if (command == kOk || command == kPrevious || command == kNext) {
    if (m_title != record->GetTitle()) m_modified = TRUE;
    record->SetTitle(m_title);
    if (m_rating.IsSet()) m_modified = TRUE;
    m_rating.ApplyTo(record);
    if (pictureEditable && withPicture) {
      if (m_picture.IsChanged()) m_modified = TRUE;
      withPicture->SetPicture(m_picture);
    }
  } else if (command == kReplaceRating) {
    if (m_rating.IsSet()) m_modified = TRUE;
    m_rating.ApplyTo(record);
  } else if (command == kReplacePicture && pictureEditable && withPicture) {
    // Set first, so that SetPicture receives a picture already marked as changed.
    m_picture.SetChanged(1);
    m_modified = TRUE;
    withPicture->SetPicture(m_picture);
  }
  // The base writes the other texts and returns 1 for the rating and picture commands too, though
  // it writes nothing for them.
  return CMultiInfoPage::ApplyToFile(record, command);
}
