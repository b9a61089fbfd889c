// The account's content through the client against the test service on
// 127.0.0.1: folders, albums and media in the service's order, previews and
// files downloaded, folders and albums made, renamed and deleted with one
// request each, and uploads prepared as the service takes them (pictures
// as JPEG of quality 85, audio as MP3 of 128 kbit/s) with no temporary file
// left behind, also after a cancel.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/files/RegisterACMFileReader.h"
#include "imaging/record/CRelativeRect.h"
#include "imaging/sidefile/CJpxFile.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "online/manager/AlbumUpload.h"
#include "online/manager/CWLBPlaylist.h"
#include "online/manager/CWLBMediaSource.h"
#include "platform/com/Ole.h"
#include "platform/kernel/GlobalMemory.h"
#include "online/manager/CWLBUploadFile.h"
#include "online/manager/CYVWLBItems.h"
#include "online/manager/WLBUploadCaption.h"
#include "platform/display/ClipboardTargets.h"
#include "platform/files/FileUri.h"
#include "platform/files/PathConversion.h"
#include "platform/user/UserTypes.h"
#include "tests/online/WLBTestServer.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Set only where the compiler knows __has_feature and reports the address sanitizer; HeldBytes
// picks its way of measuring by it. The two conditions are nested because a preprocessor without
// __has_feature could not parse the inner one.
#define LUMIRA_TEST_ASAN 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {

namespace fs = std::filesystem;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using lumira::test::WLBTestServer;

constexpr const char* kContent = R"({"folders": [
  {"id": 2, "name": "Holidays", "description": "Sun", "albums": [
     {"id": 21, "name": "Rome", "types": [1], "media": [
        {"id": 211, "name": "Forum.jpg", "type": 1, "size": 48213, "width": 64, "height": 48},
        {"id": 212, "name": "Colosseum.jpg", "type": 1}]},
     {"id": 22, "name": "Songs", "types": [3], "media": [
        {"id": 213, "name": "\u00c4rger d\u00e9j\u00e0.jpg", "type": 1}]}]},
  {"id": 1, "name": "Family", "albums": [
     {"id": 11, "name": "Anna", "types": [1, 3, 2], "protected": true, "media": []}]}],
  "total": 1073741824, "used": 52428800, "alltypes": 1, "next": 500})";

// Gives each test its own service, scratch folder and signed-in client, as gtest builds a new
// fixture object for each one. Tests may therefore change the content, cancel or sign out without
// disturbing the others. They compare two views of one action: what the client answers, and what
// the service logged in Requests() or holds in Content().
class AlbumContent : public ::testing::Test {
 protected:
  // The account and the content are in place before the client connects, since Connect already
  // signs in with that account. Without the two programs the test is skipped before the service is
  // asked for anything.
  void SetUp() override {
    if (!HaveProgram("openssl") || !HaveProgram("python3")) GTEST_SKIP() << "needs openssl, python3";
    ASSERT_TRUE(server_.Running());
    server_.AddAccount("ann", "pw-7");
    server_.SetContent(kContent);
    wlb::ClientSettings settings;
    settings.serviceUrl = server_.BaseUrl();
    settings.caFile = server_.CaFile();
    settings.timeoutMs = 20000;
    client_ = std::make_unique<wlb::OnlineAlbumClient>(settings);
    ASSERT_EQ(client_->Connect("", "ann", "pw-7"), 0);
  }

  // Reads the client's last error, so it belongs directly after the call that failed. The message
  // is copied out only if the caller passes a string.
  int32_t LastCode(std::string* text = nullptr) const {
    int32_t code = 0;
    std::string message;
    client_->GetLastError(code, message);
    if (text) *text = message;
    return code;
  }

  WLBTestServer server_;
  TempDir dir_;
  // Declared last and so destroyed first: the client is gone before the scratch folder and the
  // service it talks to.
  std::unique_ptr<wlb::OnlineAlbumClient> client_;
};

TEST_F(AlbumContent, ListsFoldersAlbumsAndMediaInTheServicesOrder) {
  std::vector<wlb::TWLBFolder> folders;
  ASSERT_EQ(client_->GetFolders(folders), 0);
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0].name, "Holidays");
  EXPECT_EQ(folders[0].albumCount, 2);
  EXPECT_EQ(folders[1].name, "Family");

  std::vector<wlb::TWLBAlbumRecord> albums;
  ASSERT_EQ(client_->GetAlbums(2, albums), 0);
  ASSERT_EQ(albums.size(), 2u);
  EXPECT_EQ(albums[0].name, "Rome");
  EXPECT_EQ(albums[0].folderId, 2);
  EXPECT_EQ(albums[0].contentTypes[0], 1);
  EXPECT_EQ(albums[1].contentTypes[0], 3);
  // The vector still holds the two albums of folder 2; the call has to replace them, so that
  // albums[0] is now "Anna".
  ASSERT_EQ(client_->GetAlbums(1, albums), 0);
  // The service names three types, and the fourth place has to read 0: unused places are zero, and
  // the order given is kept.
  EXPECT_EQ((std::vector<int32_t>(albums[0].contentTypes.begin(), albums[0].contentTypes.begin() + 4)),
            (std::vector<int32_t>{1, 3, 2, 0}));

  std::vector<wlb::TWLBMedia> media;
  ASSERT_EQ(client_->GetMedia(21, media), 0);
  ASSERT_EQ(media.size(), 2u);
  EXPECT_EQ(media[0].name, "Forum.jpg");
  EXPECT_EQ(media[0].fileSize, 48213u);
  EXPECT_EQ(media[1].id, 212);
  wlb::TWLBMedia details;
  ASSERT_EQ(client_->GetMediaDetails(211, details), 0);
  EXPECT_EQ(details.width, 64);

  uint64_t total = 0, used = 0;
  ASSERT_EQ(client_->GetStorage(total, used), 0);
  EXPECT_EQ(total, 1073741824u);
  EXPECT_EQ(used, 52428800u);

  std::string text;
  // media still holds the two entries of album 21 here. The unknown album 99 must both fail and
  // empty the vector, so that no caller shows the old list for the new album.
  EXPECT_LT(client_->GetMedia(99, media), 0);
  EXPECT_EQ(LastCode(&text), 10008);
  EXPECT_EQ(text, "The folder or the album which you entered does not exist.");
  EXPECT_TRUE(media.empty());

  // Only a session asks: signed out, nothing goes to the service.
  const size_t before = server_.Requests().size();
  client_->Disconnect();
  EXPECT_LT(client_->GetFolders(folders), 0);
  EXPECT_EQ(LastCode(), wlb::kErrorLogin);
  EXPECT_EQ(server_.Requests().size(), before + 1);  // the sign-out
}

// The service is given the preview and the file of 211 under separate keys with different bytes,
// so a download of the wrong kind shows in the content. Media 999 has neither, and its target must
// not come into being.
TEST_F(AlbumContent, DownloadsPreviewsAndFilesCompleteOrNotAtAll) {
  server_.SetMediaFile("211", "the whole picture");
  server_.SetMediaFile("211.preview", "a small picture");
  const struct Case {
    const char* what;
    int32_t media;
    wlb::OnlineAlbumClient::DownloadKind kind;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"preview", 211, wlb::OnlineAlbumClient::kPreview, true, "a small picture"},
      {"file", 211, wlb::OnlineAlbumClient::kMediaFile, true, "the whole picture"},
      {"unknown media", 999, wlb::OnlineAlbumClient::kMediaFile, false, ""},
  };
  for (const Case& c : cases) {
    // The target is named after the case, so each download has a file of its own and the count at
    // the end can tell them apart.
    const std::string target = dir_.file(std::string(c.what) + ".jpg");
    EXPECT_EQ(client_->DownloadMedia(21, c.media, c.kind, target) == 0, c.ok) << c.what;
    EXPECT_EQ(fs::exists(target), c.ok) << c.what;
    if (c.ok) EXPECT_EQ(TempDir::read(target), c.bytes) << c.what;
    if (!c.ok) EXPECT_EQ(LastCode(), 10009) << c.what;
  }
  // No partial file stays beside the targets.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_.path())) files += entry.is_regular_file() ? 1 : 0;
  // Two cases succeed, so two files are right; a third would be a remnant of the failed download
  // or of a temporary name.
  EXPECT_EQ(files, 2u);
}

// The steps build on each other and must run in this order: the folder is made before the album
// that goes into it, and the album is deleted before its folder. Both records are shared by
// reference, because creating fills in the id that the later steps use.
TEST_F(AlbumContent, CreatesRenamesAndDeletesWithOneRequestEach) {
  wlb::TWLBFolder folder;
  folder.name = "Trips";
  folder.description = "All trips";
  wlb::TWLBAlbumRecord album;
  album.name = "Paris & <Lyon>";
  album.description = "May";
  album.contentTypes[0] = 1;
  const struct Step {
    const char* what;
    std::function<int32_t()> call;
    std::string expectInContent;
    bool expectGone;
  } steps[] = {
      {"new folder", [&] { return client_->CreateFolder(folder); }, "\"Trips\"", false},
      {"new album", [&] { album.folderId = folder.id; return client_->CreateAlbum(album); },
       "\"Paris & <Lyon>\"", false},
      {"rename album", [&] { album.name = "Nice"; return client_->RenameAlbum(album); }, "\"Nice\"", false},
      {"rename folder", [&] { folder.name = "Journeys"; return client_->RenameFolder(folder); }, "\"Journeys\"",
       false},
      {"delete album", [&] { return client_->DeleteAlbum(album.id); }, "\"Nice\"", true},
      {"delete folder", [&] { return client_->DeleteFolder(folder.id); }, "\"Journeys\"", true},
  };
  for (const Step& step : steps) {
    const size_t before = server_.Requests().size();
    EXPECT_EQ(step.call(), 0) << step.what;
    // Counted for each step, so a client that fetched the content again after a change would fail
    // here.
    EXPECT_EQ(server_.Requests().size(), before + 1) << step.what;
    // The search text includes the quotation marks, so it matches a whole JSON string and not a
    // part of a longer name. After a rename it looks for the new name.
    const bool present = server_.Content().find(step.expectInContent) != std::string::npos;
    EXPECT_EQ(present, !step.expectGone) << step.what;
  }
  // New ids come after the content's "next" value of 500, and the album, made second, gets a
  // higher one than its folder.
  EXPECT_GT(folder.id, 500);
  EXPECT_GT(album.id, folder.id);

  // A refused deletion changes nothing and is told with the program's text.
  const std::string content = server_.Content();
  std::string text;
  EXPECT_LT(client_->DeleteAlbum(11), 0);
  EXPECT_EQ(LastCode(&text), 10029);
  EXPECT_EQ(text, "The object (folder, album, or media file) cannot be deleted.");
  EXPECT_FALSE(wlb::ErrorStopsLoop(10029));
  EXPECT_EQ(server_.Content(), content);
}

// A move is one request; the media then lies in the target album only. A
// media the album does not hold is refused and nothing moves.
TEST_F(AlbumContent, MovesAMediaIntoAnotherAlbumWithOneRequest) {
  const size_t before = server_.Requests().size();
  ASSERT_EQ(client_->MoveMedia(21, 22, 212), 0);
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_EQ(requests.size(), before + 1);
  // The whole log line is compared: source album, media and target, each under its own name, so
  // swapped arguments to MoveMedia would be caught.
  EXPECT_EQ(requests.back(), "POST /wlb/move album=21 media=212 target=22");
  std::vector<wlb::TWLBMedia> rome, songs;
  ASSERT_EQ(client_->GetMedia(21, rome), 0);
  ASSERT_EQ(client_->GetMedia(22, songs), 0);
  ASSERT_EQ(rome.size(), 1u);
  EXPECT_EQ(rome[0].id, 211);
  // "Songs" held 213 already, so the moved 212 comes second: a moved media goes to the end of the
  // target's list.
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[1].id, 212);

  // The same call again: 21 no longer holds 212, so it is refused, and the list read afterwards
  // still has two entries, not a duplicate.
  EXPECT_LT(client_->MoveMedia(21, 22, 212), 0) << "Rome holds it no more";
  EXPECT_EQ(LastCode(), 10008);
  ASSERT_EQ(client_->GetMedia(22, songs), 0);
  EXPECT_EQ(songs.size(), 2u);
}

// Follows a drag from the service to the receiving program: Render downloads the files,
// DropFilesBlock packs their paths as CF_HDROP, and the display turns that block into the
// text/uri-list a desktop target reads. The name has umlauts and a space, so both the local file
// name and its escaping are tried. In the literals a hex escape takes in all hex digits that
// follow, so a name with a letter from a to f right after one would have to be split.
TEST_F(AlbumContent, DraggedMediaArriveAsUtf8FileUris) {
  server_.SetMediaFile("213", "umlauts");
  server_.SetMediaFile("211", "forum");
  const std::string temporary = dir_.file("tmp");
  fs::create_directory(temporary);
  // The second one is gone from the service: the others are dropped.
  CWLBMediaSource source(*client_, 22, {{213, "\xC3\x84rger d\xC3\xA9j\xC3\xA0.jpg"}, {999, "gone.jpg"}, {211, "Forum.jpg"}},
                         temporary);
  ASSERT_FALSE(source.Folder().empty());
  // Two of the three arrive. Files() still keeps three entries in the order given, and the failed
  // one is told by its empty localPath, so indices go on matching the media passed in.
  EXPECT_EQ(source.Render(), 2u);
  ASSERT_EQ(source.Files().size(), 3u);
  const std::string first = source.Files()[0].localPath;
  EXPECT_EQ(fs::path(first).filename().string(), "\xC3\x84rger d\xC3\xA9j\xC3\xA0.jpg");
  EXPECT_EQ(TempDir::read(first), "umlauts");
  EXPECT_TRUE(source.Files()[1].localPath.empty());

  const std::vector<BYTE> block = source.DropFilesBlock();
  std::vector<BYTE> list;
  ASSERT_TRUE(lumira::display::RenderTarget({lumira::user::ClipboardBlock{CF_HDROP, block}}, "text/uri-list", list));
  const std::string uris(list.begin(), list.end());
  EXPECT_NE(uris.find(platform::PathToFileUri(first)), std::string::npos) << uris;
  // Each UTF-8 byte outside ASCII is escaped on its own: C3 84 becomes %C3%84, and the space
  // becomes %20.
  EXPECT_NE(uris.find("/%C3%84rger%20d%C3%A9j%C3%A0.jpg"), std::string::npos) << uris;
  EXPECT_NE(uris.find("/Forum.jpg"), std::string::npos) << uris;

  // A drag given up leaves nothing.
  source.Discard();
  EXPECT_TRUE(fs::is_empty(temporary));
}

// The drag's file list is made only for a drop: before it nothing is
// downloaded; the drop downloads once, however often the target asks, and
// a media the service lost is left out. The drop source marks the drop
// and nothing else.
TEST_F(AlbumContent, DraggedMediaAreDownloadedOnlyForTheDrop) {
  server_.SetMediaFile("211", "forum");
  server_.SetMediaFile("212", "colosseum");
  const std::string temporary = dir_.file("tmp");
  fs::create_directory(temporary);
  CWLBMediaSource source(*client_, 21, {{211, "Forum.jpg"}, {999, "gone.jpg"}, {212, "Colosseum.jpg"}}, temporary);
  // Promises the format without data. The target can then see that a file list is on offer, while
  // the files are fetched only when it asks for them after the drop.
  source.DelayRenderData(static_cast<CLIPFORMAT>(CF_HDROP));
  // Counts the download requests in the service's log, successful or not, which makes it a measure
  // of traffic and not of files received.
  auto downloads = [this] {
    const std::vector<std::string> requests = server_.Requests();
    return std::count_if(requests.begin(), requests.end(),
                         [](const std::string& line) { return line.find("/download ") != std::string::npos; });
  };
  IDataObject* data = source.GetDataObject();
  FORMATETC format{static_cast<CLIPFORMAT>(CF_HDROP), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&format), S_OK) << "the list is offered before it exists";
  STGMEDIUM medium{};
  // The format is offered but the button has not been released yet, so the request fails, and the
  // count below shows that nothing was fetched for it.
  EXPECT_NE(data->GetData(&format, &medium), S_OK) << "no list before the drop";
  EXPECT_EQ(downloads(), 0);

  // Works on the same source object: its answer to the drag loop is what switches
  // source.Dropped(), and with it whether GetData may download.
  CWLBDropData dropSource(source);
  // The order matters, as the drop mark stays for the rest of the test. The held button continues
  // the drag, Escape cancels it even with the button down, and only the released button marks the
  // drop. If the last step came earlier, the two others would find Dropped() already true.
  const struct Step {
    BOOL escape;
    DWORD keys;
    HRESULT answer;
    bool dropping;
  } steps[] = {
      {FALSE, static_cast<DWORD>(MK_LBUTTON), S_OK, false},
      {TRUE, static_cast<DWORD>(MK_LBUTTON), DRAGDROP_S_CANCEL, false},
      {FALSE, 0, DRAGDROP_S_DROP, true},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(dropSource.QueryContinueDrag(step.escape, step.keys), step.answer);
    EXPECT_EQ(source.Dropped(), step.dropping);
  }
  // Asked twice, as a drop target may do. Both answers must be the same block, and the second must
  // not start another round of downloads.
  for (int ask = 0; ask < 2; ++ask) {
    ASSERT_EQ(data->GetData(&format, &medium), S_OK) << "ask " << ask;
    std::vector<BYTE> block;
    if (const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(medium.hGlobal))) {
      // The size comes from GlobalSize, so the comparison with DropFilesBlock also requires that
      // the handle is no larger than the list itself.
      block.assign(bytes, bytes + GlobalSize(medium.hGlobal));
      GlobalUnlock(medium.hGlobal);
    }
    // Each successful GetData hands over a medium of its own, which is released before the next
    // request fills the same structure again.
    ReleaseStgMedium(&medium);
    EXPECT_EQ(block, source.DropFilesBlock());
  }
  // Three requests for 211, 999 and 212: the lost one is asked for once too and is not tried again
  // on the second ask.
  EXPECT_EQ(downloads(), 3) << "each media asked once";
  ASSERT_EQ(source.Files().size(), 3u);
  EXPECT_EQ(TempDir::read(source.Files()[0].localPath), "forum");
  EXPECT_TRUE(source.Files()[1].localPath.empty());
  EXPECT_EQ(TempDir::read(source.Files()[2].localPath), "colosseum");
  // Gives back the reference that GetDataObject handed out, before the source discards its files.
  data->Release();
  source.Discard();
  EXPECT_TRUE(fs::is_empty(temporary));
}

// Adds the outside programs that make and measure real media files, and a temporary folder
// separate from the sources. Because conversions alone go into that folder, an empty folder proves
// that the upload cleaned up after itself.
class Uploads : public AlbumContent {
 protected:
  void SetUp() override {
    AlbumContent::SetUp();
    // GTEST_SKIP in the base only returns from the base's SetUp, so without this check the setup
    // would go on after a skip.
    if (IsSkipped()) return;
    if (!HaveProgram("convert") || !HaveProgram("identify") || !HaveProgram("ffmpeg") || !HaveProgram("ffprobe"))
      GTEST_SKIP() << "needs ImageMagick and FFmpeg";
    // Registered before the tests run, as several of them convert FLAC files.
    RegisterACMFileReader();
    fs::create_directory(temporary_);
  }
  bool TemporaryEmpty() const { return fs::is_empty(temporary_); }
  // The scripted account's photo album "Rome".
  static CYVWLBTreeItem PhotoAlbum() {
    // Id, folder and first content type agree with "Rome" in the scripted content, so the local
    // item and the service mean the same album.
    wlb::TWLBAlbumRecord record;
    record.id = 21;
    record.folderId = 2;
    record.contentTypes[0] = 1;
    CYVWLBTreeItem album("Rome");
    album.SetAlbumRecord(record);
    return album;
  }
  // dir_ belongs to the base class and is built before this member, so its path can be used here.
  // The folder itself is made in SetUp.
  std::string temporary_ = dir_.file("tmp");
};

// Each source goes the way of a real upload: CheckAndConvertFile prepares it, KindOfUpload names
// its extension and type, UploadMedia sends it, and then the file the service stored is examined.
// The JPEG is made with quality 60, so an unwanted second encoding would show as changed bytes.
TEST_F(Uploads, ConvertsToWhatTheServiceTakesAndLeavesNoTemporaryFile) {
  const std::string png = dir_.file("Sunset.png");
  const std::string jpeg = dir_.file("Lake.jpg");
  const std::string flac = dir_.file("Tune.flac");
  RunProgram({"convert", "-size", "64x48", "gradient:red-blue", png});
  RunProgram({"convert", "-size", "40x30", "xc:green", "-quality", "60", jpeg});
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-ar", "44100",
              "-ac", "2", flac});
  ASSERT_TRUE(fs::exists(png) && fs::exists(jpeg) && fs::exists(flac));

  const struct Case {
    std::string source;
    std::string stored;
    int32_t type;
    std::string probe;  // what the stored file must show
  } cases[] = {
      {png, "Sunset.JPG", 1, "quality 85"},
      {jpeg, "Lake.JPG", 1, "unchanged"},
      {flac, "Tune.MP3", 2, "mp3 128000"},
  };
  for (const Case& c : cases) {
    // Lives for one round of the loop. A conversion it made is removed when it goes out of scope,
    // which the check after the loop relies on.
    CWLBUploadFile file;
    ASSERT_EQ(file.CheckAndConvertFile(c.source, temporary_), CWLBUploadFile::Result::Ready) << c.source;
    const UploadKind kind = KindOfUpload(file.TypeCode(), true, true, true, true);
    wlb::TWLBMedia record = file.Record();
    // The name sent is the source's stem with the extension of the sent format: "Sunset.png"
    // becomes "Sunset" plus ".JPG".
    record.name = fs::path(c.source).stem().string() + kind.extension;
    record.type = kind.recordType;
    EXPECT_EQ(record.type, c.type);
    ASSERT_EQ(client_->UploadMedia(21, file.Path(), record), 0) << c.source;
    // UploadMedia writes the id the service gave into the record.
    EXPECT_GT(record.id, 500);
    const std::string stored = server_.UploadFolder() + "/" + c.stored;
    ASSERT_TRUE(fs::exists(stored)) << c.stored;
    // The service was told the exact size of what it got.
    const std::string line = server_.Requests().back();
    const std::string size = std::to_string(fs::file_size(stored));
    // "size" is what the client announced and "bytes" what arrived. Both are compared with the
    // stored file, so a wrong announcement and a cut transfer are both found.
    EXPECT_NE(line.find("size=" + size + " bytes=" + size), std::string::npos) << line;
    if (c.probe == "quality 85") {
      EXPECT_EQ(RunProgram({"identify", "-format", "%m %Q", stored}), "JPEG 85");
    } else if (c.probe == "unchanged") {
      EXPECT_EQ(TempDir::read(stored), TempDir::read(jpeg));
    } else {
      EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                            "stream=codec_name,bit_rate", "-of", "csv=p=0", stored}),
                "mp3,128000\n");
    }
  }
  EXPECT_TRUE(TemporaryEmpty());
  // The session went in a header, never in an address the service logs.
  for (const std::string& line : server_.Requests()) EXPECT_EQ(line.find("t-ann"), std::string::npos) << line;
}

// A song or video tells the service its format as sent (a song's bit rate,
// a video's size and bit rate), and each file of a selection what the
// whole selection holds; the manager's own uploads tell no kind.
TEST_F(Uploads, SongsAndVideosTellTheirFormatAndTheSelectionItsKind) {
  // One song and one video go in a single selection, so both log lines must carry the kind of the
  // whole selection, 8, and not a kind of their own.
  const std::string flac = dir_.file("Tune.flac");
  const std::string clip = dir_.file("Clip.mp4");
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-ar", "44100",
              "-ac", "2", flac});
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "1", clip});
  ASSERT_TRUE(fs::exists(flac) && fs::exists(clip));
  wlb::TWLBAlbumRecord record;
  record.id = 11;
  record.folderId = 1;
  CYVWLBTreeItem album("Anna");
  album.SetAlbumRecord(record);
  CWLBPlaylist selection({flac, clip});
  ASSERT_EQ(selection.ContentKind(), 8);
  const AlbumUploadOutcome outcome =
      UploadIntoAlbum(*client_, album, {flac, clip}, {}, CWLBUploadFile::kMp3BitRate, CWLBPlaylist::kPictureQuality,
                      selection.ContentKind());
  EXPECT_TRUE(outcome.messages.empty());
  // Finds the first upload of that name in the log. The space after the name keeps a longer name
  // with the same start from matching. An upload that is missing gives an empty string, which is
  // asserted against before the values are read.
  auto uploadOf = [this](const std::string& name) {
    for (const std::string& line : server_.Requests())
      if (line.rfind("UPLOAD album=11 name=" + name + " ", 0) == 0) return line;
    return std::string();
  };
  // Reads the number after " key=". The 2 stands for the leading space and the equals sign: for
  // "content", 7 letters long, the number starts 9 characters after the match. The leading space
  // keeps a key from matching inside a longer one. A missing key gives -1, which the last check
  // uses to show that no kind was sent.
  auto value = [](const std::string& line, const std::string& key) -> long long {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + key.size() + 2);
  };
  const std::string song = uploadOf("Tune.MP3"), video = uploadOf("Clip.mp4");
  ASSERT_FALSE(song.empty());
  ASSERT_FALSE(video.empty());
  // The song is converted at 128 kbit/s, but the rate told to the service is only held to a window
  // around 128000, not to the exact figure.
  EXPECT_GT(value(song, "bitrate"), 120000) << song;
  EXPECT_LT(value(song, "bitrate"), 136000) << song;
  EXPECT_EQ(value(song, "content"), 8) << song;
  EXPECT_NE(video.find(" width=64 height=48 "), std::string::npos) << video;
  EXPECT_GT(value(video, "bitrate"), 0) << video;
  EXPECT_EQ(value(video, "content"), 8) << video;

  // The same clip with the default arguments, so no selection kind is passed on and the log line
  // must lack the field altogether.
  UploadIntoAlbum(*client_, album, {clip});
  const std::vector<std::string> requests = server_.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(value(requests.back(), "content"), -1) << requests.back();
}

// A photo goes up as the user sees it: the edits of its side file applied
// (a turn makes it upright), its comment as the media's description. A
// photo without edits goes byte for byte.
TEST_F(Uploads, AnEditedPhotoGoesWithItsEditsAndItsComment) {
  const std::string edited = dir_.file("Tower.jpg");
  RunProgram({"convert", "-size", "64x48", "gradient:red-blue", "-quality", "95", edited});
  ASSERT_TRUE(fs::exists(edited));
  {
    // The side file is written and closed inside this block, before the upload reads it; the edits
    // count only once Flush has put them on disk.
    CJpxFile side(platform::ToDrivePath(edited).c_str());
    ASSERT_TRUE(side.SetRotation(90));
    ASSERT_TRUE(side.SetComment("\xc3\x84rger & <b>"));
    ASSERT_TRUE(side.Flush());
  }
  CWLBUploadFile file;
  ASSERT_EQ(file.CheckAndConvertFile(edited, temporary_), CWLBUploadFile::Result::Ready);
  // A turned JPEG cannot go as it is, so a converted copy is made although the format already
  // fits.
  EXPECT_TRUE(file.IsTemporary());
  EXPECT_EQ(file.Record().description, "\xc3\x84rger & <b>");
  // The quarter turn swaps the sides: 64x48 becomes 48x64, and the record must describe the
  // picture as sent, not the source.
  EXPECT_EQ(file.Record().width, 48);
  EXPECT_EQ(file.Record().height, 64);
  wlb::TWLBMedia record = file.Record();
  record.name = "Tower.JPG";
  record.type = 1;
  ASSERT_EQ(client_->UploadMedia(21, file.Path(), record), 0);
  const std::string stored = server_.UploadFolder() + "/Tower.JPG";
  ASSERT_TRUE(fs::exists(stored));
  EXPECT_EQ(RunProgram({"identify", "-format", "%m %Q %wx%h", stored}), "JPEG 85 48x64");
  const std::string line = server_.Requests().back();
  // The comment arrives with its umlaut, ampersand and angle brackets unchanged, so the escaping
  // on the way is undone completely.
  EXPECT_NE(line.find(" description=\xc3\x84rger & <b> width=48 height=64"), std::string::npos) << line;
  EXPECT_FALSE(TemporaryEmpty()) << "the conversion lives while the file is held";
  // Reusing the object for another file, here one that does not exist, has to drop the conversion
  // it held before. The result does not matter here, only the empty folder after it.
  file.CheckAndConvertFile(dir_.file("gone.jpg"), temporary_);
  EXPECT_TRUE(TemporaryEmpty());
}

// A photo's caption goes along for the service to draw where the user put
// it: its text, place and look, its place nudged so that the text box stays
// inside the picture.
TEST_F(Uploads, APhotosCaptionGoesAlongWithItsPlaceAndLook) {
  // The expected place is counted from the side opposite to pos: 0.4 becomes 1 - 0.4 = 0.6 and
  // fits with a half width of 0.1. For 0.1 the mirrored 0.9 with half width 0.2 would reach 1.1,
  // so it moves in to 0.7. For 0.6 with half width 0.45 the mirrored 0.4 sticks out on one side,
  // and moved by 0.45 it would stick out on the other, so 0.5 is taken.
  const struct Place {
    const char* what;
    double pos;
    double half;
    bool centred;
    double x;
  } across[] = {
      {"near the left edge: moved in by half its width", 0.1, 0.2, false, 0.7},
      {"fits where it is", 0.4, 0.1, false, 0.6},
      {"near the right edge: moved in", 0.9, 0.1, false, 0.2},
      {"too wide to move: the middle", 0.6, 0.45, false, 0.5},
      {"at the edge itself: the middle", 1.0, 0.1, false, 0.5},
      {"scrolling or resized: the middle", 0.1, 0.2, true, 0.5},
  };
  for (const Place& p : across) EXPECT_NEAR(UploadCaptionCentreX(p.pos, p.half, p.centred), p.x, 1e-9) << p.what;
  // Downwards the place is not mirrored. With a half height of 0.1, the very edges move by the
  // full height (0.0 to 0.2, 1.0 to 0.8), places near them by half (0.2 to 0.3, 0.8 to 0.7), and
  // the middle is left alone.
  const struct Row {
    const char* what;
    double pos;
    double half;
    double y;
  } down[] = {
      {"at the top: the full text height", 0.0, 0.1, 0.2},
      {"at the bottom: up by the text height", 1.0, 0.1, 0.8},
      {"near the top: down by half", 0.2, 0.1, 0.3},
      {"in the middle: stays", 0.5, 0.1, 0.5},
      {"near the bottom: up by half", 0.8, 0.1, 0.7},
  };
  for (const Row& r : down) EXPECT_NEAR(UploadCaptionTopY(r.pos, r.half), r.y, 1e-9) << r.what;

  const std::string photo = dir_.file("Caption.jpg");
  RunProgram({"convert", "-size", "64x48", "xc:navy", photo});
  {
    CJpxFile side(platform::ToDrivePath(photo).c_str());
    ASSERT_TRUE(side.SetComment("Hello & welcome"));
    // The box runs from 0.1 to 0.3 downwards, so half its height is 0.1. With the vertical place
    // 0.0 set next, the first row of the table above applies, which gives the captiony=0.2000
    // looked for in the log.
    ASSERT_TRUE(side.SetTextBox(CRelativeRect(0.1, 0.1, 0.5, 0.3)));
    ASSERT_TRUE(side.SetTextPos(0.5, 0.0));
    ASSERT_TRUE(side.SetEffects(1));
    ASSERT_TRUE(side.Flush());
  }
  CWLBUploadFile file;
  ASSERT_EQ(file.CheckAndConvertFile(photo, temporary_), CWLBUploadFile::Result::Ready);
  ASSERT_TRUE(file.Details().hasCaption);
  wlb::TWLBMedia record = file.Record();
  record.name = "Caption.JPG";
  record.type = 1;
  // The caption travels in the details, not in the record; the empty argument before them is the
  // progress callback.
  ASSERT_EQ(client_->UploadMedia(21, file.Path(), record, {}, file.Details()), 0);
  const std::string line = server_.Requests().back();
  // Font and size are only required to be present, as no value for them was set here.
  for (const char* part : {" caption=Hello & welcome", " captionbold=1", " captionfont=", " captionsize=",
                           " captiony=0.2000"})
    EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;

  // A scrolling caption runs across the middle with its text's width.
  {
    // Opens the side file written above again, so the comment, box and effect are kept and only
    // the scrolling is added.
    CJpxFile side(platform::ToDrivePath(photo).c_str());
    ASSERT_TRUE(side.SetScrollText(1));
    ASSERT_TRUE(side.Flush());
  }
  CWLBUploadFile scrolling;
  ASSERT_EQ(scrolling.CheckAndConvertFile(photo, temporary_), CWLBUploadFile::Result::Ready);
  ASSERT_TRUE(scrolling.Details().hasCaption);
  EXPECT_TRUE(scrolling.Details().caption.scrolls);
  // Compared exactly, because a scrolling caption takes the middle itself and no calculated place.
  EXPECT_EQ(scrolling.Details().caption.x, 0.5);
  EXPECT_GE(scrolling.Details().caption.textWidth, 5000);

  // A comment without a text box is a description, not a caption.
  const std::string plain = dir_.file("Plain.jpg");
  RunProgram({"convert", "-size", "20x10", "xc:green", plain});
  {
    CJpxFile side(platform::ToDrivePath(plain).c_str());
    ASSERT_TRUE(side.SetComment("Only words"));
    ASSERT_TRUE(side.Flush());
  }
  CWLBUploadFile words;
  ASSERT_EQ(words.CheckAndConvertFile(plain, temporary_), CWLBUploadFile::Result::Ready);
  EXPECT_FALSE(words.Details().hasCaption);
  EXPECT_EQ(words.Record().description, "Only words");
}

// A picture larger than the service takes goes scaled down to fit, its
// proportions kept, for albums and orders alike; one that fits goes byte
// for byte. A limit the service gives out of range counts as none.
TEST_F(Uploads, PicturesGoWithinTheServicesSize) {
  // Three pictures against a limit of 32x32: one too wide, one too tall and one that fits. 64x48
  // is halved to 32x24, 30x60 shrinks by 32/60 to 16x32, and 20x10 is neither enlarged nor encoded
  // again.
  const std::string wide = dir_.file("Wide.png");
  const std::string tall = dir_.file("Tall.jpg");
  const std::string small = dir_.file("Small.jpg");
  RunProgram({"convert", "-size", "64x48", "gradient:red-blue", wide});
  RunProgram({"convert", "-size", "30x60", "gradient:green-blue", "-quality", "90", tall});
  RunProgram({"convert", "-size", "20x10", "xc:green", small});
  ASSERT_TRUE(fs::exists(wide) && fs::exists(tall) && fs::exists(small));
  // A fixed file time, so that the log line can be compared with a known number further down.
  RunProgram({"touch", "-d", "@1500000000", small});
  std::string content = kContent;
  // Inserted before the last closing brace, so the new keys land in the outer object next to
  // "total" and "used".
  content.insert(content.rfind('}'), R"(, "maxwidth": 32, "maxheight": 32)");
  server_.SetContent(content);
  const CYVWLBTreeItem album = PhotoAlbum();
  const AlbumUploadOutcome outcome = UploadIntoAlbum(*client_, album, {wide, tall, small});
  EXPECT_TRUE(outcome.messages.empty());
  const struct Sent {
    const char* name;
    const char* size;
  } sent[] = {{"Wide.JPG", "32x24"}, {"Tall.JPG", "16x32"}, {"Small.JPG", "20x10"}};
  for (const Sent& one : sent) {
    const std::string stored = server_.UploadFolder() + "/" + one.name;
    ASSERT_TRUE(fs::exists(stored)) << one.name;
    EXPECT_EQ(RunProgram({"identify", "-format", "%wx%h", stored}), one.size) << one.name;
  }
  // Equal bytes are the stronger check: a new encoding could have the right size and still lose
  // quality.
  EXPECT_EQ(TempDir::read(server_.UploadFolder() + "/Small.JPG"), TempDir::read(small)) << "a picture that fits";
  const std::vector<std::string> requests = server_.Requests();
  EXPECT_NE(std::find_if(requests.begin(), requests.end(),
                         [](const std::string& line) {
                           return line.rfind("UPLOAD album=21 name=Small.JPG ", 0) == 0 &&
                                  line.find(" width=20 height=10 time=1500000000") != std::string::npos;
                         }),
            requests.end())
      << "the service hears the picture's size and the file's time";
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    EXPECT_NE(entry.path().extension(), ".jpx") << "an upload leaves the user's photos as they were";
  const OrderUploadOutcome order = UploadIntoOrder(*client_, wlb::OnlineAlbumClient::kPrintOrder, {tall});
  ASSERT_EQ(order.sent, 1);
  const std::string pagePrefix = server_.BaseUrl().substr(0, server_.BaseUrl().find('/', 8)) + "/order/";
  ASSERT_EQ(order.page.rfind(pagePrefix, 0), 0u) << order.page;
  const int orderId = std::stoi(order.page.substr(pagePrefix.size()));
  EXPECT_EQ(RunProgram({"identify", "-format", "%wx%h", server_.OrderFolder(orderId) + "/Tall.JPG"}), "16x32");

  content = kContent;
  // One side of the limit is out of range and the other would be usable. The pair counts as a
  // whole, so the height must read 0 as well.
  content.insert(content.rfind('}'), R"(, "maxwidth": 0, "maxheight": 32)");
  server_.SetContent(content);
  wlb::OnlineAlbumClient::Capabilities capabilities;
  ASSERT_EQ(client_->GetCapabilities(capabilities), 0);
  EXPECT_EQ(capabilities.maxPictureWidth, 0);
  EXPECT_EQ(capabilities.maxPictureHeight, 0);
}

// The service may ask for thumbnails, for the standard size or for a
// smallest size, and for a JPEG quality of its own for pictures whose size
// changes; otherwise a changed picture goes with the sender's quality (75
// for a selection sent into the album), and a picture that only becomes a
// JPEG with 85.
TEST_F(Uploads, PicturesGoAsTheServiceAsksForThem) {
  const std::string png = dir_.file("Wide.png");
  RunProgram({"convert", "-size", "300x200", "gradient:red-blue", png});
  ASSERT_TRUE(fs::exists(png));
  CWLBPlaylist selection({png});
  // This changes the quality the selection asks for from 85 to 75, as the two checks at the end
  // show. It has to come before the table, which reads the value.
  selection.SetAlbumUpload();
  const CYVWLBTreeItem album = PhotoAlbum();
  // The source is 300x200. Fitted to 100 wide it gets 66.7, rounded to 67, rows; at 800 wide, 533.
  // For the smallest size the width needs a factor of 2 and the height only 1.5, so the larger one
  // wins and gives 600x400. The 95 asked for is ignored while the size stays the same, leaving 85.
  // A quality of 40 is dropped, so the sender's own 85 applies although the size changes.
  const struct Case {
    const char* what;
    const char* request;
    int quality;
    const char* sent;
  } cases[] = {
      // A thumbnail's fitted side is rounded, as ImageMagick rounds it.
      {"thumbnails within the largest size, with their own quality", R"("picture": "thumbnail", "maxwidth": 40, "maxheight": 20)",
       CWLBPlaylist::kPictureQuality, "40x27 80"},
      {"thumbnails of 100 pixels, with the service's quality", R"("picture": "thumbnail", "quality": 60)",
       CWLBPlaylist::kPictureQuality, "100x67 60"},
      {"the standard size", R"("picture": "standard", "quality": 70)", CWLBPlaylist::kPictureQuality, "800x533 70"},
      {"a smallest size", R"("minwidth": 600, "minheight": 300)", selection.PictureQuality(), "600x400 75"},
      {"its own size: only the format changes", R"("quality": 95)", selection.PictureQuality(), "300x200 85"},
      {"a quality below 50 counts as none", R"("minwidth": 600, "minheight": 300, "quality": 40)",
       CWLBPlaylist::kPictureQuality, "600x400 85"},
  };
  for (const Case& c : cases) {
    std::string content = kContent;
    content.insert(content.rfind('}'), std::string(", ") + c.request);
    server_.SetContent(content);
    // The sender's quality is passed per case, so the table can show when it yields to the
    // service's.
    const AlbumUploadOutcome outcome = UploadIntoAlbum(*client_, album, {png}, {}, CWLBPlaylist::kAudioBitRate, c.quality);
    EXPECT_TRUE(outcome.messages.empty()) << c.what;
    const std::string stored = server_.UploadFolder() + "/Wide.JPG";
    ASSERT_TRUE(fs::exists(stored)) << c.what;
    EXPECT_EQ(RunProgram({"identify", "-format", "%wx%h %Q", stored}), c.sent) << c.what;
    // All cases store under the same name. Without removing the file, the next case could pass its
    // existence check on the old picture.
    fs::remove(stored);
  }
  EXPECT_EQ(selection.PictureQuality(), 75);
  EXPECT_EQ(CWLBPlaylist({png}).PictureQuality(), 85) << "prints and photo books";
}

// An order takes the pictures only, each as a JPEG, after the service was
// told their count; its page comes back for the browser. Without a picture
// no order is opened; a picture for an order the service does not know is
// refused.
TEST_F(Uploads, AnOrderTakesThePicturesAsJpegAndNamesItsPage) {
  // The song stands between the two pictures, so leaving it out must neither end the upload nor be
  // counted: two are sent, and the service is told count=2.
  const std::string png = dir_.file("Sunset.png");
  const std::string jpeg = dir_.file("Lake.jpg");
  const std::string flac = dir_.file("Tune.flac");
  RunProgram({"convert", "-size", "64x48", "gradient:red-blue", png});
  RunProgram({"convert", "-size", "40x30", "xc:green", "-quality", "60", jpeg});
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", flac});
  ASSERT_TRUE(fs::exists(png) && fs::exists(jpeg) && fs::exists(flac));

  const OrderUploadOutcome outcome = UploadIntoOrder(*client_, wlb::OnlineAlbumClient::kPhotoBookOrder, {png, flac, jpeg});
  EXPECT_TRUE(outcome.messages.empty());
  EXPECT_EQ(outcome.sent, 2);
  const std::string pagePrefix = server_.BaseUrl().substr(0, server_.BaseUrl().find('/', 8)) + "/order/";
  ASSERT_EQ(outcome.page.rfind(pagePrefix, 0), 0u) << outcome.page;
  const int order = std::stoi(outcome.page.substr(pagePrefix.size()));
  const std::vector<std::string> requests = server_.Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "ORDER id=" + std::to_string(order) + " kind=book count=2"),
            requests.end());
  const std::string folder = server_.OrderFolder(order);
  EXPECT_EQ(RunProgram({"identify", "-format", "%m %Q", folder + "/Sunset.JPG"}), "JPEG 85");
  // Already a JPEG, so it goes unchanged with its quality of 60, while the PNG before it is
  // encoded with 85.
  EXPECT_EQ(TempDir::read(folder + "/Lake.JPG"), TempDir::read(jpeg));
  EXPECT_FALSE(fs::exists(folder + "/Tune.MP3"));
  for (const std::string& line : requests) {
    EXPECT_EQ(line.find("t-ann"), std::string::npos) << line;
    if (line.rfind("ORDERUPLOAD", 0) != 0) continue;
    // The service was told the exact size of what it got.
    const std::string size = line.substr(line.find(" size=") + 6, line.find(" bytes=") - line.find(" size=") - 6);
    // Reads from behind " bytes=" (7 characters) to the end of the line, so this works only while
    // the byte count is the last field logged.
    EXPECT_EQ(line.substr(line.find(" bytes=") + 7), size) << line;
  }

  const size_t before = server_.Requests().size();
  const OrderUploadOutcome sounds = UploadIntoOrder(*client_, wlb::OnlineAlbumClient::kPrintOrder, {flac});
  EXPECT_EQ(sounds.sent, 0);
  EXPECT_TRUE(sounds.page.empty());
  // An unchanged count means that not even an order was opened, which would have left an empty one
  // at the service.
  EXPECT_EQ(server_.Requests().size(), before) << "no order without a picture";

  // The number lies far above the order just made, so the service cannot know it. The picture
  // itself is good; the refusal concerns the order alone.
  EXPECT_LT(client_->UploadOrderPicture(order + 1000, jpeg, "Lake.JPG", fs::file_size(jpeg)), 0);
  EXPECT_EQ(LastCode(), 10008);
}

// An album's music goes as an MP3 (converted where it is not one) under
// the file's own name; what does not end up as an MP3 is not sent; an
// album the service does not know refuses it with the service's code.
TEST_F(Uploads, BackgroundMusicGoesAsAnMp3OrNotAtAll) {
  // The picture and the unknown album both fail, but at different points. The picture is stopped
  // before anything is sent, so there is a message with code 0. The song for album 9999 is
  // converted and sent, and the service's answer supplies code 10008.
  const std::string flac = dir_.file("Tune.flac");
  const std::string png = dir_.file("Cover.png");
  RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", flac});
  RunProgram({"convert", "-size", "16x16", "xc:red", png});
  ASSERT_TRUE(fs::exists(flac) && fs::exists(png));
  const struct Case {
    const char* what;
    std::string source;
    int32_t album;
    bool arrives;
    int32_t code;
  } cases[] = {
      {"audio converted", flac, 21, true, 0},
      {"a picture is no music", png, 21, false, 0},
      {"an unknown album", flac, 9999, false, 10008},
  };
  for (const Case& c : cases) {
    const size_t before = server_.Requests().size();
    const AlbumMusicOutcome outcome = SendAlbumMusic(*client_, c.album, c.source, temporary_);
    EXPECT_EQ(outcome.message.empty(), c.arrives) << c.what << ": " << outcome.message;
    EXPECT_EQ(outcome.code, c.code) << c.what;
    const std::vector<std::string> requests = server_.Requests();
    // The log must have grown in this round; otherwise the line of an earlier round could be taken
    // for this one.
    const bool asked = requests.size() > before && requests.back().rfind("MUSICUPLOAD", 0) == 0;
    // Both rounds with the song reach the service, including the one it refuses; the picture does
    // not.
    EXPECT_EQ(asked, c.source == flac) << c.what;
    EXPECT_TRUE(TemporaryEmpty()) << c.what;
  }
  const std::string stored = server_.UploadFolder() + "/Tune.MP3";
  ASSERT_TRUE(fs::exists(stored));
  EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries", "stream=codec_name",
                        "-of", "csv=p=0", stored}),
            "mp3\n");
  const std::string size = std::to_string(fs::file_size(stored));
  const std::vector<std::string> requests = server_.Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(),
                      "MUSICUPLOAD album=21 name=Tune.MP3 size=" + size + " bytes=" + size),
            requests.end());
}

// A service that stops taking an upload part way: with the client's own
// limit for a stalled transfer (nothing moved for a minute), the upload
// ends with a message that says so well within two minutes, though a
// whole upload may take as long as it keeps moving.
TEST_F(AlbumContent, AnUploadTheServiceStopsTakingEndsWithAMessageWithinTwoMinutes) {
  // The checks on the time below are built on this default, and the fixture does not change it.
  // Its own timeoutMs of 20 seconds must not end the upload, as the lower bound of 59 seconds
  // shows.
  ASSERT_EQ(wlb::ClientSettings{}.stallSeconds, 60) << "the client's own limit";
  server_.StallUploads();
  // Sixteen mebibytes, so that the file does not simply disappear into the connection's buffers
  // before the service stops reading.
  const std::string film = dir_.write("Long.mpg", std::string(16u << 20, 'v'));
  wlb::TWLBMedia record;
  record.name = "Long.MPG";
  record.type = 4;
  // The steady clock does not jump when the system time is set, which matters for a wait of a
  // minute.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_LT(client_->UploadMedia(21, film, record), 0);
  const auto spent = std::chrono::steady_clock::now() - start;
  EXPECT_LT(spent, std::chrono::minutes(2));
  // One second less than the limit, to allow for rounding in the timers.
  EXPECT_GE(spent, std::chrono::seconds(59)) << "a transfer is not ended before the limit";
  std::string text;
  LastCode(&text);
  EXPECT_NE(text.find("stalled"), std::string::npos) << text;
  const std::vector<std::string> requests = server_.Requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "UPLOAD stalled name=Long.MPG"), requests.end());
}

// Covers the two ways an upload can end early: cancelled after the conversion exists, and failed
// during the conversion. The block around the first one matters, as the temporary file is removed
// when the upload file object goes out of scope.
TEST_F(Uploads, ACancelledOrFailedUploadLeavesNoTemporaryFile) {
  const std::string png = dir_.file("Cancelled.png");
  RunProgram({"convert", "-size", "32x32", "xc:yellow", png});
  {
    CWLBUploadFile file;
    ASSERT_EQ(file.CheckAndConvertFile(png, temporary_), CWLBUploadFile::Result::Ready);
    EXPECT_TRUE(file.IsTemporary());
    EXPECT_FALSE(TemporaryEmpty());
    wlb::TWLBMedia record = file.Record();
    record.name = "Cancelled.JPG";
    // Cancelled before the upload starts, so the result does not depend on timing. The mark stays
    // set until ResetCancel takes it back.
    client_->Cancel();
    EXPECT_LT(client_->UploadMedia(21, file.Path(), record), 0);
    EXPECT_EQ(LastCode(), wlb::kErrorSerious);
    client_->ResetCancel();
  }
  EXPECT_TRUE(TemporaryEmpty());
  // A picture that cannot be read is not sent and leaves nothing either.
  const std::string broken = dir_.write("Broken.png", "not a picture");
  CWLBUploadFile file;
  // The extension promises a picture but the bytes are none, so the failure comes from the
  // conversion and not from the choice of file type.
  EXPECT_EQ(file.CheckAndConvertFile(broken, temporary_), CWLBUploadFile::Result::ConversionFailed);
  EXPECT_TRUE(TemporaryEmpty());
  EXPECT_FALSE(fs::exists(server_.UploadFolder() + "/Cancelled.JPG"));
}


// The memory the process holds for its data: the live heap under the
// address sanitizer (whose quarantine keeps freed blocks resident), else
// the resident set.
uint64_t HeldBytes() {
#ifdef LUMIRA_TEST_ASAN
  // Counts only what is allocated now, so blocks waiting in the quarantine do not look like
  // growth.
  return __sanitizer_get_current_allocated_bytes();
#else
  // The first two numbers are the total and the resident size, in pages. The first is read only to
  // reach the second.
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
#endif
}

// Slow, about 15 s on two processors under the sanitizers: five gibibytes really pass through the
// upload, to show the memory stays bounded.
TEST_F(AlbumContent, AFiveGibibyteVideoGoesUpWholeWithBoundedMemory) {
  const std::string video = dir_.file("Long.wmv");
  // The shift is done in 64 bits, as 5 << 30 does not fit a 32-bit int. It gives 5368709120, the
  // number expected in the log, which lies above 4 GiB, so a size cut to 32 bits anywhere on the
  // way would show.
  const uint64_t size = uint64_t{5} << 30;
  {
    const int fd = ::open(video.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);  // sparse: no disk used
    ::close(fd);
  }
  CWLBUploadFile file;
  ASSERT_EQ(file.CheckAndConvertFile(video, dir_.path().string()), CWLBUploadFile::Result::Ready);
  // The video is sent from its own path without a copy; a temporary one would need the full five
  // gibibytes.
  EXPECT_FALSE(file.IsTemporary());
  wlb::TWLBMedia record = file.Record();
  EXPECT_EQ(record.fileSize, size);
  record.name = "Long.WMV";
  record.type = KindOfUpload(file.TypeCode(), false, false, false, true).recordType;
  EXPECT_EQ(record.type, 4);
  // Starts from what the process holds before the upload, so the bound at the end covers the whole
  // process and not just the growth.
  uint64_t peak = HeldBytes();
  uint64_t nextLook = 0;
  uint64_t heard = 0;
  // The progress callback doubles as the probe. It measures about every 64 MiB, some 80 times in
  // all, as doing so on each call would slow the transfer. Its first call is measured in any case,
  // because nextLook starts at 0.
  ASSERT_EQ(client_->UploadMedia(21, file.Path(), record,
                                 [&](uint64_t sent, uint64_t total) {
                                   heard = total;
                                   if (sent < nextLook) return;
                                   nextLook = sent + (uint64_t{64} << 20);
                                   peak = std::max(peak, HeldBytes());
                                 }),
            0);
  // The total reported last must be the full 64-bit size, which also proves that the callback was
  // called at all.
  EXPECT_EQ(heard, size);
  const std::string line = server_.Requests().back();
  EXPECT_NE(line.find("size=5368709120 bytes=5368709120"), std::string::npos) << line;
  // Streamed: never more than a little of the file in memory.
  EXPECT_LT(peak, uint64_t{200} << 20);
}

}  // namespace
