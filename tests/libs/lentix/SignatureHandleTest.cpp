#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "libs/lentix/AudioSignException.h"
#include "libs/lentix/CAudioSignContainer.h"
#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/zorm/StandardException.h"
#include "libs/lentix/GXR_Exception.h"
#include "libs/lentix/IGXR_CBStream.h"
#include "libs/lentix/IGXR_Container.h"
#include "tests/libs/lentix/FailureText.h"

namespace {

using lentix::test::FailureText;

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
  EXPECT_THROW(handle.setSignatureId(CSignatureID{0}), AudioSignException);
  CAudioSignMulti empty;
  std::stringstream nothing;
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
  EXPECT_NE(lender.signature()->find("A"), nullptr);
  CAudioSignContainer second(lender);
  EXPECT_THROW(second.getMatrix("missing"), StandardException);
}

TEST(SignatureHandles, EveryWayOfReplacingABorrowedSignatureLeavesTheLenderAlone) {
  std::vector<unsigned char> other;
  CAudioSignMulti(Signature("B", 2.0f)).saveToBuffer(other);
  const CAudioSignMulti source(Signature("C", 3.0f));
  struct Case {
    const char* what;
    std::function<void(CAudioSignMulti&)> replace;
    const char* featureAfter;
  } cases[] = {
      {"load from memory", [&](CAudioSignMulti& h) { h.loadFromBuffer(other.data(), other.size(), nullptr); }, "B"},
      {"load from a stream",
       [&](CAudioSignMulti& h) {
         std::istringstream in(std::string(other.begin(), other.end()));
         h.load(in, nullptr);
       },
       "B"},
      {"attach", [](CAudioSignMulti& h) { h.attach(Signature("D", 4.0f)); }, "D"},
      {"assign", [&](CAudioSignMulti& h) { h = source; }, "C"},
      {"reset", [](CAudioSignMulti& h) { h.reset(); }, nullptr},
  };
  for (const Case& c : cases) {
    CAudioSignMulti lender(Signature("A", 1.0f));
    {
      CAudioSignContainer borrower(lender);
      c.replace(borrower);  // through the base, as the owning code holds handles
      EXPECT_FALSE(borrower.isBorrowing()) << c.what;
      EXPECT_EQ(borrower.isValid(), c.featureAfter != nullptr) << c.what;
      if (c.featureAfter != nullptr) {
        EXPECT_TRUE(borrower.hasFeature(c.featureAfter)) << c.what;
      }
    }
    ASSERT_TRUE(lender.isValid()) << c.what;
    EXPECT_NE(lender.signature()->find("A"), nullptr) << c.what;
  }

  // A load that fails before anything was read keeps the borrowed view.
  CAudioSignMulti lender(Signature("A", 1.0f));
  CAudioSignContainer borrower(lender);
  const unsigned char junk[] = {'J', 'U', 'N', 'K', 0, 0, 0, 5};
  EXPECT_THROW(borrower.loadFromBuffer(junk, sizeof junk, nullptr), std::string);
  EXPECT_TRUE(borrower.isBorrowing());
  EXPECT_TRUE(borrower.hasFeature("A"));
}

TEST(SignatureHandles, LookupsAndComparison) {
  auto signature = Signature("A", 1.0f);
  auto bytes = std::make_unique<CFeatureObject<unsigned char>>("U", 0);
  bytes->matrix().setSize(1, 1);
  bytes->setFloatParam("gain", 0.5f);
  signature->add(std::move(bytes));
  CAudioSignContainer handle;
  EXPECT_THROW(handle.hasFeature("A"), StandardException);
  handle.attach(std::move(signature));
  float value = 7;
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"parameter of a byte feature", [&] { EXPECT_TRUE(handle.getFeatParam("U", "gain", value)); }, ""},
      {"missing parameter", [&] { EXPECT_FALSE(handle.getFeatParam("U", "none", value)); }, ""},
      {"missing feature", [&] { handle.getFeatParam("X", "gain", value); }, " not found in map (getFeatParam) "},
      {"matrix of a byte feature", [&] { handle.getMatrix("U"); }, " not found in map (getMatrix) "},
      {"id of a signature without one", [&] { EXPECT_EQ(handle.getSignatureId().value, 0u); }, ""},
      {"compare without active features",
       [&] {
         SCompareResult result;
         handle.compare(result, handle);
       },
       "Active feature not set or type mismatch"},
      {"compare with an empty handle",
       [&] {
         SCompareResult result;
         handle.compare(result, CAudioSignMulti());
       },
       "Uninitialized CAudioSignMulti object"},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      c.action();
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message) << c.what;
  }
  EXPECT_EQ(value, 0.5f);
  EXPECT_TRUE(handle.hasFeature("U"));
  EXPECT_EQ(handle.getFeature("U"), nullptr);

  std::istringstream atEnd("");
  atEnd.get();
  EXPECT_STREQ(FailureText([&] { handle.load(atEnd, nullptr); }).c_str(), "no audio signature found in istream (EOF)");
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
  stream.bytes.resize(5);
  EXPECT_EQ(LoadContainer(loaded, stream), GXR_Error);
}


// The host's stream whose Read answers with a given code.
class RefusingStream : public IGXR_CBStream {
 public:
  explicit RefusingStream(EGXRReturn answer) : m_answer(answer) {}
  EGXRReturn Read(unsigned char*, int&) override { return m_answer; }
  EGXRReturn Write(const unsigned char*, int) override { return GXR_Ok; }
  int GetSize() override { return 40; }

 private:
  EGXRReturn m_answer;
};

TEST(FeatureContainer, FailuresAndTheVersionText) {
  auto withVersion = Signature("A", 1.0f);
  const std::string longVersion = "V10" + std::string(300, 'x');
  std::memcpy(withVersion->getMetaFrames().addNew(3, "VER", static_cast<uint32_t>(longVersion.size() + 1)),
              longVersion.c_str(), longVersion.size() + 1);
  std::vector<unsigned char> stored;
  CAudioSignMulti(std::move(withVersion)).saveToBuffer(stored);
  const std::string storedText(stored.begin(), stored.end());

  IGXR_Container container;
  std::istringstream in(storedText);
  container.load(in);
  EXPECT_EQ(container.getFeatureVersion(), longVersion.substr(0, 255));
  IGXR_Container copy(container);
  const IGXR_Container& same = copy;
  copy = same;  // assigning to itself changes nothing
  EXPECT_EQ(copy.getFeatureVersion().size(), 255u);

  IGXR_Container damaged;
  std::istringstream junk("VQRL\0\0\0\x05\x7f");
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"load of a damaged stream", [&] { damaged.load(junk); }, "stream mismatch!"},
      {"save after it", [&] {
         std::ostringstream out;
         damaged.save(out);
       }, "GXR Container not init"},
      {"version after it", [&] { damaged.getFeatureVersion(); }, "GXR Container is empty"},
      {"save without feature objects", [&] {
         std::ostringstream out;
         IGXR_Container().save(out);
       }, "CFeatureObject: no feature object to stream"},
      {"copy without feature objects", [&] { IGXR_Container fresh; IGXR_Container other(fresh); },
       "CFeatureObject: feature map is empty"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureText(c.action), c.message) << c.what;
  }

  struct Answer {
    EGXRReturn read;
    EGXRReturn result;
  } answers[] = {{GXR_MoreData, GXR_Error}, {GXR_Error, GXR_Error}, {GXR_Ok, GXR_Error}};
  for (const Answer& a : answers) {
    RefusingStream stream(a.read);
    EXPECT_EQ(LoadContainer(container, stream), a.result) << a.read;
  }
  EXPECT_EQ(container.getFeatureVersion(), longVersion.substr(0, 255));  // a refused load keeps the content
}

}  // namespace
