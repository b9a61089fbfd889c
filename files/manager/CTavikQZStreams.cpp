// The stream information of the file-system manager: what only a file's
// content tells (lengths, rates, picture sizes, finer types) and the tags
// of presets and play lists.

#include "files/manager/CTavikQZ.h"

#include <cstring>
#include <memory>
#include <utility>

#include "app/critop/CLogCriticalOperation.h"
#include "app/perf/CAsynchPerformanceMeter.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/FileChangeNotification.h"
#include "files/manager/IEditSideFileTags.h"
#include "files/manager/IMediaBrowserServices.h"
#include "files/manager/Mp3TrailerTags.h"
#include "files/manager/IAudioFileMeasure.h"
#include "files/manager/ReadID3Tags.h"
#include "files/manager/StreamInfo.h"
#include "files/manager/UnsavedEditsNotice.h"
#include "files/manager/VideoReaderFactory.h"
#include "files/media/CTavikID3V2Extension.h"
#include "files/media/CTessoDrmLicenceReader.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaLength.h"
#include "files/model/MediaTypes.h"
#include "files/model/PlayerFileRecord.h"
#include "files/riff/AviHeaderInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/settings/PhotoEditMode.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/DriveMap.h"
#include "platform/files/ShellPath.h"
#include "platform/imaging/CExifFile.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Time.h"
#include "platform/media/MediaProbe.h"
#include "platform/registry/Profile.h"

namespace {

// The finer type of a stream the decoders measured: MPEG audio and video
// and the imported kinds.
DWORD MeasuredType(DWORD type) {
  switch (type) {
    case 18: return 19;
    case 5: return 31;
    case 20: return 21;
    case 29: return 30;
    default: return type;
  }
}

// The media type of ".rvv" motion-JPEG videos.
constexpr DWORD kRvvVideoType = 16;

constexpr LONGLONG kUnknown = -1;

bool IsOneOf(DWORD type, std::initializer_list<DWORD> types) {
  for (DWORD t : types)
    if (t == type) return true;
  return false;
}

// False (and the record's length untouched) when the count cannot be real.
bool SetLengthFromSamples(CFileInfo* record, LONGLONG samples) {
  const LONGLONG ticks = media_length::TicksFromSamples(samples);
  if (ticks < 0) return false;
  record->SetLen(ticks);
  return true;
}

struct ExifReleased {
  void operator()(CExifFile* file) const { file->Release(); }
  void operator()(CExifProperty* property) const { property->Release(); }
};

// The text of a field stored as text; empty for any other field.
CString ExifText(const CExifFile& exif, int tagId) {
  std::unique_ptr<CExifProperty, ExifReleased> property(exif.GetProperty(tagId));
  return property && property->GetType() == CExifProperty::kText ? property->GetText() : CString();
}

constexpr int kExifImageDescription = 270;
constexpr int kExifArtist = 315;
constexpr int kExifDateTimeOriginal = 36867;
constexpr int kExifUserComment = 37510;

// The earlier of the file's creation and last-write time in local time.
SYSTEMTIME FileDate(const CFileInfo& record) {
  FILETIME earliest = *record.GetLastWriteTime();
  if (record.HasCreationTime() && CompareFileTime(record.GetCreationTime(), &earliest) < 0)
    earliest = *record.GetCreationTime();
  FILETIME local{};
  FileTimeToLocalFileTime(&earliest, &local);
  SYSTEMTIME date{};
  FileTimeToSystemTime(&local, &date);
  return date;
}

CAsynchPerformanceMeter& InfoFromExifMeter() {
  static CAsynchPerformanceMeter meter("InfoFromExif", 10, "Explorer", nullptr, 0);
  return meter;
}

// Title, artist, comment and date from the picture's Exif data, each only
// where the record holds none yet; a picture without a capture date takes
// its file's date.
void ReadExifTags(CFileInfo* record, const char* path) {
  CPerformanceMeterScope measure(&InfoFromExifMeter());
  std::unique_ptr<CExifFile, ExifReleased> exif(CExifFile::Create());
  if (!exif || !exif->Open(path)) return;
  const WORD present = record->GetTagFlags();
  const auto take = [&](WORD flag, int tagId, void (CContentInfo::*set)(const char*)) {
    if (present & flag) return;
    const CString text = ExifText(*exif, tagId);
    if (!text.IsEmpty()) (record->*set)(text);
  };
  take(CContentInfo::HasComment, kExifUserComment, &CContentInfo::SetComment);
  take(CContentInfo::HasArtist, kExifArtist, &CContentInfo::SetArtist);
  take(CContentInfo::HasTitle, kExifImageDescription, &CContentInfo::SetTitle);
  if (!(record->GetTagFlags() & CContentInfo::HasDate)) {
    SYSTEMTIME date{};
    if (ParseExifDateTime(ExifText(*exif, kExifDateTimeOriginal).GetString(), date)) record->SetDate(date);
  }
  if (!(record->GetTagFlags() & CContentInfo::HasDate)) record->SetDate(FileDate(*record));
}

// The preset's name and the fixed tags of its kind.
void ReadPresetTags(CFileInfo* record, const char* album, const char* artist, const char* comment) {
  char name[257] = {};
  GetPrivateProfileStringA("Common", "Name", "", name, 256, record->GetPath());
  record->SetTitle(name);
  record->SetAlbum(album);
  record->SetArtist(artist);
  record->SetComment(comment);
  record->SetYear("2001");
}

}  // namespace

void CTavikQZ::ReadAudioPresetTags(CFileInfo* record) {
  if (record) ReadPresetTags(record, "Tinitus", "Trommelf\xC3\xA4ller", "tesso AudioFX Preset");
}

void CTavikQZ::ReadVideoPresetTags(CFileInfo* record) {
  if (record) ReadPresetTags(record, "Veranda", "Augenweide", "tesso VazazOR Preset");
}

void CTavikQZ::StoreCameraTurn(IEditSideFileTags& sideFile, const char* photo, int rotation) {
  SetLastError(0);
  switch (sideFile.StoreRotation(photo, rotation)) {
    case IEditSideFileTags::Stored::kWritten:
      PostFileChangeNotification(photo, photo, 0);
      break;
    case IEditSideFileTags::Stored::kHeldAlready:
      break;
    case IEditSideFileTags::Stored::kNotWritten:
      // The photo still shows upright by its own orientation and the next
      // read tries again; the user hears once a run that turns are not
      // being kept (a full disk would otherwise speak for every photo).
      if (!m_cameraTurnFailureTold.exchange(true)) UnsavedEditsNotice::Post({photo}, GetLastError());
      break;
  }
}

int CTavikQZ::ReadPictureInfo(CFileInfo* record) {
  const CTessoPath path = record->GetPathObject();
  const CString full = path.GetFullPathString();
  // What the user stored beside the photo comes before what the camera wrote.
  IEditSideFileTags* sideFile = GetEditSideFileTags();
  if (sideFile && record->HasEditSideFile()) sideFile->CopyTagsTo(full.GetString(), *record);
  if (m_readExifOnLoad) {
    ReadExifTags(record, full);
    // A photo the camera held turned gets its turn in a side file of its
    // own on the user's fixed and network drives, once: the lists and the
    // viewer then show it upright, and the photo itself stays unchanged.
    const bool ownDrive = record->m_driveType == DRIVE_FIXED || record->m_driveType == DRIVE_REMOTE;
    if (sideFile && ownDrive && !record->HasEditSideFile() && EditsKeptBesideThePhotos())
      if (const int rotation = GetExifRotationOfFile(full); rotation != 0) StoreCameraTurn(*sideFile, full, rotation);
  }
  if (full.GetLength() > 3) {
    CString folder = path.GetFolder();
    while (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
    const int slash = folder.ReverseFind('\\');
    const CString album = slash >= 0 ? folder.Mid(slash + 1) : folder;
    if (!album.IsEmpty() && album.Find(':') < 0) record->SetAlbum(album);
  }
  if (!(record->GetTagFlags() & CContentInfo::HasTitle)) record->SetTitle(path.GetFileTitleString());
  return 1;
}

int CTavikQZ::ReadStreamInfo(CFileInfo* record, BOOL withTags) {
  if (!record) return 0;
  record->SetType(FileTypeNone);
  if (!RefreshFileType(*record) || !IsValidMediaFile(record)) {
    record->SetType(FileTypeUnknown);
    return 0;
  }
  const CString path = record->GetPath();
  DWORD type = record->GetType();
  CLogCriticalOperation critical;
  if (!IsOneOf(type, {3, 4, 14, 15, 25, 28, 33})) critical.Begin(path, "TavikQZ", type == FileTypePicture ? 2587 : 2590);

  LONGLONG lengthMs = kUnknown, samples = kUnknown;
  switch (type) {
    case 8:
      samples = static_cast<LONGLONG>(GetPlayListLength(record));
      lengthMs = samples * 10 / 441;
      if (samples > 0) SetLengthFromSamples(record, samples);
      if (withTags) ReadPlayListTags(record, nullptr);
      return lengthMs >= 0;
    case 9:
      if (withTags) ReadSongSetupInfo(record);
      return 1;
    case 14: case 15: case 22: case 25: case 28: case 33: case 36:
      return 1;
    case FileTypePicture: {
      CString companion;
      if (BrowserFindCompanionFile(path, &companion)) {
        CFileInfo sound;
        if (ReadFileInfoFromDisk(CTessoPath(companion), &sound, 0, nullptr, nullptr) &&
            (sound.m_streamFlags & CStreamInfo::LengthValid))
          record->SetLen(sound.m_length);
      }
      if (withTags) {
        ReadPictureInfo(record);
        int width = 0, height = 0;
        if (lumira::imaging::ReadImageFileSize(path, width, height)) {
          // The size as the photo is shown, which is how it is searched for
          // and sorted (portrait against landscape): the user's stored crop
          // and turn first, else the camera's orientation.
          IEditSideFileTags* sideFile = GetEditSideFileTags();
          SIZE edited{};
          if (sideFile && record->HasEditSideFile() && sideFile->GetEditedSize(path, width, height, edited)) {
            width = edited.cx;
            height = edited.cy;
          } else if (const int rotation = GetExifRotationOfFile(path); rotation == 90 || rotation == 270) {
            std::swap(width, height);
          }
          record->SetSize(static_cast<DWORD>(width), static_cast<DWORD>(height));
        }
      }
      return 0;
    }
    default:
      break;
  }

  const int drive = GetRecordDriveNumber(record);
  CDriveManager* drives = GetDriveManager();
  const bool present = PathIsUNCA(path) || !drives || drive < 0 || drives->IsMediaPresent(drive);
  if (present) {
    bool measured = false;
    if (type == FileTypeMp3 && CTavikID3V2Extension(path).IsShopPurchase())
      record->m_stateA |= CFileInfo::A13_OwnId3Frame;
    if (type == 6) {
      VideoFormatInfo video;
      BOOL dv = FALSE;
      if (ReadAviHeaderInfo(path, &video, &dv)) {
        lengthMs = AviLengthMs(video);
        samples = media_length::SamplesFromMs(lengthMs);
        if (dv) record->SetType(type = 23);
        record->SetSize(static_cast<DWORD>(video.width), static_cast<DWORD>(video.height));
        measured = lengthMs >= 0;
      }
    } else if (type == kRvvVideoType) {
      // FFmpeg knows no ".rvv" container: the video reader reads its header.
      VideoFormatInfo video;
      if (MeasureVideoFile(path, video)) {
        lengthMs = AviLengthMs(video);
        samples = media_length::SamplesFromMs(lengthMs);
        record->SetSize(static_cast<DWORD>(video.width), static_cast<DWORD>(video.height));
        measured = lengthMs >= 0;
      }
    } else if (IsOneOf(type, {FileTypeWmv, FileTypeWma, FileTypeImportedAudio})) {
      CTessoDrmLicenceReader reader;
      if (reader.Open(path) && reader.IsProtected()) {
        record->m_stateA |= CFileInfo::A12_DrmProtected;
        // Protected video and imported audio cannot be played here: they are
        // kept with no length under a type of their own.
        if (type != FileTypeWma) {
          lengthMs = 0;
          samples = 0;
          record->SetType(type = FileTypeProtected);
          measured = true;
        }
      }
      reader.EndFile();
    } else if (IsOneOf(type, {18, 19, 20, 21})) {
      BYTE playerRecord[PlayerFileRecord::Size] = {};
      int resolution[2] = {};
      MpegParseOutput out;
      out.playerRecord = playerRecord;
      out.resolution = resolution;
      if (ParseMpegFile(path, &out) == 0 && out.found) {
        int32_t ms = 0, parsedType = 0;
        int64_t parsedSamples = 0;
        le::Get(playerRecord, PlayerFileRecord::Size, PlayerFileRecord::LengthMs, ms);
        le::Get(playerRecord, PlayerFileRecord::Size, PlayerFileRecord::Type, parsedType);
        le::Get(playerRecord, PlayerFileRecord::Size, PlayerFileRecord::LengthSamples, parsedSamples);
        if (ms > 0 && parsedSamples > 0) {
          lengthMs = ms;
          samples = parsedSamples;
          record->SetType(type = static_cast<DWORD>(parsedType));
          if (resolution[0] > 0) record->SetSize(static_cast<DWORD>(resolution[0]), static_cast<DWORD>(resolution[1]));
          measured = true;
        }
      }
    }
    // The decoder step: a song is measured and its tags read by the reader
    // that plays it.
    bool decoded = false;
    IAudioFileMeasure* decoders = GetAudioFileMeasure();
    if (!measured && decoders && record->GetMediaClass() == MediaClassAudio) {
      int64_t frames = 0;
      double bytesPerSecond = 0;
      if (decoders->Measure(path, withTags ? record : nullptr, frames, bytesPerSecond) && frames > 0 &&
          frames * 1000 / 44100 <= media_length::kMaxMs) {
        samples = frames;
        lengthMs = frames * 1000 / 44100;
        if (bytesPerSecond <= 0 && lengthMs > 0)
          bytesPerSecond = static_cast<double>(record->GetFileSize()) * 1000.0 / static_cast<double>(lengthMs);
        record->SetBitRate(static_cast<float>(bytesPerSecond));
        record->SetType(type = MeasuredType(type));
        measured = decoded = true;
      }
    }
    platform::MediaProbeResult probe;
    bool probed = false;
    if (!measured && !IsOneOf(type, {2})) {
      // The measuring open of the decoders: the probe reads the streams.
      probed = platform::ProbeMediaFile(path, probe);
      if (probed && probe.durationMs > 0 &&
          probe.durationMs <= media_length::kMaxMs) {
        lengthMs = probe.durationMs;
        samples = media_length::SamplesFromMs(lengthMs);
        if (probe.hasVideo && probe.width > 0)
          record->SetSize(static_cast<DWORD>(probe.width), static_cast<DWORD>(probe.height));
        const double bytesPerSecond = probe.bitRate > 0 ? static_cast<double>(probe.bitRate) / 8.0
                                                        : static_cast<double>(record->GetFileSize()) * 1000.0 /
                                                              static_cast<double>(lengthMs);
        record->SetBitRate(static_cast<float>(bytesPerSecond));
        record->SetType(type = MeasuredType(type));
      }
    }
    if (lengthMs >= 0 && !SetLengthFromSamples(record, samples)) lengthMs = kUnknown;
    if (withTags && record->GetMediaClass() == MediaClassAudio && !decoded) {
      ReadID3v2Tags(record);
      if (probed) TakeContainerTags(record, probe.tags);
    }
    if (type == FileTypeMp3) {
      // The program's trailer knows the length it wrote, and the extra time.
      CFileInfo trailer;
      trailer.SetType(FileTypeMp3);
      trailer.SetPath(path);
      ReadMp3TrailerTags(&trailer);
      // The version 1 tag fills what the version 2 tag and the container
      // left open; the version 2 values stand.
      if (withTags) TakeMissingTags(record, trailer);
      if ((trailer.m_streamFlags & CStreamInfo::LengthValid) && trailer.m_length > 0)
        SetLengthFromSamples(record, media_length::SamplesFromTicks(trailer.m_length));
      const LONGLONG lead = media_length::TicksFromSamples(media_length::SamplesFromTicks(trailer.m_leadTime));
      if (trailer.m_leadTime > 0 && lead >= 0 && lead <= 0xFFFFFFFFLL) record->SetLeadTime(static_cast<DWORD>(lead));
    }
  }
  if (withTags) ReadDiscPlayListInfo(record);
  return lengthMs >= 0;
}
