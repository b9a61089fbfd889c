/*
 * Turns a local file into what the online service is sent: the file itself, or a temporary JPEG or
 * MP3 made from it, with a record of its size, format and description. CheckAndConvertFile starts
 * afresh on each call, works out edits and target size for pictures, then picks at most one
 * converter. A converter notes its temporary in m_temporary before writing and changes m_path,
 * m_typeCode and m_record only on success. The temporary stays until Discard, the next call or the
 * destructor. Two free functions map file types to upload kinds and write small previews.
 */
#include "online/manager/CWLBUploadFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/convert/CConversionInfo.h"
#include "audio/convert/CPictureConversion.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/MediaTypes.h"
#include "gfx/dib/CRV_DIBBase.h"
#include "imaging/sidefile/CJpxFile.h"
#include "online/client/OnlineAlbumClient.h"
#include "online/manager/CWLBPreviewCache.h"
#include "online/manager/WLBUploadCaption.h"
#include "platform/files/FileApi.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/media/MediaProbe.h"
#include "platform/files/UniqueFile.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/imaging/PictureDecoders.h"

namespace {

struct Picture {
  std::vector<uint8_t> bits;
  int width = 0;
  int height = 0;
  int stride = 0;
};

bool DecodePicture(const std::string& linuxPath, Picture& picture) {
  std::vector<uint8_t> data;
  const std::string drive = platform::ToDrivePath(linuxPath);
  if (!lumira::imaging::ReadPictureFile(drive.c_str(), data)) return false;
  return lumira::imaging::DecodePictureMemory(
      data.data(), data.size(), drive.c_str(), [&picture](int width, int height, int stride) -> uint8_t* {
        // The decoder calls this with the picture's size and writes into the buffer returned, so
        // `bits` must not be resized before decoding ends.
        picture.width = width;
        picture.height = height;
        picture.stride = stride;
        picture.bits.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
        return picture.bits.data();
      });
}

// What the user sees of a photo is the photo with the edits of its side
// file; the side file's comment goes along as the media's description.
struct PictureEdits {
  bool any = false;
  std::string comment;
  // The picture's size as the user sees it (after crop and turn) and as
  // stored; 0 when the file does not say.
  int width = 0;
  int height = 0;
  int storedWidth = 0;
  int storedHeight = 0;
};

PictureEdits ReadPictureEdits(const std::string& linuxPath) {
  PictureEdits edits;
  const std::string drive = platform::ToDrivePath(linuxPath);
  if (!lumira::imaging::ReadImageFileSize(drive.c_str(), edits.width, edits.height))
    edits.width = edits.height = 0;
  edits.storedWidth = edits.width;
  edits.storedHeight = edits.height;
  CJpxFile side(drive.c_str());
  if (!side.IsValid()) return edits;
  // A side file that holds only a comment leaves this false: the comment is sent, but no
  // conversion is forced.
  edits.any = side.HasEdits();
  char comment[255] = {};
  if (side.GetComment(comment, sizeof comment) > 0) edits.comment = comment;
  if (edits.any && edits.width > 0 && edits.height > 0) {
    const SIZE result = side.GetResultSize(edits.width, edits.height);
    if (result.cx > 0 && result.cy > 0) edits.width = result.cx, edits.height = result.cy;
  }
  return edits;
}

// The size within `boxWidth` x `boxHeight`, proportions kept; the size
// itself when it fits (and `enlarge` is not set) or is not known.
SIZE FitInto(SIZE size, int boxWidth, int boxHeight, bool enlarge) {
  if (size.cx <= 0 || size.cy <= 0 || boxWidth <= 0 || boxHeight <= 0 ||
      (!enlarge && size.cx <= boxWidth && size.cy <= boxHeight))
    return size;
  // Rounded up: the converter fits the picture into the size it is given,
  // so that the side that binds decides its scale.
  const double scale = std::min(static_cast<double>(boxWidth) / size.cx, static_cast<double>(boxHeight) / size.cy);
  // The 1e-9 stops a product a hair above a whole number from being rounded up a pixel. 1000 x 333
  // in a 100 x 100 box has scale 0.1 and gives 100 x 34; the clamp keeps a very thin picture at
  // least one pixel each way and inside the box.
  return SIZE{std::clamp(static_cast<int>(std::ceil(size.cx * scale - 1e-9)), 1, boxWidth),
              std::clamp(static_cast<int>(std::ceil(size.cy * scale - 1e-9)), 1, boxHeight)};
}

// At least `minWidth` x `minHeight`, proportions kept.
SIZE GrowTo(SIZE size, int minWidth, int minHeight) {
  if (size.cx <= 0 || size.cy <= 0 || minWidth <= 0 || minHeight <= 0 || (size.cx >= minWidth && size.cy >= minHeight))
    return size;
  // The larger ratio is taken so that both sides reach their minimum: 300 x 200 for at least 600 x
  // 600 has scale 3 and gives 900 x 600.
  const double scale =
      std::max(static_cast<double>(minWidth) / size.cx, static_cast<double>(minHeight) / size.cy);
  // std::clamp needs its bounds in order, so the minimums must not exceed 65535.
  return SIZE{std::clamp(static_cast<int>(std::ceil(size.cx * scale)), minWidth, 65535),
              std::clamp(static_cast<int>(std::ceil(size.cy * scale)), minHeight, 65535)};
}

struct PictureTarget {
  SIZE size;
  bool resized = false;
  int quality = 0;
};

// Where a picture of `width` x `height` goes as the service's request
// has it, and with which quality.
PictureTarget TargetOfPicture(int width, int height, const CWLBUploadFile::PictureRequest& request, int quality) {
  PictureTarget target{SIZE{width, height}, false, quality};
  // No size means not a picture, or one whose size cannot be read; it counts as not resized and
  // keeps the caller's quality.
  if (width <= 0 || height <= 0) return target;
  if (request.mode == WLBPictureRequest::kThumbnail) {
    // Without both sides in the request the box is 100: 1600 x 1200 has scale 0.0625 and gives 100
    // x 75.
    const int edge = request.width >= 1 && request.height >= 1 ? std::max(request.width, request.height) : 100;
    target.size = FitInto(target.size, edge, edge, false);
    target.resized = true;
    target.quality = request.quality >= 50 ? request.quality : CWLBUploadFile::kThumbnailQuality;
    return target;
  }
  if (request.mode == WLBPictureRequest::kStandardSize) {
    // Smaller pictures are enlarged here too: 400 x 300 becomes 800 x 600, and 1600 x 900 becomes
    // 800 x 450.
    target.size = FitInto(target.size, 800, 600, true);
    target.resized = true;
  }
  target.size = FitInto(target.size, request.width, request.height, false);
  // Runs after FitInto, so where the two conflict the service's minimum wins over its maximum.
  target.size = GrowTo(target.size, request.minWidth, request.minHeight);
  target.resized = target.resized || target.size.cx != width || target.size.cy != height;
  // A requested quality below 50 is passed over, and a higher one counts only for a picture marked
  // as resized.
  if (target.resized && request.quality >= 50) target.quality = request.quality;
  return target;
}

bool IsJpegName(const std::string& path) {
  std::string extension = wlbpath::Extension(path);
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  // Other spellings such as ".jpeg" answer false, so those pictures are converted and go out with
  // the extension .JPG.
  return extension == ".jpg";
}

}  // namespace

CWLBUploadFile::~CWLBUploadFile() { Discard(); }

void CWLBUploadFile::Discard() {
  if (m_temporary.empty()) return;
  // m_temporary names a file after a picture conversion and a folder after an audio one, hence the
  // tree removal.
  platform::RemoveLocalTree(m_temporary);
  m_temporary.clear();
}

std::string CWLBUploadFile::TemporaryFolder() {
  char buffer[MAX_PATH] = {};
  std::string folder;
  if (GetTempPath(sizeof buffer, buffer) && platform::ToLinuxPath(buffer, folder)) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  return platform::TemporaryLinuxFolder();
}

CWLBUploadFile::Result CWLBUploadFile::CheckAndConvertFile(const std::string& source,
                                                           const std::string& temporaryFolder, int mp3BitRate,
                                                           PictureRequest request, int pictureQuality) {
  // Removes the temporary of the last call, so a path handed out for it is no longer valid from
  // here on.
  Discard();
  m_record = wlb::TWLBMedia{};
  m_path = source;
  m_sourceTime = -1;
  m_details = wlb::UploadDetails{};
  if (!platform::IsLocalFile(source)) return Result::Unreadable;
  platform::LocalFileTime(source, m_sourceTime);
  m_typeCode = GetFileTypeOfExtension(source.c_str());
  const UINT mediaClass = GetMediaClassOfType(m_typeCode);
  // Anything but a picture gets zero sizes here, which TargetOfPicture answers with "not resized",
  // so it passes by the first branch below.
  const PictureEdits edits = mediaClass == MediaClassPicture ? ReadPictureEdits(source) : PictureEdits();
  const PictureTarget target = TargetOfPicture(edits.width, edits.height, request, pictureQuality);
  if (edits.any || target.resized) {
    if (!ConvertEditedPicture(source, temporaryFolder, target.resized ? target.size : SIZE{0, 0}, target.quality))
      return Result::ConversionFailed;
  } else if (mediaClass == MediaClassPicture && !IsJpegName(source)) {
    // Only the format changes: the service's standard quality.
    if (!ConvertPicture(source, temporaryFolder, kJpegUploadQuality)) return Result::ConversionFailed;
  } else if (mediaClass == MediaClassAudio && m_typeCode != FileTypeMp3) {
    // An MP3 never comes here and is sent as it is, whatever its bit rate.
    if (!ConvertAudio(source, temporaryFolder, mp3BitRate)) return Result::ConversionFailed;
  } else if (mediaClass == MediaClassPicture) {
    int width = 0, height = 0;
    if (lumira::imaging::ReadImageFileSize(platform::ToDrivePath(source).c_str(), width, height)) {
      m_record.width = width;
      m_record.height = height;
    }
  }
  // The format of a song or video as sent: its bit rate, a video's size.
  if (mediaClass == MediaClassAudio || mediaClass == MediaClassVideo) {
    platform::MediaProbeResult probe;
    // m_path is the converted file by now, so for converted audio the measured bit rate replaces
    // the one ConvertAudio asked for. A failed probe is tolerated.
    if (platform::ProbeMediaFile(platform::ToDrivePath(m_path).c_str(), probe)) {
      if (probe.bitRate > 0 && probe.bitRate <= INT32_MAX) m_record.bitRate = static_cast<int32_t>(probe.bitRate);
      if (mediaClass == MediaClassVideo && probe.hasVideo && probe.width > 0 && probe.height > 0) {
        m_record.width = probe.width;
        m_record.height = probe.height;
      }
    }
  }
  // The size of what is sent, whatever the source was.
  uint64_t size = 0;
  if (!platform::LocalFileSize(m_path, size)) return Result::Unreadable;
  m_record.fileSize = size;
  m_record.value387 = 88;
  m_record.description = edits.comment;
  m_details.fileTime = m_sourceTime;
  // The caption is read from the source, with the stored size before crop and turn, and only when
  // there is a comment.
  m_details.hasCaption = !edits.comment.empty() &&
                         ReadUploadCaption(source, edits.storedWidth, edits.storedHeight, m_details.caption);
  return Result::Ready;
}

bool CWLBUploadFile::ConvertPicture(const std::string& source, const std::string& folder, int quality) {
  Picture picture;
  // Decoding comes first, so an unreadable picture leaves no temporary file behind.
  if (!DecodePicture(source, picture)) return false;
  const std::string target = platform::CreateUniqueFile(folder, "_WLBtemp", ".JPG");
  if (target.empty()) return false;
  // Noted before encoding, so Discard also removes a half-written file.
  m_temporary = target;
  if (!lumira::imaging::EncodeJpegFile(platform::ToDrivePath(target).c_str(), picture.bits.data(), picture.width,
                                       picture.height, true, quality))
    return false;
  m_path = target;
  m_typeCode = FileTypePicture;
  m_record.width = picture.width;
  m_record.height = picture.height;
  return true;
}

bool CWLBUploadFile::ConvertEditedPicture(const std::string& source, const std::string& folder, SIZE size,
                                          int quality) {
  const std::string target = platform::CreateUniqueFile(folder, "_WLBtemp", ".JPG");
  if (target.empty()) return false;
  m_temporary = target;
  TEncoderSettings settings;
  settings.type = kEncoderPicture;
  using namespace picture_area;
  SetAreaInt(settings.area, kConvertFormat, 1);
  std::snprintf(reinterpret_cast<char*>(settings.area + kExtension), kExtensionSize, "%s", "JPG");
  SetAreaInt(settings.area, kApplyEdits, 1);
  SetAreaInt(settings.area, kJpegQuality, quality);
  if (size.cx > 0 && size.cy > 0) {
    SetAreaInt(settings.area, kResize, 1);
    // The service may ask for more pixels than the picture has.
    SetAreaInt(settings.area, kEnlarge, 1);
    SetAreaInt(settings.area, kWidth, size.cx);
    SetAreaInt(settings.area, kHeight, size.cy);
  }
  const std::string drive = platform::ToDrivePath(target);
  if (!CPictureConversion::Copy(platform::ToDrivePath(source).c_str(), drive.c_str(), settings, true)) return false;
  int width = 0, height = 0;
  // The size is read back because the converter keeps the proportions and may write fewer pixels
  // than asked for; a result that cannot be read counts as a failure.
  if (!lumira::imaging::ReadImageFileSize(drive.c_str(), width, height)) return false;
  m_path = target;
  m_typeCode = FileTypePicture;
  m_record.width = width;
  m_record.height = height;
  return true;
}

bool CWLBUploadFile::ConvertAudio(const std::string& source, const std::string& folder, int bitRate) {
  // The encoder names its output after the source; a folder of its own
  // keeps that name from meeting anyone else's file.
  const std::string pattern = platform::MakeUniqueLocalFolder(folder, "WLBUpload_");
  if (pattern.empty()) return false;
  m_temporary = pattern;
  CFileInfo input;
  input.SetPath(platform::ToDrivePath(source).c_str());
  TEncoderSettings settings;
  settings.type = kEncoderLame;
  using namespace lame_area;
  SetAreaInt(settings.area, kSampleRate, 44100);
  SetAreaInt(settings.area, kBitRate, bitRate);
  SetAreaInt(settings.area, kMaxBitRate, bitRate);
  SetAreaInt(settings.area, kAverageBitRate, bitRate);
  SetAreaInt(settings.area, kMode, 2);
  CEncFileInfo target;
  target.SetDestinationFolder(platform::ToDrivePath(pattern).c_str());
  CConversionInfo job(input, settings, target);
  // The job runs only once its target path could be made; a result other than 0 is a failure.
  if (!job.MakeTargetPath() || RunConversionJob(job, 1, nullptr, {}) != 0) return false;
  std::string output;
  if (!platform::ToLinuxPath(job.GetTargetPath(), output)) return false;
  if (!platform::IsLocalFile(output)) return false;
  m_path = output;
  m_typeCode = FileTypeMp3;
  m_record.bitRate = bitRate;
  m_record.value451 = 2;
  m_record.value455 = 44;
  return true;
}

UploadKind KindOfUpload(uint32_t typeCode, bool mixed, bool photo, bool audio, bool video) {
  // The first value tells whether the album takes the file: a mixed album takes each type, others
  // only their own. WMA and unknown types have no extension, so callers must expect a null pointer
  // there.
  switch (typeCode) {
    case FileTypeMp3: return {mixed || audio, 2, ".MP3", 2};
    case FileTypeWmv: return {mixed || video, 4, ".WMV", 3};
    case FileTypeWma: return {mixed || audio, 0, nullptr, 2};
    case FileTypePicture: return {mixed || photo, 1, ".JPG", 1};
    default: return {mixed, 0, nullptr, 4};
  }
}

bool WritePreviewPicture(const std::string& source, const std::string& target, int edge) {
  Picture picture;
  if (!DecodePicture(source, picture) || picture.width <= 0 || picture.height <= 0) return false;
  CRV_DIBBase full;
  if (!full.Create(picture.width, picture.height, 24, 0)) return false;
  const int rows = std::min(picture.height, full.GetHeight());
  // The strides may differ, so rows are copied one by one and no further than the shorter stride.
  // Bytes go over unchanged, so the decoder's rows must have the DIB's 24-bit layout and row
  // order.
  for (int row = 0; row < rows; ++row)
    std::copy_n(picture.bits.data() + static_cast<size_t>(row) * static_cast<size_t>(picture.stride),
                std::min(picture.stride, full.GetStride()), full.GetBits() + static_cast<size_t>(row) * full.GetStride());
  // The 1.0 keeps small pictures from being enlarged. 3200 x 20 with edge 100 has scale 0.03125;
  // the height of 0.625 is cut to 0 and raised to 1.
  const double scale = std::min(1.0, static_cast<double>(edge) / std::max(picture.width, picture.height));
  const int width = std::max(1, static_cast<int>(picture.width * scale));
  const int height = std::max(1, static_cast<int>(picture.height * scale));
  CRV_DIBBase small;
  if (!small.CopyScaled(full, nullptr, width, height, 1, 3)) return false;
  if (small.SaveJPG(platform::ToDrivePath(target).c_str(), 0.75f)) return true;
  // A failed save may have left part of a file, which must not pass for a preview.
  platform::RemoveLocalFile(target);
  return false;
}
