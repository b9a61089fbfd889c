// The process-wide registrations of the main window's outside services.
#include <atomic>

#include "mainwnd/window/IFaceDataSaver.h"
#include "mainwnd/window/IMainListFactory.h"

namespace {
// Atomic so that one thread can register while another looks up. This covers the pointer alone,
// not the life of the object behind it: whoever registers an object has to take it back before
// destroying it, and no caller may still be using it then.
std::atomic<IMainListFactory*> g_lists{nullptr};
std::atomic<IFaceDataSaver*> g_faceSaver{nullptr};
}  // namespace

// The class only declares this destructor, so one definition has to stay in a source file or the
// program does not link.
IMainListFactory::~IMainListFactory() = default;

// The answer can be null and can change between two calls, so a caller should keep it in a local
// variable, test it and use that same pointer.
IMainListFactory* GetMainListFactory() { return g_lists.load(); }
// A second registration replaces the first without notice, and null takes it back. Nothing is
// deleted here.
void SetMainListFactory(IMainListFactory* factory) { g_lists = factory; }
IFaceDataSaver* GetFaceDataSaver() { return g_faceSaver.load(); }
void SetFaceDataSaver(IFaceDataSaver* saver) { g_faceSaver = saver; }

#include "mainwnd/window/IMultiRenameDialog.h"

namespace {
// All unnamed namespaces of one source file are the same namespace, so each block's pointer needs
// a name of its own.
std::atomic<IMultiRenameDialog*> g_multiRename{nullptr};
}  // namespace

IMultiRenameDialog* GetMultiRenameDialog() { return g_multiRename.load(); }
void SetMultiRenameDialog(IMultiRenameDialog* dialog) { g_multiRename = dialog; }

#include "mainwnd/window/IFileSearchDialog.h"

namespace {
std::atomic<IFileSearchDialog*> g_fileSearch{nullptr};
}  // namespace

IFileSearchDialog* GetFileSearchDialog() { return g_fileSearch.load(); }
void SetFileSearchDialog(IFileSearchDialog* dialog) { g_fileSearch = dialog; }

#include "mainwnd/window/IPhotoPrintDialog.h"
#include "mainwnd/window/IPictureExportCommand.h"

namespace {
std::atomic<IPhotoPrintDialog*> g_photoPrint{nullptr};
}  // namespace

IPhotoPrintDialog* GetPhotoPrintDialog() { return g_photoPrint.load(); }
bool OffersOnlineOrderPage() {
  // Read once, so that the test and the call below use the same pointer even if the registration
  // changes in between.
  const IPhotoPrintDialog* printing = GetPhotoPrintDialog();
  // Without a registered dialog the answer is false. With one, OffersPage decides; its base
  // version accepts kPrinterTab (1) alone, so the order page (2) is offered only by an
  // implementation that overrides it.
  return printing && printing->OffersPage(IPhotoPrintDialog::kOnlineOrderTab);
}
void SetPhotoPrintDialog(IPhotoPrintDialog* dialog) { g_photoPrint = dialog; }

namespace {
std::atomic<IPictureExportCommand*> g_pictureExport{nullptr};
}  // namespace

IPictureExportCommand* GetPictureExportCommand() { return g_pictureExport.load(); }
void SetPictureExportCommand(IPictureExportCommand* command) { g_pictureExport = command; }

#include "mainwnd/window/IMobileExportCommand.h"

namespace {
std::atomic<IMobileExportCommand*> g_mobileExport{nullptr};
}  // namespace

IMobileExportCommand* GetMobileExportCommand() { return g_mobileExport.load(); }
void SetMobileExportCommand(IMobileExportCommand* command) { g_mobileExport = command; }

#include "mainwnd/window/IExternalMediumQuestion.h"

namespace {
std::atomic<IExternalMediumQuestion*> g_mediumQuestion{nullptr};
}  // namespace

IExternalMediumQuestion* GetExternalMediumQuestion() { return g_mediumQuestion.load(); }
void SetExternalMediumQuestion(IExternalMediumQuestion* question) { g_mediumQuestion = question; }

#include "mainwnd/window/IPanoramaCreator.h"

namespace {
std::atomic<IPanoramaCreator*> g_panorama{nullptr};
}  // namespace

IPanoramaCreator* GetPanoramaCreator() { return g_panorama.load(); }
void SetPanoramaCreator(IPanoramaCreator* creator) { g_panorama = creator; }

#include "mainwnd/window/IFaceRecognition.h"

namespace {
std::atomic<IFaceRecognition*> g_faceRecognition{nullptr};
}  // namespace

IFaceRecognition* GetFaceRecognition() { return g_faceRecognition.load(); }
void SetFaceRecognition(IFaceRecognition* recognition) { g_faceRecognition = recognition; }

#include "mainwnd/window/IBurnCommands.h"

namespace {
std::atomic<IBurnCommands*> g_burnCommands{nullptr};
}  // namespace

IBurnCommands* GetBurnCommands() { return g_burnCommands.load(); }
void SetBurnCommands(IBurnCommands* commands) { g_burnCommands = commands; }

#include "mainwnd/window/IOnlineMenu.h"

namespace {
std::atomic<IOnlineMenu*> g_onlineMenu{nullptr};
}  // namespace

IOnlineMenu* GetOnlineMenu() { return g_onlineMenu.load(); }
void SetOnlineMenu(IOnlineMenu* menu) { g_onlineMenu = menu; }

#include <mutex>
#include <utility>

#include "mainwnd/window/ICameraImportDialog.h"

namespace {
std::atomic<ICameraImportDialog*> g_cameraImport{nullptr};
// A std::string cannot be held in a std::atomic, so every access to g_importSource has to take
// this lock.
std::mutex g_importSourceLock;
// Empty means nothing is pending.
std::string g_importSource;
// Set and taken independently of g_importSource; the two are not updated as a pair.
std::atomic<bool> g_importAtStart{false};
}  // namespace

ICameraImportDialog* GetCameraImportDialog() { return g_cameraImport.load(); }
void SetCameraImportDialog(ICameraImportDialog* dialog) { g_cameraImport = dialog; }

// Keeps just the latest source: a second call before a take replaces the first.
void SetPendingImportSource(const std::string& source) {
  std::lock_guard guard(g_importSourceLock);
  g_importSource = source;
}

std::string TakePendingImportSource() {
  std::lock_guard guard(g_importSourceLock);
  // Reading and emptying happen under one lock, so a source is handed out once; the second of two
  // racing callers gets an empty string.
  return std::exchange(g_importSource, std::string());
}

// Passing false withdraws a request that was not taken yet.
void SetImportAtStart(bool open) { g_importAtStart = open; }
// Reads and clears in one step. With a separate load and store, two callers could both see true,
// or a request made in between could be lost.
bool TakeImportAtStart() { return g_importAtStart.exchange(false); }

#include "mainwnd/window/IScanCommands.h"

namespace {
std::atomic<IScanCommands*> g_scanCommands{nullptr};
}  // namespace

IScanCommands* GetScanCommands() { return g_scanCommands.load(); }
void SetScanCommands(IScanCommands* commands) { g_scanCommands = commands; }

#include "mainwnd/window/IFirstStartDialog.h"

namespace {
// Initialised as a constant, so even a static initialiser in another source file finds a valid
// null pointer here.
std::atomic<IFirstStartDialog*> g_firstStart{nullptr};
}  // namespace

IFirstStartDialog* GetFirstStartDialog() { return g_firstStart.load(); }
void SetFirstStartDialog(IFirstStartDialog* dialog) { g_firstStart = dialog; }

#include "mainwnd/window/IWatchFolderDialog.h"

namespace {
std::atomic<IWatchFolderDialog*> g_watchFolders{nullptr};
}  // namespace

IWatchFolderDialog* GetWatchFolderDialog() { return g_watchFolders.load(); }
void SetWatchFolderDialog(IWatchFolderDialog* dialog) { g_watchFolders = dialog; }

#include "mainwnd/window/INewsFeedPane.h"

namespace {
std::atomic<INewsFeedPaneFactory*> g_newsFeedPanes{nullptr};
}  // namespace

INewsFeedPaneFactory* GetNewsFeedPaneFactory() { return g_newsFeedPanes.load(); }
void SetNewsFeedPaneFactory(INewsFeedPaneFactory* factory) { g_newsFeedPanes = factory; }

#include "mainwnd/window/IOnlineCommands.h"

namespace {
std::atomic<IOnlineCommands*> g_onlineCommands{nullptr};
}  // namespace

IOnlineCommands* GetOnlineCommands() { return g_onlineCommands.load(); }
// Assigning to the atomic is a sequentially consistent store, so a thread that loads this pointer
// also sees what was written to the object before it was registered.
void SetOnlineCommands(IOnlineCommands* commands) { g_onlineCommands = commands; }

