#pragma once
// The face commands of the file lists' menus: "Identify faces on
// photos..." and "Search for similar motifs". The face recognition
// subsystem registers them at start; while none is registered the commands
// do nothing.

class CFileInfo;
class CFileInfoArray;
class CWnd;

class IFaceRecognition {
 public:
  virtual ~IFaceRecognition() = default;
  // Modal; the pictures among `files` are walked through, beginning at
  // `startPath` (null or empty: the first). The records stay the caller's.
  virtual void IdentifyFaces(const CFileInfoArray& files, const char* startPath, CWnd* parent) = 0;
  // Modal; photos like `sample` (a picture, or null) are searched.
  virtual void SearchSimilarMotifs(CFileInfo* sample, CWnd* parent) = 0;
};

// Null until registered; not owned.
IFaceRecognition* GetFaceRecognition();
void SetFaceRecognition(IFaceRecognition* recognition);
