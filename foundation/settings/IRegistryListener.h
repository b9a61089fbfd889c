#pragma once
// Told when a listened setting changed; the listener recognises the setting
// with CTessoDRBase::IsSameEntry.

class CTessoDRBase;

class IRegistryListener {
 public:
  virtual ~IRegistryListener() = default;
  virtual void OnSettingChanged(CTessoDRBase& setting) = 0;
};
