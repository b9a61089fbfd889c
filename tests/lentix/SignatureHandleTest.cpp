/*
 * Checks the handles around a signature: saving to and loading from streams and buffers, a
 * container that borrows another handle's signature, and an assignment that throws. Signature
 * builds a single-value object to look for afterwards, and MemoryStream carries the bytes from
 * SaveContainer to LoadContainer. Loading a handle from a bad stream throws, whereas those two
 * functions return an error code.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "lentix/AudioSignException.h"
#include "lentix/CAudioSignContainer.h"
#include "lentix/FeatureObjException.h"
#include "lentix/zorm/StandardException.h"
#include "lentix/GXR_Exception.h"
#include "lentix/IGXR_CBStream.h"
#include "lentix/IGXR_Container.h"

namespace {

std::unique_ptr<CSignDataMulti> Signature(const char* feature, float value) {
  auto signature = std::make_unique<CSignDataMulti>();
  auto object = std::make_unique<CFeatureObject<float>>(feature, 0);
  object->matrix().setSize(1, 1);
  object->matrix()(0, 0) = value;
  signature->add(std::move(object));
  signature->setTime(100);
  return signature;
}

// The host's memory stream: reads hand out everything written.
class MemoryStream : public IGXR_CBStream {
 public:
  // Copies from the first byte on each call and leaves len as it was, so a second read gets the
  // same bytes again. With 5 bytes stored and len 8, 5 are copied.
  EGXRReturn Read(unsigned char* buf, int& len) override {
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(len)), buf);
    return GXR_Ok;
  }
  EGXRReturn Write(const unsigned char* buf, int len) override {
    bytes.insert(bytes.end(), buf, buf + len);
    return GXR_Ok;
  }
  int GetSize() override { return static_cast<int>(bytes.size()); }
  std::vector<unsigned char> bytes;
};

TEST(SignatureHandles, SaveAndLoadKeepFramesObjectsAndTime) {
  CAudioSignMulti handle(Signature("A", 2.5f));
  handle.setSignatureId(CSignatureID{7});
  std::stringstream stream;
  EXPECT_EQ(handle.saveToStream(stream), 0);
  CAudioSignMulti back(stream, nullptr);
  EXPECT_EQ(back.getSignatureId().value, 7u);
  EXPECT_EQ(back.signature()->time(), 100u);
  const std::string name = "A";
  EXPECT_EQ(back.signature()->getFloatFeature(&name)->matrix()(0, 0), 2.5f);
  // An id of 0 is refused even on a handle that already has one.
  EXPECT_THROW(handle.setSignatureId(CSignatureID{0}), AudioSignException);
  CAudioSignMulti empty;
  std::stringstream nothing;
  // A handle without a signature reports -1 and does not throw; loading from the stream left by
  // that failed save does.
  EXPECT_EQ(empty.saveToStream(nothing), -1);
  EXPECT_THROW(CAudioSignMulti(nothing, nullptr), AudioSignException);
}

TEST(SignatureHandles, LoadingIntoABorrowerLeavesTheLenderAlone) {
  CAudioSignMulti lender(Signature("A", 1.0f));
  std::vector<unsigned char> other;
  CAudioSignMulti(Signature("B", 2.0f)).saveToBuffer(other);
  {
    CAudioSignContainer borrower(lender);
    EXPECT_TRUE(borrower.hasFeature("A"));
    borrower.loadFromBuffer(other.data(), other.size(), nullptr);
    EXPECT_FALSE(borrower.isBorrowing());
    EXPECT_TRUE(borrower.hasFeature("B"));
  }
  // Looked up after the borrower is destroyed, so neither its load nor its destructor may touch
  // the lent signature.
  EXPECT_NE(lender.signature()->find("A"), nullptr);
  CAudioSignContainer second(lender);
  EXPECT_THROW(second.getMatrix("missing"), StandardException);
}

TEST(FeatureContainer, FailedAssignmentKeepsTheContent) {
  IGXR_Container full;
  full.content().attach(Signature("A", 1.0f));
  IGXR_Container fresh;  // never loaded: no feature object, so copying fails
  EXPECT_THROW(full = fresh, FeatureObjException);
  ASSERT_TRUE(full.hasContent());
  EXPECT_NE(full.content().signature()->find("A"), nullptr);

  MemoryStream stream;
  EXPECT_EQ(SaveContainer(full, stream), GXR_Ok);
  IGXR_Container loaded;
  EXPECT_EQ(LoadContainer(loaded, stream), GXR_Ok);
  EXPECT_NE(loaded.content().signature()->find("A"), nullptr);
  EXPECT_EQ(loaded.getFeatureVersion(), "");
  EXPECT_EQ(SaveContainer(fresh, stream), GXR_Error);  // no feature object to stream
  // Cuts the saved container to its first five bytes, so the load has to notice the missing rest.
  stream.bytes.resize(5);
  EXPECT_EQ(LoadContainer(loaded, stream), GXR_Error);
}

}  // namespace
