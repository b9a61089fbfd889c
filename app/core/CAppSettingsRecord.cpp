/*
 * Holds the program's settings as one table of typed entries, each with a section, a key, a
 * default and the file it belongs to. The constructor builds the table, Load fills it from the
 * program's and the user's ini file, the getters and setters work on memory alone, and Save writes
 * back what differs. The comparison runs on a text snapshot per entry, taken at loading and
 * renewed at writing. The red-eye rectangle is kept beside the table but follows the same scheme.
 */
#include "app/core/CAppSettingsRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"

namespace {

using Kind = CAppSettingsRecord::Kind;

constexpr int kDriveCount = 26;
constexpr int kCdDriveCount = 4;
// Both the smallest file buffer and the step its size is rounded down to in Load.
constexpr int kMinFileBuffer = 32768;

bool IsDriveKey(const std::string& section) { return section == "Drives"; }

// Strips all trailing backslashes and adds one, so "C:\Pics" and "C:\Pics\\" both give "C:\Pics\".
// An empty folder would become a lone backslash, so the caller has to rule that out.
std::string WithOneBackslash(std::string folder) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder + "\\";
}

}  // namespace

// Writes the fields low byte first and in the order of SYSTEMTIME itself, with the day of the week
// ahead of the day. The year 2005 (0x07D5) becomes the bytes D5 07. SystemTimeFromBytes relies on
// the same order, so the two must change together.
std::vector<BYTE> CAppSettingsRecord::SystemTimeBytes(const SYSTEMTIME& time) {
  const WORD fields[8] = {time.wYear, time.wMonth,  time.wDayOfWeek, time.wDay,
                          time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
  std::vector<BYTE> bytes;
  for (WORD field : fields) {
    bytes.push_back(static_cast<BYTE>(field & 0xFF));
    bytes.push_back(static_cast<BYTE>(field >> 8));
  }
  return bytes;
}

// The reverse of SystemTimeBytes. Data of any other length than a full time gives an all-zero
// time, not a partly filled one.
SYSTEMTIME CAppSettingsRecord::SystemTimeFromBytes(const std::vector<BYTE>& bytes) {
  SYSTEMTIME time{};
  if (bytes.size() != kSystemTimeBytes) return time;
  WORD fields[8];
  for (size_t i = 0; i < 8; ++i) fields[i] = static_cast<WORD>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  time.wYear = fields[0], time.wMonth = fields[1], time.wDayOfWeek = fields[2], time.wDay = fields[3];
  time.wHour = fields[4], time.wMinute = fields[5], time.wSecond = fields[6], time.wMilliseconds = fields[7];
  return time;
}

// Order matters in one place: Load walks the entries as they were added, and a default may be
// worked out from an entry loaded earlier. Defaults starting with "$" are tokens that Resolve
// replaces at load time, when the environment is known.
CAppSettingsRecord::CAppSettingsRecord() {
  const Kind I = Kind::kInt, U = Kind::kUInt, D = Kind::kDouble, T = Kind::kText;
  Add("Keyboard", "KeybVelocity", I, "127");
  Add("Keyboard", "KeybMIDIInKanal", I, "0");
  Add("Keyboard", "KeybOktave", I, "2");
  Add("Keyboard", "TriggerTime", I, "300");
  // The `false` makes an entry read-only as far as the file goes: Load reads it, Save passes over
  // it.
  Add("Path", "Pictures", T, "$pictures", false);
  Add("Path", "Videos", T, "$videos", false);
  Add("Path", "ExternalAVIEncoder-Path", T, "C:\\", false);
  // These two live in the user's file, not the program's, and Save leaves them out while they are
  // empty.
  Add("Path", "Playlist", T, "$myPhotos", true, Where::kUser);
  Add("Path", "BitmapSlideshow", T, "$pictures", true, Where::kUser);
  // Gives Drive_0 to Drive_25. Add copies the key into the entry, so the local buffer can be
  // reused in each round.
  for (int drive = 0; drive < kDriveCount; ++drive) {
    char key[16];
    std::snprintf(key, sizeof key, "Drive_%i", drive);
    Add("Drives", key, T, "");
  }
  Add("Setup", "Intel_PIII", I, "1");
  Add("Setup", "Intel_PIV", I, "1");
  Add("Setup", "Timebase", I, "2");
  Add("Setup", "ShowThumbnails", I, "1");
  Add("Setup", "MultiMonitorSupport", I, "0");
  Add("Setup", "UseAutomaticResolution", I, "1");
  Add("Setup", "EnableAnimatedControls", I, "1");
  Add("Setup", "EnableAutomaticCDDB", I, "0");
  Add("Setup", "UseDirectShowVideo", I, "1");
  Add("Setup", "Force320x240", I, "0");
  Add("Setup", "EnableVideoReadBuffer", I, "1");
  Add("Setup", "VideoFillThreadPriority", I, "-1");
  Add("Setup", "VideoReadBuffersize", I, "10");
  Add("Setup", "DeInterlaceVideo", I, "1");
  Add("Setup", "DDDeviceGUID", T, "");
  Add("Setup", "DDExclSurfaceWidth", I, "320");
  Add("Setup", "DDExclSurfaceHeight", I, "240");
  Add("Setup", "DDExclSurfaceBpp", I, "24");
  Add("Setup", "UseWindowsResolution", I, "0");
  Add("Setup", "DSCorrectAspectRatio", I, "1");
  Add("Setup", "VideoMonitorSizeState", I, "3");
  Add("Setup", "PreferredDVResolution", U, "0");
  Add("Setup", "FullscreenToolbarShown", I, "0");
  Add("DSound", "DSBufferSize", I, "352800");
  // Must stay below DSBufferSize: the token takes a quarter of that entry's value as loaded, so
  // the default 352800 gives 88200. Placed above it, the quarter would come from the plain default
  // and not from the file.
  Add("DSound", "DSWriteLen_Fast", I, "$quarterBuffer");
  Add("DSound", "AnzPlayUnits", I, "1");
  Add("DSound", "FileBufferSize", I, "262144");
  Add("DSound", "MaxSampleTime", U, "15000");
  Add("DSound", "MainVolLeft", D, "1.0");
  Add("DSound", "MainVolRight", D, "1.0");
  Add("DSound", "IgnoreVolume", I, "0");
  Add("DSound", "MonitorVolume", D, "1.0");
  Add("AudioFileManager", "SeekFloppyOnStart", I, "0");
  // Gives the sections DAC_DRIVE0 to DAC_DRIVE3 with the same 18 keys each.
  for (int drive = 0; drive < kCdDriveCount; ++drive) {
    char section[16];
    std::snprintf(section, sizeof section, "DAC_DRIVE%d", drive);
    for (const char* key : {"drivenum", "lazyCheck", "maxSektors", "syncSectors", "mode", "speed", "da_test",
                            "SpinUpMode", "SpinUpTime", "useLastReadable", "useC2", "spinDown", "useParanoid"})
      Add(section, key, I, "0");
    Add(section, "minParanoid", I, "5");
    Add(section, "maxParanoid", I, "20");
    Add(section, "CDText", I, "1");
    Add(section, "StandardToc", I, "0");
    Add(section, "ExtendedTOCFormat", I, "0");
  }
  Add("FirstStart", "CheckedThumbcache", I, "0", false);
  Add("VideoCapture", "VidCapDriver", I, "0");
  Add("CDBURN", "DoSimulate", I, "0");
  Add("CDBURN", "DoFinalize", I, "1");
  Add("CDBURN", "AddTesso", I, "0");
  Add("CDBURN", "RecNumber", I, "0");
  Add("CDBURN", "RecSpeed", I, "-1");
  Add("CDBURN", "ProjType", I, "0");
  Add("CDBURN", "ConvMode", I, "0");
  Add("CDBURN", "DirMode", I, "1");
  Add("RVDB", "UseRecovery", I, "1");
  Add("RVDB", "AutoUpdateRVDB", I, "1");
  Add("RVDB", "ShowFolderColumns", I, "1");
  Add("TroubleShooting", "NoPerformanceCounter", I, "0");
  Add("Slideshow", "Loop", I, "1");
  Add("Slideshow", "DDDeviceGUID", T, "");
  Add("Slideshow", "DDWidth", I, "$desktopWidth");
  Add("Slideshow", "DDHeight", I, "$desktopHeight");
  Add("Slideshow", "DDBpp", I, "24");
  Add("Slideshow", "UseWindowsResolution", I, "1");
  // Find compares with case, so "Videomonitor" and "VideoMonitor" below are separate sections in
  // this table. Load looks up the two limits under this very spelling.
  Add("Videomonitor", "MaxWidth", I, "800");
  Add("Videomonitor", "MaxHeight", I, "600");
  Add("VideoMonitor", "VidMonState", I, "3");
  Add("VideoMonitor", "UserDefVidMonWidth", I, "800");
  Add("VideoMonitor", "UserDefVidMonHeight", I, "600");
  Add("PhotoFX", "LastCreativeFX", I, "8");
  Add("PhotoFX", "FullscreenOptimization", I, "0");
  for (const char* section : {"BitmapConversion", "SlideshowConversion"}) {
    // The first letter tells the two sections apart: bitmaps default to 800 x 600 at quality 85,
    // slideshows to 1024 x 768 at quality 75.
    const bool bitmap = section[0] == 'B';
    Add(section, "JpgQuality", I, bitmap ? "85" : "75");
    Add(section, "Height", I, bitmap ? "600" : "768");
    Add(section, "Width", I, bitmap ? "800" : "1024");
    Add(section, "UseMasterGamma", I, "0");
    Add(section, "ConvType", I, "3");
    Add(section, "EffectUse", I, "2");
    Add(section, "Exporter", I, "0");
    Add(section, "RenderBitmapComment", I, "0", false);
  }
  Add("Video", "MasterGamma", I, "0");
  Add("Video", "StretchSmallImages", I, "1");
  Add("Video", "SaveJpxInfo", I, "1");
  Add("Video", "SaveEXIFInfo", I, "0");
  Add("Display Resources", "GDI Resource Warning Point", I, "25");
  Add("Display Resources", "User Resource Warning Point", I, "25");
  Add("Display Resources", "Show Warning", I, "1");
  // Without a stored date the last check counts as made today, because the three tokens resolve to
  // the current day, month and year.
  Add("Update", "LastCheckDay", I, "$today.day");
  Add("Update", "LastCheckMonth", I, "$today.month");
  Add("Update", "LastCheckYear", I, "$today.year");
  Add("Update", "UpdateNever", I, "0");
  Add("Update", "UpdateInterval", I, "30");
  Add("Explorer", "SelHelp", I, "1");
  Add("Explorer", "NavigatorList", I, "2957");
  Add("Explorer", "BrowseList", I, "2950");
  Add("Explorer", "BrowseListSub", I, "1");
  Add("TwainImport", "AutoNameAndFormat", I, "0");
  Add("TwainImport", "LastPath", T, "");
  Add("TwainImport", "LastFormat", T, "");
  Add("AudioComments", "HideComtFile", I, "1");
  Add("AudioComments", "AutoFileOpts", I, "0");
  Add("AudioComments", "PlayLevel", I, "35014");
  Add("PhotoPrint", "UseWinXPPrintWizard", I, "0");
  Add("PhotoPrint", "AutomaticPreview", I, "1");
  Add("PhotoPrint", "RotateForFit", I, "1");
  Add("PhotoPrint", "UseFX", I, "1");
  Add("PhotoPrint", "UseMasterFX", I, "0");
  Add("PhotoPrint", "BorderlessPrint", I, "1");
  Add("PhotoPrint", "LastPrintLayout", I, "0");
  Add("PhotoPrint", "nNumCopiesForPrint", I, "1");
  Add("PhotoPrint", "bPrintWhiteBorder", I, "0");
  Add("PhotoPrint", "bPrintBitmapComments", I, "1");
  Add("PhotoPrint", "bDrawBorder", I, "0");
  Add("PhotoPrint", "NumPosterParts", I, "1");
  Add("Common", "WriteID3V1", I, "1");
  Add("Common", "WriteID3V2", I, "1");
  Add("Portable", "CurrentDevice", T, "-- no device --");
  Add("Portable", "UseEnumDevice1", I, "0");
  Add("CACHE", "ConvertRVCacheFiles", I, "1", false);
  Add("Backup", "RegTimeInterval", I, "30");
  Add("Backup", "NoRemind", I, "14");
  Add("Backup", "Limits", I, "0");
  Add("Backup", "SizeLimit", I, "600");
  // Resolve has no case for this token; LoadEntry takes the current time straight from the
  // environment for binary entries.
  Add("Backup", "LastBackup", Kind::kBinary, "$now");
  Add("Backup", "FirstRemind", I, "1");
  Add("VideoEngine", "FixedRatioMode", I, "1");
  Add("JpxToAll", "TxtFx", I, "0");
  Add("JpxToAll", "Rotation", I, "0");
  Add("JpxToAll", "Crop", I, "0");
  Add("JpxToAll", "PaletteFX", I, "1");
  Add("JpxToAll", "AutoFX", I, "1");
  Add("JpxToAll", "BlurSharp", I, "0");
}

// Appends an entry without looking for an existing one. Find stops at the first match, so a second
// entry with the same section and key would be out of reach for the getters and setters.
void CAppSettingsRecord::Add(const char* section, const char* key, Kind kind, const char* defaultText, bool saved,
                             Where where) {
  Entry entry;
  entry.section = section;
  entry.key = key;
  entry.kind = kind;
  entry.where = where;
  entry.saved = saved;
  entry.defaultText = defaultText;
  // Until the load, a value is its plain default (tokens read as 0).
  entry.number = defaultText[0] == '$' ? 0 : std::atoi(defaultText);
  entry.real = defaultText[0] == '$' ? 0.0 : std::atof(defaultText);
  if (kind == Kind::kText && defaultText[0] != '$') entry.text = defaultText;
  // The baseline exists from the start, so Save can compare even when nothing has been loaded yet.
  entry.loaded = Snapshot(entry);
  m_entries.push_back(std::move(entry));
}

// Shares the search with the const version. Casting the const away is allowed because this object
// itself is not const here.
CAppSettingsRecord::Entry* CAppSettingsRecord::Find(const char* section, const char* key) {
  return const_cast<Entry*>(static_cast<const CAppSettingsRecord*>(this)->Find(section, key));
}

// Searches from the front and compares section and key with case; null or unknown names give null.
// The result points into the vector, so it must not be kept across an Add, which may move the
// entries.
const CAppSettingsRecord::Entry* CAppSettingsRecord::Find(const char* section, const char* key) const {
  if (!section || !key) return nullptr;
  for (const Entry& entry : m_entries)
    if (entry.section == section && entry.key == key) return &entry;
  return nullptr;
}

// Turns a default into the text used when the file has no value. Plain texts pass unchanged, and
// an unknown token gives an empty text, which the number kinds then read as 0.
std::string CAppSettingsRecord::Resolve(const std::string& defaultText, const Environment& environment) const {
  if (defaultText.empty() || defaultText[0] != '$') return defaultText;
  if (defaultText == "$pictures") return environment.picturesFolder;
  if (defaultText == "$videos") return environment.videosFolder;
  if (defaultText == "$myPhotos") return environment.myPhotosFolder;
  if (defaultText == "$desktopWidth") return std::to_string(environment.desktopWidth);
  if (defaultText == "$desktopHeight") return std::to_string(environment.desktopHeight);
  if (defaultText == "$today.day") return std::to_string(environment.now.wDay);
  if (defaultText == "$today.month") return std::to_string(environment.now.wMonth);
  if (defaultText == "$today.year") return std::to_string(environment.now.wYear);
  if (defaultText == "$quarterBuffer") return std::to_string(GetInt("DSound", "DSBufferSize") / 4);
  return {};
}

void CAppSettingsRecord::LoadEntry(Entry& entry, CRVIniFile& file, const Environment& environment) {
  const char* section = entry.section.c_str();
  const char* key = entry.key.c_str();
  const std::string fallback = Resolve(entry.defaultText, environment);
  switch (entry.kind) {
    case Kind::kInt:
      entry.number = file.GetInt(section, key, std::atoi(fallback.c_str()));
      break;
    case Kind::kUInt:
      // Unsigned values share the int member. A value above the int range shows up as negative
      // there (4294967295 as -1), and WriteEntry casts it back before writing.
      entry.number = static_cast<int>(file.GetUInt(section, key, static_cast<UINT>(std::strtoul(fallback.c_str(), nullptr, 10))));
      break;
    case Kind::kDouble:
      entry.real = file.GetDouble(section, key, std::atof(fallback.c_str()));
      break;
    case Kind::kText:
      entry.text = file.GetString(section, key, fallback.c_str()).GetString();
      break;
    case Kind::kBinary: {
      const std::vector<BYTE> now = SystemTimeBytes(environment.now);
      BYTE buffer[kSystemTimeBytes] = {};
      // Goes in as the room in the buffer and is checked afterwards as the length read. A stored
      // time of another length is dropped in favour of the current time.
      DWORD size = sizeof buffer;
      if (file.GetBinary(section, key, buffer, &size, now.data(), static_cast<DWORD>(now.size())) &&
          size == kSystemTimeBytes)
        entry.bytes.assign(buffer, buffer + size);
      else
        entry.bytes = now;
      break;
    }
  }
}

// Reads every entry first and corrects some values afterwards, since the corrections need the
// loaded state. Calling it again replaces the entries' values in memory, including changes not yet
// saved.
void CAppSettingsRecord::Load(CRVIniFile& program, CRVIniFile& user, const Environment& environment) {
  for (Entry& entry : m_entries) {
    LoadEntry(entry, entry.where == Where::kUser ? user : program, environment);
    // Taken before the corrections below, so a corrected value differs from its baseline and Save
    // writes it back, provided the entry is one that is saved.
    entry.loaded = Snapshot(entry);
  }
  // Values whose stored form needs a rule of its own.
  if (Entry* encoder = Find("Path", "ExternalAVIEncoder-Path"); encoder && encoder->text.empty()) encoder->text = "C:\\";
  // The default only steps in when the fallback is used; a key stored with an empty value would
  // otherwise leave the playlist without a folder.
  if (Entry* playlist = Find("Path", "Playlist"); playlist && playlist->text.empty())
    playlist->text = environment.myPhotosFolder;
  // Rounds down to whole steps of 32768 but never below one: 100000 / 32768 is 3 and gives 98304,
  // while 20000 gives 0 steps and is raised to 32768.
  if (Entry* buffer = Find("DSound", "FileBufferSize"))
    buffer->number = std::max(kMinFileBuffer, buffer->number / kMinFileBuffer * kMinFileBuffer);
  // The stored limits may come from a larger desktop, so they are cut to the current one: 800 on a
  // desktop 640 wide becomes 640.
  if (Entry* width = Find("Videomonitor", "MaxWidth")) width->number = std::min(width->number, environment.desktopWidth);
  if (Entry* height = Find("Videomonitor", "MaxHeight"))
    height->number = std::min(height->number, environment.desktopHeight);
  if (Entry* twain = Find("TwainImport", "LastPath"); twain && twain->text.empty() && !environment.picturesFolder.empty())
    twain->text = WithOneBackslash(environment.picturesFolder);

  // The fallback text holds no number, so a missing key fails the scan below just as a damaged one
  // does. Only four numbers are accepted; otherwise the rectangle keeps its earlier value.
  const CString redEye = program.GetString("VideoEngine", "LastRedEyeRect", "NotFound");
  RECT rect{};
  int left = 0, top = 0, right = 0, bottom = 0;
  if (std::sscanf(redEye.GetString(), "%i,%i,%i,%i", &left, &top, &right, &bottom) == 4) {
    rect = RECT{left, top, right, bottom};
    m_redEye = rect;
    m_redEyeRead = true;
  }
  m_loadedRedEye = m_redEye;
}

// Gives the text by which Save recognises a change. It is only ever compared, never written to a
// file, so it need not match the stored form.
std::string CAppSettingsRecord::Snapshot(const Entry& entry) {
  switch (entry.kind) {
    case Kind::kInt:
    case Kind::kUInt:
      return std::to_string(entry.number);
    case Kind::kDouble: {
      char text[64];
      // Seventeen significant digits are enough to tell any two different doubles apart; fewer
      // could hide a small change of volume from Save.
      std::snprintf(text, sizeof text, "%.17g", entry.real);
      return text;
    }
    case Kind::kText:
      return entry.text;
    case Kind::kBinary:
      // Raw bytes, zeros included: the string is built from a range, so a zero byte does not end
      // it.
      return std::string(entry.bytes.begin(), entry.bytes.end());
  }
  return {};
}

// The counterpart of LoadEntry: each kind has to use the write call that matches its read call
// there, and a new kind needs a case in both and in Snapshot.
void CAppSettingsRecord::WriteEntry(const Entry& entry, CRVIniFile& file) {
  const char* section = entry.section.c_str();
  const char* key = entry.key.c_str();
  switch (entry.kind) {
    case Kind::kInt:
      file.WriteInt(section, key, entry.number);
      break;
    case Kind::kUInt:
      file.WriteUInt(section, key, static_cast<UINT>(entry.number));
      break;
    case Kind::kDouble:
      file.WriteDouble(section, key, entry.real);
      break;
    case Kind::kText:
      file.WriteString(section, key, entry.text.c_str());
      break;
    case Kind::kBinary:
      file.WriteBinary(section, key, entry.bytes.data(), static_cast<DWORD>(entry.bytes.size()));
      break;
  }
}

// Writes an entry when its value changed or when the file lacks its key, so after the first Save
// the defaults stand in the file as well. Unchanged values with a key are left alone.
void CAppSettingsRecord::Save(CRVIniFile& program, CRVIniFile& user) {
  for (Entry& entry : m_entries) {
    if (!entry.saved) continue;
    CRVIniFile& file = entry.where == Where::kUser ? user : program;
    // Paths and drives are kept only when they name something.
    if ((entry.where == Where::kUser || IsDriveKey(entry.section)) && entry.text.empty()) continue;
    const bool changed = Snapshot(entry) != entry.loaded;
    if (!changed && file.HasKey(entry.section.c_str(), entry.key.c_str())) continue;
    WriteEntry(entry, file);
    // The written value is the new baseline, so a second Save does not write it again.
    entry.loaded = Snapshot(entry);
  }
  // The rectangle is four integers of equal size without gaps, so comparing the raw bytes compares
  // the values.
  const bool redEyeChanged = std::memcmp(&m_redEye, &m_loadedRedEye, sizeof m_redEye) != 0;
  // A rectangle that was neither read nor changed is not written, so no key with a meaningless
  // value appears.
  if (m_redEyeRead || redEyeChanged) {
    if (redEyeChanged || !program.HasKey("VideoEngine", "LastRedEyeRect")) {
      char text[64];
      std::snprintf(text, sizeof text, "%i,%i,%i,%i", static_cast<int>(m_redEye.left), static_cast<int>(m_redEye.top),
                    static_cast<int>(m_redEye.right), static_cast<int>(m_redEye.bottom));
      program.WriteString("VideoEngine", "LastRedEyeRect", text);
    }
    m_loadedRedEye = m_redEye;
  }
}

// Tells an unknown key from a real 0 or empty text, which the getters return alike.
bool CAppSettingsRecord::Has(const char* section, const char* key) const { return Find(section, key) != nullptr; }

// The getters do not check the kind. An entry holds separate members for number, real, text and
// bytes, so the getter must fit the entry: on a text entry this one gives only the number parsed
// from the default.
int CAppSettingsRecord::GetInt(const char* section, const char* key) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->number : 0;
}

double CAppSettingsRecord::GetDouble(const char* section, const char* key) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->real : 0.0;
}

std::string CAppSettingsRecord::GetText(const char* section, const char* key) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->text : std::string();
}

std::vector<BYTE> CAppSettingsRecord::GetBinary(const char* section, const char* key) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->bytes : std::vector<BYTE>();
}

// Takes both integer kinds; an unknown key or another kind gives false and changes nothing. Like
// the other setters it touches memory only, and the value reaches the file with the next Save.
bool CAppSettingsRecord::SetInt(const char* section, const char* key, int value) {
  Entry* entry = Find(section, key);
  if (!entry || (entry->kind != Kind::kInt && entry->kind != Kind::kUInt)) return false;
  entry->number = value;
  return true;
}

bool CAppSettingsRecord::SetDouble(const char* section, const char* key, double value) {
  Entry* entry = Find(section, key);
  if (!entry || entry->kind != Kind::kDouble) return false;
  entry->real = value;
  return true;
}

// The exact length is required because LoadEntry and SystemTimeFromBytes accept no other.
bool CAppSettingsRecord::SetBinary(const char* section, const char* key, const std::vector<BYTE>& value) {
  Entry* entry = Find(section, key);
  if (!entry || entry->kind != Kind::kBinary || value.size() != kSystemTimeBytes) return false;
  entry->bytes = value;
  return true;
}

// An empty text is accepted here, but for drives and entries of the user's file Save skips it, and
// the file keeps what it had.
bool CAppSettingsRecord::SetText(const char* section, const char* key, const std::string& value) {
  Entry* entry = Find(section, key);
  if (!entry || entry->kind != Kind::kText) return false;
  entry->text = value;
  return true;
}
