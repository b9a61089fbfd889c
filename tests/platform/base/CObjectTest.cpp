#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/base/CFileException.h"
#include "platform/base/CMemoryException.h"
#include "platform/base/CObject.h"
#include "platform/base/WinError.h"

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};

class CCircle : public CShape {
  DECLARE_SERIAL(CCircle)

 public:
  int radius = 3;
};

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_SERIAL(CCircle, CShape, 1)
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(CObject, RunTimeClassChecksFollowTheBaseChain) {
  CCircle circle;
  const CObject& object = circle;
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CCircle");
  EXPECT_TRUE(object.IsSerializable());
  EXPECT_FALSE(CSquare().IsSerializable());
}

TEST(CObject, FactoriesCreateByClassAndSerializableClassesByName) {
  std::unique_ptr<CObject> square(RUNTIME_CLASS(CSquare)->CreateObject());
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr) << "a dynamic-only class has no factory";

  const CRuntimeClass* byName = CRuntimeClass::FromName("CCircle");
  ASSERT_EQ(byName, RUNTIME_CLASS(CCircle));
  EXPECT_EQ(byName->m_wSchema, 1u);
  std::unique_ptr<CObject> circle(byName->CreateObject());
  EXPECT_EQ(static_cast<CCircle*>(circle.get())->radius, 3);
  EXPECT_EQ(CRuntimeClass::FromName("CSquare"), nullptr) << "only serializable classes are registered by name";
}

TEST(CException, FileExceptionMessagesNameTheFileAndFitTheBuffer) {
  struct Case {
    LONG osError;
    int cause;
    const char* message;
  } cases[] = {
      {static_cast<LONG>(ERROR_FILE_NOT_FOUND), CFileException::fileNotFound, "C:\\a.jpg was not found."},
      {static_cast<LONG>(ERROR_ACCESS_DENIED), CFileException::accessDenied, "Access to C:\\a.jpg was denied."},
      {static_cast<LONG>(ERROR_SHARING_VIOLATION), CFileException::sharingViolation,
       "A sharing violation occurred while accessing C:\\a.jpg."},
      {static_cast<LONG>(ERROR_DISK_FULL), CFileException::diskFull, "Disk full while accessing C:\\a.jpg."},
      {12345, CFileException::genericException, "An unknown error occurred while accessing C:\\a.jpg."},
  };
  for (const auto& c : cases) {
    try {
      CFileException::ThrowOsError(c.osError, "C:\\a.jpg");
      ADD_FAILURE() << "no exception for " << c.osError;
    } catch (CException* e) {
      ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
      auto* file = static_cast<CFileException*>(e);
      EXPECT_EQ(file->m_cause, c.cause);
      EXPECT_EQ(file->m_lOsError, c.osError);
      char buffer[128];
      UINT help = 99;
      EXPECT_TRUE(e->GetErrorMessage(buffer, sizeof buffer, &help));
      EXPECT_STREQ(buffer, c.message);
      EXPECT_EQ(help, 0u);
      e->Delete();
    }
  }
  EXPECT_NO_THROW(CFileException::ThrowOsError(0));

  CFileException named(CFileException::badSeek, -1, "\xC3\xA9t\xC3\xA9.jpg");
  char small[10];
  EXPECT_TRUE(named.GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "Seek fail");
  char tiny[5];
  CFileException accented(CFileException::fileNotFound, -1, "\xC3\xA9\xC3\xA9\xC3\xA9");
  accented.GetErrorMessage(tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "\xC3\xA9\xC3\xA9") << "cut on a character boundary";
}

TEST(CException, BaseHasNoMessageAndStackExceptionsSurviveDelete) {
  CException plain(FALSE);
  char buffer[8] = "junk";
  EXPECT_FALSE(plain.GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  plain.Delete();  // not on the heap: must not be freed

  try {
    AfxThrowMemoryException();
  } catch (CException* e) {
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    EXPECT_TRUE(e->GetErrorMessage(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Out of ");
    e->Delete();
  }
}

}  // namespace
