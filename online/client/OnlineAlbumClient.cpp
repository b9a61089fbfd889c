/*
 * Talks to the album service over HTTPS: a call builds a small XML document or a query, sends it,
 * and turns the answer into records or a result code. Connect obtains the session token;
 * SessionRequest and the file transfers fail with kErrorLogin without one, while menu, community,
 * news and the plain lists go out without that check. Answers read as XML pass through Interpret,
 * which keeps the code and text of a failure for GetLastError. Calls return 0 on success and -1 on
 * failure, except the two menu calls, which return 1 when they have no record to give.
 */
#include "online/client/OnlineAlbumClient.h"

#include <charconv>
#include <cstdio>

#include <utility>

#include "foundation/xml/CMsXmlException.h"
#include "online/client/AlbumAnswers.h"
#include "foundation/xml/CXmlAttributes.h"
#include "foundation/xml/CXmlWriter.h"
#include "foundation/trace/CFunctionTrace.h"
#include "online/client/WLBErrors.h"
#include "platform/net/HttpsRequest.h"

namespace wlb {

namespace {

constexpr size_t kMaxAnswerBytes = 256 * 1024;
// The channel of the online album calls in the support log.
constexpr UINT kTraceChannel = 65538;
// Twelve records of ten entries fill the online menu.
constexpr size_t kMaxMenuRecords = 12;
constexpr size_t kMaxResources = 100;
// A preview picture; a media file may be as large as the service keeps.
constexpr uint64_t kMaxPreviewBytes = 16u << 20;
constexpr uint64_t kMaxMediaFileBytes = uint64_t{1} << 40;
// An upload of a large video may take long; only a stalled one fails
// (ClientSettings::stallSeconds).
constexpr long kUploadTimeoutMs = 24L * 3600 * 1000;

// The characters of a query value other than the unreserved ones as %XX.
std::string QueryValue(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned, since a negative char would index outside the digit table
  // after the shift. A space becomes %20, and a byte of 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Zero marks an unused slot and is skipped wherever it stands, so 1, 0, 3 followed by zeros gives
// "1,3", and zeros alone give an empty text.
std::string TypesText(const std::array<int32_t, 10>& types) {
  std::string text;
  for (int32_t code : types) {
    if (!code) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(code);
  }
  return text;
}

// Empty when a value holds what XML cannot carry (a control character).
std::string Document(const char* element, const std::vector<std::pair<const char*, std::string>>& fields) {
  try {
    CXmlWriter writer;
    CXmlAttributes attributes;
    for (const auto& [name, value] : fields) attributes.Add(name, value.c_str());
    writer.StartDocument();
    writer.StartElement(element, attributes);
    writer.EndElement(element);
    writer.EndDocument();
    return writer.GetOutput();
  } catch (const CMsXmlException&) {
    return std::string();
  }
}

}  // namespace

OnlineAlbumClient::OnlineAlbumClient(ClientSettings settings) : settings_(std::move(settings)) {
  // Taken from the member, as the parameter has already been moved from. With the configured
  // address in place, the calls that need no session can be made before Connect.
  base_ = settings_.serviceUrl;
}

// Trailing slashes of the base are dropped because the paths bring their own: a base ending in
// "/v1//" with "/menu" ends in "/v1/menu". An empty path gives the bare base, which
// PostSessionFile uses to measure its length.
std::string OnlineAlbumClient::Address(const std::string& base, const char* path) const {
  std::string address = base;
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + path;
}

// Records the error and returns -1, so a caller can fail in a single return statement; callers
// that return bool ignore the value.
int32_t OnlineAlbumClient::Fail(int32_t code, const std::string& serviceText) {
  lastCode_ = code;
  lastText_ = ErrorText(code, serviceText);
  return -1;
}

// Decides whether a call succeeded, in an order that keeps the most precise reason. A missing
// answer is a serious error with the transport's text in parentheses. An error document is looked
// for before the status, so a service code sent with status 500 is not lost. What remains succeeds
// only if it could be parsed and came with status 200. Success leaves an earlier code and text in
// place; Connect clears them.
bool OnlineAlbumClient::Interpret(bool answered, long status, const std::string& body, const std::string& error,
                                  AnswerElement& answer) {
  if (!answered) {
    lastCode_ = kErrorSerious;
    lastText_ = ErrorText(kErrorSerious, "");
    if (!error.empty()) lastText_ += " (" + error + ")";
    return false;
  }
  int32_t code = 0;
  std::string text;
  const bool parsed = ParseServiceAnswer(body.data(), body.size(), answer);
  if (parsed && ReadErrorAnswer(answer, code, text)) {
    Fail(code, text);
    return false;
  }
  if (!parsed || status != 200) {
    Fail(kErrorSerious, "");
    return false;
  }
  return true;
}

// A null body sends a GET, any other a POST of XML. Callers may use the answer only after true,
// since on false it can hold the service's error document.
bool OnlineAlbumClient::Request(const std::string& base, const char* path, const std::string* body,
                                AnswerElement& answer) {
  platform::HttpsOptions options;
  options.timeoutMs = settings_.timeoutMs;
  options.maxBody = kMaxAnswerBytes;
  options.caFile = settings_.caFile;
  // The external cancel flag, when set, replaces the client's own, which then has no effect on
  // this request.
  options.cancel = externalCancel_ ? externalCancel_ : &cancel_;
  platform::HttpsResult result;
  const std::string address = Address(base, path);
  CFunctionTrace trace(kTraceChannel, TraceLog(), "OnlineAlbumClient::Request", path);
  const bool answered = body ? platform::HttpsPostBody(address, "application/xml", *body, options, result)
                             : platform::HttpsGet(address, options, result);
  // Interpret has to run before TraceOutcome, which logs the lastCode_ set here.
  const bool ok = Interpret(answered, result.status, result.body, result.error, answer);
  TraceOutcome(&trace, answered, result.status, ok);
  return ok;
}

const char* OnlineAlbumClient::TraceLog() const { return settings_.traceLog.empty() ? nullptr : settings_.traceLog.c_str(); }

void OnlineAlbumClient::TraceOutcome(CFunctionTrace* trace, bool answered, long status, bool ok) const {
  if (!answered)
    CFunctionTrace::Message(trace, "no answer");
  else
    CFunctionTrace::Message(trace, "status %ld, result %d", status, ok ? 0 : static_cast<int>(lastCode_));
}

int32_t OnlineAlbumClient::Connect(const std::string& syncAddress, const std::string& login,
                                   const std::string& password) {
  // The old session is forgotten first, so a failed sign-in leaves the client signed out. No
  // sign-out is sent for it; that happens only in Disconnect.
  token_.clear();
  myUrl_.clear();
  // The chosen address stays in force for later calls even when the sign-in fails.
  base_ = syncAddress.empty() ? settings_.serviceUrl : syncAddress;
  if (base_.empty()) return Fail(kErrorWrongService, "");
  if (login.empty() || password.empty()) return Fail(kErrorLogin, "");
  AnswerElement answer;
  const std::string body =
      Document("signin", {{"login", login}, {"password", password}, {"product", settings_.product}});
  // Here a value XML cannot carry counts as a wrong login, and the service is not asked;
  // SessionRequest reports the same case as a serious error.
  if (body.empty()) return Fail(kErrorLogin, "");
  if (!Request(base_, "/signin", &body, answer)) return -1;
  SessionAnswer session;
  if (!ReadSessionAnswer(answer, session)) return Fail(kErrorSerious, "");
  token_ = session.token;
  myUrl_ = session.myUrl;
  lastCode_ = 0;
  lastText_.clear();
  return 0;
}

int32_t OnlineAlbumClient::Disconnect() {
  if (token_.empty()) return 0;
  AnswerElement answer;
  // The token leaves the member before the request, so the client counts as signed out even when
  // the call fails. The result of the request is ignored, though a failure is still recorded for
  // GetLastError.
  const std::string token = std::exchange(token_, std::string());
  myUrl_.clear();
  menu_.clear();
  // The session ends here whatever the service answers.
  const std::string body = Document("signout", {{"token", token}});
  Request(base_, "/signout", &body, answer);
  return 0;
}

int32_t OnlineAlbumClient::GetMyURL(std::string& url) const {
  // Needs a session and an address received at sign-in. The refusal changes neither `url` nor the
  // last error.
  if (token_.empty() || myUrl_.empty()) return -1;
  url = myUrl_;
  return 0;
}

int32_t OnlineAlbumClient::GetLastError(int32_t& code, std::string& text) const {
  code = lastCode_;
  text = lastText_;
  return 0;
}

// Fetches the menu anew and gives its first record. The token may be empty, as the menu can be
// asked for without a session. A missing address, a failed request, an unreadable answer and an
// empty menu all give 1, which a caller sees as the end of the list.
int32_t OnlineAlbumClient::FirstMenuRecord(CommunityRecord& record) {
  menu_.clear();
  menuNext_ = 0;
  if (base_.empty()) return 1;
  AnswerElement answer;
  const std::string body = Document("menu", {{"token", token_}});
  if (!Request(base_, "/menu", &body, answer) || !ReadMenuAnswer(answer, kMaxMenuRecords, menu_)) return 1;
  return NextMenuRecord(record);
}

int32_t OnlineAlbumClient::CommunityRequest(CommunityKind kind, const std::string& text, std::string& page) {
  page.clear();
  if (base_.empty()) return Fail(kErrorWrongService, "");
  AnswerElement answer;
  const std::string body = Document("community", {{"token", token_},
                                                  {"kind", std::to_string(static_cast<int>(kind))},
                                                  {"product", settings_.product},
                                                  {"text", text}});
  if (!Request(base_, "/community", &body, answer)) return -1;
  // An "ok" element is a success without a page, so `page` stays empty. Otherwise a page element
  // must bring an address of 1 to 2,047 bytes.
  if (answer.name == "ok") return 0;
  const std::string address = answer.Attribute("address");
  if (answer.name != "page" || address.empty() || address.size() > 2047) return Fail(kErrorSerious, "");
  page = address;
  return 0;
}

// Asked by GET without a token, so no sign-in is needed. The list is emptied before anything can
// fail, so a failed request leaves no entries of an earlier call.
int32_t OnlineAlbumClient::GetResources(std::vector<ResourceEntry>& resources) {
  resources.clear();
  if (base_.empty()) return Fail(kErrorWrongService, "");
  AnswerElement answer;
  if (!Request(base_, "/resources", nullptr, answer)) return -1;
  if (!ReadResourcesAnswer(answer, kMaxResources, resources)) return Fail(kErrorSerious, "");
  return 0;
}

int32_t OnlineAlbumClient::GetPrintProviders(std::vector<PrintProviderEntry>& providers) {
  providers.clear();
  if (base_.empty()) return Fail(kErrorWrongService, "");
  AnswerElement answer;
  if (!Request(base_, "/printproviders", nullptr, answer)) return -1;
  if (!ReadPrintProvidersAnswer(answer, kMaxPrintProviders, providers)) return Fail(kErrorSerious, "");
  return 0;
}

int32_t OnlineAlbumClient::GetLoginPage(LoginPageAnswer& page) {
  page = LoginPageAnswer{};
  if (base_.empty()) return Fail(kErrorWrongService, "");
  AnswerElement answer;
  if (!Request(base_, "/loginpage", nullptr, answer)) return -1;
  if (!ReadLoginPageAnswer(answer, page)) return Fail(kErrorSerious, "");
  return 0;
}

int32_t OnlineAlbumClient::GetNews(const std::string& newsUrl, const std::string& product, bool listing,
                                   std::vector<NewsEntry>& entries) {
  entries.clear();
  // The given news address is used only when it starts with the https prefix and has something
  // after it. Otherwise the current base serves, or the configured address when there is none.
  const bool own = newsUrl.size() > 8 && newsUrl.compare(0, 8, "https://") == 0;
  const std::string base = own ? newsUrl : (base_.empty() ? settings_.serviceUrl : base_);
  if (base.empty()) return Fail(kErrorWrongService, "");
  // For the product "album" with a listing, the service's address gets
  // "/news?product=album&listing=1". A separate news address gets no "/news", and when it already
  // has a query the parameters follow an "&" so that query stays intact.
  const std::string query =
      std::string(own ? "" : "/news") + (own && newsUrl.find('?') != std::string::npos ? "&" : "?") + "product=" + QueryValue(product) + "&listing=" + (listing ? "1" : "0");
  AnswerElement answer;
  if (!Request(base, query.c_str(), nullptr, answer)) return -1;
  if (!ReadNewsAnswer(answer, kMaxNewsEntries, entries)) return Fail(kErrorSerious, "");
  return 0;
}

// Puts the token in front of the caller's fields, so the calls built on it need not handle it. A
// missing token gives kErrorLogin and a field XML cannot carry gives kErrorSerious, both before
// anything is sent.
bool OnlineAlbumClient::SessionRequest(const char* path, const char* element,
                                       std::initializer_list<std::pair<const char*, std::string>> fields,
                                       AnswerElement& answer) {
  if (token_.empty()) {
    Fail(kErrorLogin, "");
    return false;
  }
  std::vector<std::pair<const char*, std::string>> all{{"token", token_}};
  all.insert(all.end(), fields.begin(), fields.end());
  const std::string body = Document(element, all);
  if (body.empty()) {
    Fail(kErrorSerious, "");
    return false;
  }
  return Request(base_, path, &body, answer);
}

// For calls whose answer brings no data. The element name is not looked at: any readable answer
// with status 200 that is not an error document counts as success.
int32_t OnlineAlbumClient::Simple(const char* path, const char* element,
                                  std::initializer_list<std::pair<const char*, std::string>> fields) {
  AnswerElement answer;
  return SessionRequest(path, element, fields, answer) ? 0 : -1;
}

// Reads into a local first, so the caller's identifier stays as it was when the answer holds no
// valid one.
int32_t OnlineAlbumClient::TakeCreatedId(const AnswerElement& answer, int32_t& id) {
  int32_t created = 0;
  if (!ReadCreatedAnswer(answer, created)) return Fail(kErrorSerious, "");
  id = created;
  return 0;
}

int32_t OnlineAlbumClient::GetFolders(std::vector<TWLBFolder>& folders) {
  folders.clear();
  AnswerElement answer;
  if (!SessionRequest("/folders", "folders", {}, answer)) return -1;
  // The request can succeed and still bring a document with another root. The reader only returns
  // false for that, so the error is recorded here.
  return ReadFoldersAnswer(answer, folders) ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::GetAlbums(int32_t folderId, std::vector<TWLBAlbumRecord>& albums) {
  albums.clear();
  AnswerElement answer;
  if (!SessionRequest("/albums", "albums", {{"folder", std::to_string(folderId)}}, answer)) return -1;
  return ReadAlbumsAnswer(answer, albums) ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::GetMedia(int32_t albumId, std::vector<TWLBMedia>& media) {
  media.clear();
  AnswerElement answer;
  if (!SessionRequest("/media", "media", {{"album", std::to_string(albumId)}}, answer)) return -1;
  return ReadMediaAnswer(answer, media) ? 0 : Fail(kErrorSerious, "");
}

// The root of this answer is itself the item, so it goes straight to ReadMediaElement. Unlike the
// lists, `media` is not cleared first, so after a failed request it keeps its old contents.
int32_t OnlineAlbumClient::GetMediaDetails(int32_t mediaId, TWLBMedia& media) {
  AnswerElement answer;
  if (!SessionRequest("/details", "details", {{"media", std::to_string(mediaId)}}, answer)) return -1;
  return ReadMediaElement(answer, media) ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::GetMediaManagerAddress(std::string& address) {
  address.clear();
  AnswerElement answer;
  if (!SessionRequest("/mediamanager", "mediamanager", {}, answer)) return -1;
  const std::string page = answer.Attribute("address");
  // The length limit is that of CommunityRequest, but an "ok" element is an error here, since the
  // call is of no use without an address.
  if (answer.name != "page" || page.empty() || page.size() > 2047) return Fail(kErrorSerious, "");
  address = page;
  return 0;
}

int32_t OnlineAlbumClient::GetStorage(uint64_t& total, uint64_t& used) {
  total = used = 0;
  AnswerElement answer;
  if (!SessionRequest("/storage", "storage", {}, answer)) return -1;
  return ReadStorageAnswer(answer, total, used) ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::GetCapabilities(Capabilities& capabilities) {
  // Starting from the defaults means that an optional value left out by the service stays at its
  // default. Only "alltypes" is required, and it must be 0 or 1.
  capabilities = Capabilities{};
  AnswerElement answer;
  if (!SessionRequest("/capabilities", "capabilities", {}, answer)) return -1;
  int32_t value = 0;
  if (answer.name != "capabilities" || !answer.IntAttribute("alltypes", 0, 1, value)) return Fail(kErrorSerious, "");
  capabilities.allTypes = value == 1;
  // A limit the service gives out of range counts as none.
  int32_t width = 0, height = 0;
  // Width and height count only as a pair: a width of 1920 with a height of 0 sets neither. The
  // smallest size below follows the same rule.
  if (answer.IntAttribute("maxwidth", 1, 65535, width) && answer.IntAttribute("maxheight", 1, 65535, height)) {
    capabilities.maxPictureWidth = width;
    capabilities.maxPictureHeight = height;
  }
  if (answer.IntAttribute("minwidth", 1, 65535, width) && answer.IntAttribute("minheight", 1, 65535, height)) {
    capabilities.minPictureWidth = width;
    capabilities.minPictureHeight = height;
  }
  // Any other text, or none, leaves the default picture mode.
  const std::string mode = answer.Attribute("picture");
  if (mode == "thumbnail") capabilities.pictureMode = kThumbnail;
  if (mode == "standard") capabilities.pictureMode = kStandardSize;
  // Values up to 49 give none, as do values out of range.
  if (answer.IntAttribute("quality", 50, 100, value)) capabilities.pictureQuality = value;
  return 0;
}

int32_t OnlineAlbumClient::GetCapabilities(bool& allTypes) {
  Capabilities capabilities;
  const int32_t result = GetCapabilities(capabilities);
  // Written after a failure too; when the request failed, it is the default of a fresh
  // Capabilities and not the caller's old value.
  allTypes = capabilities.allTypes;
  return result;
}

int32_t OnlineAlbumClient::DownloadMedia(int32_t albumId, int32_t mediaId, DownloadKind kind,
                                         const std::string& file) {
  if (token_.empty()) return Fail(kErrorLogin, "");
  const std::string body = Document("download", {{"token", token_},
                                                 {"album", std::to_string(albumId)},
                                                 {"media", std::to_string(mediaId)},
                                                 {"kind", std::to_string(static_cast<int>(kind))}});
  platform::HttpsOptions options;
  // A preview gets the usual time limit. Other kinds get 24 hours for the whole transfer, while
  // connecting keeps the usual limit and the stall limit covers a transfer that stops moving.
  options.timeoutMs = kind == kPreview ? settings_.timeoutMs : kUploadTimeoutMs;
  options.connectTimeoutMs = settings_.timeoutMs;
  options.stallSeconds = settings_.stallSeconds;
  options.maxBody = kMaxAnswerBytes;
  options.caFile = settings_.caFile;
  options.cancel = externalCancel_ ? externalCancel_ : &cancel_;
  platform::HttpsResult result;
  CFunctionTrace trace(kTraceChannel, TraceLog(), "OnlineAlbumClient::DownloadMedia", "/download");
  const bool answered =
      platform::HttpsPostToFile(Address(base_, "/download"), "application/xml", body, file,
                                kind == kPreview ? kMaxPreviewBytes : kMaxMediaFileBytes, options, result);
  // With status 200 the content has gone to the file, so there is no document to interpret.
  if (answered && result.status == 200) {
    TraceOutcome(&trace, true, result.status, true);
    return 0;
  }
  AnswerElement answer;
  // Interpret can only return false here, as either no answer came or the status is not 200. It is
  // called to record the error for GetLastError.
  Interpret(answered, result.status, result.body, result.error, answer);
  TraceOutcome(&trace, answered, result.status, false);
  return -1;
}

// Posts one file and reads the XML answer. Callers check the token first, since it is not tested
// here. They also have to build `address` on the current base_: the trace below cuts the base off
// by its length, and an address shorter than that would make substr throw.
bool OnlineAlbumClient::PostSessionFile(const std::string& address, const std::string& file,
                                        const std::function<void(uint64_t, uint64_t)>& progress,
                                        AnswerElement& answer) {
  // The session travels in a header: an address may end up in a log.
  const platform::HttpsHeaders headers{"X-WLB-Session: " + token_};
  platform::HttpsOptions options;
  options.timeoutMs = kUploadTimeoutMs;
  options.connectTimeoutMs = settings_.timeoutMs;
  options.stallSeconds = settings_.stallSeconds;
  options.maxBody = kMaxAnswerBytes;
  options.caFile = settings_.caFile;
  options.cancel = externalCancel_ ? externalCancel_ : &cancel_;
  platform::HttpsResult result;
  // The address's query names the user's file: only its path is traced.
  const std::string path = address.substr(0, address.find('?')).substr(Address(base_, "").size());
  // For a media upload the trace names just "/upload". The path is declared before the trace, so
  // its characters outlive it.
  CFunctionTrace trace(kTraceChannel, TraceLog(), "OnlineAlbumClient::PostSessionFile", path.c_str());
  const bool answered = platform::HttpsPostFile(address, headers, file, options, result, progress);
  const bool ok = Interpret(answered, result.status, result.body, result.error, answer);
  TraceOutcome(&trace, answered, result.status, ok);
  return ok;
}

namespace {

// A fraction with four places, in the C locale whatever the user's.
std::string Fraction(double value) {
  char text[32];
  // to_chars writes no terminating null, so the text ends at the returned pointer. A value of 0.5
  // gives "0.5000".
  const auto made = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  return std::string(text, made.ptr);
}

// Exchanges the first and third byte, turning a colour with red in the low byte into text with red
// in front: 0x00112233 gives "332211". The top byte is masked off, so six digits and the null fit
// the buffer.
std::string RgbText(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X",
                static_cast<unsigned>(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF)));
  return text;
}

// Begins with "&", so it has to follow an address that already has a query. The shadow fields go
// out only for a caption with a shadow, and the scroll field, which carries the text width, only
// for one that scrolls.
std::string CaptionQuery(const UploadCaption& caption) {
  return "&caption=" + QueryValue(caption.text) + "&captionx=" + Fraction(caption.x) +
         "&captiony=" + Fraction(caption.y) + "&captioncolor=" + RgbText(caption.color) +
         "&captionsize=" + std::to_string(caption.fontSize) + "&captionfont=" + QueryValue(caption.face) +
         "&captionbold=" + (caption.bold ? "1" : "0") +
         (caption.shadow ? "&captionshadow=" + RgbText(caption.shadowColor) + "&captionshadowx=" +
                               std::to_string(caption.shadowX) + "&captionshadowy=" + std::to_string(caption.shadowY)
                         : std::string()) +
         (caption.scrolls ? "&captionscroll=" + std::to_string(caption.textWidth) : std::string());
}

}  // namespace

// `media` describes the file on the way in and receives the service's identifier on success; its
// other fields stay unchanged. The token is checked here because PostSessionFile does not do it.
int32_t OnlineAlbumClient::UploadMedia(int32_t albumId, const std::string& file, TWLBMedia& media,
                                       const std::function<void(uint64_t, uint64_t)>& progress,
                                       const UploadDetails& details) {
  if (token_.empty()) return Fail(kErrorLogin, "");
  // Values that are not known are left out: the picture size unless both sides are above 0, the
  // bit rate and content kind unless above 0. A file time of 0 is a valid time and is sent; only a
  // negative one is omitted.
  const std::string address = Address(base_, "/upload") + "?album=" + std::to_string(albumId) +
                              "&name=" + QueryValue(media.name) + "&type=" + std::to_string(media.type) +
                              "&size=" + std::to_string(media.fileSize) +
                              "&description=" + QueryValue(media.description) +
                              (media.width > 0 && media.height > 0
                                   ? "&width=" + std::to_string(media.width) + "&height=" + std::to_string(media.height)
                                   : std::string()) +
                              (media.bitRate > 0 ? "&bitrate=" + std::to_string(media.bitRate) : std::string()) +
                              (details.fileTime >= 0 ? "&time=" + std::to_string(details.fileTime)
                                                     : std::string()) +
                              (details.contentKind > 0 ? "&content=" + std::to_string(details.contentKind)
                                                       : std::string()) +
                              (details.hasCaption ? CaptionQuery(details.caption) : std::string());
  AnswerElement answer;
  if (!PostSessionFile(address, file, progress, answer)) return -1;
  return TakeCreatedId(answer, media.id);
}

int32_t OnlineAlbumClient::UploadAlbumMusic(int32_t albumId, const std::string& file, const TWLBMedia& media,
                                            const std::function<void(uint64_t, uint64_t)>& progress) {
  if (token_.empty()) return Fail(kErrorLogin, "");
  const std::string address = Address(base_, "/music/upload") + "?album=" + std::to_string(albumId) +
                              "&name=" + QueryValue(media.name) + "&size=" + std::to_string(media.fileSize);
  AnswerElement answer;
  if (!PostSessionFile(address, file, progress, answer)) return -1;
  // Unlike UploadMedia, no identifier comes back: an "ok" element is the only answer taken as
  // success.
  return answer.name == "ok" ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::AssignAlbumMusic(int32_t albumId, int32_t mediaId) {
  return Simple("/music/assign", "assignmusic", {{"album", std::to_string(albumId)}, {"media", std::to_string(mediaId)}});
}

int32_t OnlineAlbumClient::PlayAlbumAudioAsMusic(int32_t albumId, bool on) {
  return Simple("/music/mixed", "mixedmusic", {{"album", std::to_string(albumId)}, {"on", on ? "1" : "0"}});
}

// A negative provider leaves the field out, while 0 is sent like any other number. The two calls
// are needed because an initializer list has its length fixed where it is written, so a field
// cannot be added to it later.
int32_t OnlineAlbumClient::CreateOrder(OrderKind kind, int32_t count, int32_t& orderId, std::string& page,
                                       int32_t provider) {
  AnswerElement answer;
  // Any kind other than the photo book goes out as "prints".
  const char* kindText = kind == kPhotoBookOrder ? "book" : "prints";
  const bool asked = provider >= 0 ? SessionRequest("/order/new", "neworder",
                                                    {{"kind", kindText},
                                                     {"count", std::to_string(count)},
                                                     {"provider", std::to_string(provider)}},
                                                    answer)
                                   : SessionRequest("/order/new", "neworder",
                                                    {{"kind", kindText}, {"count", std::to_string(count)}}, answer);
  if (!asked) return -1;
  // Both results are read into locals, so the caller's order number and page change only once the
  // whole answer has been accepted.
  int32_t id = 0;
  std::string address;
  if (!ReadOrderAnswer(answer, id, address)) return Fail(kErrorSerious, "");
  orderId = id;
  page = address;
  return 0;
}

// `name` and `size` are sent as the caller gives them, without a comparison with the file itself.
int32_t OnlineAlbumClient::UploadOrderPicture(int32_t orderId, const std::string& file, const std::string& name,
                                              uint64_t size,
                                              const std::function<void(uint64_t, uint64_t)>& progress) {
  if (token_.empty()) return Fail(kErrorLogin, "");
  const std::string address = Address(base_, "/order/upload") + "?order=" + std::to_string(orderId) +
                              "&name=" + QueryValue(name) + "&size=" + std::to_string(size);
  AnswerElement answer;
  if (!PostSessionFile(address, file, progress, answer)) return -1;
  return answer.name == "ok" ? 0 : Fail(kErrorSerious, "");
}

int32_t OnlineAlbumClient::DeleteMedia(int32_t mediaId) {
  // Media, folders and albums share this path, and only "kind" tells the service which sort of
  // object the identifier belongs to.
  return Simple("/delete", "delete", {{"kind", "media"}, {"id", std::to_string(mediaId)}});
}

int32_t OnlineAlbumClient::MoveMedia(int32_t albumId, int32_t targetAlbumId, int32_t mediaId) {
  return Simple("/move", "move",
                {{"album", std::to_string(albumId)},
                 {"target", std::to_string(targetAlbumId)},
                 {"media", std::to_string(mediaId)}});
}

// The folder number, name, description and types have to be filled in beforehand. Only the
// identifier changes, and only on success, so the record can then be used for later calls on the
// new album.
int32_t OnlineAlbumClient::CreateAlbum(TWLBAlbumRecord& album) {
  AnswerElement answer;
  if (!SessionRequest("/album/new", "newalbum",
                      {{"folder", std::to_string(album.folderId)},
                       {"name", album.name},
                       {"description", album.description},
                       {"types", TypesText(album.contentTypes)}},
                      answer))
    return -1;
  return TakeCreatedId(answer, album.id);
}

int32_t OnlineAlbumClient::CreateFolder(TWLBFolder& folder) {
  AnswerElement answer;
  if (!SessionRequest("/folder/new", "newfolder", {{"name", folder.name}, {"description", folder.description}},
                      answer))
    return -1;
  return TakeCreatedId(answer, folder.id);
}

int32_t OnlineAlbumClient::DeleteFolder(int32_t folderId) {
  return Simple("/delete", "delete", {{"kind", "folder"}, {"id", std::to_string(folderId)}});
}

int32_t OnlineAlbumClient::DeleteAlbum(int32_t albumId) {
  return Simple("/delete", "delete", {{"kind", "album"}, {"id", std::to_string(albumId)}});
}

// Only the identifier and the name are sent; a changed description does not reach the service this
// way. RenameAlbum works alike.
int32_t OnlineAlbumClient::RenameFolder(const TWLBFolder& folder) {
  return Simple("/rename", "rename", {{"kind", "folder"}, {"id", std::to_string(folder.id)}, {"name", folder.name}});
}

int32_t OnlineAlbumClient::RenameAlbum(const TWLBAlbumRecord& album) {
  return Simple("/rename", "rename", {{"kind", "album"}, {"id", std::to_string(album.id)}, {"name", album.name}});
}

// Walks the list that FirstMenuRecord fetched, so that call has to come first. The end gives 1
// without recording an error, and further calls keep giving 1 until the menu is fetched again.
int32_t OnlineAlbumClient::NextMenuRecord(CommunityRecord& record) {
  if (menuNext_ >= menu_.size()) return 1;
  record = menu_[menuNext_++];
  return 0;
}

}  // namespace wlb
