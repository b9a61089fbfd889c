/*
 * Registers the program, its picture viewer and the presentation player as desktop applications
 * for the file types in m_rows, and checks later whether they still hold them. A type is tied to a
 * program through a prog id, which is also the name of its ".desktop" entry and the key of its
 * mark in the settings. RegisterFileTypes writes the entries, MakeUserDefault makes one the user's
 * choice, and CheckAssociations compares choices, entries and marks. RunRegisterAction and
 * RunUnregisterAction wrap their steps in one operation, which shares a registrar and gathers the
 * notifications to the desktop.
 */
#include "app/shell/CRegistryHandler.h"

#include <cstdio>

#include "app/core/CKestruneApp.h"
#include "app/route/IInfoBoxRoute.h"
#include "foundation/system/CDesktopAssociations.h"
#include "foundation/system/CDesktopEntryFile.h"
#include "foundation/system/CRegistryFileTypeRegistrar.h"
#include "platform/base/CRT.h"
#include "platform/diag/ShellNotify.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/user/User.h"

namespace {

// Holds the RegisterQuickView setting and, under each prog id the program has held, a mark of 1.
constexpr char kFileTypeSection[] = "FILETYPE";
constexpr char kViewerProgIdPrefix[] = "Tavikviewer";
constexpr char kViewerFile[] = "Tavikviewer.exe";
constexpr char kPlaylistExtension[] = ".plr";
// The presentation player beside the program opens ".gvp" files.
constexpr char kPlayerProgId[] = "Glimview";
constexpr char kPlayerFile[] = "glimview";
constexpr char kPlayerIcon[] = "icons\\glimview.png";
constexpr char kPresentationExtension[] = ".gvp";
constexpr int kPictureType = 27;

bool RegistryHandlerFileExists(const std::string& drivePath) {
  const DWORD attributes = GetFileAttributes(drivePath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The result is cut to 99 characters, so a very long product name shortens the menu text instead
// of overrunning the buffer.
std::string Formatted(const char* format, const CString& product) {
  char text[100];
  std::snprintf(text, sizeof text, format, product.GetString());
  return text;
}

std::string OpenText(const CString& product) { return Formatted("Open with %s", product); }

std::string PlayText(const TShellFileType& row, const CString& product) {
  return Formatted(row.mediaClass == 3 ? "Show with %s" : "Play with %s", product);
}

// Keeps the final backslash so that a file name can be appended: "C:\App\main.exe" gives
// "C:\App\". A path without a backslash gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CRegistryHandler::CRegistryHandler(CKestruneApp& app) : m_app(app) {}

CRegistryHandler::~CRegistryHandler() = default;

void CRegistryHandler::LoadSettings() {
  const CString path = m_app.GetSettingString("Path", "Retouro", "");
  if (!path.IsEmpty()) SetRetouroPath(path.GetString());
  // The present value serves as the default, so a missing setting changes nothing; any number but
  // 0 turns it on.
  m_registerQuickView = m_app.GetSettingInt(kFileTypeSection, "RegisterQuickView", m_registerQuickView) ? TRUE : FALSE;
}

void CRegistryHandler::SaveSettings() {
  m_app.WriteSettingInt(kFileTypeSection, "RegisterQuickView", m_registerQuickView ? 1 : 0);
}

// Compares at most the first four characters, ignoring case, with the names of the picture rows.
// Names that differ only after the fourth character therefore count as the same.
bool CRegistryHandler::IsPictureProgId(const std::string& progIdName) const {
  for (const TShellFileType& row : m_rows)
    if (row.type == kPictureType && _strnicmp(row.progIdName.c_str(), progIdName.c_str(), 4) == 0) return true;
  return false;
}

// Builds the part of the prog id that all extensions share. "My Show 12" with version "12.5.1"
// loses its blanks and then its trailing digits, leaving "MyShow", and the major version makes it
// "MyShow.12". A version without a dot gives "MyShow.". Changing the result orphans entries and
// marks written under the old prefix.
std::string CRegistryHandler::MakeProgIdPrefix(const std::string& registrationName, const std::string& version) {
  std::string name = registrationName;
  const size_t maker = name.find("Tavik");
  if (maker != std::string::npos) name.erase(maker, 5);
  std::string prefix;
  for (char c : name)
    if (c != ' ' && c != '\t') prefix += c;
  while (!prefix.empty() && prefix.back() >= '0' && prefix.back() <= '9') prefix.pop_back();
  const size_t dot = version.find('.');
  return prefix + "." + (dot == std::string::npos ? std::string() : version.substr(0, dot));
}

std::string CRegistryHandler::GetProgIdPrefix() {
  return MakeProgIdPrefix(m_app.GetRegistrationName().GetString(), CKestruneApp::GetProgramVersion());
}

// The extension brings its own dot, as in "MyShow.12.jpg". With `allowViewer` the answer depends
// on the present setting and on the viewer's file, so it can change between calls; pass false for
// the program's own, stable id.
std::string CRegistryHandler::GetProgId(const TShellFileType& row, bool allowViewer) {
  if (allowViewer && UsesViewerFor(row.progIdName)) return kViewerProgIdPrefix + row.extension;
  return GetProgIdPrefix() + row.extension;
}

bool CRegistryHandler::QuickViewAvailable() { return RegistryHandlerFileExists(ViewerPath()); }

bool CRegistryHandler::UsesViewerFor(const std::string& progIdName) {
  // The disk is looked at last, only for picture types with the setting on.
  return m_registerQuickView && IsPictureProgId(progIdName) && QuickViewAvailable();
}

std::string CRegistryHandler::ViewerPath() { return FolderOf(m_app.GetModulePath()) + kViewerFile; }

// Gives a path with forward slashes in the desktop's applications folder. Callers pass it through
// ToDrivePath before using it with the file functions.
std::string CRegistryHandler::EntryPathOf(const std::string& progId) {
  return CDesktopAssociations().ApplicationsFolder() + "/" + progId + ".desktop";
}

// Finds the MIME type that stands for an extension, as the desktop keeps its defaults by type. The
// result is empty when neither the database nor the table knows the extension.
std::string CRegistryHandler::TypeOf(const std::string& extension) {
  const CDesktopAssociations associations;
  std::string type = associations.TypeOfExtension(extension);
  if (!type.empty()) return type;
  // The registrar declares a type of the program's own for extensions that
  // no MIME database knows.
  for (const TShellFileType& row : m_rows) {
    if (_stricmp(row.extension.c_str(), extension.c_str()) != 0) continue;
    // The program's own id is used whatever the viewer setting is, so the type's name stays the
    // same when that is switched. "MyShow.12.XYZ" gives "application/x-myshow.12.xyz".
    std::string lowered = GetProgId(row, false);
    for (char& c : lowered)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return "application/x-" + lowered;
  }
  return {};
}

void CRegistryHandler::RegisterVerbs(const TShellFileType& row, CRegistryFileTypeRegistrar& registrar, BOOL force) {
  // Asked once, so that the program path and the prog id below belong to the same application.
  const bool viewer = UsesViewerFor(row.progIdName);
  const std::string program = viewer ? ViewerPath() : m_app.GetModulePath();
  const std::string progId = viewer ? kViewerProgIdPrefix + row.extension : GetProgIdPrefix() + row.extension;
  const CString product = m_app.GetProductName();
  registrar.RegisterVerb(progId.c_str(), row.description.c_str(), row.extension.c_str(), "open",
                         OpenText(product).c_str(), program.c_str(), force);
  registrar.RegisterVerb(progId.c_str(), row.description.c_str(), row.extension.c_str(), "play",
                         PlayText(row, product).c_str(), program.c_str(), force);
}

void CRegistryHandler::RegisterAlbumType() {
  RegistrarHolder holder;
  if (!AcquireShellRegistrar(holder, true)) return;
  TShellFileType album;
  album.extension = ".alb";
  album.description = "Tavik Fotoalbum";
  // The album is not taken from the table, so its row is made here. UnregisterFileTypes and
  // IsOwnEntry name ".alb" separately for the same reason.
  album.progIdName = GetProgIdPrefix() + ".alb";
  RegisterVerbs(album, *holder, FALSE);
}

void CRegistryHandler::RegisterFileTypes() {
  // The key is opened or created only to make sure it exists, and closed at once. A failure does
  // not stop the registration.
  HKEY key = nullptr;
  if (OpenProductKey(key) != ERROR_SUCCESS) {
    if (CreateProductKey(key) == ERROR_SUCCESS) RegCloseKey(key);
  } else {
    RegCloseKey(key);
  }
  RegistrarHolder holder;
  if (!AcquireShellRegistrar(holder, true)) return;
  const CString product = m_app.GetProductName();
  const bool viewer = QuickViewAvailable();
  for (const TShellFileType& row : m_rows) {
    // Playlists get no entry here, and ApplyInstallFileTypes passes them over too.
    if (row.extension == kPlaylistExtension) continue;
    const std::string progId = GetProgIdPrefix() + row.extension;
    for (const auto& [verb, text] : {std::pair{"open", OpenText(product)}, std::pair{"play", PlayText(row, product)}})
      holder->RegisterVerb(progId.c_str(), row.description.c_str(), row.extension.c_str(), verb, text.c_str(),
                           m_app.GetModulePath().c_str(), FALSE);
    // Pictures get a second entry for the viewer even while RegisterQuickView is off, so that
    // GetProgId can switch between the two without a new registration.
    if (!viewer || !IsPictureProgId(row.progIdName)) continue;
    const std::string viewerProgId = kViewerProgIdPrefix + row.extension;
    for (const auto& [verb, text] : {std::pair{"open", OpenText(product)}, std::pair{"play", PlayText(row, product)}})
      holder->RegisterVerb(viewerProgId.c_str(), row.description.c_str(), row.extension.c_str(), verb,
                           text.c_str(), ViewerPath().c_str(), FALSE);
  }
  RegisterPresentationPlayer(*holder);
}

std::string CRegistryHandler::PresentationPlayerPath() { return FolderOf(m_app.GetModulePath()) + kPlayerFile; }

void CRegistryHandler::RegisterPresentationPlayer(CRegistryFileTypeRegistrar& registrar) {
  const std::string player = PresentationPlayerPath();
  // The verb comes first, as the icon is added to an entry that must already exist. Without the
  // player's file nothing is registered.
  if (!RegistryHandlerFileExists(player) ||
      !registrar.RegisterVerb(kPlayerProgId, "Glimview presentation", kPresentationExtension, "open",
                              "Play with Glimview", player.c_str(), FALSE))
    return;
  const std::string icon = platform::GetProgramDataFolder() + "\\" + kPlayerIcon;
  std::string iconPath;
  // The desktop reads the entry, so the icon needs a Linux path. If the image is missing, the
  // entry simply stays without it.
  if (!RegistryHandlerFileExists(icon) || !platform::ToLinuxPath(icon, iconPath)) return;
  CDesktopEntryFile entry;
  const std::string entryPath = platform::ToDrivePath(EntryPathOf(kPlayerProgId));
  if (entry.Load(entryPath)) {
    entry.Set("Desktop Entry", "Icon", CDesktopEntryFile::EscapeString(iconPath));
    entry.Save(entryPath);
  }
}

// Deletes the entries and type declarations by rebuilding their names from the table, so a changed
// table or prefix leaves older files behind. Files that do not exist are no error, as the results
// of DeleteFile are not looked at.
void CRegistryHandler::UnregisterFileTypes() {
  const CDesktopAssociations associations;
  for (const TShellFileType& row : m_rows) {
    std::vector<std::string> progIds{GetProgIdPrefix() + row.extension};
    // The viewer's entry goes whether or not the viewer is still installed or switched on.
    if (IsPictureProgId(row.progIdName)) progIds.push_back(kViewerProgIdPrefix + row.extension);
    for (const std::string& progId : progIds) {
      DeleteFile(platform::ToDrivePath(EntryPathOf(progId)).c_str());
      // The type the registrar declared for an extension no database knew.
      std::string extension = row.extension.substr(1);
      for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      DeleteFile(platform::ToDrivePath(associations.MimePackagesFolder() + "/" + progId + "-" + extension + ".xml")
                     .c_str());
    }
  }
  DeleteFile(platform::ToDrivePath(EntryPathOf(GetProgIdPrefix() + ".alb")).c_str());
  DeleteFile(platform::ToDrivePath(EntryPathOf(kPlayerProgId)).c_str());
  DeleteFile(platform::ToDrivePath(associations.MimePackagesFolder() + "/" + kPlayerProgId + "-gvp.xml").c_str());
  NotifyShell();
}

void CRegistryHandler::ApplyInstallFileTypes() {
  const std::string list = m_app.GetInstallSetting("Install", "Filetypes", "").GetString();
  RegistrarHolder holder;
  if (!AcquireShellRegistrar(holder, true)) return;
  for (const TShellFileType& row : m_rows) {
    const size_t start = row.extension.find_first_not_of('.');
    // An extension that is empty or all dots is skipped, since substr would throw at npos.
    if (start == std::string::npos) continue;
    const std::string extension = row.extension.substr(start);
    if (extension == "plr" || list.find(extension) == std::string::npos) continue;
    MakeUserDefault(row);
  }
  NotifyShell();
}

// Goes by names alone and never looks for the file, so it still recognises an entry that has been
// deleted. A picture type matches under both its ids, whatever the viewer setting is now.
bool CRegistryHandler::IsOwnEntry(const std::string& desktopFile) {
  if (desktopFile == CameraEntryId() + ".desktop" || desktopFile == MediaEntryId() + ".desktop") return true;
  if (desktopFile == GetProgIdPrefix() + ".alb.desktop") return true;
  if (desktopFile == std::string(kPlayerProgId) + ".desktop") return true;
  for (const TShellFileType& row : m_rows)
    if (desktopFile == GetProgId(row, false) + ".desktop" ||
        (IsPictureProgId(row.progIdName) && desktopFile == kViewerProgIdPrefix + row.extension + ".desktop"))
      return true;
  return false;
}

void CRegistryHandler::RemoveUserChoices() {
  CDesktopAssociations().ForgetApplications([this](const std::string& entry) { return IsOwnEntry(entry); });
  NotifyShell();
}

void CRegistryHandler::MakeUserDefault(const TShellFileType& row) {
  const std::string type = TypeOf(row.extension);
  // Without a known type there is nothing to set, but the desktop is notified all the same.
  if (!type.empty()) CDesktopAssociations().SetDefaultApplication(type, GetProgId(row, true) + ".desktop");
  NotifyShell();
}

LONG CRegistryHandler::ReadUserChoice(const std::string& extension, std::string& progId) {
  const std::string type = TypeOf(extension);
  const std::string entry = type.empty() ? std::string() : CDesktopAssociations().DefaultApplication(type);
  constexpr char kSuffix[] = ".desktop";
  if (entry.empty()) return ERROR_FILE_NOT_FOUND;
  // "MyShow.12.jpg.desktop" gives "MyShow.12.jpg". An entry without the suffix is passed on whole,
  // and so is one that is nothing but the suffix. On failure `progId` keeps what it held.
  progId = entry.size() > 8 && entry.compare(entry.size() - 8, 8, kSuffix) == 0 ? entry.substr(0, entry.size() - 8)
                                                                               : entry;
  return ERROR_SUCCESS;
}

bool CRegistryHandler::HasUserChoiceKey(const std::string& extension) {
  std::string progId;
  return ReadUserChoice(extension, progId) == ERROR_SUCCESS;
}

bool CRegistryHandler::IsUserDefault(const std::string& progId, const std::string& extension) {
  std::string choice;
  if (ReadUserChoice(extension, choice) != ERROR_SUCCESS) return false;
  // Extensions share types here (.jpg and .jpe are both image/jpeg), so
  // any entry of this program's own stands for all of them.
  return choice == progId || (IsOwnEntry(progId + ".desktop") && IsOwnEntry(choice + ".desktop"));
}

// Tells whether the extension opens with this program by the user's choice (`userDefault`) or
// whether its entry is merely intact (`commandIsOurs`). False means that nothing could be checked,
// for want of a program path or an extension, and both flags are then FALSE.
bool CRegistryHandler::CheckAssociation(const std::string& progIdName, const std::string& extension,
                                        BOOL& commandIsOurs, BOOL& userDefault) {
  commandIsOurs = FALSE;
  userDefault = FALSE;
  bool result = false;
  const bool viewer = UsesViewerFor(progIdName);
  const std::string program = viewer ? ViewerPath() : m_app.GetModulePath();
  if (program.empty()) return false;
  if (viewer && !extension.empty()) {
    // When the viewer is in use its id is tried first; if it is not the default, the program's own
    // id is tried below.
    userDefault = IsUserDefault(kViewerProgIdPrefix + extension, extension);
    result = true;
    if (userDefault) return result;
  }
  if (extension.empty()) return result;
  const std::string progId = GetProgIdPrefix() + extension;
  userDefault = IsUserDefault(progId, extension);
  // The entry is examined only when the choice is not ours. commandIsOurs therefore stays FALSE
  // for a user default, and callers must test both flags.
  if (!userDefault) {
    // Ours when our entry still claims the type and still runs this program.
    CDesktopEntryFile entry;
    std::string types;
    std::string exec;
    std::string expected;
    const std::string type = TypeOf(extension);
    if (entry.Load(platform::ToDrivePath(EntryPathOf(progId))) && entry.Get("Desktop Entry", "MimeType", types) &&
        entry.Get("Desktop Entry", "Exec", exec) && !type.empty() &&
        CRegistryFileTypeRegistrar::MakeExecLine(program, {}, expected)) {
      bool claims = false;
      // Whole items are compared, so "image/x" does not pass for "image/x-tga".
      for (const std::string& item : CDesktopEntryFile::SplitList(types)) claims = claims || item == type;
      commandIsOurs = claims && _stricmp(exec.c_str(), expected.c_str()) == 0 ? TRUE : FALSE;
    }
  }
  return true;
}

bool CRegistryHandler::IsOwned(const TShellFileType& row) {
  // Either mark will do, as the viewer may have been switched on or off since the mark was
  // written.
  return m_app.GetSettingInt(kFileTypeSection, GetProgId(row, true).c_str(), 0) != 0 ||
         m_app.GetSettingInt(kFileTypeSection, GetProgId(row, false).c_str(), 0) != 0;
}

// Asks at most once in a pass of CheckAssociations, which carries `answeredYes` and `asked` from
// row to row. If three types were lost and the user answers yes at the first, the other two are
// restored without a question; after a no they are left alone.
void CRegistryHandler::Restore(const TShellFileType& row, RegistrarHolder& holder, bool& answeredYes, bool& asked,
                               int& result) {
  if (answeredYes) {
    if (AcquireShellRegistrar(holder, true)) MakeUserDefault(row);
    return;
  }
  if (asked) return;
  // The result is 1 when the question had no remembered answer beforehand, else 0. It must be read
  // before the message box, which may store one.
  result = HasRememberedInfoAnswer(kRestoreQuestionId) ? 0 : 1;
  const CString product = m_app.GetProductName();
  char text[512];
  std::snprintf(text, sizeof text,
                "Some file types which were until now connected to the %s will now be opened with other programs. "
                "Do you want to restore the link to %s?",
                product.GetString(), product.GetString());
  if (ShowInfoMessageBox(kRestoreQuestionId, text, MB_YESNO | MB_ICONQUESTION) == IDYES &&
      AcquireShellRegistrar(holder, true)) {
    MakeUserDefault(row);
    answeredYes = true;
  }
  asked = true;
}

int CRegistryHandler::CheckAssociations(bool offerRestore) {
  RegistrarHolder holder;
  bool answeredYes = false;
  bool asked = false;
  int result = 0;
  for (const TShellFileType& row : m_rows) {
    // Rows whose low flag byte is 0 take no part, the same test as on the options page.
    if ((row.flags & 0xFF) == 0) continue;
    BOOL ours = FALSE;
    BOOL userDefault = FALSE;
    if (!CheckAssociation(row.progIdName, row.extension, ours, userDefault)) continue;
    if (userDefault) {
      std::string choice;
      // The mark goes under the id actually chosen, which may belong to another extension: for
      // ".jpe" it can be the id of ".jpg", as both share a type. Reading first avoids writing a
      // mark again.
      if (ReadUserChoice(row.extension, choice) == ERROR_SUCCESS &&
          m_app.GetSettingInt(kFileTypeSection, choice.c_str(), 0) == 0)
        m_app.WriteSettingInt(kFileTypeSection, choice.c_str(), 1);
    }
    if (ours) {
      const std::string progId = GetProgIdPrefix() + row.extension;
      if (m_app.GetSettingInt(kFileTypeSection, progId.c_str(), 0) == 0)
        m_app.WriteSettingInt(kFileTypeSection, progId.c_str(), 1);
      if (!userDefault && offerRestore) {
        std::string choice;
        // An intact entry alone does not mean a loss. There must be a user choice, and it must not
        // be one of the program's own entries.
        const bool takenOver = ReadUserChoice(row.extension, choice) == ERROR_SUCCESS && !choice.empty() &&
                               choice != GetProgId(row, false) && !IsOwnEntry(choice + ".desktop");
        if (takenOver && IsOwned(row)) Restore(row, holder, answeredYes, asked, result);
      }
    } else if (offerRestore && !userDefault && IsOwned(row)) {
      Restore(row, holder, answeredYes, asked, result);
    }
  }
  return result;
}

bool CRegistryHandler::AcquireShellRegistrar(RegistrarHolder& holder, bool) {
  // Per-user registration: no step needs administrator rights. Within one
  // operation every holder shares the operation's registrar.
  if (!holder) holder = m_operation ? m_operation : std::make_shared<CRegistryFileTypeRegistrar>();
  return true;
}

void CRegistryHandler::NotifyShell() {
  // Within an operation the calls are only noted, so a run over many types makes one notification
  // here instead of one for each.
  if (m_operation)
    m_notifyPending = true;
  else
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void CRegistryHandler::BeginOperation() {
  m_operation = std::make_shared<CRegistryFileTypeRegistrar>();
  m_notifyPending = false;
}

void CRegistryHandler::EndOperation() {
  // Must be read before the reset, which gives up the operation's registrar.
  const bool registered = m_operation && m_operation->HasRegistered();
  // The registrar tells the desktop itself when it wrote anything.
  m_operation.reset();
  if (m_notifyPending && !registered) SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  m_notifyPending = false;
}

void CRegistryHandler::RunRegisterAction() {
  BeginOperation();
  RegisterWiaHandler(true);
  RegisterWithViewer(true);
  RegisterImageScannerDatabase(true);
  // The entries have to exist before ApplyInstallFileTypes makes some of them the user's defaults.
  RegisterFileTypes();
  ApplyInstallFileTypes();
  EndOperation();
}

namespace {
void (*g_removeUserFiles)() = nullptr;
}  // namespace

// The function is held as a plain pointer, to be set before the unregister action runs; with null,
// RemoveUserFiles does nothing.
void CRegistryHandler::SetUserFilesRemoval(void (*remove)()) { g_removeUserFiles = remove; }

void CRegistryHandler::RemoveUserFiles() {
  if (g_removeUserFiles) g_removeUserFiles();
}

void CRegistryHandler::RunUnregisterAction() {
  BeginOperation();
  RegisterWiaHandler(false);
  RegisterWithViewer(false);
  RegisterImageScannerDatabase(false);
  RemoveUserFiles();
  UnregisterFileTypes();
  // Can follow the deletion of the entries because IsOwnEntry needs only their names. It drops the
  // choices that would otherwise point to deleted entries.
  RemoveUserChoices();
  EndOperation();
}
