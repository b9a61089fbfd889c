#pragma once
// A signature handle that can borrow another handle's signature without
// taking it over, with lookups of named features. The lender must outlive
// the borrower.

#include "libs/lentix/CAudioSignMulti.h"

class CAudioSignContainer : public CAudioSignMulti {
 public:
  CAudioSignContainer() = default;
  explicit CAudioSignContainer(const CAudioSignMulti& lender);
  CAudioSignContainer(const CAudioSignContainer&) = delete;
  CAudioSignContainer& operator=(const CAudioSignContainer&) = delete;
  ~CAudioSignContainer() override;

  void borrow(const CAudioSignMulti& lender);
  bool isBorrowing() const { return m_borrowed; }
  // A borrowed signature must never move into an owning handle.
  void swap(CAudioSignMulti& other) = delete;

  bool hasFeature(const std::string& name) const;
  CFeatureObject<float>* getFeature(const std::string& name) const;
  bool getFeatParam(const std::string& feature, const std::string& parameter, float& value) const;
  const HeapMatrix<float>& getMatrix(const std::string& name) const;

 protected:
  // Loading, attaching, assigning or resetting a borrowing handle first
  // stops borrowing, so the lender's signature is never deleted or replaced
  // behind its back.
  void dropSignature() override;

 private:
  CSignDataMulti& valid() const;

  bool m_borrowed = false;
};
