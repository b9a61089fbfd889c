#pragma once
// The element of the destination navigator that shows the album being
// assembled: the album list box (list 2951), bound to the controller's
// album playlist, with the album's title above it. It passes the album
// commands to the main window, refreshes its texts whenever the album
// changes and can make its list box anew in the same place. The photo
// browser's edition adds the information line and its buttons.
//
// Everything runs on the GUI thread.

#include <string>

#include "navigator/base/CNavigatorElement.h"
#include "playback/playlist/ISetupPlaylistListener.h"

class CPlaylistBox;
class CRVControlTemplateCacheEntry;

class CPlaylistNaviElement : public CNavigatorElement, public ISetupPlaylistListener {
 public:
  static constexpr UINT kDialogId = 32570;
  static constexpr int kListId = 2951;
  static constexpr int kTitleText = 5754, kLengthAndSizeText = 6428, kMenuButton = 4000;

  explicit CPlaylistNaviElement(CWnd* parent, UINT dialogId = kDialogId);
  ~CPlaylistNaviElement() override;

  const char* GetIniFileName() const override { return "Tabs\\PlaylistTab.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position, bool create,
                             CWnd** control) override;
  void OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name, const std::string& templateName,
                             const RECT& position, bool create, CWnd** window, int* id,
                             CRVControlTemplateCacheEntry* templateFile) override;
  void OnDestroyUnknownObject(const CRV_Sender& sender, const std::string& name, const RECT& position,
                              bool create) override;

  // INavigatorElement: with `flag` the list box is made anew in its place.
  CRV_RVTLCBaseListbox* GetListbox(int listId) override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override;

  void OnPlaylistChanged(CSetupPlaylist* playlist) override;
  // The title (and, where the skin has its line, length and size) follow
  // the album.
  virtual void UpdateInfo();

  CPlaylistBox* GetPlaylistBox() const { return m_list; }
  const CString& GetAlbumTitle() const { return m_title; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The controller's album playlist; null without the playback subsystem.
  static CSetupPlaylist* Album();
  void SetControlText(int id, const char* text);

 private:
  CPlaylistBox* CreatePlaylistBox();
  bool AttachPlaylistBox(const RECT& rect, CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile);
  void ReleasePlaylistBox();
  void StopListening();

  CPlaylistBox* m_list = nullptr;
  CString m_title;
  std::string m_templateName;
  CSetupPlaylist* m_listenedTo = nullptr;
};
