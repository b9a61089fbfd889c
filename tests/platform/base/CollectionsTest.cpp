/*
 * Checks the array, list and map templates and their ready-made variants. Arrays are addressed by
 * index and throw when it is out of range; lists and maps are walked with a POSITION that the
 * stepping call advances and that becomes null at the end. Most tests run one container through a
 * series of edits, so their order matters. The Join helpers turn contents into text, which lets
 * one comparison cover both order and number of elements.
 */
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/CArray.h"
#include "platform/base/CList.h"
#include "platform/base/CMap.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"

namespace {

// Puts a comma after each element, the last included, so an empty array gives "" and a single 10
// gives "10,".
template <typename Array>
std::string Join(const Array& a) {
  std::string out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out += std::to_string(a[i]) + ",";
  return out;
}

template <typename List>
std::string JoinList(const List& list) {
  std::string out;
  // GetNext returns the element at pos and then moves pos on, so the loop needs no step of its
  // own. An empty list starts with a null position and yields "".
  for (POSITION pos = list.GetHeadPosition(); pos;) out += std::string(list.GetNext(pos)) + ",";
  return out;
}

TEST(CArray, EditingKeepsOrderAndIndexes) {
  CDWordArray a;
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(20), 1);
  // The arguments are index, value and count: two copies of 15 go in before the 20.
  a.InsertAt(1, 15, 2);
  EXPECT_EQ(Join(a), "10,15,15,20,");
  a.RemoveAt(1, 2);
  a.SetAtGrow(4, 50);
  EXPECT_EQ(Join(a), "10,20,0,0,50,") << "growing fills with default values";
  EXPECT_EQ(a.GetUpperBound(), 4);
  // The array has five elements here, so indexes 5 and 6 are filled with zeros before 70 lands at
  // 7.
  a.InsertAt(7, 70);
  EXPECT_EQ(Join(a), "10,20,0,0,50,0,0,70,") << "inserting past the end grows first";
  CDWordArray b;
  b.Add(1);
  // Append returns the index of the first element it added. The array then holds 1 + 8 = 9
  // elements, which the insertion into itself turns into 18.
  EXPECT_EQ(b.Append(a), 1);
  b.InsertAt(0, &b);
  EXPECT_EQ(b.GetSize(), 18) << "an array inserted into itself doubles";
  a.SetSize(1);
  EXPECT_EQ(Join(a), "10,");
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(CArray, OutOfRangeAccessThrowsInsteadOfCorruptingMemory) {
  CUIntArray a;
  a.Add(1);
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a[-1], std::out_of_range);
  EXPECT_THROW(a.SetAt(5, 0), std::out_of_range);
  // The start is valid, but a count of 2 reaches past the single element. The size check below
  // shows that the refused calls left the array as it was.
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, 0), std::out_of_range);
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(CArray, StringArrayTakesPlainText) {
  CStringArray names;
  names.Add("b");
  names.Add(CString("a"));
  names.InsertAt(0, "c");
  std::string joined;
  for (const CString& s : names) joined += s.GetString();
  EXPECT_EQ(joined, "cba");
  CPtrArray pointers;
  pointers.Add(&names);
  EXPECT_EQ(pointers[0], &names);
}

TEST(CList, PositionsWalkBothWaysAndSurviveRemovingTheStepped) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  // This position is used again after further insertions, which do not invalidate it.
  const POSITION c = list.AddTail("c");
  list.InsertBefore(c, "b2");
  list.InsertAfter(c, "d");
  // A null position stands for the ends of the list: InsertAfter then appends and InsertBefore
  // puts the element in front.
  list.InsertAfter(nullptr, "e");
  list.InsertBefore(nullptr, "0");
  EXPECT_EQ(JoinList(list), "0,a,b,b2,c,d,e,");

  std::string backwards;
  for (POSITION pos = list.GetTailPosition(); pos;) backwards += list.GetPrev(pos).GetString();
  EXPECT_EQ(backwards, "edcb2ba0");

  // Remove every element whose text is longer than one character while walking.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // The position is saved because GetNext moves pos to the following element. By the time the
    // current element is removed, pos no longer refers to it, so the walk can go on.
    const POSITION current = pos;
    if (list.GetNext(pos).GetLength() > 1) list.RemoveAt(current);
  }
  EXPECT_EQ(JoinList(list), "0,a,b,c,d,e,");
  EXPECT_STREQ(list.RemoveHead(), "0");
  EXPECT_STREQ(list.RemoveTail(), "e");
  EXPECT_EQ(list.GetCount(), 4);
  // Indexes start at 0: in "a,b,c,d" index 2 is "c", and 4 is one past the last element and gives
  // null.
  EXPECT_STREQ(list.GetAt(list.FindIndex(2)), "c");
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_STREQ(list.GetAt(list.Find("b")), "b");
  EXPECT_EQ(list.Find("a", list.Find("a")), nullptr) << "search starts after the given position";

  list.AddTail(&list);
  EXPECT_EQ(JoinList(list), "a,b,c,d,a,b,c,d,") << "a list appended to itself doubles once";
  list.RemoveAll();
  EXPECT_THROW(list.GetHead(), std::out_of_range);
  EXPECT_THROW(list.RemoveTail(), std::out_of_range);
}

TEST(CList, PointerListWithBlockSize) {
  int x = 0;
  int y = 0;
  // The constructor argument is a block size, not a number of elements: the list starts empty, so
  // the two additions are its entire contents.
  CList<int*> list(5);
  list.AddTail(&x);
  list.AddHead(&y);
  EXPECT_EQ(list.GetHead(), &y);
  EXPECT_EQ(list.GetTail(), &x);
  list.SetAt(list.GetHeadPosition(), &x);
  EXPECT_EQ(list.GetHead(), &x);
}

TEST(CMap, LookupInsertRemoveAndWalk) {
  CMap<UINT, UINT, std::string, const std::string&> map;
  // operator[] creates the entry when the key is missing, and the assignment then fills it.
  for (UINT i = 0; i < 1000; ++i) map[i] = std::to_string(i);
  EXPECT_EQ(map.GetCount(), 1000);
  EXPECT_GT(map.GetHashTableSize(), 17u) << "the table grows with its entries";
  std::string value;
  EXPECT_TRUE(map.Lookup(999, value));
  EXPECT_EQ(value, "999");
  EXPECT_FALSE(map.Lookup(1000, value));
  map.SetAt(5, "five");
  EXPECT_TRUE(map.Lookup(5, value));
  EXPECT_EQ(value, "five");

  // Removing each entry as it is walked leaves nothing behind and visits each once.
  std::map<UINT, int> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    UINT key = 0;
    // Advances pos before the entry just read is removed, so the removal does not break the walk.
    // A thousand distinct keys, each removed successfully, mean that no entry was skipped or
    // repeated.
    map.GetNextAssoc(pos, key, value);
    ++seen[key];
    EXPECT_TRUE(map.RemoveKey(key));
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_FALSE(map.RemoveKey(1));
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, StringKeyedMapsAreCaseSensitive) {
  CMapStringToString map;
  map.SetAt("Key", "v1");
  map["key"] = "v2";
  CString value;
  EXPECT_TRUE(map.Lookup("Key", value));
  EXPECT_STREQ(value, "v1");
  EXPECT_TRUE(map.Lookup(CString("key"), value));
  EXPECT_STREQ(value, "v2");
  EXPECT_EQ(map.GetCount(), 2);

  CMapStringToPtr pointers;
  int x = 0;
  pointers["x"] = &x;
  void* found = nullptr;
  EXPECT_TRUE(pointers.Lookup("x", found));
  EXPECT_EQ(found, &x);

  CMapPtrToPtr byPointer;
  // Sets the table size while the map is still empty; 101 is kept exactly.
  byPointer.InitHashTable(101);
  EXPECT_EQ(byPointer.GetHashTableSize(), 101u);
  byPointer[&x] = &value;
  EXPECT_TRUE(byPointer.Lookup(&x, found));
  EXPECT_EQ(found, &value);
}

}  // namespace
