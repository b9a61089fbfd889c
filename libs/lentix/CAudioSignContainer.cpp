/*
 * Holds a signature that is either owned or lent, with m_borrowed deciding whether letting go
 * deletes it. The named lookups go through valid(), which throws while the handle is empty.
 */
#include "libs/lentix/CAudioSignContainer.h"

#include "libs/lentix/zorm/StandardException.h"

CAudioSignContainer::CAudioSignContainer(const CAudioSignMulti& lender) { borrow(lender); }

// This must happen before the base is destroyed: the unique_ptr there would delete the lender's
// signature.
CAudioSignContainer::~CAudioSignContainer() { dropSignature(); }

void CAudioSignContainer::dropSignature() {
  if (m_borrowed) {
    (void)m_signature.release();
    m_borrowed = false;
  } else {
    m_signature.reset();
  }
}

void CAudioSignContainer::borrow(const CAudioSignMulti& lender) {
  // Has to come first, since resetting a pointer that still holds an earlier loan would delete it.
  dropSignature();
  m_signature.reset(lender.signature());
  m_borrowed = true;
}

CSignDataMulti& CAudioSignContainer::valid() const {
  if (!m_signature) {
    throw StandardException(" AudioSignMulti not valid ");
  }
  return *m_signature;
}

bool CAudioSignContainer::hasFeature(const std::string& name) const { return valid().find(name) != nullptr; }

// Hands on the lookup's result unchecked, whereas getMatrix throws when it is null.
CFeatureObject<float>* CAudioSignContainer::getFeature(const std::string& name) const {
  return valid().getFloatFeature(&name);
}

bool CAudioSignContainer::getFeatParam(const std::string& feature, const std::string& parameter,
                                       float& value) const {
  CFeatureObjectBase* object = valid().find(feature);
  if (object == nullptr) {
    throw StandardException(" not found in map (getFeatParam) ");
  }
  return object->getFloatParam(value, parameter, false);
}

const HeapMatrix<float>& CAudioSignContainer::getMatrix(const std::string& name) const {
  CFeatureObject<float>* feature = valid().getFloatFeature(&name);
  if (feature == nullptr) {
    throw StandardException(" not found in map (getMatrix) ");
  }
  return feature->matrix();
}
