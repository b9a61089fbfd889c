#pragma once
// The news button on the main window: decides whether the news feed runs
// (the online services on and the "NewsFeedCtrl"/"ShowCtrl" setting set),
// fills the feed's settings, keeps the items' read and deleted marks in the
// user settings between runs, and carries out what the user does with an
// item: its web address (http and https only) or one of a fixed set of
// program commands, the help, an update or a delete.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/settings/IRegistryListener.h"
#include "online/news/CRV_NewsFeedControl.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRVIniFile;
class CRegBoolListenable;
class CTessoToolTip;

class CTessoNewsFeedDlg : public CRVTessoDialog, public CRV_NewsFeedControlListener, public IRegistryListener {
 public:
  static constexpr UINT kTemplateId = 1411;
  static constexpr UINT kCenterTemplateId = 1412;
  static constexpr int kNewsButtonId = 6169;
  static constexpr UINT_PTR kDelayTimer = 8593321;
  static constexpr UINT kDelayMs = 300000;
  static constexpr UINT kHelpTopic = 138104;
  // The main window's messages and commands.
  static constexpr UINT kOpenAddressMessage = 1407;
  static constexpr UINT kSlideshowMessage = 1409;
  static constexpr UINT kOverviewCommand = 35095;
  static constexpr UINT kTutorialCommand = 35098;
  static constexpr UINT kUpdateCommand = 34245;
  static constexpr size_t kAddressBuffer = 2049;
  // Posted to this window when a fetch's delivery is waiting.
  static constexpr UINT kDeliveryMessage = WM_USER + 0x1145;
  static constexpr UINT kSaveMarksMessage = WM_USER + 0x1146;

  struct Environment {
    // The online services on (the user's consent and a service address).
    std::function<bool()> servicesOn;
    // The installation settings' text of a section and key.
    std::function<std::string(const char*, const char*)> installSetting;
    // The program's product text for the service, asked when the
    // installation names no product number.
    std::function<std::string()> productInfo;
    // Opens the user settings file for the marks; false when there is none.
    std::function<bool(CRVIniFile&)> openUserSettings;
    // Made on the GUI thread when the feed starts: the fetch of the news
    // from the service as it is configured then.
    std::function<CRV_NewsFeedCollectionSynchronizer::Fetch()> makeFetch;
    CRV_NewsFeedCollectionSynchronizer::Clock clock;
    std::function<void(UINT topic)> help;
    // Where the news center's dialog ini lies.
    std::string skinFolder;
    // The "NewsFeedCtrl"/"ShowCtrl" setting; the dialog listens to it.
    CRegBoolListenable* showCtrl = nullptr;
  };

  CTessoNewsFeedDlg(Environment environment, CWnd* mainWindow);
  ~CTessoNewsFeedDlg() override;

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\NewsFeedDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool StartNewsFeed();
  void StopNewsFeed();
  // The main window's once-per-run request after one of its online
  // commands: only with a window, after the delay, once.
  void RefreshCounted();
  // The service's daily news check: a fetch now, whatever ran this run;
  // false while the feed does not run.
  bool RefreshNow();
  // The online services were turned on or off.
  void OnServicesChanged();
  CRV_NewsFeedControl* GetNewsControl() const { return m_control.get(); }
  const NewsFeedMarks& GetSavedMarks() const { return m_savedMarks; }
  CRV_UniButton& GetNewsButton() { return m_newsButton; }
  // The saved marks into the user settings.
  void SaveMarks();
  // A tick of the five-minute timer.
  void OnDelayTick();
  // The news button's tooltip: the selected item's title, or that there is
  // no news; empty while the feed does not run.
  std::string TooltipText();
  BOOL ShowControlTooltip(UINT id, NMHDR* notification, LRESULT* result) override;

  bool OnItemAction(void* sender, tagsRVNewsFeedAction* action) override;
  bool OnCollectionUpdated(void* sender, unsigned bits) override;
  void OnMarksChanged(void* sender) override;
  void OnSettingChanged(CTessoDRBase& setting) override;

 private:
  bool ShowCtrl() const;
  void RunCommand(const std::string& command);

  struct PendingDeliveries {
    std::mutex lock;
    std::vector<std::unique_ptr<NewsFeedDelivery>> deliveries;
  };

  Environment m_env;
  CWnd* m_mainWindow;
  std::shared_ptr<PendingDeliveries> m_pending = std::make_shared<PendingDeliveries>();
  CRV_UniButton m_newsButton;
  std::unique_ptr<CRV_NewsFeedControl> m_control;
  NewsFeedMarks m_savedMarks;
  bool m_delayOver = false;
  bool m_countedOnce = false;
  bool m_listening = false;
  std::unique_ptr<CTessoToolTip> m_tooltip;
};
