// Rows of the network: neighbourhood nodes named after the node (or
// "network" without one) with the icon of the node's class, and share rows
// that show the full UNC path and nothing of the share's log-on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/CNetworkListboxItem.h"
#include "browser/items/CUNCRootListboxItem.h"
#include "browser/items/CUNCShareListboxItem.h"
#include "files/model/CUNCShareFileInfo.h"
#include "foundation/network/RvNetDomain.h"
#include "foundation/network/RvNetServer.h"
#include "foundation/network/RvNetShare.h"
#include "foundation/network/RvNetworkNet.h"

namespace {

using namespace RvOSAL::Net;

template <typename Item>
struct HeldItem {
  explicit HeldItem(Item* made) : item(made) { item->AddRef(); }
  ~HeldItem() { item->Release(); }
  Item* operator->() const { return item; }
  Item* item;
};

// True when the row's icon is the stock icon of `kind`.
bool ShowsStockIcon(CYVTessoItem* item, int kind) {
  CShellIcon* icon = item->GetShellIcon(TRUE, FALSE);
  CShellIcon* stock = GetStockShellIcon(kind, false);
  const bool same = icon && icon == stock;
  if (icon) icon->Release();
  if (stock) stock->Release();
  return same;
}

template <typename Node>
Node* Named(const char* remoteName) {
  auto* node = new Node;
  NETRESOURCE resource{};
  resource.lpRemoteName = const_cast<char*>(remoteName);
  node->SetResource(&resource);
  return node;
}

TEST(NetworkItemsTest, NeighbourhoodRowsTakeNameAndIconFromTheirNode) {
  struct Case {
    const char* what;
    RvNetItem* node;
    const char* text;
    int icon;
  };
  const Case cases[] = {
      {"a network", Named<RvNetworkNet>("Windows Network"), "Windows Network", 63},
      {"a domain", Named<RvNetDomain>("WORKGROUP"), "WORKGROUP", 64},
      {"a server", Named<RvNetServer>("\\\\nas"), "\\\\nas", 65},
      {"a share", Named<RvNetShare>("\\\\nas\\photos"), "\\\\nas\\photos", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.node->AddRef();
    {
      HeldItem<CNetworkListboxItem> row(new CNetworkListboxItem(c.node));
      EXPECT_EQ(row->GetNetItem(), c.node);
      EXPECT_STREQ(row->GetText().GetString(), c.text);
      row->SetText("ignored");
      EXPECT_STREQ(row->GetText().GetString(), c.text);
      EXPECT_TRUE(ShowsStockIcon(row.item, c.icon));
      EXPECT_EQ(c.node->AddRef(), 3);  // the test's, the row's and this one
      c.node->Release();
    }
    // The row gave its reference back.
    EXPECT_EQ(c.node->Release(), 0);
  }
}

TEST(NetworkItemsTest, ANeighbourhoodRowWithoutNodeSaysNetworkAndHasNoIcon) {
  HeldItem<CNetworkListboxItem> row(new CNetworkListboxItem(nullptr));
  EXPECT_STREQ(row->GetText().GetString(), "network");
  EXPECT_EQ(row->GetShellIcon(TRUE, FALSE), nullptr);
  EXPECT_EQ(row->GetNetItem(), nullptr);
}

TEST(NetworkItemsTest, TheSharesRootHasTheSharesIcon) {
  HeldItem<CUNCRootListboxItem> row(new CUNCRootListboxItem(nullptr));
  EXPECT_TRUE(ShowsStockIcon(row.item, 33));
}

TEST(NetworkItemsTest, AShareRowShowsItsFullPathAndNeverItsLogOn) {
  auto* record = new CUNCShareFileInfo;
  record->SetConnection(CUNCServerConnection("\\\\nas\\photos", "ann", "s3cret-word"));
  record->SetPath("\\\\nas\\photos");
  record->SetDisplayName("Holiday photos");
  HeldItem<CUNCShareListboxItem> row(new CUNCShareListboxItem(record));

  // A share is a folder: its full path ends in a backslash.
  EXPECT_STREQ(row->GetText().GetString(), "\\\\nas\\photos\\");
  char name[64];
  ASSERT_TRUE(row->GetColumnText(1, name, sizeof name));
  EXPECT_STREQ(name, "\\\\nas\\photos\\");
  char cut[6];
  ASSERT_TRUE(row->GetColumnText(1, cut, sizeof cut));
  EXPECT_STREQ(cut, "\\\\nas");

  // No column of the row gives the password or the user away.
  for (int kind = 0; kind <= 35; ++kind) {
    char text[260] = "";
    row->GetColumnText(kind, text, sizeof text);
    EXPECT_EQ(std::strstr(text, "s3cret"), nullptr) << "column " << kind;
  }
  EXPECT_EQ(std::string(row->GetText().GetString()).find("s3cret"), std::string::npos);
}

TEST(NetworkItemsTest, AShareRowWithoutRecordKeepsTheFileRowAnswers) {
  HeldItem<CUNCShareListboxItem> row(new CUNCShareListboxItem(nullptr));
  row->SetText("shares");
  EXPECT_STREQ(row->GetText().GetString(), "shares");
  char name[16] = "x";
  EXPECT_FALSE(row->GetColumnText(1, name, sizeof name));
}

}  // namespace
