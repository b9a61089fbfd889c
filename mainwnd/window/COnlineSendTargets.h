#pragma once
// What the lists' "Send to" may offer of the online services: the album
// service while the online commands offer it, the print service while the
// print window has its order page.

#include "browser/lists/IOnlineSendTargets.h"

class COnlineSendTargets : public IOnlineSendTargets {
 public:
  bool OffersAlbumService() override;
  bool OffersPrintService() override;
};
