#pragma once
// The byte-identical copy of a photo taken before its edits are first
// written into the photo itself, so that a destructive save can always be
// taken back. Where it lies is KeptOriginalPath's to say; the file
// operations move it along with the photo. Once kept it is never replaced: later saves and a revert leave it
// as the bytes the photo had before it was first rewritten.

#include <string>

class CKeptOriginal {
 public:
  // `photoPath` in drive form, exactly as the photo is spelled.
  explicit CKeptOriginal(std::string photoPath);

  // Where the copy lies (or would lie); empty when there is no data folder.
  const std::string& GetPath() const { return m_copy; }
  bool Exists() const;

  // Keeps the photo's present bytes unless a copy is kept already, and notes
  // the copy in the media database as the photo's backup. The copy is read
  // back and compared (size and MD5) with the photo; false, with nothing
  // left behind, when no proven copy could be made.
  bool Keep();

  // Writes the kept bytes back over the photo (a temporary file renamed into
  // place), proven equal to the copy; the copy stays kept.
  bool Restore();

 private:
  std::string m_photo;
  std::string m_copy;
};
