#pragma once
// Makes one panorama from photos through the panorama library, which it
// loads by name for this one panorama: the user orders the photos, each is
// rendered with its edits into a bitmap in the work folder, the library
// stitches them, and the result arrives row by row and is saved. Progress,
// texts and Cancel go through the main window's progress box.

#include <functional>
#include <string>
#include <vector>

#include "export/panorama/StitchCheck.h"
#include "export/panorama/StitchReport.h"
#include "platform/base/WinTypes.h"
#include "libs/seamjoin/PanoCallbacks.h"

class CWnd;

class CPanoramaManager {
 public:
  static constexpr const char* kLibraryName = "seamjoin.so";
  static constexpr UINT kProgressTemplate = 3094;
  static constexpr int kMaxPhotos = 6;
  // How often, in ms, the progress box shows what the stitch reported.
  static constexpr DWORD kReportInterval = 50;

  CPanoramaManager();
  virtual ~CPanoramaManager();
  CPanoramaManager(const CPanoramaManager&) = delete;
  CPanoramaManager& operator=(const CPanoramaManager&) = delete;

  bool IsReady() const { return m_ready; }
  // The order dialog, then the stitch. `photos` are picture paths; they
  // come back in the order they were stitched in. With `again` the dialog
  // shows them in that order with `destination`, after a panorama the user
  // turned down (see WasTurnedDown).
  bool CreatePanorama(std::vector<std::string>& photos, std::string& destination, CWnd* parent, bool again = false);
  // The user turned the stitched panorama down to change its photos. The
  // library takes one panorama a load: the next try needs a new manager.
  bool WasTurnedDown() const { return m_turnedDown; }
  // The stitch of photos already in order into `destination`.
  bool Stitch(const std::vector<std::string>& photos, const std::string& destination, CWnd* parent);

  // The work folder (temporary, "My panoramas") or the default destination
  // (the user's pictures, "My panoramas"); created when missing, empty when
  // it cannot be.
  static const std::string& GetPanoramaFolder(bool work);
  // Replaces one of the two folders for the rest of the run, when it
  // exists or can be made.
  static void SetPanoramaFolder(bool work, const std::string& folder);
  // Renders the photo with its edits as a 24-bit bitmap into the work
  // folder; `rendered` sees the bitmap before it goes.
  static bool ConvertToPanoramaBitmap(const std::string& photo, std::string& bmpPath,
                                      const std::function<void(const BITMAPINFOHEADER*)>& rendered = {});
  // The last component of a path with backslashes or slashes.
  static std::string FileNameOf(const std::string& path);

  // The host's entries of the callback table.
  static void OnProgress(int position, int total);
  static int OnIsCancelled();
  static void OnResetProgress();
  static void OnSetStatusText(const char* text);
  static void OnNotify(int value);
  static const char* OnGetWorkFolder();

 private:
  void ShowError(UINT id, const char* fallback, CWnd* parent) const;
  // The window's thread: shows the report in the main window's box and
  // lets the box handle its messages.
  void ShowReport();
  // Runs the library's stitch on its own thread while the box is shown.
  bool StitchOnWorker(int& width, int& height);
  bool SaveResult(int width, int height, const std::string& destination, const std::vector<std::string>& photos,
                  CWnd* parent);
  // Whether the user keeps a panorama whose photos do not fit together
  // (asked only then); a panorama turned down is not saved.
  bool KeepsBrokenPanorama(const BITMAPINFOHEADER* result, const std::vector<std::string>& photos, CWnd* parent);

  HMODULE m_library = nullptr;
  TPanoramaCallbacks m_table{};
  bool m_ready = false;
  StitchReport m_report;
  // Whether this stitch showed the main window's box.
  bool m_boxShown = false;
  // The stitch's photos, small and grey, for the check of its result.
  std::vector<panorama_check::GreyPicture> m_checked;
  int m_checkScale = 0;
  // The user turned the last stitch down to change its photos.
  bool m_turnedDown = false;
};
