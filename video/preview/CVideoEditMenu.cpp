/*
 * Builds the editing menu from one table, sets its marks from the engine's current state and sends
 * the chosen command to the command hub, or to the main window for rotations. The command ids tie
 * the parts together: an item needs its table row, a case in Execute and, if it has a state, a
 * check in Build. The states are read once while the menu is built, so a menu is meant to be built
 * afresh for each showing. RegisterVideoEditMenu installs the service through which other code
 * opens it.
 */
#include "video/preview/CVideoEditMenu.h"

#include <string>

#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/executor/IPhotoEditMenu.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

struct VideoEditMenuItem {
  UINT id;
  const char* text;
  // The routable command whose keys the item shows; null for none.
  const char* command;
};

// Zero ids are separators.
constexpr VideoEditMenuItem kVideoEditMenuItems[] = {
    {5326, "Reset all effects", "NaviOptiResetEffects"},
    {CVazazORShortcutManager::kRevertToOriginalCommand, "Revert to original", nullptr},
    {5333, "Effects active", "CVazazORShortcutManager::OnToggleBypass"},
    {0, nullptr, nullptr},
    {5337, "&Undo", "CVazazORShortcutManager::OnOptiUndo"},
    {5338, "Repeat", "CVazazORShortcutManager::OnOptiRedo"},
    {0, nullptr, nullptr},
    {5346, "Auto-color correction", "CVazazORShortcutManager::OnOptiAutoColor"},
    {5354, "Auto exposure", "CVazazORShortcutManager::OnAutoExposure"},
    {5347, "White balance", "WhiteBalance"},
    {5348, "Sepia", "NaviOptiSepia"},
    {5349, "Black/White", "NaviOptiBlackWhite"},
    {5350, "Red-eye-removal", nullptr},
    {0, nullptr, nullptr},
    {5363, "Horizon Straighten", "NaviOptiAlignHorizon"},
    {5365, "Crop current selection", "NaviOptiBeginAssignRect"},
    {5378, "Picture clipping", "NaviOptiBeginRect"},
    {0, nullptr, nullptr},
    {5998, "Rotate 90\xC2\xB0 anticlockwise", "CKestruneDlg::OnRotateLeft"},
    {5999, "Rotate 90\xC2\xB0 clockwise", "CKestruneDlg::OnRotateRight"},
    {0, nullptr, nullptr},
    {32641, "Increase saturation", "CVazazORShortcutManager::RaiseSaturation"},
    {32642, "Reduce saturation", "CVazazORShortcutManager::LowerSaturation"},
    {32643, "Increase color temperature", "CVazazORShortcutManager::RaiseColorTemperature"},
    {32644, "Reduce color temperature", "CVazazORShortcutManager::LowerColorTemperature"},
    {32649, "Sharper", "CVazazORShortcutManager::RaiseSharpness"},
    {32648, "Softer", "CVazazORShortcutManager::LowerSharpness"},
    {35256, "Increase contrast", "CVazazORShortcutManager::RaiseContrast"},
    {35257, "Reduce contrast", "CVazazORShortcutManager::LowerContrast"},
    {35258, "Increase brightness", "CVazazORShortcutManager::RaiseGamma"},
    {35259, "Reduce brightness", "CVazazORShortcutManager::LowerGamma"},
    {0, nullptr, nullptr},
    {CVazazORShortcutManager::kFullscreenOptimizeCommand, "Optimize", nullptr},
};

CVideoEngine* Engine() { return CVideoEngineThread::GetEngine(); }

// Reads a state made of two 32-bit values. Both are zeroed first, so out can be read even when
// this returns false for lack of an engine or of the state.
bool StatePair(int32_t id, int32_t out[2]) {
  out[0] = out[1] = 0;
  CVideoEngine* engine = Engine();
  return engine && engine->GetStateBlob(id, out, 2 * sizeof(int32_t));
}

// The index must lie between 0 and 11, as it is not checked. Without an engine, or when the state
// cannot be read, the answer is false.
bool AutoLevelSet(int member) {
  int32_t levels[12] = {};
  CVideoEngine* engine = Engine();
  return engine && engine->GetStateBlob(CVideoEngine::kAutoLevels, levels, sizeof levels) && levels[member] != 0;
}

class CVideoEditMenuService : public IPhotoEditMenu {
 public:
  // Each call makes a new menu, so the marks match the engine at that moment. The result of Track
  // is not passed on.
  void Show(int x, int y, HWND window) override {
    CVideoEditMenu menu;
    menu.Track(TPM_LEFTALIGN, x, y, CWnd::FromHandle(window));
  }
};

}  // namespace

CVideoEditMenu::CVideoEditMenu() = default;

// All the items are added first; those that do not apply are then removed by id, and the rest get
// their marks.
void CVideoEditMenu::Build() {
  CreatePopupMenu();
  IVideoMainWindow* main = video::MainWindow();
  for (const VideoEditMenuItem& item : kVideoEditMenuItems) {
    if (!item.id) {
      AppendMenu(MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::string text = ProgramText(item.id, item.text).GetString();
    if (main && item.command) {
      const std::string keys = main->GetKeysTextOfCommand(item.command);
      // A tab in a menu text moves what follows into the shortcut column: "Repeat" with the keys
      // "Ctrl+Y" shows the keys at the right. Without bound keys the text stays as it is.
      if (!keys.empty()) text += "\t" + keys;
    }
    AppendMenu(MF_STRING, item.id, text.c_str());
  }
  ApplySkinToMenu("MAINMENU", *this);
  // Only the full-screen view docks the optimisation dialog.
  if (!main || !main->IsFullscreen()) RemoveMenu(CVazazORShortcutManager::kFullscreenOptimizeCommand, MF_BYCOMMAND);
  CVideoEngine* engine = Engine();
  // Offered only while the photo on show has a kept original.
  if (!engine || !engine->HasShownOriginal())
    RemoveMenu(CVazazORShortcutManager::kRevertToOriginalCommand, MF_BYCOMMAND);
  // Each StatePair call overwrites this buffer, so the values of one state must be used before the
  // next is read.
  int32_t pair[2];
  const auto check = [this](UINT id, bool on) { CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); };
  check(5346, AutoLevelSet(5));
  check(5354, AutoLevelSet(2));
  check(5347, StatePair(CVideoEngine::kWhitePoint, pair) && pair[0] != 0);
  // The first value says whether a style is on, the second which one: {1, 2} checks Sepia, {1, 1}
  // checks Black/White and {0, 2} checks neither.
  const bool styled = StatePair(CVideoEngine::kColourStyle, pair) && pair[0] != 0;
  check(5348, styled && pair[1] == 2);
  check(5349, styled && pair[1] == 1);
  check(5350, engine && engine->GetEditModeId() == CVideoEngineState::kRedEye);
  check(5378, engine && engine->IsRectangleMode());
  // The item says that effects are active, so the mark is the reverse of the bypass. It is also
  // set when there is no engine.
  check(5333, !engine || !engine->IsBypassed());
  bool canUndo = false, canRedo = false;
  if (CTessoUndoManager* undo = GetTessoUndoManager(); undo && engine) {
    // Undo and redo are asked for the picture on show. Without an engine or an undo manager both
    // items stay in the menu, but grayed.
    const CSimpleTessoDocument document(engine->GetShownPicture().c_str());
    canUndo = undo->CanUndo(&document) != 0;
    canRedo = undo->CanRedo(&document) != 0;
  }
  EnableMenuItem(5337, MF_BYCOMMAND | (canUndo ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(5338, MF_BYCOMMAND | (canRedo ? MF_ENABLED : MF_GRAYED));
  // Comes last, because the removals above can leave separators without a group: outside full
  // screen, "Optimize" is gone and the separator before it would end the menu.
  RemoveRedundantSeparators();
}

int CVideoEditMenu::Track(UINT flags, int x, int y, CWnd* window) {
  Build();
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND to the window,
  // so the command is run here. Zero means that nothing was chosen, which counts as handled.
  const int chosen = TrackPopupMenu(flags | TPM_RETURNCMD, x, y, window);
  if (chosen <= 0) return 1;
  return Execute(static_cast<UINT>(chosen));
}

int CVideoEditMenu::Execute(UINT command) {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  IVideoMainWindow* main = video::MainWindow();
  // Rotations go to the main window and act on the selected photos, so they are handled before the
  // hub is needed. Anticlockwise is -90 and clockwise is 90.
  if (command == 5998 || command == 5999) {
    if (main) main->RotateSelectedPhotos(command == 5998 ? -90 : 90);
    return 1;
  }
  // Without a hub the answer is 1 for any other id, known or not; 0 comes only from the default
  // case below.
  if (!hub) return 1;
  CVideoEngine* engine = Engine();
  switch (command) {
    case 5326: hub->ResetEffects(); break;
    case CVazazORShortcutManager::kRevertToOriginalCommand: hub->RevertToOriginal(); break;
    case 5333: hub->ToggleBypass(); break;
    case 5337: hub->Undo(); break;
    case 5338: hub->Redo(); break;
    case 5346: hub->ToggleAutoColor(); break;
    case 5347: hub->ToggleWhiteBalanceMode(); break;
    // This hub call takes the wanted state instead of toggling, so the new state is worked out
    // from the current edit mode: on unless the engine is already in red-eye mode.
    case 5348: hub->ToggleSepia(0); break;
    case 5349: hub->ToggleBlackWhite(0); break;
    case 5350: hub->SetRedEyeMode(!(engine && engine->GetEditModeId() == CVideoEngineState::kRedEye)); break;
    case 5354: hub->ToggleAutoExposure(); break;
    case 5363: hub->ToggleHorizon(); break;
    case 5365: hub->AssignCropRectangle(); break;
    case 5378: hub->ToggleCropRectangle(); break;
    case 32641: hub->RaiseSaturation(); break;
    case 32642: hub->LowerSaturation(); break;
    case 32643: hub->RaiseColorTemperature(); break;
    case 32644: hub->LowerColorTemperature(); break;
    case 32649: hub->RaiseSharpness(); break;
    case 32648: hub->LowerSharpness(); break;
    case 35256: hub->RaiseContrast(); break;
    case 35257: hub->LowerContrast(); break;
    case 35258: hub->RaiseGamma(); break;
    case 35259: hub->LowerGamma(); break;
    case CVazazORShortcutManager::kFullscreenOptimizeCommand: hub->OpenFullScreenOptimisation(); break;
    // A table item without a case above ends here: it would show in the menu but do nothing when
    // chosen.
    default: return 0;
  }
  return 1;
}

// The static service outlives the registration. Switching off clears the entry only while it is
// still this service, so another one registered since then is kept.
void RegisterVideoEditMenu(bool on) {
  static CVideoEditMenuService service;
  if (on) {
    SetPhotoEditMenu(&service);
  } else if (GetPhotoEditMenu() == &service) {
    SetPhotoEditMenu(nullptr);
  }
}
