#pragma once
// Writes edited tags of a media file into the file where its format allows
// (MP3 through the ID3 writer, a picture's comment into its edit side file)
// and then into the database row; reusable for a whole selection. As a
// write-protection handler it makes protected files writable for the time
// of the write, asking the user when it has a user interface; with one, the
// pictures whose comment could not be written are named to the user when
// the writer goes.

#include <memory>
#include <string>
#include <vector>

#include "foundation/ini/CWriteProtHandler.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class CMultiReq;

class CWriteContentInfo : public CWriteProtHandler {
 public:
  CWriteContentInfo(BOOL severalFiles, BOOL withUserInterface);
  ~CWriteContentInfo() override;

  // FALSE when the file's tags could not be written (the file keeps its
  // former tags; the database row is still updated).
  BOOL Write(CFileInfo* record, BOOL updateDatabase);
  bool WriteAudioTags(CFileInfo* record);

  // The file information dialog's option to set a picture's file date from
  // its content date; off until the dialog sets it.
  static void SetPictureFileDateOption(BOOL on);
  static BOOL GetPictureFileDateOption();

 private:
  // False when the comment could not be written to the edit file.
  bool WritePictureComment(CFileInfo* record);

  BOOL m_withUserInterface;
  std::vector<std::string> m_unsavedComments;
  DWORD m_unsavedError = 0;
  std::unique_ptr<CMultiReq> m_collector;
};
