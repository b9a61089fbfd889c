#pragma once
// The application's path: an RvPath that can also be set from the
// application's string, with the helpers the application needs around file
// names. Setting it from a media-file record is the file model's own
// function (files/model/CTessoPathFileItem.h), as the record lies above.

#include "foundation/paths/RvPath.h"

class CTessoPath : public RvOSAL::RvPath {
 public:
  CTessoPath() = default;
  explicit CTessoPath(LPCSTR text) { RvPath::SetPathText(text); }
  explicit CTessoPath(const CString& text) { RvPath::SetPathText(text); }
  explicit CTessoPath(const RvOSAL::RvPath& path) { RvPath::Assign(path); }
  CTessoPath(const CTessoPath& other) = default;
  CTessoPath& operator=(const CTessoPath& other) = default;
  ~CTessoPath() override;

  static CTessoPath CTessoPathSpecialFolder(int kind) { return CTessoPath(RvPathSpecialFolder(kind)); }
  static CTessoPath CTessoPathDrive(int driveIndex) { return CTessoPath(RvPathDrive(driveIndex)); }

  CTessoPath& Assign(const RvOSAL::RvPath& other) override;
  CTessoPath& SetPath(const CString& text) override;
  CTessoPath& SetPathText(LPCSTR text) override;
  virtual CTessoPath& SetPathFromCString(const CString& text);

  // Cleans drive, folder, title and extension for the local file system;
  // URLs and UNC paths stay as they are.
  void MakeValid();
  // Neither a folder nor a root, and no wildcard in title or extension.
  bool IsPlainFilePath() const;
};

// Drops control characters and "?", replaces " * / : < > | by ' - - ; ( ) !,
// and drops a blank or dot that stands before a backslash or at the end; a
// colon in second place (a drive) is kept.
void MakeValidPathText(CString& text);
// What the cleaning makes of one byte: 0 when it is dropped, else the byte
// that stands in its place (the byte itself when it is kept).
unsigned char CleanedPathByte(unsigned char c);
// A part of a name made from a tag (artist, album, title, ...): cleaned as
// above with "/" and "\" replaced too, so that no tag opens or leaves a
// folder; empty for a part that would be "." or "..".
std::string CleanNamePart(const std::string& value);

// Names "<prefix><n>.tmp" in `folder`. With `number` 0 it reserves the first
// free name by creating it empty and returns the number after it; otherwise
// it names that number without creating anything and returns it.
int MakeTempFilePath(const RvOSAL::RvPath& folder, LPCSTR prefix, int number, CTessoPath& out);

void EnsureTrailingBackslash(CString& text);
