// SPDX-License-Identifier: GPL-3.0-or-later
// The paste stack panel's content: what the rows say and which one is next, the order switch,
// removal and reordering by dragging rows, over a real history and an in-memory clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QToolButton>

#include "Base/UserDefaults.h"
#include "History/HistoryPaste.h"
#include "Support/DragPass.h"
#include "Support/CopyTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/Shelves/PasteStackView.h"

namespace {

using PasteStackRows::Icon;

// Text items with default basics; the tests tell them apart by content or by id.
ClipboardItemPtr textItem(const QString& text) { return ClipboardItem::initWithText({}, text); }

// The two sides differ, so the size check on the decoded PNG further down would also notice
// swapped dimensions.
QImage picture() {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(QColor(30, 120, 200));
  return image;
}

ClipboardItemPtr fileItem(const QString& path) {
  return ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
}

}  // namespace

TEST(PasteStackRowsTest, PreviewTextAndIconFollowTheItemsContent) {
  // One family is three emoji joined by two zero-width joiners: 3 x 2 + 2 = 8 UTF-16 units but a
  // single grapheme cluster. The 120 repeats are 960 units, and the expected 100 clusters are 800
  // units. A cut at 100 units would end in the middle of the thirteenth family.
  const QString emoji = QStringLiteral("👩‍👩‍👧");
  ClipboardItem::Basics concealed;
  concealed.isConcealed = true;
  struct Case {
    const char* what;
    ClipboardItemPtr item;
    QString preview;
    Icon icon;
  };
  // None of these paths is created by the test. A single file shows its name, and its icon follows
  // the kind of file. Several files together get the same word and icon as a bare image, and an
  // item with no representations falls back to a fixed phrase with the text icon.
  const QList<Case> cases = {
      {"short text", textItem("hello"), "hello", Icon::text},
      // 100 grapheme clusters, not 100 UTF-16 units: a family emoji is one.
      {"long text", textItem(emoji.repeated(120)), emoji.repeated(100), Icon::text},
      {"a file", fileItem("/tmp/report.pdf"), "report.pdf", Icon::doc},
      {"an image file", fileItem("/tmp/photo.png"), "photo.png", Icon::photo},
      {"an image", ClipboardItem::initWithImage({}, picture()), "Image",
       Icon::photo},
      {"several files", ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile("/tmp/a.txt"),
                                                          QUrl::fromLocalFile("/tmp/b.txt")}),
       "Image", Icon::photo},
      {"nothing", ClipboardItem::initWithRepresentations({}, std::nullopt), "Clipboard item",
       Icon::text},
  };
  for (const Case& c : cases) {
    // The lines below dereference the item, so a null one has to end the test here.
    ASSERT_TRUE(c.item) << c.what;
    EXPECT_EQ(PasteStackRows::previewText(*c.item), c.preview) << c.what;
    EXPECT_EQ(PasteStackRows::iconFor(*c.item), c.icon) << c.what;
  }
  // A concealed text stands masked, never in the clear.
  const ClipboardItemPtr secret = ClipboardItem::initWithText(concealed, "hunter2-password");
  EXPECT_FALSE(PasteStackRows::previewText(*secret).contains("hunter2"));
  // left(100) counts UTF-16 units while the preview counts grapheme clusters. The two agree as
  // long as the masked text fits in 100 units or is made of one-unit characters.
  EXPECT_EQ(PasteStackRows::previewText(*secret), secret->displayContent().left(100));
}

TEST(PasteStackRowsTest, TheNextRowIsTheTopNewestFirstAndTheBottomOldestFirst) {
  // Each item's text is its own index, so comparing preview with index proves that rows() keeps
  // the order it was given. The result collects the index of every marked row, which would expose
  // a missing marker as well as a second one.
  const auto marked = [](int count, bool newestFirst) {
    QList<ClipboardItemPtr> items;
    for (int i = 0; i < count; ++i) items.append(textItem(QString::number(i)));
    QList<int> result;
    for (const PasteStackRows::Row& row : PasteStackRows::rows(items, newestFirst)) {
      EXPECT_EQ(row.preview, QString::number(row.index));
      if (row.isNextToPaste) result.append(row.index);
    }
    return result;
  };
  EXPECT_EQ(marked(3, true), QList<int>{0});
  // Three items have indexes 0 to 2 with the newest on top, so oldest first marks the last one, 2.
  EXPECT_EQ(marked(3, false), QList<int>{2});
  EXPECT_EQ(marked(1, true), QList<int>{0});
  // A lone item is top and bottom at once, and both orders mark it.
  EXPECT_EQ(marked(1, false), QList<int>{0});
  EXPECT_TRUE(marked(0, true).isEmpty());
  EXPECT_EQ(PasteStackRows::footerText(1), "1 item remaining");
  EXPECT_EQ(PasteStackRows::footerText(2), "2 items remaining");
}

TEST(PasteStackRowsTest, ADraggedRowCarriesItsIdAndOneKindOfContent) {
  ClipboardItem::Basics basics;
  const ClipboardItemPtr note = textItem("some text");
  // dragData returns a bare pointer that the caller owns here; the reset calls below free the
  // previous data before holding the next.
  std::unique_ptr<QMimeData> data(PasteStackRows::dragData(testDragPass(), *note));
  const QByteArray id = data->data(PasteStackRows::kDragType);
  // A UUID without braces is 32 hex digits and 4 hyphens, 36 bytes. The next check fixes the
  // letter case too: upper case, whereas QUuid itself prints lower case.
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(id, note->id().toString(QUuid::WithoutBraces).toUpper().toUtf8());
  EXPECT_EQ(data->text(), "some text");
  EXPECT_FALSE(data->hasUrls());
  // draggedId reads back what dragData wrote, so the upper-case form must parse to the same id.
  EXPECT_EQ(PasteStackRows::draggedId(data.get()), note->id());

  const QList<QUrl> files = {QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")};
  const ClipboardItemPtr filesItem = ClipboardItem::initWithFiles({}, files);
  data.reset(PasteStackRows::dragData(testDragPass(), *filesItem));
  EXPECT_EQ(data->urls(), files);
  EXPECT_FALSE(data->formats().contains("text/plain")) << "the files alone, no text";

  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture());
  data.reset(PasteStackRows::dragData(testDragPass(), *image));
  EXPECT_EQ(QImage::fromData(data->data(QStringLiteral("image/png"))).size(), QSize(8, 6))
      << "the picture, as a drag of its history card gives it";

  // Anything else under the drag type is no drag of ours.
  for (const QByteArray& bad :
       {QByteArray(), QByteArray("not a uuid"), QByteArray("\xff\xfe"),
        ("{" + note->id().toString(QUuid::WithoutBraces) + "}").toUtf8()}) {
    QMimeData foreign;
    // The last payload is the note's real id in braces. QUuid parses that form as well, so
    // converting the bytes straight to a QUuid would not be enough to refuse it; draggedId has to
    // insist on the exact spelling dragData uses.
    foreign.setData(PasteStackRows::kDragType, bad);
    EXPECT_FALSE(PasteStackRows::draggedId(&foreign)) << bad.toStdString();
  }
  QMimeData plain;
  // The right id under the wrong type: as plain text it does not count as a dragged row.
  plain.setText(note->id().toString(QUuid::WithoutBraces));
  EXPECT_FALSE(PasteStackRows::draggedId(&plain));
}

TEST(PasteStackRowsTest, EnteringARowMovesTheDraggedItemThere) {
  QList<ClipboardItemPtr> items;
  for (const char* name : {"a", "b", "c"}) items.append(textItem(name));
  // Takes positions for readability, while moveOnEnter itself works with ids and finds the
  // positions in the list.
  const auto move = [&](int dragged, int target) {
    return PasteStackRows::moveOnEnter(items, items.at(dragged)->id(), items.at(target)->id());
  };
  // The second number is an insertion point counted before the dragged item is taken out. Moving
  // up, it equals the target's index: c goes from 2 to before a at 0.
  EXPECT_EQ(move(2, 0), (PasteStackRows::Move{2, 0}));
  // Moving down, it is one past the target: a at 0 entering c at 2 gives 3, and once a is taken
  // out of its old place it ends at index 2, where c was.
  EXPECT_EQ(move(0, 2), (PasteStackRows::Move{0, 3}));
  EXPECT_EQ(move(1, 2), (PasteStackRows::Move{1, 3}));
  // Entering its own row yields no move, and neither does an id that is not in the list.
  EXPECT_FALSE(move(1, 1));
  EXPECT_FALSE(PasteStackRows::moveOnEnter(items, QUuid::createUuid(), items.at(0)->id()));
}

namespace {

// The panel's view over a real history whose paste stack holds a, b, c (c the newest).
class PasteStackViewTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    history = &makeLoadedManager();
    history->paste().activatePasteStack();
    for (const char* name : {"a", "b", "c"}) history->paste().pushToPasteStack(text(name));
    // The view is built after the three pushes and connected only afterwards, so the rows seen at
    // the start of a test come from the view's construction and not from a change signal of those
    // pushes.
    view = std::make_unique<PasteStackView>(history->paste(), history, [this] { ++closes; });
    // The view is the receiver, so Qt drops this connection when the view is destroyed.
    QObject::connect(history, &ClipboardManager::pasteStackChanged, view.get(),
                     &PasteStackView::reload);
    view->resize(280, 400);
  }

  // The view was built on the history's paste object, so it goes before the base class tears down.
  // The order setting lives in the shared defaults and would otherwise carry over from
  // setNewestFirst into later tests.
  void TearDown() override {
    view.reset();
    UserDefaults::standard().remove(Settings::pasteStackNewestFirst.key());
    CopyTest::TearDown();
  }

  // Marks the next row with "> ", so a single list comparison checks order, text and marker
  // together.
  QStringList shown() const {
    QStringList texts;
    for (const PasteStackRows::Row& row : view->shownRows())
      texts.append(row.isNextToPaste ? "> " + row.preview : row.preview);
    return texts;
  }

  // Reads the history rather than the view, which lets a test tell a changed stack from a changed
  // display. Every item the tests push is text, so content() has a value to dereference.
  QStringList stack() const {
    QStringList texts;
    for (const ClipboardItemPtr& item : history->paste().pasteStack().items()) texts.append(*item->content());
    return texts;
  }

  // A drag carrying `data` enters the row at `position`; whether the row took it.
  bool dragInto(int position, const QMimeData& data) {
    // The row is looked up again for each drag, so a position means the rows as they stand after
    // the previous move.
    PasteStackItemRow* row = view->rowWidgets().at(position);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent delivers synchronously; the row's answer is already in the event when it returns.
    QApplication::sendEvent(row, &enter);
    return enter.isAccepted();
  }

  ClipboardManager* history = nullptr;
  std::unique_ptr<PasteStackView> view;
  int closes = 0;
};

}  // namespace

TEST_F(PasteStackViewTest, TheRowsFollowEveryPushPopAndRemoval) {
  EXPECT_EQ(shown(), (QStringList{"> c", "b", "a"}));
  EXPECT_EQ(view->footerText(), "3 items remaining");
  EXPECT_FALSE(view->isShowingEmptyState());

  history->paste().pushToPasteStack(text("d"));
  EXPECT_EQ(shown(), (QStringList{"> d", "c", "b", "a"}));
  // With the newest first, the pop takes the d just pushed and the marker returns to c.
  history->paste().popFromPasteStack();
  EXPECT_EQ(shown(), (QStringList{"> c", "b", "a"}));

  // The remove button of the middle row.
  view->rowWidgets().at(1)->removeButton()->click();
  // Row 1 of c, b, a was b, so the middle item goes and its neighbours stay in order.
  EXPECT_EQ(stack(), (QStringList{"c", "a"}));
  EXPECT_EQ(shown(), (QStringList{"> c", "a"}));
  EXPECT_EQ(view->rowWidgets().size(), 2);
  EXPECT_EQ(view->footerText(), "2 items remaining");

  // After that removal row 1 is a, and removing it leaves c alone, which the footer must count in
  // the singular.
  view->rowWidgets().at(1)->removeButton()->click();
  EXPECT_EQ(view->footerText(), "1 item remaining");
  view->rowWidgets().at(0)->removeButton()->click();
  EXPECT_TRUE(view->isShowingEmptyState());
  EXPECT_TRUE(view->footerText().isEmpty()) << "no footer while the stack is empty";
  EXPECT_EQ(closes, 0) << "the panel, not the view, closes on an empty stack";

  view->closeButton()->click();
  EXPECT_EQ(closes, 1);
}

TEST_F(PasteStackViewTest, TheOrderSwitchMovesTheMarkerAndPutsTheNextItemOnTheClipboard) {
  TestEnvironment::processEvents();
  view->setNewestFirst(false);
  // The rows keep their places, newest on top; only the marker moves to the bottom.
  EXPECT_EQ(shown(), (QStringList{"c", "b", "> a"}));
  EXPECT_EQ(UserDefaults::standard().value(Settings::pasteStackNewestFirst.key()), QVariant(false));
  EXPECT_EQ(clipboardText(), "a");
  // The pop takes a from the bottom, which leaves c and b for the checks that follow.
  EXPECT_EQ(history->paste().popFromPasteStack()->content(), "a") << "the history pops what is marked";

  // The change count is compared instead of the text, because writing the same text again would
  // leave the text equal.
  const qint64 writes = pasteboard.changeCount();
  view->setNewestFirst(false);
  EXPECT_EQ(pasteboard.changeCount(), writes) << "choosing the order it has writes nothing";
  view->setNewestFirst(true);
  EXPECT_EQ(shown(), (QStringList{"> c", "b"}));
  EXPECT_EQ(clipboardText(), "c");
}

TEST_F(PasteStackViewTest, DraggingARowOverOthersReordersLiveAndForeignDragsAreRefused) {
  // c b a: the bottom row dragged into the top one, then on down across the rows.
  const ClipboardItemPtr a = history->paste().pasteStack().items().at(2);
  std::unique_ptr<QMimeData> data(PasteStackRows::dragData(testDragPass(), *a));
  // Follows a through the stack. From index 2 into row 0 it gives a, c, b. From 0 into row 1 the
  // insertion point is 2, giving c, a, b. From 1 into row 2 the point is 3, giving c, b, a. Every
  // entry changes the stack at once, with no drop event.
  EXPECT_TRUE(dragInto(0, *data));
  EXPECT_EQ(stack(), (QStringList{"a", "c", "b"}));
  EXPECT_TRUE(dragInto(1, *data));
  EXPECT_EQ(stack(), (QStringList{"c", "a", "b"}));
  EXPECT_TRUE(dragInto(2, *data));
  EXPECT_EQ(stack(), (QStringList{"c", "b", "a"}));
  EXPECT_TRUE(dragInto(2, *data)) << "onto itself: accepted, nothing moves";
  EXPECT_EQ(stack(), (QStringList{"c", "b", "a"}));

  QMimeData foreign;
  foreign.setText("text from elsewhere");
  foreign.setUrls({QUrl::fromLocalFile("/tmp/x.txt")});
  EXPECT_FALSE(dragInto(0, foreign));
  EXPECT_EQ(stack(), (QStringList{"c", "b", "a"}));

  // An item no longer in the stack moves nothing.
  const ClipboardItemPtr gone = text("gone");
  // The payload is well formed, so the row accepts the drag. The id is not found in the stack, so
  // there is no move to make.
  data.reset(PasteStackRows::dragData(testDragPass(), *gone));
  EXPECT_TRUE(dragInto(0, *data));
  EXPECT_EQ(stack(), (QStringList{"c", "b", "a"}));
}
