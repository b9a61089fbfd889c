/*
 * Runs the welcome dialog for the main window: it gathers the content from the skin and the
 * installation, shows the dialog modally and hands back the chosen file and the check box. Opening
 * the file and storing the check box are left to the caller.
 */
#include "navigator/firststart/FirstStartRegistration.h"

#include <string>

#include "app/core/CKestruneApp.h"
#include "foundation/config/IApplicationObject.h"
#include "mainwnd/window/IFirstStartDialog.h"
#include "navigator/firststart/CFirstStartDlg.h"
#include "platform/files/SpecialFolders.h"

namespace {

// The headline's text, with the product's name where it has "%s".
std::string HeadlineText(UINT id, CKestruneApp& app) {
  CString text;
  // An empty title makes the dialog keep the caption it has.
  if (!id || !text.LoadString(id)) return std::string();
  std::string headline = text.GetString();
  const size_t place = headline.find("%s");
  // A plain replacement of the first "%s", not a format call, so other percent signs in the text
  // stay as they are.
  if (place != std::string::npos) headline.replace(place, 2, app.GetProductName().GetString());
  return headline;
}

class FirstStartDialog : public IFirstStartDialog {
 public:
  bool Run(CWnd* parent, bool offerDemo, std::string& file, bool& dontShowAgain) override {
    auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
    // On this way out, `file` and `dontShowAgain` keep the caller's values.
    if (!app) return false;
    FirstStartSources sources;
    sources.videoPath = [app](int n) {
      return std::string(app->GetInstallSetting("Tutorial", ("VideoPath_" + std::to_string(n)).c_str(), "").GetString());
    };
    sources.videoName = [app](int n) {
      char name[129] = "";
      // Videos count from 1 in the content but from 0 here: video 1 asks for index 0.
      app->GetTutorialVideoName(n - 1, sizeof name, name);
      return std::string(name);
    };
    sources.resourceText = [](UINT id) {
      CString text;
      return text.LoadString(id) ? std::string(text.GetString()) : std::string();
    };
    FirstStartContent content = ReadFirstStartContent(app->GetSkinFolder().c_str(), sources);
    const std::string title = HeadlineText(content.headlineId, *app);
    CFirstStartDlg dialog(std::move(content), title, platform::GetProgramDataFolder(), parent);
    dialog.SetDemoOffered(offerDemo);
    const bool chosen = dialog.DoModal() == IDOK;
    // Both results are written after a cancel too, so the check box counts even when nothing was
    // chosen.
    file = dialog.GetChosenFile();
    dontShowAgain = dialog.GetDontShowAgain();
    return chosen;
  }
};

FirstStartDialog& TheDialog() {
  static FirstStartDialog dialog;
  return dialog;
}

}  // namespace

void RegisterFirstStartDialog() { SetFirstStartDialog(&TheDialog()); }

void UnregisterFirstStartDialog() {
  if (GetFirstStartDialog() == &TheDialog()) SetFirstStartDialog(nullptr);
}
