// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include "Support/TestEnvironment.h"
#include "Ui/Kit/ItemFreeWindows.h"

namespace {

// A window that keeps itself open when asked to close, as a window with unsaved work may.
class StubbornWindow : public QWidget {
 public:
  StubbornWindow() : QWidget(nullptr, Qt::Window) {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

// Every kind of window the program makes closes at a lock, unless it declared itself item-free:
// a main window, a dialog, a tool window, a popup menu, one deleted on close, one that ignores
// the close (hidden instead); a declared one stays, and a hidden one is left hidden. Nothing
// closed comes back by itself.
TEST(ItemFreeWindows, ALockClosesEveryVisibleWindowButTheDeclaredOnes) {
  QMainWindow main;
  QDialog dialog;
  QWidget tool(nullptr, Qt::Tool);
  StubbornWindow stubborn;
  QMenu menu;
  menu.addAction(QStringLiteral("an entry"));
  QDialog prompt;
  ItemFreeWindows::declare(&prompt);
  QWidget hidden(nullptr, Qt::Window);
  QPointer<QWidget> deleted = new QWidget(nullptr, Qt::Tool);
  deleted->setAttribute(Qt::WA_DeleteOnClose);
  for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&dialog), &tool,
                          static_cast<QWidget*>(&stubborn), static_cast<QWidget*>(&prompt),
                          deleted.data()})
    window->show();
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return menu.isVisible(); }));
  EXPECT_TRUE(ItemFreeWindows::isDeclared(&prompt));
  EXPECT_FALSE(ItemFreeWindows::isDeclared(&dialog));

  ItemFreeWindows::closeUndeclared();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return deleted.isNull(); }));
  TestEnvironment::processEvents();
  struct Row {
    const char* name;
    QWidget* window;
    bool visible;
  };
  for (const Row& row : {Row{"main window", &main, false}, Row{"dialog", &dialog, false},
                         Row{"tool window", &tool, false}, Row{"ignores the close", &stubborn, false},
                         Row{"popup menu", &menu, false}, Row{"declared", &prompt, true},
                         Row{"hidden", &hidden, false}})
    EXPECT_EQ(row.window->isVisible(), row.visible) << row.name;
  // A second lock (the screen's after the setting's) leaves the declared one alone as well.
  ItemFreeWindows::closeUndeclared();
  TestEnvironment::processEvents();
  EXPECT_TRUE(prompt.isVisible());
  EXPECT_FALSE(main.isVisible());
}

// The sources of the program, read as text: every window they make is a widget the lock reaches
// (no window of Qt Gui or Qt Quick of its own, which the walk over the top-level widgets would
// miss), and the windows left open over a lock are exactly the reviewed ones below. A new window
// class is closed at a lock without a line anywhere; one that declares itself item-free fails
// here until it is reviewed and added.
TEST(ItemFreeWindows, EveryWindowOfTheProgramIsReachedAndOnlyReviewedOnesStayOpen) {
  // Where a declaration is made, and why that window never holds an item.
  const QMap<QString, QString> reviewed = {
      {QStringLiteral("App/PasswordPromptDialog.cpp"), QStringLiteral("the password prompt itself")},
      {QStringLiteral("Ui/About/AboutWindow.cpp"), QStringLiteral("the program's version and licences")},
      {QStringLiteral("Ui/About/WhatsNewWindow.cpp"), QStringLiteral("the release notes")},
      {QStringLiteral("Ui/Welcome/WelcomeWindow.cpp"), QStringLiteral("the first start's pages")},
      {QStringLiteral("Ui/StatusBar/StatusBarController.cpp"),
       QStringLiteral("the tray icon's own window; its tooltip and menu ask the gate")},
      {QStringLiteral("Ui/Settings/SettingsWindowController.cpp"),
       QStringLiteral("the settings; their page of snippets empties itself while locked")},
  };
  const QRegularExpression unreachable(QStringLiteral(
      R"((\bnew\s+Q(Raster|OpenGL|Quick)?Window\b|public\s+Q(Raster|OpenGL|Quick|PaintDevice)?Window\b|\bQQuickView\b|createWindowContainer))"));
  const QRegularExpression declaration(QStringLiteral(R"(ItemFreeWindows::declare\()"));
  const QString root = QStringLiteral(ZELKORA_SOURCE_DIR);
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  QStringList declaring, escaping;
  int files = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = path.mid(root.size() + 1);
    if (relative.startsWith(QStringLiteral("Ui/Kit/ItemFreeWindows."))) continue;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    ++files;
    if (text.contains(declaration)) declaring << relative;
    if (text.contains(unreachable)) escaping << relative;
  }
  ASSERT_GT(files, 500) << "the sources were not found under " << root.toStdString();
  EXPECT_TRUE(escaping.isEmpty()) << "windows the lock does not reach: "
                                  << escaping.join(QStringLiteral(", ")).toStdString();
  declaring.sort();
  QStringList expected = reviewed.keys();
  expected.sort();
  EXPECT_EQ(declaring, expected) << "declared item-free: "
                                 << declaring.join(QStringLiteral(", ")).toStdString();
}
