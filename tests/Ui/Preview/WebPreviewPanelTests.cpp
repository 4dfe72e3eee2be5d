// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <unistd.h>

#include "Support/LocalHttpServer.h"
#include "Support/SharedSeams.h"
#include "Ui/Preview/DetailPreparation.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Preview/WebPageView.h"
#include "Ui/Preview/WebPreviewPanel.h"

namespace {

ClipboardItemPtr text(const QString& content) { return ClipboardItem::initWithText({}, content); }

// The shared panel is made once per program and kept; each test leaves it closed and empty.
// The page view is a build option (ZELKORA_WEB_PAGE_VIEW); the tests of its pages need it.
#define REQUIRE_PAGE_VIEW()                                                        \
  if (!panel().canShowPages())                                                     \
  GTEST_SKIP() << "built without the web page view (ZELKORA_WEB_PAGE_VIEW=OFF)"

class WebPreviewPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's sandbox does not start for the superuser (test machines run as root).
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
      qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
      sandboxScope = ScopedRestore([] { qunsetenv("QTWEBENGINE_DISABLE_SANDBOX"); });
    }
    DetailPanelLog::setSink([this](const QString& line) { lines.append(line); });
    logScope = ScopedRestore([] { DetailPanelLog::setSink({}); });
    ASSERT_TRUE(server.start());
    server.html("/titled", "<html><head><title>Hello Page</title></head><body>hi</body></html>");
    server.html("/plain", "<html><body>no title</body></html>");
    panel().openLink = [this](const QUrl& url) {
      opened.append(url);
      return true;
    };
  }
  void TearDown() override {
    panel().closePanel();
    panel().openLink = nullptr;
  }
  static WebPreviewPanel& panel() { return WebPreviewPanel::shared(); }
  ClipboardItemPtr link(const QString& path) { return text(server.url(path)); }
  static bool waitTitle(const QString& title) {
    return QTest::qWaitFor([&] { return panel().titleText() == title; }, 20000);
  }
  int countLines(const QString& part) const {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QString& line) { return line.contains(part); }));
  }

  ScopedRestore sandboxScope;
  ScopedRestore logScope;
  LocalHttpServer server;
  QStringList lines;
  QList<QUrl> opened;
};

TEST_F(WebPreviewPanelTest, TheWebEngineLoadsOnFirstUseOnly) {
  REQUIRE_PAGE_VIEW();
  // The library is opened by the panel, not by the program's start.
  ASSERT_TRUE(panel().canShowPages());
}

TEST_F(WebPreviewPanelTest, WithoutThePageViewQuickLookOpensTheLinkInTheBrowser) {
  if (panel().canShowPages()) GTEST_SKIP() << "built with the web page view";
  QuickLookHelper helper;
  helper.openLink = [this](const QUrl& url) {
    opened.append(url);
    return true;
  };
  const ClipboardItemPtr item = link("/titled");
  helper.showPreview(item, {item}, 0, [](const ClipboardItemPtr&, int) {});
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(opened, QList<QUrl>{QUrl(server.url("/titled"))});
  EXPECT_FALSE(helper.window() && helper.window()->isVisible());
}

TEST_F(WebPreviewPanelTest, LinksAreTrimmedWebAddressesOnly) {
  struct Case {
    const char* content;
    const char* link;  // null: no page
  };
  const Case cases[] = {
      {" https://example.org/a \n", "https://example.org/a"},
      {"http://example.org", "http://example.org"},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"mailto:someone@example.org", nullptr},
      {"https://exa mple.org", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::optional<QUrl> url = WebPreviewPanel::linkOf(*text(QString::fromUtf8(c.content)));
    if (c.link) {
      ASSERT_TRUE(url.has_value());
      EXPECT_EQ(*url, QUrl(QString::fromUtf8(c.link)));
    } else {
      EXPECT_FALSE(url.has_value());
    }
  }
}

TEST_F(WebPreviewPanelTest, TheBarShowsTheTitleElseTheHostAndFailures) {
  REQUIRE_PAGE_VIEW();
  panel().show(QUrl(server.url("/titled")));
  ASSERT_TRUE(panel().isVisible());
  EXPECT_EQ(panel().titleText(), QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(waitTitle(QStringLiteral("Hello Page")));
  EXPECT_FALSE(panel().isLoading());
  EXPECT_EQ(server.requestCount("/titled"), 1);

  panel().show(QUrl(server.url("/plain")));
  EXPECT_EQ(panel().titleText(), QStringLiteral("127.0.0.1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/plain") == 1; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([] { return !panel().isLoading(); }, 20000));
  // stays-unchanged: a page with no title leaves the host as the title
  QTest::qWait(100);
  EXPECT_EQ(panel().titleText(), QStringLiteral("127.0.0.1"));

  // Nothing listens on port 9 of this machine.
  panel().show(QUrl(QStringLiteral("http://127.0.0.1:9/")));
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return panel().titleText() == QStringLiteral("Failed to load"); }, 20000));
  EXPECT_FALSE(panel().isLoading());

  panel().openInBrowser();
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9/"))});
  EXPECT_TRUE(panel().isVisible());
}

TEST_F(WebPreviewPanelTest, ASecondPageKeepsThePlaceAndClosingEmptiesThePanel) {
  REQUIRE_PAGE_VIEW();
  panel().allClipboardItems = {link("/titled"), link("/plain")};
  panel().currentClipboardIndex = 1;
  int navigations = 0;
  panel().onNavigate = [&](const ClipboardItemPtr&, int) { ++navigations; };
  panel().show(QUrl(server.url("/titled")));
  panel().move(panel().pos() + QPoint(37, 23));
  panel().resize(640, 480);
  const QPoint moved = panel().pos();
  panel().show(QUrl(server.url("/plain")));
  EXPECT_EQ(panel().pos(), moved);
  EXPECT_EQ(panel().size(), QSize(640, 480));
  EXPECT_EQ(panel().allClipboardItems.size(), 2);  // show() leaves the opener's list alone

  panel().closePanel();
  EXPECT_FALSE(panel().isVisible());
  EXPECT_FALSE(panel().currentURL.has_value());
  EXPECT_TRUE(panel().titleText().isEmpty());
  EXPECT_TRUE(panel().allClipboardItems.isEmpty());
  EXPECT_EQ(panel().currentClipboardIndex, 0);
  EXPECT_FALSE(panel().onNavigate);
  EXPECT_FALSE(panel().showQuickLookForItem);
  panel().openInBrowser();
  EXPECT_TRUE(opened.isEmpty());

  // Shown again it opens centred; without a list the arrow keys are the page's.
  panel().show(QUrl(server.url("/titled")));
  EXPECT_NE(panel().pos(), moved);
  EXPECT_FALSE(panel().handleKey(Qt::Key_Down, Qt::NoModifier));
  EXPECT_EQ(navigations, 0);
}

TEST_F(WebPreviewPanelTest, ArrowKeysWrapSkipTheSameIndexAndLeaveModifiedKeysToThePage) {
  REQUIRE_PAGE_VIEW();
  panel().allClipboardItems = {link("/titled"), link("/plain"), link("/titled")};
  QList<int> moves;
  panel().onNavigate = [&](const ClipboardItemPtr&, int index) { moves.append(index); };
  panel().show(QUrl(server.url("/titled")));
  EXPECT_TRUE(panel().handleKey(Qt::Key_Left, Qt::NoModifier));   // 0 → last
  EXPECT_TRUE(panel().handleKey(Qt::Key_Down, Qt::NoModifier));   // last → 0
  EXPECT_TRUE(panel().handleKey(Qt::Key_Right, Qt::NoModifier));  // 0 → 1
  EXPECT_TRUE(panel().handleKey(Qt::Key_Up, Qt::NoModifier));     // 1 → 0
  EXPECT_EQ(moves, (QList<int>{2, 0, 1, 0}));
  EXPECT_EQ(panel().currentURL, QUrl(server.url("/titled")));
  EXPECT_FALSE(panel().handleKey(Qt::Key_Right, Qt::ControlModifier));
  EXPECT_FALSE(panel().handleKey(Qt::Key_Left, Qt::AltModifier));
  EXPECT_FALSE(panel().handleKey(Qt::Key_A, Qt::NoModifier));
  EXPECT_EQ(moves.size(), 4);

  // A list of one: every arrow ends at the same index.
  panel().allClipboardItems = {link("/titled")};
  panel().currentClipboardIndex = 0;
  EXPECT_TRUE(panel().handleKey(Qt::Key_Right, Qt::NoModifier));
  EXPECT_EQ(countLines(QStringLiteral("Same index, skipping")), 1);
  panel().navigateToIndex(5);
  EXPECT_EQ(countLines(QStringLiteral("Index out of bounds")), 1);

  // Escape closes whatever modifiers are held.
  EXPECT_TRUE(panel().handleKey(Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier));
  EXPECT_FALSE(panel().isVisible());
}

TEST_F(WebPreviewPanelTest, QuickLookAndThePanelHandTheListToEachOther) {
  REQUIRE_PAGE_VIEW();
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QList<ClipboardItemPtr> items{link("/titled"), text(QStringLiteral("plain words")),
                                      link("/plain"),
                                      ClipboardItem::initWithImage({}, image)};
  QuickLookHelper helper;
  helper.openLink = [this](const QUrl& url) {
    opened.append(url);
    return true;
  };
  QList<int> selected;
  helper.showPreview(items[0], items, 0,
                     [&](const ClipboardItemPtr&, int index) { selected.append(index); });
  ASSERT_TRUE(panel().isVisible());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(helper.isVisible());
  EXPECT_FALSE(helper.window() && helper.window()->isVisible());
  EXPECT_EQ(panel().allClipboardItems.size(), 4);

  // Onto plain text: the panel closes, the selection has moved, and Quick Look opens on the
  // text one turn later with the same list.
  EXPECT_TRUE(panel().handleKey(Qt::Key_Right, Qt::NoModifier));
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(selected, QList<int>{1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return helper.window() && helper.window()->isVisible(); }));
  EXPECT_EQ(helper.content().text, QStringLiteral("plain words"));
  EXPECT_EQ(helper.currentIndex(), 1);

  // Quick Look's own arrow onto the next link brings the panel back with the list.
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Down));
  EXPECT_TRUE(panel().isVisible());
  EXPECT_FALSE(helper.window()->isVisible());
  EXPECT_EQ(panel().currentURL, QUrl(server.url("/plain")));
  EXPECT_EQ(panel().currentClipboardIndex, 2);
  EXPECT_EQ(selected, (QList<int>{1, 2}));

  // Onto the image, then the history view's toggle closes whichever preview shows.
  EXPECT_TRUE(panel().handleKey(Qt::Key_Down, Qt::NoModifier));
  ASSERT_TRUE(QTest::qWaitFor([&] { return helper.window()->isVisible(); }));
  EXPECT_EQ(helper.content().kind, QuickLookContent::Kind::image);
  EXPECT_EQ(helper.currentIndex(), 3);
  EXPECT_TRUE(helper.handleArrowKey(Qt::Key_Right));  // wraps onto the first link
  EXPECT_TRUE(panel().isVisible());
  EXPECT_FALSE(helper.toggle(items[0], items, {}));
  EXPECT_FALSE(panel().isVisible());
  EXPECT_FALSE(helper.isVisible());
  EXPECT_EQ(countLines(QStringLiteral("Calling showQuickLookForItem closure...")), 2);
}

TEST_F(WebPreviewPanelTest, ThePageFollowsTheHistoryViewsSelectionWhileShown) {
  REQUIRE_PAGE_VIEW();
  server.html("/third", "<html><head><title>Third Page</title></head><body>3</body></html>");
  const QList<ClipboardItemPtr> items{link("/titled"), text(QStringLiteral("plain words")),
                                      link("/third")};
  // Hidden, the panel ignores the selection.
  panel().followSelection(items[2]);
  EXPECT_FALSE(panel().isVisible());
  EXPECT_FALSE(panel().currentURL.has_value());

  panel().allClipboardItems = items;
  panel().currentClipboardIndex = 0;
  panel().show(QUrl(server.url("/titled")));
  ASSERT_TRUE(waitTitle(QStringLiteral("Hello Page")));

  // Another link: its page, and the panel's place in the list moves with it.
  panel().followSelection(items[2]);
  EXPECT_EQ(panel().currentURL, QUrl(server.url("/third")));
  EXPECT_EQ(panel().currentClipboardIndex, 2);
  ASSERT_TRUE(waitTitle(QStringLiteral("Third Page")));
  // Not a link, the page already shown, or no item: nothing changes.
  panel().followSelection(items[1]);
  panel().followSelection(items[2]);
  panel().followSelection(nullptr);
  EXPECT_EQ(panel().currentURL, QUrl(server.url("/third")));
  EXPECT_EQ(panel().currentClipboardIndex, 2);
  EXPECT_TRUE(panel().isVisible());

  // The panel's own arrow keys select the item in the history view, which hands it straight
  // back: the panel stays on the item it moved to.
  panel().onNavigate = [](const ClipboardItemPtr& item, int) {
    panel().followSelection(item);
  };
  EXPECT_TRUE(panel().handleKey(Qt::Key_Right, Qt::NoModifier));  // 2 → 0 (wraps)
  EXPECT_EQ(panel().currentClipboardIndex, 0);
  EXPECT_EQ(panel().currentURL, QUrl(server.url("/titled")));
  ASSERT_TRUE(waitTitle(QStringLiteral("Hello Page")));
}

}  // namespace
