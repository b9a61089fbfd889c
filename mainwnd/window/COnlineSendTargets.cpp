/*
 * Works out each answer at the call and keeps none; without online commands the album service is
 * not offered.
 */
#include "mainwnd/window/COnlineSendTargets.h"

#include "mainwnd/window/IOnlineCommands.h"
#include "mainwnd/window/IPhotoPrintDialog.h"

bool COnlineSendTargets::OffersAlbumService() {
  IOnlineCommands* online = GetOnlineCommands();
  return online && online->GetAlbumService().offered;
}

bool COnlineSendTargets::OffersPrintService() { return OffersOnlineOrderPage(); }
