/*
 * Saves and zeroes the main controller's play mode in Hold, for the caller to hand back to
 * Restore.
 */
#include "mainwnd/controller/CConversionPlayer.h"

#include "mainwnd/controller/CTessoMain.h"

bool CConversionPlayer::Hold(int& previous) {
  // Tested first because GetInstance would make a controller; previous is then left unset.
  if (!CTessoMain::HasInstance()) return false;
  CTessoMain* controller = CTessoMain::GetInstance();
  previous = controller->GetPlayMode();
  controller->SetPlayMode(0);
  controller->ReleaseAllSetups();
  return true;
}

void CConversionPlayer::Restore(int previous) {
  if (CTessoMain::HasInstance()) CTessoMain::GetInstance()->SetPlayMode(previous);
}
