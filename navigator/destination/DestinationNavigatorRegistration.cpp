/*
 * Gives the main window a factory whose product wraps one navigator dialog and passes the list and
 * album calls straight on to it. Registering hands out the address of a function-local static, so
 * the pointer stays valid after the call. The two registration functions recognise their own
 * factory by that address.
 */
#include "navigator/destination/DestinationNavigatorRegistration.h"

#include "mainwnd/window/IDestinationNavigator.h"
#include "navigator/destination/CDestinationNavi.h"
#include "platform/user/User.h"

namespace {

class DestinationNavigator : public IDestinationNavigator {
 public:
  ~DestinationNavigator() override {
    // A creation that failed leaves no handle, and then there is no window to destroy.
    if (m_navigator.GetSafeHwnd()) m_navigator.DestroyWindow();
  }
  bool Create(CWnd* parent) {
    // Failure makes the factory drop the wrapper and return null. The album element is chosen
    // before the window is shown.
    if (!m_navigator.CDialog::Create(CNavigator::kDialogId, parent)) return false;
    m_navigator.SwitchElement(CDestinationNavi::kAlbumElement);
    m_navigator.ShowWindow(SW_SHOW);
    return true;
  }
  CWnd* GetWindow() override { return &m_navigator; }
  CRV_RVTLCBaseListbox* GetListbox(int listId) override { return m_navigator.GetListbox(listId); }
  CRV_RVTLCBaseListbox* ActivateList(int listId, int kind, int flag) override {
    return m_navigator.ActivateList(listId, kind, flag);
  }
  void UpdateAlbumInfo() override { m_navigator.UpdateAlbumInfo(); }

 private:
  CDestinationNavi m_navigator;
};

class DestinationNavigatorFactory : public IDestinationNavigatorFactory {
 public:
  std::unique_ptr<IDestinationNavigator> Create(CWnd* parent) override {
    auto navigator = std::make_unique<DestinationNavigator>();
    if (!navigator->Create(parent)) return nullptr;
    return navigator;
  }
};

DestinationNavigatorFactory& DestinationNavigatorRegistrationFactory() {
  static DestinationNavigatorFactory factory;
  return factory;
}

}  // namespace

void RegisterDestinationNavigator() { SetDestinationNavigatorFactory(&DestinationNavigatorRegistrationFactory()); }

void UnregisterDestinationNavigator() {
  // A different factory set since then stays in place.
  if (GetDestinationNavigatorFactory() == &DestinationNavigatorRegistrationFactory()) SetDestinationNavigatorFactory(nullptr);
}
