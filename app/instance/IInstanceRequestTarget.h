#pragma once
// Where the running instance's requests go once its main window exists.
// Called on the receiver's thread, or on the thread that sets the target.

class CInstanceRequest;

class IInstanceRequestTarget {
 public:
  virtual ~IInstanceRequestTarget();
  // False when the request could not be taken now (no window to post to):
  // it stays first in the queue until the target is set again.
  virtual bool OnInstanceRequest(const CInstanceRequest& request) = 0;
};
