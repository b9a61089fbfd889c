#pragma once
// Songs converted on the calling thread are rendered through the play
// engine's first setup, so that the song's effects and the master chain
// are heard in the new file. The playback subsystem registers the renderer
// at start; without it (or without a running engine) the source file is
// encoded as it is.

#include <memory>

#include "platform/base/WinTypes.h"

class CFileInfo;
class IConversionSound;

class IConversionRenderer {
 public:
  virtual ~IConversionRenderer() = default;
  // The rendered sound of `source`; `bypassEffects` leaves the master chain
  // out. Null when the engine cannot render it (no engine, a kind the
  // setup does not play).
  virtual std::unique_ptr<IConversionSound> MakeSound(const CFileInfo& source, DWORD jobFlags,
                                                      bool bypassEffects) = 0;
};

// Not owned; null unregisters.
void RegisterConversionRenderer(IConversionRenderer* renderer);
IConversionRenderer* GetConversionRenderer();
