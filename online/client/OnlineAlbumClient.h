#pragma once
// The program's own client of the online album service: the connection and
// menu slots that the accounts and the online menu call, speaking the small
// HTTPS protocol of online/client/PROTOCOL.md. Results follow the client
// convention: 0 or more is success; below 0 the last error holds one of the
// service's codes 10000-10066 and its text. One caller at a time; Cancel
// alone may come from another thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "online/client/NewsAnswer.h"
#include "online/client/ServiceAnswer.h"
#include "online/client/WLBRecords.h"

class CFunctionTrace;

namespace wlb {

struct ClientSettings {
  std::string serviceUrl;  // https base address; empty: no service
  std::string caFile;      // a CA bundle to trust instead of the system's
  long timeoutMs = 30000;
  // Uploads and media downloads may take as long as they move; one that
  // stalls (under a byte a second for this long) ends with a message.
  long stallSeconds = 60;
  std::string product;
  // The support log the calls are traced to ("WLB_PRIVAT_LOG" when the
  // user's private log switch is on); empty: no trace. Passwords, tokens
  // and request bodies never reach it.
  std::string traceLog;
};

// A photo's caption as the service is to draw it over the photo: its
// centre and top as fractions of the picture's width and height, its look,
// and for a scrolling caption the text's width (thousandths of a tenth of
// the picture's width).
struct UploadCaption {
  std::string text;  // at most 255 bytes
  double x = 0.5;
  double y = 0.5;
  uint32_t color = 0;  // COLORREF
  int32_t fontSize = 0;
  std::string face = "Arial";
  bool bold = false;
  bool shadow = false;
  uint32_t shadowColor = 0x808080;  // COLORREF
  int32_t shadowX = 0;
  int32_t shadowY = 0;
  bool scrolls = false;
  int32_t textWidth = 0;
};

// What an upload tells the service beside the media record.
struct UploadDetails {
  // When the user's file last changed (seconds since 1970, UTC); not told
  // when negative.
  int64_t fileTime = -1;
  // What the batch the file goes with holds (1 pictures, 2 video, 4 audio,
  // 8 mixed); not told when 0.
  int contentKind = 0;
  bool hasCaption = false;
  UploadCaption caption;
};

class OnlineAlbumClient {
 public:
  explicit OnlineAlbumClient(ClientSettings settings);

  const ClientSettings& Settings() const { return settings_; }

  // Connection slot 3: signs `login` in; `syncAddress`, when given, is the
  // account's own address of the service and replaces the base address.
  int32_t Connect(const std::string& syncAddress, const std::string& login, const std::string& password);
  // Slot 4.
  int32_t Disconnect();
  // Slot 18: the signed-in account's personal page.
  int32_t GetMyURL(std::string& url) const;
  // Slot 25.
  int32_t GetLastError(int32_t& code, std::string& text) const;
  bool IsConnected() const { return !token_.empty(); }

  // Menu slots 3 and 4: the community records, one after the other; a
  // non-zero answer means there is none (more).
  int32_t FirstMenuRecord(CommunityRecord& record);
  int32_t NextMenuRecord(CommunityRecord& record);

  // The community service: kind 1 sends `text` as a question to the
  // community, kind 4 asks for the page of its knowledge and workshops.
  // The session goes along when there is one; `page` is the page the
  // service names (empty when it names none).
  enum CommunityKind { kCommunityQuestion = 1, kCommunityKnowledge = 4 };
  int32_t CommunityRequest(CommunityKind kind, const std::string& text, std::string& page);

  // Instance slot 4: the service resources (brands) the service offers.
  int32_t GetResources(std::vector<ResourceEntry>& resources);
  // The print providers the service's orders may go to, in its order; at
  // most kMaxPrintProviders.
  static constexpr size_t kMaxPrintProviders = 13;
  int32_t GetPrintProviders(std::vector<PrintProviderEntry>& providers);
  // What the login dialog offers beside its fields (no sign-in needed):
  // its caption and the service's registration and password-recovery
  // pages.
  int32_t GetLoginPage(LoginPageAnswer& page);

  // The service's news (no sign-in needed): from `newsUrl` when it is an
  // https address, else from the service's own news address; `product`
  // and `listing` go along as the query.
  int32_t GetNews(const std::string& newsUrl, const std::string& product, bool listing,
                  std::vector<NewsEntry>& entries);

  // The signed-in account's content, each list in the service's order.
  // Slots 5 and 6: the folders.
  int32_t GetFolders(std::vector<TWLBFolder>& folders);
  // Slot 8: the albums of a folder.
  int32_t GetAlbums(int32_t folderId, std::vector<TWLBAlbumRecord>& albums);
  // Slots 7 and 9: the media of an album.
  int32_t GetMedia(int32_t albumId, std::vector<TWLBMedia>& media);
  // Slot 17: one media's details.
  int32_t GetMediaDetails(int32_t mediaId, TWLBMedia& media);
  // Slot 24: the address of the service's own media manager for the
  // signed-in account.
  int32_t GetMediaManagerAddress(std::string& address);
  // Slot 26: the account's storage, in bytes.
  int32_t GetStorage(uint64_t& total, uint64_t& used);
  // Slot 27: whether the account may make audio, video and mixed albums,
  // and the largest picture the service takes (0: any size).
  // How the service wants the pictures it is sent: 0 for any value (and
  // a quality of 0 for none given).
  enum PictureMode { kOwnSize = 0, kThumbnail = 1, kStandardSize = 2 };
  struct Capabilities {
    bool allTypes = false;
    int32_t maxPictureWidth = 0;
    int32_t maxPictureHeight = 0;
    int32_t minPictureWidth = 0;
    int32_t minPictureHeight = 0;
    PictureMode pictureMode = kOwnSize;
    int32_t pictureQuality = 0;
  };
  int32_t GetCapabilities(Capabilities& capabilities);
  int32_t GetCapabilities(bool& allTypes);

  enum DownloadKind { kPreview = 1, kMediaFile = 5 };
  // Slot 11: the preview picture or the media file itself, written to the
  // Linux path `file` (replaced only by a complete download).
  int32_t DownloadMedia(int32_t albumId, int32_t mediaId, DownloadKind kind, const std::string& file);
  // Slot 12: sends the file at the Linux path `file` into the album as
  // `media` describes it (name, type, size); the service's id goes into
  // media.id. `progress` hears the bytes sent and the file's size.
  int32_t UploadMedia(int32_t albumId, const std::string& file, TWLBMedia& media,
                      const std::function<void(uint64_t, uint64_t)>& progress = {},
                      const UploadDetails& details = {});
  // Slot 13.
  int32_t DeleteMedia(int32_t mediaId);
  // Slot 14: the media goes from album `albumId` into `targetAlbumId`.
  int32_t MoveMedia(int32_t albumId, int32_t targetAlbumId, int32_t mediaId);
  // Background music of a photo album. Slot 28: the audio file at the
  // Linux path `file` (an MP3, described by `media`) becomes the album's
  // music. Slot 29: an audio medium already on the service does. Slot 30:
  // a mixed album plays its own audio media as its music.
  int32_t UploadAlbumMusic(int32_t albumId, const std::string& file, const TWLBMedia& media,
                           const std::function<void(uint64_t, uint64_t)>& progress = {});
  int32_t AssignAlbumMusic(int32_t albumId, int32_t mediaId);
  int32_t PlayAlbumAudioAsMusic(int32_t albumId, bool on);
  // Slots 15 and 16: the new object's id goes into the record.
  int32_t CreateAlbum(TWLBAlbumRecord& album);
  int32_t CreateFolder(TWLBFolder& folder);
  // Slots 20 and 21: with everything inside.
  int32_t DeleteFolder(int32_t folderId);
  int32_t DeleteAlbum(int32_t albumId);
  // Slots 22 and 23: the record's name becomes the object's name.
  int32_t RenameFolder(const TWLBFolder& folder);
  int32_t RenameAlbum(const TWLBAlbumRecord& album);

  // Print and photo-book orders: the pictures go to a new order, which the
  // user completes on the service's order page.
  enum OrderKind { kPrintOrder = 1, kPhotoBookOrder = 2 };
  // Opens an order for `count` pictures; its id and the page address.
  // `provider`, when 0 or more, is the print provider the order goes to;
  // otherwise the service chooses.
  int32_t CreateOrder(OrderKind kind, int32_t count, int32_t& orderId, std::string& page, int32_t provider = -1);
  // Sends the picture at the Linux path `file` into the order as `name`,
  // `size` bytes long.
  int32_t UploadOrderPicture(int32_t orderId, const std::string& file, const std::string& name, uint64_t size,
                             const std::function<void(uint64_t, uint64_t)>& progress = {});

  // Ends a running request early; it then fails with 10000, and so do the
  // requests after it until ResetCancel.
  void Cancel() { cancel_ = true; }
  void ResetCancel() { cancel_ = false; }
  // A flag of the caller's that ends the requests as Cancel does, for a
  // client that lives on another thread; null for none.
  void SetCancelFlag(const std::atomic<bool>* flag) { externalCancel_ = flag; }

 private:
  std::string Address(const std::string& base, const char* path) const;
  int32_t Fail(int32_t code, const std::string& serviceText);
  // Posts `body` to `path`, or gets `path` without one; on success the
  // parsed answer.
  bool Request(const std::string& base, const char* path, const std::string* body, AnswerElement& answer);
  // A signed-in request with the session's token among `fields`.
  bool SessionRequest(const char* path, const char* element,
                      std::initializer_list<std::pair<const char*, std::string>> fields, AnswerElement& answer);
  int32_t Simple(const char* path, const char* element,
                 std::initializer_list<std::pair<const char*, std::string>> fields);
  // The id a <created id=/> answer gives a new object.
  int32_t TakeCreatedId(const AnswerElement& answer, int32_t& id);
  // Streams the file at the Linux path `file` to the session's `address`.
  bool PostSessionFile(const std::string& address, const std::string& file,
                       const std::function<void(uint64_t, uint64_t)>& progress, AnswerElement& answer);
  bool Interpret(bool answered, long status, const std::string& body, const std::string& error,
                 AnswerElement& answer);
  // The support log's name, or null while tracing is off.
  const char* TraceLog() const;
  void TraceOutcome(CFunctionTrace* trace, bool answered, long status, bool ok) const;

  ClientSettings settings_;
  std::string base_;
  std::string token_;
  std::string myUrl_;
  int32_t lastCode_ = 0;
  std::string lastText_;
  std::vector<CommunityRecord> menu_;
  size_t menuNext_ = 0;
  std::atomic<bool> cancel_{false};
  const std::atomic<bool>* externalCancel_ = nullptr;
};

}  // namespace wlb
