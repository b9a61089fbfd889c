#pragma once
// What the rights checks need to know about the user who runs the program.
// The system's answers are used unless a test installs its own accounts.

class IAccountFacts {
 public:
  virtual ~IAccountFacts() = default;
  virtual bool IsSuperUser() const = 0;
  virtual bool IsInGroup(const char* group) const = 0;

  // The facts in use: the system's unless others were installed.
  static const IAccountFacts& Current();
  // Installs `facts` (not owned; they must outlive their use); null
  // restores the system's.
  static void Install(const IAccountFacts* facts);
};
