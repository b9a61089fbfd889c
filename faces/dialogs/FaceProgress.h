#pragma once
// A status text of the face dialogs in the main window's progress box for
// the length of a scope. When the box is shown already only its text is
// replaced and it stays open; otherwise it is shown and closed again.

class FaceProgress {
 public:
  explicit FaceProgress(const char* text);
  ~FaceProgress();
  FaceProgress(const FaceProgress&) = delete;
  FaceProgress& operator=(const FaceProgress&) = delete;

 private:
  bool m_opened = false;
};
