#pragma once
// A temporary trigger on T_Files that posts the event of one watched read or
// view. It lives in the database from Create until Drop; deleting the object
// alone leaves the database as it is.

#include <string>

#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/schema/CTrigger.h"

namespace rvdba {

class CBaseCondition;

// The texts the trigger's base refers to, made before it.
struct CReadEventTriggerTexts {
  std::string eventName;
  std::string triggerName;
  std::string body;
};

class CReadEventTrigger : private CReadEventTriggerTexts, public CTrigger {
 public:
  // Kind 1, 2 or 4 (insert, update, delete) for the object named `name`.
  CReadEventTrigger(CReadEventTriggerTexts texts);
  ~CReadEventTrigger() override;

  // The trigger of a read: insert and delete test the condition, update
  // posts when one of the `watched` T_Files columns changes.
  static CReadEventTriggerTexts ForRead(const std::string& name, int kind, CBaseCondition* condition,
                                        const CRVDBCol& watched);
  // The trigger of a view: the template's "<view>" and "<event>" replaced.
  static CReadEventTriggerTexts ForView(const std::string& view, int kind, const std::string& bodyTemplate);
  // "INS", "UPD" or "DEL".
  static const char* KindText(int kind);

  void Create(fb::FbStatement& statement) override;
  void Drop(fb::FbStatement& statement) override;

  const std::string& EventName() const { return eventName; }
  bool Created() const { return created_; }
  // After a failed drop: the trigger is still in the database.
  void MarkCreated() { created_ = true; }

 private:
  bool created_ = false;
};

}  // namespace rvdba
