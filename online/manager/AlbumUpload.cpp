/*
 * Prepares local files through CWLBUploadFile and sends them to the service as album media, as an
 * album's music or as the pictures of an order. A file is checked and converted first, then named,
 * then uploaded under its record. A negative result from the client means failure, and
 * GetLastError then supplies the text for the outcome. Albums take each file in turn, while an
 * order needs all its pictures ready before it is created.
 */
#include "online/manager/AlbumUpload.h"

#include <algorithm>
#include <memory>

#include "files/model/MediaTypes.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "online/manager/CWLBPreviewCache.h"
#include "online/manager/CWLBUploadFile.h"
#include "online/manager/CYVWLBItems.h"

namespace {

// How the service wants pictures now, asked only when pictures are among
// `paths`; any way when the service does not say.
CWLBUploadFile::PictureRequest ServicePictureRequest(wlb::OnlineAlbumClient& client,
                                                     const std::vector<std::string>& paths) {
  // The kind is judged by the file's extension alone. A batch with only audio or video thus costs
  // no call to the service.
  const bool pictures = std::any_of(paths.begin(), paths.end(), [](const std::string& path) {
    return GetMediaClassOfType(GetFileTypeOfExtension(path.c_str())) == MediaClassPicture;
  });
  if (!pictures) return {};
  wlb::OnlineAlbumClient::Capabilities capabilities;
  // A failed query does not stop the upload: the default request is used, just as when there are
  // no pictures.
  if (client.GetCapabilities(capabilities) < 0) return {};
  CWLBUploadFile::PictureRequest request;
  request.width = capabilities.maxPictureWidth;
  request.height = capabilities.maxPictureHeight;
  request.minWidth = capabilities.minPictureWidth;
  request.minHeight = capabilities.minPictureHeight;
  request.mode = capabilities.pictureMode;
  request.quality = capabilities.pictureQuality;
  return request;
}

}  // namespace

// Sends the files one by one and gathers messages instead of stopping at the first failure; only
// missing storage ends the loop early. `uploaded` becomes true with the first file that gets
// through, so it can stand beside messages about others. `sent` may be empty; when set, it gets
// the path the caller gave, not that of a converted file.
AlbumUploadOutcome UploadIntoAlbum(wlb::OnlineAlbumClient& client, const CYVWLBTreeItem& album,
                                   const std::vector<std::string>& paths,
                                   const std::function<void(const std::string&, const wlb::TWLBMedia&)>& sent,
                                   int mp3BitRate, int pictureQuality, int contentKind) {
  AlbumUploadOutcome outcome;
  const bool mixed = album.GetKind() == CYVWLBTreeItem::Kind::Mixed;
  const std::string temporary = CWLBUploadFile::TemporaryFolder();
  const CWLBUploadFile::PictureRequest request = ServicePictureRequest(client, paths);
  for (const std::string& path : paths) {
    CWLBUploadFile file;
    const CWLBUploadFile::Result prepared =
        file.CheckAndConvertFile(path, temporary, mp3BitRate, request, pictureQuality);
    if (prepared == CWLBUploadFile::Result::ConversionFailed) {
      outcome.messages.push_back("\"" + wlbpath::FileName(path) + "\" could not be converted for the service.");
      continue;
    }
    // Any other result that is not Ready skips the file without a message.
    if (prepared != CWLBUploadFile::Result::Ready) continue;
    const UploadKind kind =
        KindOfUpload(file.TypeCode(), mixed, album.PhotoAllowed(), album.AudioAllowed(), album.VideoAllowed());
    // 0 means no file counted yet, and 4 stands for a mixture. Files with indexes 1 and 1 leave 1;
    // a following 2 turns it into 4, and it then stays 4. This runs before the permission test, so
    // refused files count as well.
    outcome.filterIndex =
        outcome.filterIndex == 0 || outcome.filterIndex == kind.filterIndex ? kind.filterIndex : 4;
    wlb::TWLBMedia record = file.Record();
    // The name keeps the stem of the user's file, but the extension follows what is really sent:
    // the one the kind prescribes or, without one, that of the prepared file. The refusal message
    // below uses this name too.
    record.name = wlbpath::Stem(path) + (kind.extension ? kind.extension : wlbpath::Extension(file.Path()));
    record.type = kind.recordType;
    if (!kind.allowed) {
      outcome.messages.push_back("The file \"" + record.name +
                                 "\" cannot be added to the album because the file's medium type does not match "
                                 "with the album's medium type.");
      continue;
    }
    wlb::UploadDetails details = file.Details();
    details.contentKind = contentKind;
    // The bytes come from the prepared file, which may be a converted copy, so the record must be
    // the one that belongs to it.
    if (client.UploadMedia(album.GetId(), file.Path(), record, {}, details) < 0) {
      int32_t code = 0;
      std::string text;
      client.GetLastError(code, text);
      outcome.messages.push_back(text);
      // Without storage the next files fare no better.
      if (code == wlb::kErrorNoStorage) break;
      continue;
    }
    outcome.uploaded = true;
    if (sent) sent(path, record);
  }
  return outcome;
}

// Prepares one file and sends it as the album's music. `name` is set before the upload, so it does
// not prove success. When preparation fails only the message is set; when the upload fails the
// client's code and text are taken over, with a fixed text in place of an empty one.
AlbumMusicOutcome SendAlbumMusic(wlb::OnlineAlbumClient& client, int32_t albumId, const std::string& path,
                                 const std::string& temporaryFolder) {
  AlbumMusicOutcome outcome;
  CWLBUploadFile file;
  const CWLBUploadFile::Result prepared = file.CheckAndConvertFile(path, temporaryFolder);
  // Only an MP3 plays as an album's music.
  if (prepared != CWLBUploadFile::Result::Ready || file.TypeCode() != FileTypeMp3) {
    outcome.message = "\"" + wlbpath::FileName(path) + "\" could not be converted for the service.";
    return outcome;
  }
  wlb::TWLBMedia record = file.Record();
  record.name = wlbpath::Stem(path) + ".MP3";
  record.type = 2;
  outcome.name = record.name;
  if (client.UploadAlbumMusic(albumId, file.Path(), record) < 0) {
    client.GetLastError(outcome.code, outcome.message);
    if (outcome.message.empty()) outcome.message = "The media file cannot be uploaded.";
  }
  return outcome;
}

namespace {

std::string OrderLastError(wlb::OnlineAlbumClient& client) {
  int32_t code = 0;
  std::string text;
  client.GetLastError(code, text);
  return text;
}

}  // namespace

// Works in two passes, preparing and then sending. Of five paths with one video and one failed
// conversion, three pictures remain, and CreateOrder is told 3. If one of those uploads then
// fails, `sent` is 2 and the page is still handed out.
OrderUploadOutcome UploadIntoOrder(wlb::OnlineAlbumClient& client, int kind, const std::vector<std::string>& paths,
                                   int32_t provider, int pictureQuality) {
  OrderUploadOutcome outcome;
  // The service is told the count first: every picture is prepared before
  // the order opens.
  const std::string temporary = CWLBUploadFile::TemporaryFolder();
  // Both lists grow together, so names[i] belongs to pictures[i]. The prepared files are kept here
  // because the second pass still needs their paths and sizes.
  std::vector<std::unique_ptr<CWLBUploadFile>> pictures;
  std::vector<std::string> names;
  const CWLBUploadFile::PictureRequest request = ServicePictureRequest(client, paths);
  for (const std::string& path : paths) {
    auto file = std::make_unique<CWLBUploadFile>();
    const CWLBUploadFile::Result prepared =
        file->CheckAndConvertFile(path, temporary, CWLBUploadFile::kMp3BitRate, request, pictureQuality);
    if (prepared == CWLBUploadFile::Result::ConversionFailed)
      outcome.messages.push_back("\"" + wlbpath::FileName(path) + "\" could not be converted for the service.");
    // Files that are ready but are not pictures are left out of the order without a message.
    if (prepared == CWLBUploadFile::Result::Ready && GetMediaClassOfType(file->TypeCode()) == MediaClassPicture) {
      // Every picture goes as a JPEG, named as an album upload names it.
      const UploadKind picture = KindOfUpload(file->TypeCode(), true, true, false, false);
      names.push_back(wlbpath::Stem(path) +
                      (picture.extension ? picture.extension : wlbpath::Extension(file->Path())));
      pictures.push_back(std::move(file));
    }
  }
  // With nothing to send no order is created; the outcome then holds at most the conversion
  // messages.
  if (pictures.empty()) return outcome;
  int32_t order = 0;
  std::string page;
  // Any kind other than a photo book is ordered as prints.
  const auto orderKind = kind == wlb::OnlineAlbumClient::kPhotoBookOrder ? wlb::OnlineAlbumClient::kPhotoBookOrder
                                                                         : wlb::OnlineAlbumClient::kPrintOrder;
  if (client.CreateOrder(orderKind, static_cast<int32_t>(pictures.size()), order, page, provider) < 0) {
    outcome.messages.push_back(OrderLastError(client));
    return outcome;
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (client.UploadOrderPicture(order, pictures[i]->Path(), names[i], pictures[i]->Record().fileSize) < 0) {
      outcome.messages.push_back(OrderLastError(client));
      continue;
    }
    ++outcome.sent;
  }
  // The order's page is passed on only when at least one picture arrived, so an empty page tells
  // the caller there is nothing to show.
  if (outcome.sent) outcome.page = page;
  return outcome;
}
