#pragma once
// The export chooser of the album and the selection: what to make of the
// files (export them one by one, a slideshow, a background, an e-mail, an
// archive, a transfer to a phone, an upload). The album subsystem registers
// it at start; without it only the pictures' own export is offered.

class CWnd;

class IExportChooser {
 public:
  // The choices, as the chooser numbers them.
  enum Choice : int {
    kExportFiles = 0, kDesktopBackground = 1, kSlideshowProgram = 2, kScreensaver = 3, kMail = 4,
    kBackgroundCalendar = 5, kVideoShow = 6, kVideoShowOfVideos = 7, kMobile = 8, kZip = 9, kZipMail = 10,
    kOnlineAlbum = 11,
  };
  virtual ~IExportChooser() = default;
  // Modal; the choice, or -1 when the user cancelled.
  virtual int Choose(CWnd* parent) = 0;
};

// Null until registered; not owned.
IExportChooser* GetExportChooser();
void SetExportChooser(IExportChooser* chooser);
