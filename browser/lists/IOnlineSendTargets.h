#pragma once
// Which online services take files sent from a list's "Send to": the
// services live above the browser, and the main window registers what it
// offers. Until one is registered the lists offer no online entry, so
// that none stands enabled and does nothing.

class IOnlineSendTargets {
 public:
  virtual ~IOnlineSendTargets() = default;
  // The online photo album service takes uploads now.
  virtual bool OffersAlbumService() = 0;
  // The online print service takes print orders now.
  virtual bool OffersPrintService() = 0;
};

// The registered targets (not owned), or null.
IOnlineSendTargets* GetOnlineSendTargets();
void SetOnlineSendTargets(IOnlineSendTargets* targets);
