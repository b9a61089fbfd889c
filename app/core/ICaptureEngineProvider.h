#pragma once
// The audio recording subsystem as the application object reaches it: it
// lives above this folder and registers itself at start. It makes the one
// capture engine of the process on first demand and releases it at the
// end, after the audio pump stopped and before the play engine goes.

class CDSCaptureEngine;

class ICaptureEngineProvider {
 public:
  virtual ~ICaptureEngineProvider();
  // Made on first use (with the capture selection loaded); null when it
  // cannot be made.
  virtual CDSCaptureEngine* GetCaptureEngine() = 0;
  // The engine exists and its audio input is switched on.
  virtual bool IsCaptureEnabled() = 0;
  // Under the player lock: capture objects released, engine and device
  // manager deleted (the selection saved).
  virtual void ReleaseCaptureEngine() = 0;
};
