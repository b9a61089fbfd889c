#pragma once
// The tags of one song: the music tags of several files plus the title,
// the star rating and the attached picture, with "Replace" commands that
// carry the rating or the picture to every file of the list. Only an .mp3
// file of its own (not inside a container, tags not locked) may get a
// picture.

#include "fileinfo/info/CMultiInfoPage.h"
#include "files/model/CEasyPicViewer.h"

class CID3InfoPage : public CMultiInfoPage {
 public:
  static constexpr int kPictureBox = 5800;
  static constexpr int kLoadPicture = 5803;
  static constexpr int kRemovePicture = 5873;

  CID3InfoPage() { m_rating.SetPage(nullptr); }
  void SetWindow(CWnd* dialog);
  int LoadFromFile(const CFileInfo* record) override;
  int ApplyToFile(CFileInfo* record, int command) override;
  void Exchange(bool read) override;

  static bool PictureEditable(const CFileInfo* record);

  CRatingButtons& Rating() { return m_rating; }
  // The picture shown (and edited by the picture box).
  CEasyPicViewer& Picture() { return m_picture; }
  bool PictureShown() const { return m_pictureShown; }

  CString m_title;

 private:
  CRatingButtons m_rating;
  CEasyPicViewer m_picture;
  bool m_pictureShown = false;
};
