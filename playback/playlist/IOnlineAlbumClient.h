#pragma once
// What the album dialogs ask of the online-album client: the service's
// name and the address where a user signs up. The client lives above the
// playlists and registers itself; without one there is no service.

#include <string>

class IOnlineAlbumClient {
 public:
  virtual ~IOnlineAlbumClient() = default;
  // Empty when the service names none.
  virtual std::string GetServiceName() = 0;
  virtual std::string GetSignUpAddress() = 0;
};

IOnlineAlbumClient* GetOnlineAlbumClient();
void SetOnlineAlbumClient(IOnlineAlbumClient* client);
