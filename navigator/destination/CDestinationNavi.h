#pragma once
// The destination navigator beside the browser: its one element is the
// album element, made on first need, which shows the album being
// assembled (list 2951).

#include <memory>

#include "navigator/browser/CTrueNavigator.h"

class CPlaylistNaviElement;

class CDestinationNavi : public CTrueNavigator {
 public:
  static constexpr int kAlbumElement = 34269;
  static constexpr int kAlbumList = 2951, kBurnList = 2952;

  CDestinationNavi();
  ~CDestinationNavi() override;

  bool GetElement(int elementId, INavigatorElement*& element) override;
  void HideElement(INavigatorElement* element) override;
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override;
  void OpenAdjacentTopic(int) override {}
  bool GetOpenTopicListId(int&) override { return false; }

  // Made with its window inside the navigator on first need.
  virtual CPlaylistNaviElement* GetPlaylistElement();
  CPlaylistNaviElement* FindPlaylistElement() const { return m_album.get(); }
  void UpdateAlbumInfo();

 private:
  std::unique_ptr<CPlaylistNaviElement> m_album;
};
