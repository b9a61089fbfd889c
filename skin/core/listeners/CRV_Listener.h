#pragma once
// The root of every listener interface of the skin toolkit; a listener list
// of the toolkit holds listeners of this type and finds the interface of an
// event by a run-time cast.

class CRV_Listener {
 public:
  virtual ~CRV_Listener();
};
