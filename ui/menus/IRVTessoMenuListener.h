#pragma once
// The owner of a program popup menu hears when it is made, shown and gone.
class CRVTessoMenu;

class IRVTessoMenuListener {
 public:
  virtual ~IRVTessoMenuListener() = default;
  virtual void OnMenuCreated(CRVTessoMenu* menu) = 0;
  virtual void OnMenuDestroyed(CRVTessoMenu* menu) = 0;
  virtual void OnMenuTrack(CRVTessoMenu* menu) = 0;
};
