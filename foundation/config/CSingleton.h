#pragma once
// A process-wide object made on first use and deleted when the application
// closes (before static destruction, while the application object still
// exists); a use after that makes it again. T derives from CSingleton<T>.

#include <atomic>

#include "foundation/config/CApplicationClosingListener.h"
#include "foundation/config/CSingletonFactory.h"
#include "foundation/config/IApplicationObject.h"

template <typename T>
class CSingleton : public IApplicationClosingListener {
 public:
  CSingleton() { GetApplicationClosingListener()->AddListener(this); }
  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;
  ~CSingleton() override { LeaveApplicationClosingListener(this); }

  // The instance, made by the application object's factory for T when it
  // has one, else with new T. Two first callers race with a compare-exchange;
  // the loser deletes its instance.
  static T* GetInstance() {
    T* instance = s_instance.load();
    if (instance) return instance;
    T* fresh = nullptr;
    if (auto* factory = dynamic_cast<CSingletonFactory<T>*>(GetApplicationObject())) factory->CreateInstance(&fresh);
    if (!fresh) fresh = new T();
    T* expected = nullptr;
    if (s_instance.compare_exchange_strong(expected, fresh)) return fresh;
    delete fresh;
    return expected;
  }
  static bool HasInstance() { return s_instance.load() != nullptr; }

  void OnApplicationClosing() override { delete s_instance.exchange(nullptr); }

 private:
  static inline std::atomic<T*> s_instance{nullptr};
};
