#pragma once
// The program's one place of contact with the desktop's file types. Here a
// program identifier (ProgID) is a desktop entry of the user's
// ($XDG_DATA_HOME/applications) whose MimeType list names the types it opens;
// the user's default for a type is the first entry that mimeapps.list names.
// Registration is per user, so no step asks for administrator rights.
//
// The companion quick viewer is a program outside this system: its entries
// are written, and picture types handed to it, only while its program file
// lies beside this one. Media-insert (camera card and disc) handlers are
// desktop entries for x-content types; the viewer's, image-scanner
// database's and product's keys stay in the platform's registry.

#include <memory>
#include <string>
#include <vector>

#include "app/shell/TShellFileType.h"
#include "platform/base/WinTypes.h"
#include "platform/registry/RegistryApi.h"

class CKestruneApp;
class CRegistryFileTypeRegistrar;

class CRegistryHandler {
 public:
  using RegistrarHolder = std::shared_ptr<CRegistryFileTypeRegistrar>;

  // Ids of the texts this object shows.
  static constexpr UINT kRestoreQuestionId = 62204;
  static constexpr UINT kCameraDescriptionId = 62186;
  // Set once the user agreed that the program registers with the desktop
  // (the file-types options page); nothing is registered before.
  static constexpr const char* kDesktopAgreementSection = "FirstStart";
  static constexpr const char* kDesktopAgreementKey = "DesktopRegistrationAgreed";

  explicit CRegistryHandler(CKestruneApp& app);
  virtual ~CRegistryHandler();
  CRegistryHandler(const CRegistryHandler&) = delete;
  CRegistryHandler& operator=(const CRegistryHandler&) = delete;

  void SetFileTypes(std::vector<TShellFileType> rows) { m_rows = std::move(rows); }
  const std::vector<TShellFileType>& GetFileTypes() const { return m_rows; }

  void LoadSettings();
  void SaveSettings();
  void SetRegisterQuickView(BOOL flag) { m_registerQuickView = flag; }
  BOOL GetRegisterQuickView() const { return m_registerQuickView; }

  bool IsPictureProgId(const std::string& progIdName) const;
  std::string GetProgIdPrefix();
  // The registration name without the maker's name, blanks and trailing
  // digits, a dot and the version's first number: "Lumira.1".
  static std::string MakeProgIdPrefix(const std::string& registrationName, const std::string& version);
  std::string GetProgId(const TShellFileType& row, bool allowViewer);
  void RegisterVerbs(const TShellFileType& row, CRegistryFileTypeRegistrar& registrar, BOOL force);
  void RegisterAlbumType();
  void RegisterFileTypes();
  void UnregisterFileTypes();
  void ApplyInstallFileTypes();
  void RemoveUserChoices();
  void MakeUserDefault(const TShellFileType& row);
  bool HasUserChoiceKey(const std::string& extension);
  // The ProgID of the user's default application for the extension's type;
  // 0, or ERROR_FILE_NOT_FOUND when nobody is the default.
  LONG ReadUserChoice(const std::string& extension, std::string& progId);
  bool IsUserDefault(const std::string& progId, const std::string& extension);
  bool CheckAssociation(const std::string& progIdName, const std::string& extension, BOOL& commandIsOurs,
                        BOOL& userDefault);
  int CheckAssociations(bool offerRestore);
  bool AcquireShellRegistrar(RegistrarHolder& holder, bool administratorRequired);

  // "register" and "unregister" as one operation each: the desktop's
  // databases are brought up to date once, at the end.
  void RunRegisterAction();
  void RunUnregisterAction();
  // The files of the user's that the subsystems above keep (the export
  // profiles) go with the registration; null removes nothing.
  static void SetUserFilesRemoval(void (*remove)());
  static void RemoveUserFiles();

  // Media insertion, companions and the product key.
  // Registers the media-insert handlers once, when the user has agreed.
  void EnsureAutoPlay();
  // Adds (or removes) the handlers of camera cards and other media.
  void RegisterWiaHandler(bool add);
  void RegisterWithViewer(bool doRegister);
  void RegisterImageScannerDatabase(bool doRegister);
  // Refused (0) for a path that does not fit the handler's buffer.
  int SetRetouroPath(const std::string& path);
  bool GetRetouroPath(std::string& path);
  bool GetCoverEditorPath(std::string* path);
  bool IsClipvoraAvailable(std::string& path);
  bool FindBurnerProgram(std::string& path);
  // Empty when the installation names no key.
  std::string GetProductKeyName();
  std::string GetMakerKeyName();
  LONG OpenProductKey(HKEY& key);
  LONG CreateProductKey(HKEY& key);
  bool WriteProductBinary(LPCSTR name, const BYTE* data, DWORD size);
  bool ReadProductBinary(LPCSTR name, BYTE* buffer, DWORD bufferSize, DWORD* size);
  bool WriteProductString(LPCSTR name, LPCSTR text);
  std::string GetAlbumServicePath(size_t length);

  // Linux path of the desktop entry of a ProgID.
  static std::string EntryPathOf(const std::string& progId);

 private:
  bool QuickViewAvailable();
  bool UsesViewerFor(const std::string& progIdName);
  std::string ViewerPath();
  // The presentation player beside the program, registered for ".gvp"
  // files (with its icon) when it is there.
  std::string PresentationPlayerPath();
  void RegisterPresentationPlayer(CRegistryFileTypeRegistrar& registrar);
  std::string ProductKeyPath();
  std::string TypeOf(const std::string& extension);
  // The desktop entries of the media-insert handlers.
  std::string CameraEntryId();
  std::string MediaEntryId();
  bool IsOwnEntry(const std::string& desktopFile);
  bool IsOwned(const TShellFileType& row);
  // Restores `row` when the user agreed; false when the call is to end.
  void Restore(const TShellFileType& row, RegistrarHolder& holder, bool& answeredYes, bool& asked, int& result);
  void NotifyShell();
  void BeginOperation();
  void EndOperation();

  CKestruneApp& m_app;
  std::vector<TShellFileType> m_rows;
  BOOL m_registerQuickView = TRUE;
  std::string m_retouroPath;
  RegistrarHolder m_operation;
  bool m_notifyPending = false;
};
