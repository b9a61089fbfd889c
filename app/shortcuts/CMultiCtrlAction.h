#pragma once
// Calls a method of whatever owner object is current (the main window or the
// photo editor's hub) on the modes of its mask; up to four context filters
// tell which controls of which dialogs the command stands for.
#include <array>
#include <memory>

#include "app/shortcuts/CRoutableCmd.h"
#include "app/shortcuts/IKeyCtrl.h"

template <typename Owner>
class CMultiCtrlAction : public CRoutableCmd {
 public:
  using Method = void (Owner::*)();

  // The action owns the filters; null ones are absent. The owner is read
  // through `ownerSlot` at every call.
  CMultiCtrlAction(const char* name, const char* defaultKey, int group, int modeMask, Owner** ownerSlot,
                   Method method, IKeyCtrl* filter1 = nullptr, IKeyCtrl* filter2 = nullptr,
                   IKeyCtrl* filter3 = nullptr, IKeyCtrl* filter4 = nullptr)
      : m_ownerSlot(ownerSlot),
        m_method(method),
        m_modeMask(modeMask),
        m_group(group),
        m_name(name ? name : ""),
        m_defaultKey(defaultKey ? defaultKey : "") {
    m_filters[0].reset(filter1);
    m_filters[1].reset(filter2);
    m_filters[2].reset(filter3);
    m_filters[3].reset(filter4);
  }

  const char* GetName() const override { return m_name; }
  int GetGroup() const override { return m_group; }
  const char* GetDefaultKey() const override { return m_defaultKey; }

  void Execute(int mode, HWND) override {
    Owner* owner = m_ownerSlot ? *m_ownerSlot : nullptr;
    if (owner && m_method && (mode & m_modeMask)) (owner->*m_method)();
  }

  bool Matches(int commandId, HWND window) const override {
    for (const auto& filter : m_filters)
      if (filter && filter->Matches(commandId, window)) return true;
    return false;
  }

  bool GetDescription(CString& text, int commandId, HWND window) const override {
    for (const auto& filter : m_filters)
      if (filter && filter->Matches(commandId, window)) return filter->GetDescription(text, window);
    return false;
  }

  bool IsAvailable(HWND window) const override {
    for (const auto& filter : m_filters)
      if (filter && !filter->IsAvailable(window)) return false;
    return true;
  }

  int GetModeMask() const { return m_modeMask; }

 private:
  Owner** m_ownerSlot;
  Method m_method;
  int m_modeMask;
  int m_group;
  const char* m_name;
  const char* m_defaultKey;
  std::array<std::unique_ptr<IKeyCtrl>, 4> m_filters;
};
