#include "app/shortcuts/CCallCommand.h"

#include "app/shortcuts/IMainWindowCommands.h"
#include "app/shortcuts/IPerformanceWindow.h"
#include "app/shortcuts/IVazazORShortcutManager.h"
#include "app/shortcuts/IVideoEngineShortcuts.h"

namespace {

IMainWindowCommands* MainWindow() { return IMainWindowCommands::s_current; }
IVazazORShortcutManager* Hub() { return IVazazORShortcutManager::s_current; }

}  // namespace

void CCallVideomonitorESC::Act(int) {
  if (auto* main = MainWindow()) main->OnVideomonitorEscape();
}

void CCallStartStopSelected::Act(int) {
  if (auto* main = MainWindow()) main->PlaySelection();
}

void CCallActivatePerformanceDialog::Act(int) {
  if (IPerformanceWindow* window = GetPerformanceDialog()) window->ToggleVisible();
}

void CCallSavePerformanceDialog::Act(int) {
  if (IPerformanceWindow* window = GetPerformanceDialog()) window->SaveLog("");
}

void CCallNextDBSearchResult::Act(int) {
  if (auto* main = MainWindow()) main->SelectNextDBSearchResult();
}

void CCallPrevDBSearchResult::Act(int) {
  if (auto* main = MainWindow()) main->SelectPrevDBSearchResult();
}

void CCallActivateVidDesc::Act(int) {
  if (auto* engine = IVideoEngineShortcuts::s_current) engine->ToggleDescription();
}

void CCallNaviOpenNext::Act(int) {
  if (auto* main = MainWindow()) main->OnNaviOpenNext();
}

void CCallNaviOpenPrev::Act(int) {
  if (auto* main = MainWindow()) main->OnNaviOpenPrev();
}

void CCallMoveZoom::Act(int mode) {
  if (auto* engine = IVideoEngineShortcuts::s_current) engine->MoveZoom(m_dx, m_dy, mode & 3, mode & 0xA);
}

void CCallWhiteBalance::Act(int) {
  if (auto* hub = Hub()) hub->ToggleWhiteBalance(false);
}

void CCallNaviOptiWhiteBalance::Act(int) {
  if (auto* hub = Hub()) hub->ToggleWhiteBalance(true);
}

void CCallNaviOptiSepia::Act(int) {
  if (auto* hub = Hub()) hub->ToggleSepia(true);
}

void CCallNaviOptiBlackWhite::Act(int) {
  if (auto* hub = Hub()) hub->ToggleBlackWhite(true);
}

void CCallNaviOptiSetRedEyeRect::Act(int) {
  if (auto* hub = Hub()) hub->StartRedEyeRect();
}

void CCallNaviOptiAlignHorizon::Act(int) {
  if (auto* hub = Hub()) hub->AlignHorizon();
}

void CCallNaviOptiBeginRect::Act(int) {
  if (auto* hub = Hub()) hub->BeginRect();
}

void CCallNaviOptiBeginAssignRect::Act(int) {
  if (auto* hub = Hub()) hub->BeginAssignRect();
}

void CCallNaviOptiResetEffects::Act(int) {
  if (auto* hub = Hub()) hub->ResetEffects();
}

void CCallNaviOptiFixEffects::Act(int) {
  if (auto* hub = Hub()) hub->FixEffects();
}

void CCallNaviOptiApplyAll::Act(int) {
  if (auto* hub = Hub()) hub->ApplyAll();
}
