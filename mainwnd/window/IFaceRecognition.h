#pragma once
// The face command of the file lists' menus: "Identify faces on
// photos...". The face recognition subsystem registers it at start; while
// none is registered the command does nothing. ("Search for similar
// motifs" is a page of the search dialog.)

class CFileInfo;
class CFileInfoArray;
class CWnd;

class IFaceRecognition {
 public:
  virtual ~IFaceRecognition() = default;
  // Modal; the pictures among `files` are walked through, beginning at
  // `startPath` (null or empty: the first). The records stay the caller's.
  virtual void IdentifyFaces(const CFileInfoArray& files, const char* startPath, CWnd* parent) = 0;
};

// Null until registered; not owned.
IFaceRecognition* GetFaceRecognition();
void SetFaceRecognition(IFaceRecognition* recognition);
