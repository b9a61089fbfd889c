#pragma once
// The online album service's side of the main window's commands: "Send
// selected..." and "Send all..." hand over their files, "Overview" and
// "Manage online content..." open the album manager, "Open my Online
// Album..." the user's page. The online services register it while they
// are on; while none is registered the commands do nothing and the service
// menu offers no album service.

#include <string>
#include <vector>

class CWnd;

class IOnlineCommands {
 public:
  // What the service menu shows of the album service.
  struct AlbumService {
    bool offered = false;   // the services are on
    bool signedIn = false;
    // The chosen offer's name, its ampersands doubled for a menu title;
    // empty: the program's own word.
    std::string name;
    std::vector<std::string> offers;  // the service's offers by name, known once signed in
    int chosen = -1;        // the offer in use, or -1
  };

  virtual ~IOnlineCommands() = default;
  virtual AlbumService GetAlbumService() = 0;
  // Makes offer `index` of `GetAlbumService` the one in use; ignored out
  // of range.
  virtual void ChooseOffer(int index) = 0;
  // Signs in when needed and opens the user's album page in the browser.
  virtual void OpenMyAlbum(CWnd* parent) = 0;
  // Signs in when needed and opens the service's own media manager in the
  // browser.
  virtual void OpenMediaManager(CWnd* parent) = 0;
  // Modal: signs in when needed, lets the user choose the album and sends
  // the files (Linux paths) into it; true when at least one arrived.
  virtual bool SendToAlbum(const std::vector<std::string>& files, CWnd* parent) = 0;
  // Modal: signs in when needed and orders prints (or, with `photoBook`,
  // a photo book) of the pictures (Linux paths): they go to a new order of
  // the service, whose order page then opens in the browser; true when at
  // least one arrived.
  virtual bool SendOrder(const std::vector<std::string>& pictures, bool photoBook, CWnd* parent) = 0;
  // The print providers the service's orders may go to, known once signed
  // in; empty while the service names none.
  struct PrintProvider {
    int id = -1;
    std::string name;
  };
  virtual std::vector<PrintProvider> GetPrintProviders() { return {}; }
  // The provider later orders go to (an id of GetPrintProviders); -1 leaves
  // the choice to the service.
  virtual void ChoosePrintProvider(int id) { (void)id; }
  // Modal: the online album dialog on its manager's page.
  virtual void ShowOverview(CWnd* parent) = 0;
  // Has the news pane fetch the service's news now; false when there is no
  // pane whose feed runs.
  virtual bool RefreshNews() = 0;
  // The community service: kind 1 asks the user's question and sends it,
  // kind 4 opens the community's knowledge and workshops in the browser.
  enum CommunityKind { kQuestion = 1, kKnowledge = 4 };
  virtual void CommunityRequest(CommunityKind kind, CWnd* parent) {
    (void)kind;
    (void)parent;
  }
};

// Null until registered; not owned.
IOnlineCommands* GetOnlineCommands();
void SetOnlineCommands(IOnlineCommands* commands);
