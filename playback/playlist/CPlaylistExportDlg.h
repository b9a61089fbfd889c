#pragma once
// Asks what to make of an album's or a selection's files: export them one
// by one, a slideshow or video, a screensaver, a desktop background or
// calendar, a self-running slideshow, an e-mail, a ZIP archive, a transfer
// to a mobile device or an upload to the online album. The dialog only
// stores the choice ("Playlistexport"/"ExportType"), at once when a choice
// is clicked; the caller carries it out after OK.

#include <string>
#include <vector>

#include "foundation/settings/CRegInt.h"
#include "ui/dialogs/CTessoDlg.h"

class CPlaylistExportDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1383;
  enum Control : int {
    kPicturesGroup = 5309, kVideosGroup = 6143, kSpecialGroup = 6144, kCreativeTitle = 6147, kSendTitle = 6148,
    kOnlineBox = 5867, kOnlineText = 5830, kExamplesButton = 6614, kRegisterButton = 6617, kHelpButton = 57670,
    kConvertAll = 6074, kToVideo = 6067, kToScreensaver = 6068, kToDesktop = 6069, kToCalendar = 6073, kToExe = 6070,
    kSendEmail = 6076, kToMobile = 6075, kZipFiles = 6078, kZipEmail = 6079, kUpload = 6605,
  };
  static constexpr UINT kOnlineAlbumText = 12223, kNoSignUpText = 59895;

  explicit CPlaylistExportDlg(CWnd* parent);

  // The stored choice.
  static CRegInt& ExportType();
  // The choice of a button; -1 for none.
  static int ChoiceOfButton(int id);
  // Where the slideshow packager lies when it is installed: beside the
  // program.
  static std::string PackagerPath();

  const char* GetIniFileName() const override { return "Dialogs\\PlaylistExport.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowChoice();
  // Moves the column's visible buttons up into the places of hidden ones.
  void CompactColumn(const std::vector<int>& ids);
  void RegisterForFree();
  void ViewExamples();
};
