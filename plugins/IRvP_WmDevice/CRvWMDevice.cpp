/*
 * Presents one connected device as a folder tree that can be browsed, written to and asked about
 * itself. EnsureOpen opens the session on first use and starts at the root; from there the
 * position is a stack of levels, each with a folder id and its storage. FindEntry resolves names
 * against that position for entering, opening, deleting and overwriting. The formats or MIME types
 * the device reports are gathered once and decide which files and play lists it takes. While
 * recording, WriteFile collects the ids of new objects and WritePlaylist makes a play list of
 * them.
 */
#include "plugins/IRvP_WmDevice/CRvWMDevice.h"

#include <algorithm>
#include <cstring>

#include "plugins/IRvP_WmDevice/COptionsDlg.h"
#include "plugins/IRvP_WmDevice/CProgressInterface.h"
#include "plugins/IRvP_WmDevice/CRvWMObject.h"
#include "plugins/IRvP_WmDevice/WmFormats.h"
#include "plugins/IRvP_WmDevice/RvPDeviceName.h"
#include "platform/base/CRT.h"
#include "platform/base/CUserInterfaceCallback.h"

namespace {

// Reduces the ways a folder may be written to one form: "[Music]" becomes "Music", and "C:/Music/"
// becomes "\Music", with its leading backslash kept for ChangeFolder to judge.
std::string Normalised(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  while (!text.empty() && text.front() == '[') text.erase(0, 1);
  while (!text.empty() && text.back() == ']') text.pop_back();
  if (const size_t colon = text.find(':'); colon != std::string::npos) text.erase(0, colon + 1);
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

// A name the device is given for a new entry: one name, no way out.
bool IsSingleName(const char* name) {
  return name && *name && !std::strpbrk(name, "\\/:") && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

constexpr const char* kWritingText = "Writing to portable device";

std::string LastNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

CRvWMDevice::CRvWMDevice(const WmDeviceId& id, IWmDeviceSource& source)
    : m_displayName(DisplayNameOf(id)), m_canonicalName(CanonicalNameOf(id)), m_id(id), m_source(source) {}

// m_opened is set before the attempt, so a device that fails to open is not tried again by this
// object; later calls just see the null session.
bool CRvWMDevice::EnsureOpen() {
  if (!m_opened) {
    m_opened = true;
    m_session = m_source.Open(m_id);
    MoveToRoot();
  }
  return m_session != nullptr;
}

std::string CRvWMDevice::DisplayNameOf(const WmDeviceId& id) { return "WMD2: " + id.name; }

// A device without a serial number falls back to its display name, so two such devices of one name
// share a canonical name.
std::string CRvWMDevice::CanonicalNameOf(const WmDeviceId& id) {
  return id.serial.empty() ? DisplayNameOf(id) : id.serial;
}

// The cast picks the IRvPLocalPath part of this object, which the receiver needs behind a void
// pointer. The reference added here is the receiver's to release.
HRESULT CRvWMDevice::QueryInterface(const RvPInterfaceId* id, void** out) {
  if (id && out && SameInterfaceId(*id, IID_IRvPLocalPath)) {
    AddRef();
    *out = static_cast<IRvPLocalPath*>(this);
    return 0;
  }
  return CRvPInterface::QueryInterface(id, out);
}

bool CRvWMDevice::MoveToRoot() {
  if (!m_session) return false;
  m_levels.clear();
  const std::vector<WmEntry> storages = m_session->ListStorages();
  // A single storage is taken as the root itself. With several, or none, m_rootStorage stays 0 and
  // the root is the device level, where the entries are the storages.
  m_rootStorage = storages.size() == 1 ? storages.front().id : 0;
  m_rootText = storages.size() == 1 ? storages.front().name : std::string();
  UpdateFolderText();
  return true;
}

void CRvWMDevice::UpdateFolderText() {
  m_folderText = m_rootText;
  for (const Level& level : m_levels) m_folderText += "\\" + level.name;
}

// Looks in the current folder only, ignoring case, and the first match wins. On a match, storage 0
// means the entry is itself a storage; otherwise it is the storage that holds the entry.
bool CRvWMDevice::FindEntry(const std::string& name, WmEntry& found, uint32_t& storage) {
  if (!m_session) return false;
  std::vector<WmEntry> entries;
  if (m_levels.empty() && !m_rootStorage) {
    entries = m_session->ListStorages();
    storage = 0;
  } else {
    storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
    // Parent 0 stands for the top of a storage, which is also what a level made from a storage
    // carries as its id.
    const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
    if (!m_session->ListChildren(storage, parent, entries)) return false;
  }
  for (const WmEntry& entry : entries) {
    if (_stricmp(entry.name.c_str(), name.c_str()) == 0) {
      found = entry;
      return true;
    }
  }
  return false;
}

// The level keeps the name as the caller spelled it, so the folder text shows that spelling and
// not the device's.
bool CRvWMDevice::EnterChild(const std::string& name) {
  WmEntry entry;
  uint32_t storage = 0;
  if (!FindEntry(name, entry, storage) || !entry.folder) return false;
  // A storage listed at the device level is entered at its top.
  m_levels.push_back(storage ? Level{name, entry.id, storage} : Level{name, 0, entry.id});
  UpdateFolderText();
  return true;
}

// The pointer leads into m_folderText and holds only until the folder changes. At the device level
// with several storages the text is empty, and the answer is RVP_FAILED although the pointer is
// set.
int32_t CRvWMDevice::GetCurrentFolder(const char** folder) {
  EnsureOpen();
  if (folder) *folder = m_folderText.c_str();
  return m_folderText.empty() ? RVP_FAILED : RVP_OK;
}

// Moves one step at a time: ".." goes up and at the root does nothing but still succeeds, while a
// plain name goes down. Longer relative paths and a leading backslash are not supported;
// SetCurrentFolder takes whole paths.
int32_t CRvWMDevice::ChangeFolder(const char* text) {
  if (!EnsureOpen() || !text) return RVP_FAILED;
  const std::string name = Normalised(text);
  if (_stricmp(name.c_str(), "..") == 0) {
    if (!m_levels.empty()) m_levels.pop_back();
    UpdateFolderText();
    return RVP_OK;
  }
  if (name.rfind("..\\", 0) == 0 || name.rfind("\\", 0) == 0) return RVP_NOT_SUPPORTED;
  if (name.empty() || name.find('\\') != std::string::npos) return RVP_FAILED;
  return EnterChild(name) ? RVP_OK : RVP_FAILED;
}

// Takes the text GetCurrentFolder gives. It first returns to the root, so a path that doesn't
// start with the root's text ends there with RVP_OK.
int32_t CRvWMDevice::SetCurrentFolder(const char* text) {
  if (!text || !EnsureOpen() || !MoveToRoot()) return RVP_FAILED;
  const std::string path = text;
  if (path.compare(0, m_rootText.size(), m_rootText) != 0) return RVP_OK;
  size_t at = m_rootText.size();
  // With root text "Card", "Card\Music\Rock" enters Music and then Rock. With several storages the
  // root text is empty, and "\Card\Music" enters the storage Card first. A step that fails leaves
  // the device in the last folder reached.
  while (at < path.size()) {
    if (path[at] == '\\') ++at;
    const size_t end = std::min(path.find('\\', at), path.size());
    const std::string name = path.substr(at, end - at);
    if (name.empty()) break;
    if (name == ".." || !EnterChild(name)) return RVP_FAILED;
    at = end;
  }
  return RVP_OK;
}

int32_t CRvWMDevice::EnumObjects(IRvPObjectEnum** out) {
  if (!out || !EnsureOpen()) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
  auto* entries = new CRvWMObjectEnum(this, m_session, storage, parent);
  // Only below the root is there a parent to go back to.
  if (!m_levels.empty()) entries->EnableParentEntry();
  *out = entries;
  return RVP_OK;
}

int32_t CRvWMDevice::GetObject(IRvPObject** out, const char* name) {
  if (!out || !name || !EnsureOpen()) return RVP_FAILED;
  WmEntry entry;
  uint32_t storage = 0;
  if (!FindEntry(name, entry, storage)) return RVP_FAILED;
  *out = new CRvWMObject(this, m_session, storage, entry);
  return RVP_OK;
}

int32_t CRvWMDevice::DeleteObject(const char* name) {
  if (!IsSingleName(name) || !EnsureOpen()) return RVP_FAILED;
  WmEntry entry;
  uint32_t storage = 0;
  // Storage 0 means the name matched a storage, which can't be deleted as an object.
  if (!FindEntry(name, entry, storage) || !storage) return RVP_FAILED;
  // The device's own answer, where the system it follows answered 1 always.
  return m_session->DeleteObject(entry.id) ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMDevice::FormatStorage() {
  // Going back to the root first drops the levels, whose folder ids would not outlast the format.
  // With several storages there is no single one to format, so the call is refused.
  if (!EnsureOpen() || !MoveToRoot() || !m_rootStorage) return RVP_FAILED;
  // libmtp tells no progress while it formats: the host's object only sees
  // the start and the end.
  CProgressInterface bridge(m_progress);
  // The bridge lives on the stack and no Release comes for it; this mark makes its destructor take
  // back the creation reference.
  bridge.MarkAlive();
  bridge.Begin(1);
  const bool done = m_session->FormatStorage(m_rootStorage);
  bridge.Progress(1);
  return done ? RVP_OK : RVP_FAILED;
}

int32_t CRvWMDevice::CreateFolder(const char* name) {
  if (!IsSingleName(name) || !EnsureOpen()) return RVP_FAILED;
  // At the device level of several storages there is no storage to hold a folder.
  if (m_levels.empty() && !m_rootStorage) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  const uint32_t parent = m_levels.empty() ? 0 : m_levels.back().id;
  return m_session->CreateFolder(storage, parent, name) ? RVP_OK : RVP_FAILED;
}

// Both pointers lead into this object's own strings and must not be used after it is gone.
int32_t CRvWMDevice::GetNames(const char** displayName, const char** canonicalName) {
  if (displayName) *displayName = m_displayName.c_str();
  if (canonicalName) *canonicalName = m_canonicalName.c_str();
  return m_displayName.empty() ? RVP_FAILED : RVP_OK;
}

int32_t CRvWMDevice::GetSpace(uint64_t* total, uint64_t* used) {
  if (!EnsureOpen() || (m_levels.empty() && !m_rootStorage)) return RVP_FAILED;
  const uint32_t storage = m_levels.empty() ? m_rootStorage : m_levels.back().storage;
  uint64_t size = 0, free = 0;
  if (!m_session->GetSpace(storage, size, free)) return RVP_FAILED;
  if (total) *total = size;
  // A device that reports more free than total space would wrap the unsigned difference; with size
  // 100 and free 120 this gives 0 used.
  if (used) *used = size - std::min(free, size);
  return RVP_OK;
}

// The pointer is kept without taking a reference, so the host's object must stay alive until it is
// replaced here or the device is no longer used.
int32_t CRvWMDevice::SetProgressCallback(CUserInterfaceCallback* progress) {
  m_progress = progress;
  return RVP_OK;
}

// Runs to the end once; a device that can't be opened leaves the list unbuilt. Format codes take
// precedence, and MIME types are asked for only when no nonzero code was reported.
void CRvWMDevice::BuildMediaList() {
  if (m_mediaListBuilt || !EnsureOpen()) return;
  m_mediaListBuilt = true;
  WmMediaList list;
  for (uint32_t code : m_session->Formats())
    if (code) m_formats.push_back(code);
  if (!m_formats.empty()) {
    for (uint32_t code : m_formats) AddMediaTypesOfFormat(code, list);
  } else {
    for (const std::string& mime : m_session->MimeTypes()) AddMediaTypesOfMime(mime, list);
  }
  m_mediaTypes = list.types;
  m_acceptAny = list.acceptAny;
}

bool CRvWMDevice::Lists(int32_t mediaType) const {
  return std::find(m_mediaTypes.begin(), m_mediaTypes.end(), mediaType) != m_mediaTypes.end();
}

bool CRvWMDevice::ListsFormat(uint32_t code) const {
  return std::find(m_formats.begin(), m_formats.end(), code) != m_formats.end();
}

// Prefers the exact format, then kFormatUndefined if the device lists it. 0 means neither is
// listed; it can't be mistaken for a listed code, as BuildMediaList drops zeros.
uint32_t CRvWMDevice::FormatFor(int32_t mediaType) {
  BuildMediaList();
  const uint32_t code = FormatOfMediaType(mediaType);
  if (ListsFormat(code)) return code;
  return ListsFormat(kFormatUndefined) ? kFormatUndefined : 0;
}

// RVP_OK takes the file as it is, RVP_NOT_SUPPORTED asks for another form of it, and RVP_FAILED
// refuses it. CD tracks get the second answer before the device's list is looked at.
int32_t CRvWMDevice::CanAcceptFile(IRvPFileInfo* file) {
  if (!file) return RVP_FAILED;
  BuildMediaList();
  const int32_t type = file->GetMediaType();
  if (type == RVP_MEDIA_AUDIO_CD_TRACK) return RVP_NOT_SUPPORTED;
  if (!m_acceptAny && !Lists(type)) return RVP_FAILED;
  // Without format codes there is nothing finer to check, so a type that passed the test above is
  // accepted.
  if (m_formats.empty() || Lists(type)) return RVP_OK;
  // It takes anything, but names another format of this kind: convert.
  const bool anyOf = std::any_of(m_formats.begin(), m_formats.end(), [type](uint32_t code) {
    return (IsAudioMediaType(type) && IsAudioFormat(code)) || (IsPictureMediaType(type) && IsImageFormat(code)) ||
           (IsVideoMediaType(type) && IsVideoFormat(code));
  });
  if (anyOf) return RVP_NOT_SUPPORTED;
  // Reached only when no listed format is of the file's kind. A catch-all format, general or for
  // that kind, still lets the file through unchanged.
  if (ListsFormat(kFormatUndefined) || (ListsFormat(kFormatUndefinedAudio) && IsAudioMediaType(type)) ||
      (ListsFormat(kFormatUndefinedImage) && IsPictureMediaType(type)) ||
      (ListsFormat(kFormatUndefinedVideo) && IsVideoMediaType(type)))
    return RVP_OK;
  return RVP_FAILED;
}

int32_t CRvWMDevice::WriteFile(IRvPFileInfo* file, int32_t flags) {
  if (!file || !EnsureOpen() || !HasCurrentStorage()) return RVP_FAILED;
  BuildMediaList();
  const std::string source = Text(file->GetPath());
  const std::string name = LastNameOf(source);
  if (!IsSingleName(name.c_str())) return RVP_FAILED;
  const int32_t type = file->GetMediaType();

  // MTP keeps two objects of one name side by side; the program's devices
  // hold one, so an existing file is refused or replaced.
  WmEntry existing;
  uint32_t storage = 0;
  const bool exists = FindEntry(name, existing, storage);
  // A folder is never replaced, even with the overwrite flag. The quiet flag drops only the
  // message and leaves m_lastError as it was; the answer is the same.
  if (exists && (existing.folder || !(flags & kRvPWriteOverwrite))) {
    if (!(flags & kRvPWriteQuiet))
      m_lastError = ReportDeviceError(m_progress, kWmdmFileExists, kWritingText, name.c_str(), "The file exists.");
    return RVP_REFUSED_TO_CREATE;
  }

  WmWriteRequest request;
  request.storage = CurrentStorage();
  request.parent = CurrentParent();
  request.source = source;
  request.name = name;
  const uint32_t format = FormatFor(type);
  request.format = format ? format : kFormatUndefined;
  file->GetSize(&request.size);
  const char *title = nullptr, *artist = nullptr, *album = nullptr, *comment = nullptr, *genre = nullptr;
  int32_t year = 0;
  const int32_t tags = file->GetTags(&title, &artist, &album, &year, &comment, &genre);
  // Tags are optional: with any other answer the fields stay unset and the file is still written.
  // A year of 0 counts as unknown and is left out.
  if (tags == RVP_OK || tags == RVP_OK_WITH_DEFAULTS) {
    request.title = Text(title);
    request.artist = Text(artist);
    request.album = Text(album);
    request.genre = Text(genre);
    if (year) request.year = std::to_string(year);
  }
  if (IsAudioMediaType(type) || IsVideoMediaType(type)) {
    double bitRate = 0;
    int32_t variable = 0, last = 0;
    uint64_t value = 0;
    const int32_t answer = file->GetAudioFormat(&bitRate, &variable, &value, &last);
    if ((answer == RVP_OK || answer == RVP_OK_WITH_DEFAULTS) && bitRate > 0)
      request.bitrate = static_cast<uint32_t>(bitRate);
  }
  if (IsPictureMediaType(type)) {
    int32_t width = 0, height = 0, third = 0;
    const int32_t answer = file->GetImageSize(&width, &height, &third);
    if ((answer == RVP_OK || answer == RVP_OK_WITH_DEFAULTS) && width >= 1 && height >= 1)
      request.width = static_cast<uint32_t>(std::max(width, height));
  }

  CProgressInterface bridge(m_progress);
  bridge.MarkAlive();
  bool begun = false;
  // The total is known only when the first report comes in, so Begin waits for it. Returning
  // false, once the host reports a cancel, tells the session to stop.
  const WmProgress progress = [&](uint64_t done, uint64_t total) {
    if (!begun) {
      begun = true;
      bridge.Begin(total);
    }
    return bridge.Progress(done) == 0;
  };
  uint32_t id = 0;
  std::string error;
  const WmWriteResult result = m_session->WriteFile(request, progress, id, error);
  // A cancel is the user's own choice, so it clears the last error and shows no message, though
  // the caller still gets RVP_FAILED.
  if (result == WmWriteResult::kCancelled) {
    m_lastError.clear();
    return RVP_FAILED;
  }
  if (result != WmWriteResult::kWritten) {
    m_lastError = ReportDeviceError(m_progress, kWmdmFailed, kWritingText, nullptr, error);
    return RVP_FAILED;
  }
  // The old object goes only after the new one is written, so a failed or cancelled transfer
  // leaves it in place. Its id was taken before the write, when the name still matched one object.
  if (exists) m_session->DeleteObject(existing.id);
  // An object without an id can't be referred to by a play list, so it isn't recorded.
  if (m_recording && id) {
    m_recorded.push_back({id, request.format});
    if (IsAudioFormat(request.format))
      m_recordedAudio = true;
    else if (IsImageFormat(request.format))
      m_recordedPictures = true;
    else if (IsVideoFormat(request.format))
      m_recordedVideo = true;
  }
  return RVP_OK;
}

// The device is its own recorder: the caller gets this same object with one more reference, which
// it must release. A device that doesn't list play lists has no recorder.
int32_t CRvWMDevice::GetPlaylistRecorder(IRvPPlaylistRecorder** out) {
  if (!out) return RVP_FAILED;
  BuildMediaList();
  if (!Lists(RVP_MEDIA_PLAYLIST)) return RVP_FAILED;
  AddRef();
  *out = this;
  m_recordedPictures = m_recordedAudio = m_recordedVideo = false;
  return RVP_OK;
}

// Empties the collection but leaves m_recording set, so writes after a WritePlaylist are gathered
// for the next play list.
int32_t CRvWMDevice::Clear() {
  if (!m_recording) return RVP_FAILED;
  m_recorded.clear();
  m_recordedPictures = m_recordedAudio = m_recordedVideo = false;
  return RVP_OK;
}

int32_t CRvWMDevice::Begin() {
  Clear();
  m_recording = true;
  return RVP_FAILED;
}

// The name keeps its last part with a new ending: "Lists\Summer.m3u" becomes "Summer.pla". A null
// description or a name such as ".m3u" leaves only ".pla" and is refused. The collection is
// cleared on every way out.
int32_t CRvWMDevice::WritePlaylist(IRvPFileInfo* description) {
  std::string name = description ? Text(description->GetName()) : std::string();
  name = LastNameOf(name);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  name += ".pla";
  if (!m_recording || m_recorded.empty() || name == ".pla") {
    Clear();
    return RVP_FAILED;
  }
  BuildMediaList();
  // Audio or video entries count only if the device also lists the matching album type; otherwise
  // the loop below leaves them out.
  const bool audio = m_recordedAudio && Lists(kMediaAudioAlbum);
  const bool video = m_recordedVideo && Lists(kMediaVideoAlbum);
  int32_t answer = RVP_FAILED;
  // Play lists never refer to pictures.
  if ((audio || video) && ListsFormat(kFormatPlaylist) && HasCurrentStorage()) {
    std::vector<uint32_t> taken;
    for (const Recorded& entry : m_recorded) {
      if (IsImageFormat(entry.format) || (IsAudioFormat(entry.format) && !audio) ||
          (IsVideoFormat(entry.format) && !video))
        continue;
      taken.push_back(entry.id);
    }
    // Entries may all have been filtered out; an empty play list is not sent, and the answer stays
    // RVP_FAILED.
    if (!taken.empty() && m_session->CreatePlaylist(CurrentStorage(), CurrentParent(), name, taken))
      answer = RVP_OK;
  }
  Clear();
  return answer;
}

bool CRvWMDevice::CollectDeviceInfo(COptionsDlg& dialog) {
  if (!EnsureOpen()) return false;
  BuildMediaList();
  // libmtp tells neither kind nor status bits: a connected device that
  // opens is ready, keeps its files itself, and plays what it lists.
  uint32_t kind = 0x10;
  // The bits are those of the dialog's device table: 0x10 is on-board storage and 0x1 audio
  // playback. The 0xF below sets its four folder and file rows, and the status 0x1 reads "ready
  // state".
  if (std::any_of(m_formats.begin(), m_formats.end(), IsAudioFormat)) kind |= 0x1;
  uint32_t capabilities = 0;
  uint64_t total = 0, free = 0;
  if (HasCurrentStorage()) {
    capabilities = 0xF;
    m_session->GetSpace(CurrentStorage(), total, free);
  }
  dialog = COptionsDlg(kind, capabilities, 0x1);
  int percent = 0;
  // 0x11 marks the battery as present and its percentage as known. If the device gives no charge,
  // the flags stay 0 and the dialog shows a disabled bar; without a total, space reads "not
  // available".
  if (m_session->GetBattery(percent)) dialog.SetPower(0x11, static_cast<uint32_t>(percent));
  if (total > 0) dialog.SetSpace(static_cast<int64_t>(total), static_cast<int64_t>(free));
  dialog.Initialise();
  return true;
}

int32_t CRvWMDevice::ShowDeviceInfo() {
  COptionsDlg dialog(0, 0, 0);
  if (!CollectDeviceInfo(dialog) || !m_progress) return RVP_FAILED;
  const INT_PTR closedBy = m_progress->RunHostedDialog(dialog.Describe());
  // A negative result means the host ran no dialog, so the same facts are shown as plain text.
  // Otherwise only the OK button counts as success.
  if (closedBy >= 0) return closedBy == COptionsDlg::kOkButton ? RVP_OK : RVP_FAILED;
  m_progress->MessageBox(dialog.Text().c_str());
  return RVP_OK;
}

int32_t CRvWMDevice::GetLocalPath(char* letter) { return RvPDriveLetterOfName(m_displayName.c_str(), letter); }
