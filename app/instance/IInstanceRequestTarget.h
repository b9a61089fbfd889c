#pragma once
// Where the running instance's requests go once its main window exists.
// Called on the receiver's thread, or on the thread that sets the target.

class CInstanceRequest;

class IInstanceRequestTarget {
 public:
  virtual ~IInstanceRequestTarget();
  virtual void OnInstanceRequest(const CInstanceRequest& request) = 0;
};
