#pragma once
// The process-wide default look of picture comments, a setting of the
// section "DefaultBitmapText". The GUI thread and the rendering thread both
// read and replace it, so it is only handed out as a copy under its lock.

#include <mutex>

#include "foundation/settings/CTessoDRBase.h"
#include "imaging/record/BitmapTextRenderOptions.h"

class CRegBitmapTextRenderOptions : public CTessoDRBase {
 public:
  CRegBitmapTextRenderOptions();
  ~CRegBitmapTextRenderOptions() override;

  // The one instance, listed with all settings from program start on.
  static CRegBitmapTextRenderOptions& Instance();

  void Load() override;
  void Save() override;

  BitmapTextRenderOptions Get() const;
  void Set(const BitmapTextRenderOptions& options);

 private:
  mutable std::mutex m_lock;
  BitmapTextRenderOptions m_options;
};
