/*
 * Describes where converted files go and works out the full path for each of them. A target starts
 * from Reset's defaults and the remembered conversion folders, may take the tags its sources share
 * through FillFromFiles, and gets a sub-folder named after them. MakeTargetPath then joins
 * destination, sub-folder and a name chosen by m_namingMode, filling gaps in a copy of the
 * source's tags. For CD tracks, album and artist names are remembered per disc in an ini file, so
 * asking for a path can also write to that file.
 */
#include "audio/convert/CEncFileInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/convert/CPictureConversion.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/MediaTypes.h"
#include "files/paths/PathTexts.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegCString.h"
#include "platform/base/CRT.h"
#include "platform/base/Utf8.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"

namespace {

constexpr DWORD kUser = CTessoDRBase::FLAG_USER_SETTINGS;
constexpr const char* kNewAlbumText = "New photo album";
constexpr const char* kTrackText = "Track";
constexpr const char* kVariousText = "Diverse";
// Bits 3 and 4 have no meaning here but are set by a reset, as stored
// targets of older runs expect.
constexpr DWORD kResetSet = CEncFileInfo::kBypassFx | (1u << 3) | (1u << 4) | CEncFileInfo::kContentDateToFileTime;
// Reset applies this mask after kResetSet. Option bits in neither mask keep their value through a
// reset.
constexpr DWORD kResetClear = CEncFileInfo::kAutoStartFirst | CEncFileInfo::kSlideshowList |
                              CEncFileInfo::kIgnoreSubFolder | CEncFileInfo::kDateFromFileTime |
                              CEncFileInfo::kUseSubDirRule | CEncFileInfo::kMakePublic |
                              CEncFileInfo::kNormalise | (1u << 14);

// Null and empty text both stay empty instead of becoming a lone backslash, so callers can test
// for "no folder". Other text ends in exactly the separator needed to append a name directly.
CString AsFolder(const char* text) {
  CString folder(text ? text : "");
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += "\\";
  return folder;
}

// Looks in the ENCODE setting, then the program's folder setting, then the system's own folder.
// Whatever the later steps find is saved under ENCODE, so from then on a change to the other two
// has no effect here. If all fail, the result is empty and nothing is saved.
CString ConversionPath(const char* key, const char* folderKey, int csidl) {
  CRegCString setting("ENCODE", key, "", kUser);
  setting.Load();
  if (!setting.IsEmpty()) return CString(setting);
  CRegCString folder("Path", folderKey, "", kUser);
  folder.Load();
  CString value(folder);
  if (value.IsEmpty()) {
    char path[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, csidl, nullptr, 0, path) == S_OK) value = path;
  }
  if (!value.IsEmpty()) {
    setting = value;
    setting.Save();
  }
  return value;
}

void StoreConversionPath(const char* key, const char* text) {
  // Empty text is ignored, so a remembered path can be replaced but not cleared this way.
  if (!text || !*text) return;
  CRegCString setting("ENCODE", key, "", kUser);
  setting = text;
  setting.Save();
}

// The album file of audio CDs: "Files.ini" in the play-list folder.
bool OpenAlbumFile(CRVIniFile& file) {
  CRegCString folder("Path", "Playlist", "", kUser);
  folder.Load();
  // Callers carry on without the file: names are still made up, but not remembered.
  if (folder.IsEmpty()) return false;
  const CString path = AsFolder(folder) + "Files.ini";
  return file.CRVIniFileOpen(path);
}

CString DiscKey(const CFileInfo& record) {
  CString key;
  // The serial is written as a signed number, so 0xFFFFFFFF becomes "-1". Entries already stored
  // are found by this exact text, so the format has to stay.
  key.Format("%ld", static_cast<long>(static_cast<LONG>(record.m_volumeSerial)));
  return key;
}

}  // namespace

// "C:\Music\Live\song.mp3" gives "Live".
CString CEncFileInfo::FolderNameOf(const char* path) {
  char folder[MAX_PATH] = {};
  std::snprintf(folder, sizeof folder, "%s", path ? path : "");
  RemoveFileName(folder);
  RemoveTrailingBackslashes(folder);
  ReduceToLastComponent(folder);
  return CString(folder);
}

namespace {

CString FileTitleOf(const char* path) {
  char title[MAX_PATH] = {};
  _splitpath(path ? path : "", nullptr, nullptr, title, nullptr);
  return CString(title);
}

// The name fitted so that folder, name and ".wav" stay within a path.
std::string FitName(const CString& folder, const CString& name) {
  // The 4 is for the extension. With MAX_PATH at 260, a folder of 40 characters leaves 215 for the
  // name; 255 is the cap for very short folders.
  const int room = std::min<int>(MAX_PATH - 1 - folder.GetLength() - 4, 255);
  // An empty name makes MakeTargetPath fail instead of giving a path that is cut off.
  if (room <= 0) return {};
  const size_t keep = utf8::FitLength(name.GetString(), static_cast<size_t>(name.GetLength()),
                                      static_cast<size_t>(room));
  return std::string(name.GetString(), keep);
}

}  // namespace

CString GetAudioConversionPath() { return ConversionPath("AudioConversionPath", "My Music", CSIDL_MYMUSIC); }
void SetAudioConversionPath(const char* text) { StoreConversionPath("AudioConversionPath", text); }
CString GetBitmapConversionPath() {
  return ConversionPath("BitmapConversionPath", "My Photos", CSIDL_MYPICTURES);
}
void SetBitmapConversionPath(const char* text) { StoreConversionPath("BitmapConversionPath", text); }

CEncFileInfo::CEncFileInfo() { Reset(); }

CEncFileInfo::CEncFileInfo(const CEncFileInfo& other) : CFileInfo(other), CSubDirProcessor(other) {
  CopyTargetFields(other);
  m_condition = other.m_condition;
}

CEncFileInfo::~CEncFileInfo() = default;

// Shared by the copy constructor and AssignTarget, which add m_condition themselves.
// CEncFileInfoFromTarget lists its fields separately, so a new field has to be added there too.
void CEncFileInfo::CopyTargetFields(const CEncFileInfo& other) {
  m_options = other.m_options;
  m_exportMode = other.m_exportMode;
  m_destination = other.m_destination;
  m_subFolder = other.m_subFolder;
  m_fileName = other.m_fileName;
  m_namingMode = other.m_namingMode;
  m_startNumber = other.m_startNumber;
  m_count = other.m_count;
}

std::unique_ptr<CEncFileInfo> CEncFileInfo::CEncFileInfoFromFile(const CFileInfo* file) {
  auto target = std::make_unique<CEncFileInfo>();
  if (file) target->CFileInfo::CopyFrom(*file);
  // Reset leaves the copied record alone but overwrites the destination with the audio folder, so
  // the picture folder and the sub-folder must be set after it.
  target->Reset();
  if (file && file->GetMediaClass() == MediaClassPicture) target->m_destination = AsFolder(GetBitmapConversionPath());
  target->m_subFolder = AsFolder(kNewAlbumText);
  return target;
}

// Unlike CloneTarget, this leaves m_condition at its default and replaces an empty destination: by
// the bitmap folder for pictures, else by the audio folder that Reset has just put in.
std::unique_ptr<CEncFileInfo> CEncFileInfo::CEncFileInfoFromTarget(const CEncFileInfo& other) {
  auto target = std::make_unique<CEncFileInfo>();
  target->CFileInfo::CopyFrom(other);
  static_cast<CSubDirProcessor&>(*target) = other;
  target->Reset();
  target->m_fileName = other.m_fileName;
  if (!other.m_destination.IsEmpty()) target->m_destination = other.m_destination;
  else if (other.GetMediaClass() == MediaClassPicture) target->m_destination = AsFolder(GetBitmapConversionPath());
  target->m_subFolder = other.m_subFolder;
  target->m_namingMode = other.m_namingMode;
  // Taken over whole, which undoes what Reset did to the option bits.
  target->m_options = other.m_options;
  target->m_exportMode = other.m_exportMode;
  target->m_startNumber = other.m_startNumber;
  target->m_count = other.m_count;
  return target;
}

std::unique_ptr<CEncFileInfo> CEncFileInfo::CloneTarget() const { return std::make_unique<CEncFileInfo>(*this); }

void CEncFileInfo::AssignTarget(const CEncFileInfo& other) {
  if (&other == this) return;
  CFileInfo::CopyFrom(other);
  static_cast<CSubDirProcessor&>(*this) = other;
  CopyTargetFields(other);
  m_condition = other.m_condition;
}

// Touches the target fields only; the tags and the sub-folder rules of the base classes stay,
// which both factory methods rely on. Since it asks for the audio path, constructing a target
// reads the settings and may save one.
void CEncFileInfo::Reset() {
  m_destination = AsFolder(GetAudioConversionPath());
  m_fileName.Empty();
  m_subFolder.Empty();
  m_namingMode = 0;
  m_startNumber = kNoStartNumber;
  m_count = 0;
  m_exportMode = kExportModeNone;
  m_options = (m_options | kResetSet) & ~kResetClear;
}

// Null keeps the present folder and empty text clears it. SetSubFolder differs: there null clears
// as well.
void CEncFileInfo::SetDestinationFolder(const char* text) {
  if (text) m_destination = AsFolder(text);
}

void CEncFileInfo::SetSubFolder(const char* text) { m_subFolder = AsFolder(text); }

void CEncFileInfo::GetTargetFolder(CString& out) const {
  out = m_destination;
  // Both parts end in a backslash, so "D:\Out\" and "Live\" join without a separator.
  if (!m_subFolder.IsEmpty() && !GetOption(kIgnoreSubFolder)) out += m_subFolder;
}

// The target's own media class decides which files count, so it must be set beforehand. The first
// match supplies the tags, and each further one reduces them to what they have in common. With no
// match the tags stay as they were, and the sub-folder is still derived from them.
void CEncFileInfo::FillFromFiles(const std::vector<CFileInfo*>& files) {
  bool first = true;
  for (CFileInfo* file : files) {
    if (!file || file->GetMediaClass() != GetMediaClass()) continue;
    if (first) SetContentInfo(*file);
    else KeepCommonTags(*file);
    first = false;
  }
  DeriveSubFolder();
}

void CEncFileInfo::DeriveSubFolder() {
  // Each tag is cleaned on its own: a "/" or ".." in it names no folder.
  const std::string artist = CleanNamePart(m_artist.GetString());
  const std::string album = CleanNamePart(m_album.GetString());
  const bool hasArtist = (m_tagFlags & HasArtist) && !artist.empty();
  const bool hasAlbum = (m_tagFlags & HasAlbum) && !album.empty();
  std::string name;
  // An album that equals the artist, ignoring case, is not repeated: "Trio" and "TRIO" give
  // "Trio", while "Trio" and "Live" give "Trio - Live".
  if (hasArtist && (!hasAlbum || m_artist.CompareNoCase(m_album) == 0)) name = artist;
  else if (hasAlbum && !hasArtist) name = album;
  else if (hasArtist && hasAlbum) name = artist + " - " + album;
  // Without a usable tag the earlier sub-folder stays, such as the default one from
  // CEncFileInfoFromFile.
  if (!name.empty()) {
    char piece[MAX_PATH] = {};
    std::snprintf(piece, sizeof piece, "%s", name.c_str());
    MakeValidFileName(piece);
    SetSubFolder(piece);
  }
  // CD tracks get mode 2 when a title is set, else mode 4 with an album, else mode 0, which uses
  // the source's display name.
  if (GetType() == FileTypeCdTrack)
    m_namingMode = (m_tagFlags & HasTitle) && !m_title.IsEmpty() ? 2 : hasAlbum ? 4 : 0;
}

// Title and track number are left out, as they belong to the single record. A tag that is flagged
// but empty still overwrites the record's own; a year of 0 does not.
void CEncFileInfo::ApplyTagsTo(CFileInfo* record) const {
  if (!record) return;
  if (m_tagFlags & HasAlbum) record->SetAlbum(m_album);
  if (m_tagFlags & HasArtist) record->SetArtist(m_artist);
  if (GetYear() != 0) record->SetYearNumber(GetYear());
  if (m_tagFlags & HasComment) record->SetComment(m_comment);
  if (m_tagFlags & HasGenre) record->SetGenre(m_genre);
}

void CEncFileInfo::FillAlbumName(CFileInfo* record) {
  if (!record) return;
  CString album;
  if (record->GetType() == FileTypeCdTrack) {
    CRVIniFile file;
    const bool open = OpenAlbumFile(file);
    const CString key = DiscKey(*record);
    // A title that is empty or contains "Track" marks a disc without real names. A named disc
    // stores its album under the disc's key, and an unnamed one looks there for it.
    const bool named = !record->GetTitle().IsEmpty() && record->GetTitle().Find(kTrackText) < 0;
    if (named) {
      album = record->GetAlbum();
      if (open) file.WriteString("AlbumName", key, album);
    } else {
      if (open) album = file.GetString("AlbumName", key, "");
      if (album.IsEmpty()) {
        // NumCD is the number for the next unknown disc. At 1 the album becomes "New photo
        // album_1" and 2 is stored; the same disc later finds its name by key and uses up no
        // further number.
        const int number = open ? file.GetInt("AudioCD", "NumCD", 1) : 1;
        album.Format("%s_%d", kNewAlbumText, number);
        if (open) {
          file.WriteString("AlbumName", key, album);
          file.WriteInt("AudioCD", "NumCD", number + 1);
        }
      }
    }
  } else {
    // Other files take the name of the folder they lie in.
    album = FolderNameOf(record->GetPath());
  }
  record->SetAlbum(album);
}

void CEncFileInfo::FillArtistName(CFileInfo* record) {
  if (!record || record->GetType() != FileTypeCdTrack) return;
  CRVIniFile file;
  const bool open = OpenAlbumFile(file);
  const CString key = DiscKey(*record);
  CString artist;
  // Only titles containing "Track" look up the stored artist. If none is stored, "Diverse" is used
  // and saved, so the disc gets the same answer next time.
  if (record->GetTitle().Find(kTrackText) >= 0) {
    if (open) artist = file.GetString("ArtistName", key, "");
    if (!artist.IsEmpty()) {
      record->SetArtist(artist);
      return;
    }
    artist = kVariousText;
  } else {
    artist = record->GetArtist();
  }
  if (open) file.WriteString("ArtistName", key, artist);
  record->SetArtist(artist);
}

// `out` must hold MAX_PATH characters. With both pointers given, it is an empty string whenever
// the result is false.
bool CEncFileInfo::MakeTargetPath(char* out, const CFileInfo* source, const TEncoderSettings* settings) const {
  if (!out || !source) return false;
  out[0] = 0;
  if (m_namingMode < 0 || m_namingMode > 7) return false;
  const bool cdModel = GetType() == FileTypeCdTrack;
  // The tags are completed on a copy, so the source record stays unchanged.
  CFileInfo copy(*source);
  // The target's tag wins over the source's, and a name is looked up or made only when both are
  // missing. The artist below follows the same order.
  if ((m_tagFlags & HasAlbum) && !m_album.IsEmpty()) copy.SetAlbum(m_album);
  else if (copy.GetAlbum().IsEmpty()) FillAlbumName(&copy);
  if (copy.GetTitle().IsEmpty()) copy.SetTitle(FileTitleOf(source->GetPath()));
  // Digits at the end of the title are dropped, so "Track 07" becomes "Track ". This comes after
  // the title was filled from the file name, so those digits go too, and the word that
  // FillArtistName searches for remains.
  if (cdModel && m_namingMode != 3) {
    CString title = copy.GetTitle();
    int end = title.GetLength();
    while (end > 0 && title[end - 1] >= '0' && title[end - 1] <= '9') --end;
    copy.SetTitle(title.Left(end));
  }
  if ((m_tagFlags & HasArtist) && !m_artist.IsEmpty()) copy.SetArtist(m_artist);
  else if (copy.GetArtist().IsEmpty()) FillArtistName(&copy);
  // The start number is used but not advanced, as the method is const. A caller that numbers
  // several files without tracks has to raise it between calls.
  if (copy.GetTrackNumber() == NoTrack || !(copy.GetTagFlags() & HasTrack))
    copy.SetTrackNumber(static_cast<WORD>(m_startNumber));

  CString folder;
  GetTargetFolder(folder);
  if (GetOption(kUseSubDirRule)) {
    // If the rule yields no folder, the file goes straight into the target folder.
    RvOSAL::RvPath placed;
    if (MakeTargetFolder(placed, RvOSAL::RvPath(folder), CString(source->GetPath()), true))
      folder = AsFolder(placed.GetFullPathString());
  }

  bool result = false;
  if (m_namingMode >= 2 && m_namingMode <= 7) {
    // The placeholder gives ApplyNameToPath a complete path to work the tag-made name into. The
    // ".wav" here and in the other branch remains only if no other extension is found below.
    std::snprintf(out, MAX_PATH, "%sa.wav", folder.GetString());
    result = copy.ApplyNameToPath(m_namingMode, out);
  } else {
    CString name;
    if (m_namingMode == 1) {
      const WORD track = copy.GetTrackNumber();
      // A single file needs no number, so a count of 1 gives the bare name.
      const bool numbered = track != NoTrack && (copy.GetTagFlags() & HasTrack) && m_count != 1;
      if (!numbered) {
        name = m_fileName;
      } else {
        // The count sets the width: 12 files need two digits, so the format becomes "%s_%02u" and
        // track 7 of "Trip" is "Trip_07". A count of 0 is raised to 1, as log10 has no value for
        // 0.
        const int digits = 1 + static_cast<int>(std::log10(static_cast<double>(std::max<DWORD>(m_count, 1))));
        char format[32];
        std::snprintf(format, sizeof format, "%%s_%%0%iu", digits);
        name.Format(format, m_fileName.GetString(), static_cast<unsigned>(track));
      }
    } else {
      // Entries inside a container and CD tracks go by their display name, other sources by their
      // file name without extension.
      const bool entry = (source->m_stateA & A14_InContainer) != 0;
      name = (entry || cdModel) && source->GetDisplayName() ? CString(source->GetDisplayName())
                                                            : FileTitleOf(source->GetPath());
    }
    // The name is a single file name whatever the tags or the user typed.
    char piece[MAX_PATH] = {};
    std::snprintf(piece, sizeof piece, "%s", FitName(folder, name).c_str());
    // Has to happen before the folder is put in front, as afterwards this backslash could not be
    // told from a real separator. "Side A\B" becomes "Side A-B".
    for (char* c = piece; *c; ++c)
      if (*c == '\\') *c = '-';
    result = piece[0] != 0;
    std::snprintf(out, MAX_PATH, "%s%s.wav", folder.GetString(), piece);
  }
  if (!result) {
    out[0] = 0;
    return false;
  }
  MakeValidPath(out);
  if (settings && settings->type == kEncoderPicture) {
    // A picture keeps its own format unless the record converts it: a
    // copy must not be named as another format.
    const CString converted = CPictureConversion::TargetExtension(*settings);
    char ext[MAX_PATH] = {};
    _splitpath(source->GetPath(), nullptr, nullptr, nullptr, ext);
    // The extension is passed without its dot, so ".jpg" from the source goes in as "jpg".
    ReplaceExtension(out, !converted.IsEmpty() ? converted.GetString() : ext[0] == '.' ? ext + 1 : ext);
  } else if (const CString extension = settings ? GetEncoderFileExtension(settings) : CString();
             !extension.IsEmpty()) {
    ReplaceExtension(out, extension);
  }
  // Runs again because the extension has changed since the first pass, and before
  // MakeUniqueFileName so that the name tested there is the final one.
  MakeValidPath(out);
  // A picture record that overwrites keeps the name.
  if (!settings || settings->type != kEncoderPicture || GetAreaInt(settings->area, picture_area::kOverwrite) == 0)
    MakeUniqueFileName(out);
  return true;
}
