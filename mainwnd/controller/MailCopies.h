#pragma once
// The copies one mail job hands to the desktop's mail program (photos made
// smaller, or the archive of them): they lie in a folder only the user may
// enter, each readable by the user alone. The mail program reads them after
// the job has returned, so they are kept until the next job begins.

#include <string>

class MailCopies {
 public:
  // `temporaryFolder` in drive form, with or without its backslash.
  explicit MailCopies(const std::string& temporaryFolder);

  // Removes the last job's copies and makes the folder again; false when it
  // cannot be made (then no copy may be made either).
  bool Begin() const;
  // The folder in drive form, with its backslash.
  const std::string& Folder() const { return m_folder; }
  // Every copy made in the folder becomes the user's alone to read.
  void Seal() const;

 private:
  std::string m_folder;
  std::string m_linuxFolder;
};
