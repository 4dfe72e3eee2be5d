// SPDX-License-Identifier: GPL-3.0-or-later
// The shared drag coordinator's contents for several items, where the pointer holds the preview,
// and the shake that turns a running drag into a sticky note.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QWidget>

#include "Base/UserDefaults.h"
#include "Platform/PasteboardOutlet.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/ClipboardItem.h"
#include "Support/DragPass.h"
#include "Support/ItemDragScope.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/Kit/InSessionShake.h"
#include "Ui/Kit/OwnDrags.h"

namespace {

ClipboardItemPtr textItem(const QString& text) { return ClipboardItem::initWithText({}, text); }

QString ids(const QList<ClipboardItemPtr>& items) {
  QStringList out;
  for (const ClipboardItemPtr& item : items) out << ItemDragData::idText(item->id());
  return out.join(QLatin1Char(','));
}

}  // namespace

TEST(ItemDragContents, SeveralTextsGoAsOneTextAndOtherMixesAsTheirOwnData) {
  const ClipboardItemPtr a = textItem("A"), b = textItem("B");
  QImage red(2, 2, QImage::Format_ARGB32);
  red.fill(Qt::red);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage({}, red);
  ASSERT_TRUE(picture);

  // Two texts, with or without Shift: one text, an empty line between them, and both ids.
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "shift" : "plain");
    ItemDragData::Options options;
    options.plainText = shift;
    const auto data = ItemDragCoordinator::mimeData(testDragPass(), {a, b}, options);
    EXPECT_EQ(data->text(), QStringLiteral("A\n\nB"));
    EXPECT_EQ(data->data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("A\n\nB"));
    EXPECT_EQ(QString::fromUtf8(data->data(ItemDragData::itemIdType())), ids({a, b}));
    EXPECT_FALSE(data->hasUrls());
    EXPECT_TRUE(OwnDrags::isOwn(data.get()));
  }

  // Alt: the joined text as one text file.
  ItemDragData::Options asFile;
  asFile.asFile = true;
  const auto file = ItemDragCoordinator::mimeData(testDragPass(), {a, b}, asFile);
  ASSERT_EQ(file->urls().size(), 1);
  QFile written(file->urls().first().toLocalFile());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("A\n\nB"));
  EXPECT_FALSE(file->formats().contains(QStringLiteral("text/plain")));

  // Texts and a picture: no joined text of all three; the picture's file and data, the texts.
  const auto mixed = ItemDragCoordinator::mimeData(testDragPass(), {a, picture, b});
  EXPECT_EQ(mixed->urls().size(), 1);
  EXPECT_TRUE(mixed->hasFormat(QStringLiteral("image/png")));
  EXPECT_EQ(mixed->text(), QStringLiteral("A\n\nB"));
  EXPECT_EQ(QString::fromUtf8(mixed->data(ItemDragData::itemIdType())), ids({a, picture, b}));

  // One item: the item's own contents.
  EXPECT_EQ(ItemDragCoordinator::mimeData(testDragPass(), {a})->text(), QStringLiteral("A"));
}

// The drag log says how the contents were built: the route each item took, the files written
// for the drag, and the types offered; the texts themselves never appear.
TEST(ItemDragContents, TheDragLogTellsTheRouteTheFilesAndTheTypesWithoutTheText) {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
  const ClipboardItemPtr a = textItem("first secret"), b = textItem("second secret");
  const ClipboardItemPtr password = textItem("pa55word");
  password->setIsConcealed(true);
  const QString ida = ItemDragData::idText(a->id()).left(8);
  const QString idp = ItemDragData::idText(password->id()).left(8);
  ItemDragData::Options asFile;
  asFile.asFile = true;
  const struct {
    const char* name;
    QList<ClipboardItemPtr> items;
    ItemDragData::Options options;
    QStringList lines;
  } cases[] = {
      {"one text", {a}, {},
       {"] text direct drag item prepared item=" + ida +
        "[text:12] contentLength=12 rtf=0 singleURL=false fileURLAdvertised=false "
        "pasteboardTypes=[\"text/plain;charset=utf-8\", \"text/plain\", \"" + ItemDragData::itemIdType() + "\"]"}},
      {"one text as a file", {a}, asFile,
       {"] created temporary txt file item=" + ida + " file=", " chars=12",
        "] text option file drag item prepared item=" + ida + "[text:12] file="}},
      {"two texts", {a, b}, {},
       {"] multi-text drag contentLength=27 itemCount=2 option=false",
        "] multi-text direct text item prepared pasteboardTypes=[\"text/plain;charset=utf-8\""}},
      // Not even a password's length.
      {"a password", {password}, {},
       {"] text direct drag item prepared item=" + idp + "[concealed] contentLength=concealed "}},
      {"a password among texts", {a, password}, {},
       {"] multi-text drag contentLength=concealed itemCount=2"}},
      {"two texts as a file", {a, b}, asFile,
       {"] multi-text option drag: forcing file mode", "] created temporary txt file item=" + ida,
        " chars=27", "] multi-text file item prepared file="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLogCapture::shared().clearEntries();
    QCoreApplication::processEvents();
    ItemDragCoordinator::mimeData(testDragPass(), c.items, c.options);
    QStringList messages;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.category == DebugConfig::LogType::dragDrop) messages << entry.message;
    const QString log = messages.join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const QString& line : c.lines) {
      const qsizetype found = log.indexOf(line, at);
      EXPECT_GE(found, 0) << line.toStdString() << "\nin\n" << log.toStdString();
      if (found >= 0) at = found;
    }
    EXPECT_FALSE(log.contains(QStringLiteral("secret"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("pa55"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral(":8]"))) << log.toStdString();
  }
}

// Texts joined with a concealed one leave marked as a password manager's, and never as a file.
TEST(ItemDragContents, AConcealedTextAmongJoinedTextsMarksTheDragAndStaysOutOfFiles) {
  const ClipboardItemPtr secret = textItem("pa55word"), plain = textItem("plain");
  secret->setIsConcealed(true);
  const auto joined = ItemDragCoordinator::mimeData(testDragPass(true), {secret, plain});
  EXPECT_EQ(joined->text(), QStringLiteral("pa55word\n\nplain"));
  EXPECT_EQ(joined->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
  ItemDragData::Options asFile;
  asFile.asFile = true;
  const auto file = ItemDragCoordinator::mimeData(testDragPass(true), {secret, plain}, asFile);
  EXPECT_FALSE(file->hasUrls());
  EXPECT_FALSE(file->text().contains(QStringLiteral("pa55word"))) << "its ids alone";
}

// Every drag of items asks the one way out first: nothing leaves while the history is locked; a
// concealed item waits for the reveal gate, whose prompt cannot answer inside the gesture, so
// that drag is given up and the same items' next drag goes without asking again.
TEST(ItemDragGates, ADragIsRefusedWhileLockedAndAConcealedOneAsksTheRevealGate) {
  bool open = true;
  QStringList asked;
  std::function<void(bool)> answer;
  PasteboardOutlet::Gates gates;
  gates.isOpen = [&open] { return open; };
  gates.reveal = [&](const QString& purpose, std::function<void(bool)> granted) {
    asked << purpose;
    answer = std::move(granted);
  };
  PasteboardOutlet::setGates(gates);
  ItemDragCoordinator& drags = ItemDragCoordinator::shared();
  const ClipboardItemPtr plain = textItem("plain words"), secret = textItem("hunter2");
  secret->setIsConcealed(true);

  ASSERT_TRUE(drags.dragPass({plain}));
  EXPECT_TRUE(asked.isEmpty()) << "no prompt for what is not concealed";

  // The reveal gate asks; the drag does not wait for it.
  EXPECT_FALSE(drags.dragPass({secret}));
  EXPECT_EQ(asked, QStringList{QStringLiteral("drag")});
  ASSERT_TRUE(answer);
  answer(true);
  EXPECT_FALSE(drags.dragPass({plain, secret})) << "the grant is for the items that asked";
  ASSERT_TRUE(answer);
  answer(true);
  const std::optional<PasteboardOutlet::Pass> granted = drags.dragPass({plain, secret});
  ASSERT_TRUE(granted);
  EXPECT_TRUE(granted->concealed());
  const auto data = ItemDragCoordinator::mimeData(*granted, {plain, secret});
  EXPECT_EQ(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
  // Once only.
  EXPECT_FALSE(drags.dragPass({plain, secret}));
  answer(false);
  EXPECT_FALSE(drags.dragPass({secret})) << "refused";
  answer(false);

  // Locked: no pass, no prompt; and a pass given before the lock puts nothing on the drag.
  const PasteboardOutlet::Pass before = *drags.dragPass({plain});
  open = false;
  asked.clear();
  EXPECT_FALSE(drags.dragPass({plain}));
  EXPECT_FALSE(drags.dragPass({secret}));
  EXPECT_TRUE(asked.isEmpty());
  const auto locked = ItemDragData::mimeData(before, *plain);
  EXPECT_EQ(locked->formats(), QStringList{ItemDragData::itemIdType()});
  PasteboardOutlet::setGates({});
}

// A shaken drag of a text turns into a sticky note and hands other programs nothing but the id; a
// note shows text only, so a shaken image file (or a Ctrl-drag of it) stays a drag of the file,
// never a pane that leads nowhere.
TEST(ItemDragContents, AShakeTurnsATextIntoANoteAndLeavesAnImageFileADrag) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("photo.png"));
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(path));
  const ClipboardItemPtr image =
      ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  const ClipboardItemPtr text = ClipboardItem::initWithText({}, QStringLiteral("note words"));
  QWidget source;
  source.show();
  const QPoint at(200, 200);
  for (const bool torn : {false, true}) {
    SCOPED_TRACE(torn ? "ctrl tear-off" : "shake");
    for (const ClipboardItemPtr& item : {image, text}) {
      SCOPED_TRACE(item == image ? "image file" : "text");
      ItemDragScope drags;
      drags.pointer = at;
      drags.path = {at + QPoint(10, 0), at, at + QPoint(10, 0), at + QPoint(30, 30)};
      drags.drop = at + QPoint(30, 30);
      drags.result = Qt::IgnoreAction;
      ItemDragCoordinator::Drag request;
      request.items = {item};
      const ItemDragCoordinator::Outcome outcome =
          torn ? ItemDragCoordinator::shared().stickyDrag(&source, request)
               : ItemDragCoordinator::shared().drag(&source, request);
      ASSERT_EQ(drags.runs.size(), 1);
      if (item == image) {
        EXPECT_TRUE(drags.runs[0].formatsAtStart.contains(QStringLiteral("image/png")));
        EXPECT_TRUE(drags.runs[0].formatsAtEnd.contains(QStringLiteral("image/png")));
        EXPECT_FALSE(drags.runs[0].paneShownAtEnd);
        EXPECT_NE(outcome, ItemDragCoordinator::Outcome::stickyNote);
      } else {
        EXPECT_EQ(drags.runs[0].formatsAtEnd, QStringList{ItemDragData::itemIdType()});
        EXPECT_EQ(outcome, ItemDragCoordinator::Outcome::stickyNote);
      }
    }
  }
}

TEST(ItemDragContents, ThePointerHoldsThePreviewAtItsShareOfTheItem) {
  const struct {
    QPointF pointer;
    QSizeF image, bounds;
    QPoint anchor;
  } cases[] = {
      {{100, 40}, {200, 100}, {400, 80}, {50, 50}},
      {{200, 40}, {200, 100}, {400, 80}, {100, 50}},  // the centre
      {{-20, 40}, {200, 100}, {400, 80}, {0, 50}},    // left of the item
      {{500, 90}, {200, 100}, {400, 80}, {200, 100}}, // past its far corner
      {{100, 40}, {200, 100}, {0, 80}, {100, 50}},    // no width: the centre
      {{100, 40}, {0, 0}, {400, 80}, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemDragCoordinator::dragImageAnchor(c.pointer, c.image, c.bounds), c.anchor)
        << c.pointer.x() << "," << c.pointer.y();
}

TEST(InSessionShake, TwoReversalsReachingTenPointsWithinAWindowTurnTheDragSticky) {
  struct Case {
    const char* name;
    QList<std::pair<qint64, double>> samples;  // (ms since the drag began, x from its start)
    bool shake;
  } cases[] = {
      {"+10, 0, +10", {{100, 10}, {200, 0}, {300, 10}}, true},
      {"one reversal", {{100, 10}, {200, 0}}, false},
      {"under the peak", {{100, 9.9}, {200, 0}, {300, 9.9}}, false},
      {"steps of 3.9 never count", {{100, 3.9}, {200, 0}, {300, 3.9}, {400, 0}}, false},
      // The test comes before the window ends: the completing move just after 0.7 s counts.
      {"completed at 0.75 s", {{100, 10}, {200, 0}, {750, 10}}, true},
      // The window ended at 0.8 s (the sample there starts the new one): counting starts again.
      {"spread over two windows", {{100, 10}, {800, 0}, {900, 10}}, false},
      {"again within the new window", {{100, 10}, {800, 0}, {900, 10}, {1000, 0}, {1100, 10}}, true},
      // A fast straight drag that wobbles by a few points over its target is no shake: the swing
      // counts from where the pointer turned back, not from where the window began.
      {"a long travel, then a wobble", {{100, 100}, {200, 200}, {300, 195}, {400, 200}, {500, 195}}, false},
      {"a long travel, then a shake", {{100, 100}, {200, 200}, {300, 188}, {400, 200}}, true},
      {"left first", {{100, -10}, {200, 0}, {300, -10}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InSessionShake shake;
    shake.arm(QPointF(100, 50), 0);
    int fired = 0;
    for (const auto& [ms, x] : c.samples) fired += shake.update(QPointF(100 + x, 50), ms) ? 1 : 0;
    EXPECT_EQ(fired, c.shake ? 1 : 0);
    // Once triggered it stays so, and fires no more.
    if (c.shake) {
      EXPECT_FALSE(shake.update(QPointF(0, 50), 1200));
    }
  }
  InSessionShake unarmed;
  EXPECT_FALSE(unarmed.update(QPointF(10, 0), 0));
}
