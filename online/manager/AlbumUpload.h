#pragma once
// Sending local files into one online album: each file prepared for the
// service (converted where the service takes another format), refused when
// the album does not take its kind, and sent; what went wrong collects as
// messages for the user. Runs on any one thread that owns the connection.

#include <functional>
#include <string>
#include <vector>

#include "online/client/WLBRecords.h"
#include "online/manager/CWLBUploadFile.h"

class CYVWLBTreeItem;
namespace wlb {
class OnlineAlbumClient;
}

struct AlbumUploadOutcome {
  std::vector<std::string> messages;
  bool uploaded = false;
  // The open dialog's filter of what was sent (1 images, 2 audio, 3
  // movies, 4 mixed), 0 when nothing was.
  int filterIndex = 0;
};

struct OrderUploadOutcome {
  std::vector<std::string> messages;
  // The pictures that arrived; 0 when no order was opened or none arrived.
  int sent = 0;
  // Where the user completes the order; empty without one.
  std::string page;
};

// `paths` are Linux paths; `sent` hears each file that arrived with the
// record the service took. Audio that is no MP3 goes as one of
// `mp3BitRate` bit/s, a changed picture with the JPEG quality
// `pictureQuality` unless the service names another. Each file tells the
// service `contentKind`, what the whole batch holds, unless it is 0.
AlbumUploadOutcome UploadIntoAlbum(wlb::OnlineAlbumClient& client, const CYVWLBTreeItem& album,
                                   const std::vector<std::string>& paths,
                                   const std::function<void(const std::string&, const wlb::TWLBMedia&)>& sent = {},
                                   int mp3BitRate = CWLBUploadFile::kMp3BitRate,
                                   int pictureQuality = CWLBUploadFile::kJpegUploadQuality, int contentKind = 0);

struct AlbumMusicOutcome {
  // Empty when the music arrived.
  std::string message;
  // The service's error code when it refused; 0 otherwise.
  int32_t code = 0;
  // The name the music went under.
  std::string name;
};

// Sends the audio file at the Linux path `path` as the background music of
// the album `albumId`: converted to MP3 where it is not one, and not sent
// when it does not end up as one. A conversion goes into the Linux folder
// `temporaryFolder` and is gone afterwards.
AlbumMusicOutcome SendAlbumMusic(wlb::OnlineAlbumClient& client, int32_t albumId, const std::string& path,
                                 const std::string& temporaryFolder);

// Opens an order of the service's `kind` (OnlineAlbumClient::OrderKind)
// and sends it the pictures among `paths` (Linux paths), each as a JPEG;
// the other files are left out. No order is opened without a picture.
OrderUploadOutcome UploadIntoOrder(wlb::OnlineAlbumClient& client, int kind, const std::vector<std::string>& paths,
                                   int32_t provider = -1, int pictureQuality = CWLBUploadFile::kJpegUploadQuality);
