#pragma once
// Makes one panorama from photos through the panorama library, which it
// loads by name for this one panorama: the user orders the photos, each is
// rendered with its edits into a bitmap in the work folder, the library
// stitches them, and the result arrives row by row and is saved. Progress,
// texts and Cancel go through the main window's progress box.

#include <string>
#include <vector>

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
  // The order dialog, then the stitch. `photos` are picture paths.
  bool CreatePanorama(std::vector<std::string> photos, std::string& destination, CWnd* parent);
  // The stitch of photos already in order into `destination`.
  bool Stitch(const std::vector<std::string>& photos, const std::string& destination, CWnd* parent);

  // The work folder (temporary, "My panoramas") or the default destination
  // (the user's pictures, "My panoramas"); created when missing, empty when
  // it cannot be.
  static const std::string& GetPanoramaFolder(bool work);
  // Replaces one of the two folders for the rest of the run, when it
  // exists or can be made.
  static void SetPanoramaFolder(bool work, const std::string& folder);
  // Renders the photo with its edits as a 24-bit bitmap into the work folder.
  static bool ConvertToPanoramaBitmap(const std::string& photo, std::string& bmpPath);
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
  bool SaveResult(int width, int height, const std::string& destination, const std::string& firstPhoto, CWnd* parent);

  HMODULE m_library = nullptr;
  TPanoramaCallbacks m_table{};
  bool m_ready = false;
  StitchReport m_report;
  // Whether this stitch showed the main window's box.
  bool m_boxShown = false;
};
