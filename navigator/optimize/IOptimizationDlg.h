#pragma once
// Told when Escape was released in one of the optimisation strips or
// panels; the view that hosts them decides what Escape does.

class IOptimizationDlg {
 public:
  virtual void OnEscapePressed() = 0;

 protected:
  ~IOptimizationDlg() = default;
};
