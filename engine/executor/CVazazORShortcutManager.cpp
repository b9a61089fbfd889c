/*
 * Provides the groundwork that the photo-edit commands share: reaching the engine, deciding
 * whether the shown picture may be edited, showing a text over it, counting uses, and undo and
 * redo. CanEdit is the gate before an edit and can also prepare the side file for writing, keeping
 * one write-protection handler for the picture last prepared. The Show functions format a value
 * and pass it to ShowText, which remembers it and gives it to the engine. The usage counters are
 * process-wide and have their own lock, apart from any instance.
 */
#include "engine/executor/CVazazORShortcutManager.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/executor/IPhotoEditMenu.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "files/model/EditSideFilePath.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/base/CRT.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kVazazORShortcutManagerUsageCategory = 21;
constexpr UINT kPhotosOnlyText = 59626;
constexpr UINT kProtectedMediumText = 64117;
constexpr int kDefaultOnScreenMs = 5000;

// Keeps two tallies by name: the CCRMInt objects, created at first use, and plain counts of this
// run that GetUsageCount reads. The lock covers both maps.
struct Counters {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<CCRMInt>> byName;
  std::map<std::string, UINT> counted;
};
Counters& TheCounters() {
  static Counters counters;
  return counters;
}

}  // namespace

// The false result refuses to lift the protection; skipAll and cancelled are left as the caller
// set them.
bool CVazazORShortcutManager::CProtUI::LiftVolumeProtection(LPCSTR, BOOL, BOOL&, BOOL&) {
  InfoMessageBox(ProgramText(kProtectedMediumText,
                             "Note! As long as the pictures are stored on a write-protected medium, it will only be "
                             "possible to add temporary effects to them. To permanently apply effects to picture "
                             "files, copy them to your hard disk. "),
                 0, MB_OK | MB_ICONINFORMATION, -1, nullptr, nullptr);
  return false;
}

CVazazORShortcutManager::CVazazORShortcutManager(std::function<CVideoEngine*()> engine)
    : m_engine(std::move(engine)), m_protUI(std::make_unique<CProtUI>()) {
  // The refresh manager's callback goes through Engine() and so needs m_engine. Members are
  // destroyed in reverse order of declaration, so m_refresh is gone before m_engine.
  if (!m_engine) m_engine = [] { return CVideoEngineThread::GetEngine(); };
  m_refresh = std::make_unique<CPhotoFXRefreshManager>([this] { return Engine(); });
}

CVazazORShortcutManager::~CVazazORShortcutManager() {
  // The side file's attributes come back with the handler.
  m_writeProtection.reset();
  // Clears the pointer only if it still names this object, so another instance registered
  // meanwhile stays reachable.
  if (IVazazORShortcutManager::s_current == this) IVazazORShortcutManager::s_current = nullptr;
}

CVazazORShortcutManager* CVazazORShortcutManager::GetInstance() {
  // Gives null both when nothing is registered and when the registered object is of another class.
  return dynamic_cast<CVazazORShortcutManager*>(IVazazORShortcutManager::s_current);
}

CVideoEngine* CVazazORShortcutManager::Engine() const { return m_engine ? m_engine() : nullptr; }

// A missing engine or the lack of an active target refuses silently even when quiet is false; the
// message is only for a source that is not a slideshow or has no picture.
bool CVazazORShortcutManager::CanEdit(bool quiet, bool prepareWrite) {
  CVideoEngine* engine = Engine();
  if (!engine) return false;
  const EngineServices& services = engine::GetServices();
  IVideoTargetRegistry* targets = services.targets ? services.targets() : nullptr;
  if (!targets || !targets->AnyTargetActive()) return false;
  const std::string shown = engine->GetShownPicture();
  if (engine->GetSourceMode() == CSetupList::kSlideshow && !shown.empty()) {
    if (!prepareWrite) return true;
    const std::string sideFile = EditSideFilePath(shown.c_str());
    // Several edits of one picture prepare its side file once; only a different side file replaces
    // the handler.
    if (sideFile != m_preparedPath) {
      // The attributes changed for the picture before come back first.
      m_writeProtection = std::make_unique<CWriteProtHandler>(FALSE, m_protUI.get());
      // Must follow the assignment above, which destroys the previous handler, so that the old
      // file is restored before the new one is changed.
      m_writeProtection->PrepareWrite(sideFile.c_str());
      m_preparedPath = sideFile;
    }
    // A protected side file keeps the edits in memory: editing goes on.
    return true;
  }
  if (!quiet)
    InfoMessageBox(ProgramText(kPhotosOnlyText, "Editing is only available for photos"), 0,
                   MB_OK | MB_ICONINFORMATION, -1, nullptr, nullptr);
  return false;
}

void CVazazORShortcutManager::ShowEditMenu(int x, int y, HWND window) {
  if (IPhotoEditMenu* menu = GetPhotoEditMenu()) menu->Show(x, y, window);
}

// Scales each sign by its own limit, so 32767 gives 100 and -32768 gives -100. A value of 16384
// gives 1638400 / 32767, cut to 50. The product is formed in 64 bits because a large int32_t times
// 100 would overflow. The format must hold exactly one %d, with a literal percent sign written as
// %%.
std::string CVazazORShortcutManager::FormatPercent(const char* format, int32_t value) {
  const int32_t percent = value > 0 ? static_cast<int32_t>(static_cast<int64_t>(value) * 100 / 32767)
                                    : static_cast<int32_t>(static_cast<int64_t>(value) * 100 / 32768);
  char text[128];
  std::snprintf(text, sizeof text, format, percent);
  return text;
}

void CVazazORShortcutManager::ShowText(const std::string& text) {
  // Recorded before the engine is asked for, so the text is kept even if there is none to show it.
  m_lastText = text;
  if (CVideoEngine* engine = Engine()) engine->ShowOnScreenText(text.c_str(), GetOnScreenTime());
}

void CVazazORShortcutManager::ShowPercent(UINT textId, const char* fallback, int32_t value) {
  if (!Engine()) return;
  ShowText(FormatPercent(ProgramText(textId, fallback).GetString(), value));
}

void CVazazORShortcutManager::ShowOnOff(UINT textId, const char* fallback, bool on) {
  if (!Engine()) return;
  // The format takes this word through a %s. The named CString keeps the characters alive while
  // snprintf reads them.
  const CString state = on ? ProgramText(10030, "on") : ProgramText(10031, "off");
  char text[128];
  std::snprintf(text, sizeof text, ProgramText(textId, fallback).GetString(), state.GetString());
  ShowText(text);
}

void CVazazORShortcutManager::ShowZoom(UINT textId, const char* fallback, double factor) {
  if (!Engine()) return;
  char text[128];
  // The cast cuts and does not round: 1.5 shows as 150, 0.999 as 99.
  std::snprintf(text, sizeof text, ProgramText(textId, fallback).GetString(), static_cast<int>(factor * 100));
  ShowText(text);
}

int CVazazORShortcutManager::GetOnScreenTime() {
  CRegInt setting("Fullscreen", "OnScreenDisplayTime", kDefaultOnScreenMs, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  // A stored 0 is replaced by 5000 and saved back, so 0 cannot serve to switch the display off.
  if (setting.GetValue() == 0) {
    setting = kDefaultOnScreenMs;
    setting.Save();
  }
  return setting.GetValue();
}

void CVazazORShortcutManager::Count(const char* name) {
  Counters& counters = TheCounters();
  std::lock_guard<std::mutex> hold(counters.lock);
  // A new name yields an empty pointer here, which the next line fills.
  auto& counter = counters.byName[name];
  if (!counter) counter = std::make_unique<CCRMInt>(kVazazORShortcutManagerUsageCategory, name, 1);
  ++*counter;
  ++counters.counted[name];
}

UINT CVazazORShortcutManager::GetUsageCount(const char* name) {
  Counters& counters = TheCounters();
  std::lock_guard<std::mutex> hold(counters.lock);
  // Uses find because operator[] would add an entry for a name that was merely asked about.
  const auto it = counters.counted.find(name);
  return it == counters.counted.end() ? 0 : it->second;
}

// The document is a local that names the shown picture and lives only for this call. Without an
// engine nothing is counted; with one, the use is counted whatever the result, even when there is
// no undo manager and 0 is returned.
int CVazazORShortcutManager::Undo() {
  CVideoEngine* engine = Engine();
  if (!engine) return 0;
  CSimpleTessoDocument document(engine->GetShownPicture().c_str());
  CTessoUndoManager* undo = GetTessoUndoManager();
  const int result = undo ? undo->Undo(&document, 1) : 0;
  Count("UnDo");
  return result;
}

// Follows the same steps as Undo, with its own counter name.
int CVazazORShortcutManager::Redo() {
  CVideoEngine* engine = Engine();
  if (!engine) return 0;
  CSimpleTessoDocument document(engine->GetShownPicture().c_str());
  CTessoUndoManager* undo = GetTessoUndoManager();
  const int result = undo ? undo->Redo(&document, 1) : 0;
  Count("ReDo");
  return result;
}
