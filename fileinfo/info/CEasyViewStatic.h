#pragma once
// The picture box of a song's cover: shows the picture of its holder
// fitted and centred (or a hint without one), loads a picture file of at
// most 1 MiB and removes the picture. The holder belongs to the page.

#include <cstdint>

#include "platform/mfc/CWnd.h"

class CEasyPicViewer;

class CEasyViewStatic : public CWnd {
 public:
  static constexpr int64_t kLargestPictureFile = 1048576;

  void SetHolder(CEasyPicViewer* holder) { m_holder = holder; }
  // Asks for a file and loads it; FALSE when cancelled, refused or
  // unreadable.
  BOOL LoadPicture();
  // The same without asking: refuses (with a message) a file larger than
  // 1 MiB.
  BOOL LoadPictureFile(const char* path);
  void RemovePicture();
  // Makes sure a "Replace" carries what the box shows, even nothing.
  void PrepareForReplace();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  CEasyPicViewer* m_holder = nullptr;
};
