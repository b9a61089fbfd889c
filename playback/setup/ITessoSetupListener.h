#pragma once
// What a song setup tells about itself. Called with the setup as argument,
// outside the setup mutex, while the listener list's own lock is held.

class CTessoSetup;

class ITessoSetupListener {
 public:
  virtual ~ITessoSetupListener() = default;
  // The song's output routing changed.
  virtual void OnRoutingChanged(CTessoSetup*) {}
  // A file was loaded, the tempo changed or the content was cleared.
  virtual void OnContentChanged(CTessoSetup*) {}
  // Kept for its place in the listener table; the setup never raises it.
  virtual void OnReserved(CTessoSetup*) {}
  // The song position advanced (at most every 100 ms).
  virtual void OnPosition(CTessoSetup*) {}
};
