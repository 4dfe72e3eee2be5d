// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextList>
#include <QTest>
#include <QTextTable>
#include <QStyle>
#include <QToolButton>

#include "Actions/RevealGate.h"
#include "Base/NotificationCenter.h"
#include "Items/AppNotifications.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Preview/DetailPreviewPanel.h"
#include "Text/HtmlRichText.h"
#include "Ui/Dialogs/EditableRichTextView.h"

namespace {

// A save the history has not answered yet shows as a Save Changes button that cannot be pressed.
bool saveUnderWay(const QWidget& panel) {
  // A panel without a Save button also gives false, so a false result alone does not show that an
  // editor is open and ready. A test that needs this asks isEditingInPanel() too.
  const auto* save = panel.findChild<QToolButton*>(QStringLiteral("edit-Save"));
  return save && !save->isEnabled();
}

// Puts the panel between fakes: its services are lambdas that write each call into the fields
// below, and the switches among those fields decide what the services answer. A test sets the
// switches, drives the panel through its public methods or its child widgets, then compares the
// records. The clock and the reveal gate are replaced as shared instances, so the tests set the
// time and the permission themselves.
class DetailPreviewPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is set before the services and the item, so lines logged from here on land in log.
    // It captures the fixture, which is why TearDown has to take it out again before the fixture
    // is destroyed.
    DetailPanelLog::setSink([this](const QString& line) { log.append(line); });
    panel.setServices(services());
    panel.resize(400, 600);
  }
  void TearDown() override { DetailPanelLog::setSink({}); }

  // Builds a new set of services at each call, all tied to this fixture. A test can change one
  // entry of the set and hand it to setServices() again while the rest keep recording.
  DetailPanelServices services() {
    DetailPanelServices s;
    // Counts the attempt before giving the outcome, so failed copies are counted as well. The
    // sound has a service of its own and is counted only when the panel asks for it.
    s.copyItem = [this](const ClipboardItemPtr&) {
      ++copies;
      return copySucceeds;
    };
    s.playCopySound = [this] { ++sounds; };
    // The text and RTF are recorded before any answer is given, so a refused edit leaves a record
    // like an accepted one. The item itself is not changed here: after a successful save it still
    // holds its old text.
    s.editItem = [this](const ClipboardItemPtr&, const QString& text,
                        const std::optional<QByteArray>& rtf,
                        DetailPanelServices::EditAnswer answer) {
      edits.append(text);
      lastRtf = rtf;
      // The answer is moved into the list and the call ends without using it, so the panel's save
      // stays pending until the test calls the held answer.
      if (holdAnswers) return heldAnswers.append(std::move(answer));
      // Answers inside the call itself, which lets saveInlineEdit() return the outcome at once. A
      // refusal carries a message that the panel is expected to show.
      answer(editSucceeds, editSucceeds ? QString() : QStringLiteral("item no longer in the history"));
    };
    s.openUrl = [this](const QUrl& url) {
      opened.append(url);
      return true;
    };
    // Stands in for the file dialog: it keeps the proposed name and returns whatever path the test
    // set beforehand, which is empty unless the test set one.
    s.chooseSaveFile = [this](const QString& name, const QString&) {
      suggested = name;
      return savePath;
    };
    s.showError = [this](const QString& message) { errors.append(message); };
    return s;
  }

  // Searches again at each call, because widgets come and go as the panel's state changes. The
  // result is null when no child has both this name and this type.
  template <class T>
  T* child(const QString& name) {
    return panel.findChild<T*>(name);
  }
  // A missing view gives a null string, which compares equal to an empty text. Tests that mean "no
  // view at all" therefore look for the child and compare the pointer with null.
  QString shownViewText() {
    auto* view = child<QTextBrowser>(QStringLiteral("detailText"));
    return view ? view->toPlainText() : QString();
  }

  MemoryClock clock;
  // Declared after the clock it installs and so destroyed before it. The gate and its scope below
  // follow the same order.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
  MemoryRevealGate gate;
  ScopedRestore gateScope = installShared(&RevealGate::setShared, static_cast<RevealGate*>(&gate));
  QStringList log;
  int copies = 0;
  int sounds = 0;
  bool copySucceeds = true;
  bool editSucceeds = true;
  // The history answers later, when the test calls the answers held.
  bool holdAnswers = false;
  // Kept in the order the saves were asked for, so takeFirst() gives the oldest one.
  QList<DetailPanelServices::EditAnswer> heldAnswers;
  QStringList edits;
  // Empty when the last edit came without RTF, but also before any edit, so it says something only
  // once edits has an entry.
  std::optional<QByteArray> lastRtf;
  QList<QUrl> opened;
  QString suggested;
  QString savePath;
  QStringList errors;
  // Has to stay the last member. It is then built after the fakes are installed and destroyed
  // first, while the fields its services write to still exist.
  DetailPreviewPanel panel;
};

TEST_F(DetailPreviewPanelTest, ShowsTheItemTextAsPlainTextAndTheEmptyStateWithoutAnItem) {
  // Text that looks like HTML shows whether the view interprets it: the tags have to appear as
  // characters.
  const auto item = ClipboardItem::initWithText({}, QStringLiteral("<b>not bold</b>"));
  panel.setItem(item);
  EXPECT_EQ(shownViewText(), QStringLiteral("<b>not bold</b>"));
  EXPECT_TRUE(child<QToolButton>(QStringLiteral("mode-plain"))->isChecked());
  // No RTF: the rich-text button is disabled.
  auto* rich = child<QToolButton>(QStringLiteral("mode-richText"));
  ASSERT_NE(rich, nullptr);
  EXPECT_FALSE(rich->isEnabled());
  // The log names the kind and length of the content, not the content: 3 characters of opening
  // tag, 8 of text and 4 of closing tag make the 15 expected here. The last matching line is taken
  // because earlier renders may have logged too.
  EXPECT_TRUE(log.filter(QStringLiteral("READ-VIEW render"))
                  .last()
                  .contains(QStringLiteral("content=[text, 15 characters] savedForDisplay=false")));
  EXPECT_FALSE(log.join(QString()).contains(QStringLiteral("not bold")));
  panel.setItem(nullptr);
  EXPECT_EQ(child<QTextBrowser>(QStringLiteral("detailText")), nullptr);
  EXPECT_EQ(panel.toolbarActions().size(), 0);
}

TEST_F(DetailPreviewPanelTest, RichTextAndMarkdownFallBackToPlainWhileNavigating) {
  // The text and the RTF differ by the leading "# ", so the shown string tells the plain source
  // from a formatted rendering.
  const auto item = ClipboardItem::initWithText({}, QStringLiteral("# Head"),
                                                QByteArray("{\\rtf1\\ansi Head}"));
  panel.setItem(item);
  EXPECT_TRUE(child<QToolButton>(QStringLiteral("mode-richText"))->isChecked());
  panel.setTextDisplayMode(TextDisplayMode::markdown);
  EXPECT_EQ(shownViewText(), QStringLiteral("Head"));
  // The markdown mode was chosen just before, yet the source with its "# " is expected as long as
  // keyboard navigation is on.
  panel.setKeyboardNavigating(true);
  EXPECT_EQ(shownViewText(), QStringLiteral("# Head"));
}

TEST_F(DetailPreviewPanelTest, ABrowsersCopyIsShownWithTheFormattingOfItsHtml) {
  // The RTF is made by the converter from HTML with a bold word, two links, a list, a table and an
  // embedded picture, so the checks below cover the conversion and the panel's drawing together.
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(
      "<meta charset='utf-8'><p>Plain <b>bold</b> and <a href=\"https://example.org/\">a link</a>"
      " <a href=\"file:///etc/passwd\">a file</a></p><ul><li>first</li><li>second</li></ul>"
      "<table><tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>B2</td></tr></table>"
      "<p>dot <img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAALElEQVR4nBXDMQ0AMAACMJRwT87k7EQerhg0KQyi1Vn4cNVZ+HLVWfhx1dkPb10cGRURbOcAAAAASUVORK5CYII=\"></p>");
  ASSERT_TRUE(rtf);
  panel.setItem(ClipboardItem::initWithText(
      {}, QStringLiteral("Plain bold and a link a file\nfirst\nsecond\nA1\tB1\nA2\tB2\ndot"), rtf));
  EXPECT_TRUE(child<QToolButton>(QStringLiteral("mode-richText"))->isChecked());
  auto* view = child<QTextBrowser>(QStringLiteral("detailText"));
  ASSERT_NE(view, nullptr);
  bool bold = false;
  QStringList links;
  int listItems = 0;
  // A fragment is a run of text with one format. The word "bold" therefore has to be a fragment of
  // its own, and a link shows up as a fragment whose format is an anchor. Each block that belongs
  // to a list counts as one item.
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
    if (block.textList()) ++listItems;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (it.fragment().text() == QLatin1String("bold") && format.fontWeight() >= QFont::Bold)
        bold = true;
      if (format.isAnchor()) links.append(format.anchorHref());
    }
  }
  EXPECT_TRUE(bold);
  EXPECT_EQ(listItems, 2);
  // Both links survive in the document, in reading order. The local one is stopped only when it is
  // clicked, as checked at the end.
  EXPECT_EQ(links, (QStringList{"https://example.org/", "file:///etc/passwd"}));
  // The table is drawn as a table; the picture the HTML carried is drawn from the item's own data.
  QTextTable* table = nullptr;
  QImage picture;
  // A cursor placed on a block outside a table has no current table, so the walk goes on until the
  // first block inside one and keeps that table. An image fragment holds only a name, and the
  // picture is fetched from the document's resources under that name.
  for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
    if (!table) table = QTextCursor(block).currentTable();
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        picture = view->document()
                      ->resource(QTextDocument::ImageResource,
                                 QUrl(it.fragment().charFormat().toImageFormat().name()))
                      .value<QImage>();
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  // Rows and columns count from 0, so cell (1, 1) is the second row's second cell.
  EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("B2"));
  EXPECT_EQ(picture.size(), QSize(4, 4));
  // A web link opens in the browser; a link to a local file opens nothing.
  emit view->anchorClicked(QUrl("https://example.org/"));
  // The signals are emitted directly, without a mouse click, so what is tested is the panel's
  // handler. Only the first address may reach the openUrl service.
  emit view->anchorClicked(QUrl("file:///etc/passwd"));
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/")});
}

TEST_F(DetailPreviewPanelTest, ARefusedEditKeepsTheEditorOpenWithAnError) {
  const auto item = ClipboardItem::initWithText({}, QStringLiteral("before"));
  panel.setItem(item);
  ASSERT_TRUE(panel.runAction(QStringLiteral("edit")));
  ASSERT_TRUE(panel.isEditingInPanel());
  auto* editor = panel.findChild<EditableRichTextView*>();
  ASSERT_NE(editor, nullptr);
  // Changes the editor widget itself rather than going through setEditedText(), so the save has to
  // pick up what the widget holds.
  editor->setAttributedText(EditFormatting::plain(QStringLiteral("after")));

  editSucceeds = false;
  // A refusal must lose nothing: the editor stays open, the message is visible and the typed text
  // is still there, so the same edit can be saved again below.
  EXPECT_FALSE(panel.saveInlineEdit());
  EXPECT_TRUE(panel.isEditingInPanel());
  EXPECT_FALSE(panel.savedForDisplay());
  auto* error = child<QLabel>(QStringLiteral("editError"));
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(error->isHidden());
  EXPECT_TRUE(error->text().contains(QStringLiteral("item no longer in the history")));
  EXPECT_EQ(panel.editedText().text, QStringLiteral("after"));

  editSucceeds = true;
  EXPECT_TRUE(panel.saveInlineEdit());
  EXPECT_FALSE(panel.isEditingInPanel());
  ASSERT_TRUE(panel.savedForDisplay());
  // The item still holds "before", since the fake history does not change it. The view shows the
  // saved text that the panel keeps for display.
  EXPECT_EQ(shownViewText(), QStringLiteral("after"));
  // Both attempts reached the history with the same text, the refused one included.
  EXPECT_EQ(edits, (QStringList{"after", "after"}));
  EXPECT_FALSE(lastRtf);  // a plain item stays plain
  // Each attempt logs a SAVE line, and only the refused one adds the line about the missing item.
  EXPECT_EQ(log.filter(QStringLiteral("SAVE — item.id=")).size(), 2);
  EXPECT_EQ(log.filter(QStringLiteral("NOT found in displayItems")).size(), 1);
}

// An answer that comes late belongs to the edit it was asked for: one for an edit dropped since
// (another item shown, the edit opened again) changes nothing.
TEST_F(DetailPreviewPanelTest, AnAnswerForAnEditLeftBehindChangesNothing) {
  const auto item = ClipboardItem::initWithText({}, QStringLiteral("before"));
  holdAnswers = true;
  panel.setItem(item);
  panel.beginInlineEdit();
  panel.setEditedText(EditFormatting::plain(QStringLiteral("after")));
  // False here means only that no success is known yet. Whether the save is pending shows in the
  // disabled Save button and in the one answer held.
  EXPECT_FALSE(panel.saveInlineEdit());
  ASSERT_EQ(heldAnswers.size(), 1);
  EXPECT_TRUE(saveUnderWay(panel));
  // While the answer is due, Save and the formatting commands change nothing.
  EXPECT_FALSE(panel.saveInlineEdit());
  panel.setEditedText(EditFormatting::plain(QStringLiteral("typed meanwhile")));
  EXPECT_EQ(panel.editedText().text, QStringLiteral("after"));
  // The second save did not ask the history again, so still just one answer is due.
  EXPECT_EQ(heldAnswers.size(), 1);

  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("other")));
  ASSERT_FALSE(panel.isEditingInPanel());
  // A success arriving for the dropped edit must not mark the other item as having saved text,
  // which would show "after" in place of "other".
  heldAnswers.takeFirst()(true, QString());
  EXPECT_FALSE(panel.isEditingInPanel());
  EXPECT_FALSE(panel.savedForDisplay());

  panel.setItem(item);
  panel.beginInlineEdit();
  panel.setEditedText(EditFormatting::plain(QStringLiteral("again")));
  EXPECT_FALSE(panel.saveInlineEdit());
  ASSERT_EQ(heldAnswers.size(), 1);
  // Taken out of the list and kept, so that it can be called after the editor has been opened
  // again on the same item. The item alone cannot tell the two edits apart here.
  const DetailPanelServices::EditAnswer late = heldAnswers.takeFirst();
  panel.beginInlineEdit();  // opened anew before the answer
  // A failure this time, since its message would appear in the newly opened editor if the answer
  // were taken for the current edit.
  late(false, QStringLiteral("the disk refused it"));
  EXPECT_TRUE(panel.isEditingInPanel());
  EXPECT_FALSE(saveUnderWay(panel));
  // Save is usable and no error shows, so the new edit starts as if the earlier save had not been
  // asked for.
  EXPECT_TRUE(panel.editError().isEmpty());
}

TEST_F(DetailPreviewPanelTest, BlankSavesCloseWithoutStoringAndAnotherItemDiscardsTheEdit) {
  const auto item = ClipboardItem::initWithText({}, QStringLiteral("text"));
  panel.setItem(item);
  panel.beginInlineEdit();
  // Only whitespace. Such a save returns false, as a refused one does, but it closes the editor
  // and the history is not asked.
  panel.setEditedText(EditFormatting::plain(QStringLiteral(" \n\t ")));
  EXPECT_FALSE(panel.saveInlineEdit());
  EXPECT_FALSE(panel.isEditingInPanel());
  EXPECT_TRUE(edits.isEmpty());

  panel.beginInlineEdit();
  panel.setEditedText(EditFormatting::plain(QStringLiteral("changed")));
  ASSERT_TRUE(panel.saveInlineEdit());
  ASSERT_TRUE(panel.savedForDisplay());
  // The history delivers the changed text under the same identifier: the saved text goes.
  panel.setItem(item);
  // The same item object comes back still holding "text", and the saved text stays on display.
  EXPECT_TRUE(panel.savedForDisplay());
  panel.beginInlineEdit();
  EXPECT_EQ(panel.editedText().text, QStringLiteral("text"));  // starts from the stored text
  EXPECT_EQ(child<QLabel>(QStringLiteral("editFontSize"))->text(), QStringLiteral("14"));
  // A different item ends both the open edit and the saved text, which belong to the item shown
  // before.
  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("other")));
  EXPECT_FALSE(panel.isEditingInPanel());
  EXPECT_FALSE(panel.savedForDisplay());
}

TEST_F(DetailPreviewPanelTest, CopyFeedbackFollowsTheRealOutcomeAndResetsAfterOnePointTwoSeconds) {
  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("copy me")));
  // A failed copy gives no checkmark and no sound, but one reported error.
  copySucceeds = false;
  panel.runAction(QStringLiteral("copy"));
  EXPECT_FALSE(panel.showCopiedFeedback());
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(errors.size(), 1);

  copySucceeds = true;
  panel.runAction(QStringLiteral("copy"));
  EXPECT_TRUE(panel.showCopiedFeedback());
  EXPECT_EQ(panel.toolbarActions().first().icon, QStringLiteral("checkmark"));
  // The fake clock moves only when told to, so no real time passes. With the successful copies at
  // 0 and 1000 ms, the advance by 200 reaches 1200 ms, when the first copy's reset is due.
  clock.advance(1000);
  panel.runAction(QStringLiteral("copy"));
  clock.advance(200);
  // The first copy's reset fires 1.2 s after it, even with a later copy pending.
  EXPECT_FALSE(panel.showCopiedFeedback());
  // One sound for each of the two successful copies and none for the failed one.
  EXPECT_EQ(sounds, 2);
}

TEST_F(DetailPreviewPanelTest, ConcealedItemsShowNothingOfTheirTextUntilRevealed) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const auto item = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  panel.setItem(item);
  // The text view is absent, not merely empty, while the item is concealed. The title shows dots
  // and the log a placeholder, so the text appears in none of the three.
  EXPECT_EQ(child<QTextBrowser>(QStringLiteral("detailText")), nullptr);
  auto* title = child<QLabel>(QStringLiteral("headerTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("••••••"));
  EXPECT_TRUE(log.filter(QStringLiteral("READ-VIEW")).last().contains(
      QStringLiteral("content=<concealed> ")));
  EXPECT_FALSE(log.join('\n').contains(QStringLiteral("hunter2")));

  QList<QUuid> revealed;
  // The panel does not reveal the item by itself. It posts the item's identifier, and the text
  // appears only after setRevealedConcealedItemIds() is called with that identifier, as the test
  // does at the end.
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::revealConcealedItem(), &panel, [&](const Notification& note) {
        revealed.append(
            note.userInfo.value(QString::fromLatin1(AppNotifications::kItemId)).toUuid());
      });
  // With the gate refusing, the click must post nothing. The second click, with the gate granting,
  // posts exactly one request.
  gate.grants = false;
  child<QPushButton>(QStringLiteral("revealButton"))->click();
  EXPECT_TRUE(revealed.isEmpty());
  gate.grants = true;
  child<QPushButton>(QStringLiteral("revealButton"))->click();
  EXPECT_EQ(revealed, QList<QUuid>{item->id()});
  panel.setRevealedConcealedItemIds({item->id()});
  EXPECT_EQ(shownViewText(), QStringLiteral("hunter2"));
}

TEST_F(DetailPreviewPanelTest, AHostThatAuthenticatesRevealsItselfIsAskedInsteadOfTheGate) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const auto item = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  QList<QUuid> asked;
  DetailPanelServices s = services();
  // With this service set, the click goes to the host and the gate gets no request, so the user is
  // not asked twice.
  s.revealItem = [&](const ClipboardItemPtr& it) { asked.append(it->id()); };
  panel.setServices(s);
  panel.setItem(item);
  child<QPushButton>(QStringLiteral("revealButton"))->click();
  EXPECT_EQ(asked, QList<QUuid>{item->id()});
  EXPECT_TRUE(gate.requests.isEmpty());
  // The flag cleared on the same item object redraws the text.
  item->setIsConcealed(false);
  panel.setItem(item);
  EXPECT_EQ(shownViewText(), QStringLiteral("hunter2"));
}

TEST_F(DetailPreviewPanelTest, OpenSaveAndShareOfAConcealedItemAskTheRevealGate) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  // The text is a web address, so the open action has something to open once the gate allows it.
  const auto item = ClipboardItem::initWithText(basics, QStringLiteral("https://example.org/s"));
  panel.setItem(item);
  QTemporaryDir dir;
  savePath = dir.filePath(QStringLiteral("out.txt"));
  // The save path is already set, so the gate's refusal is what keeps the three actions from
  // having an effect. Each of them still leaves one request in the gate's list.
  gate.grants = false;
  panel.runAction(QStringLiteral("open"));
  panel.runAction(QStringLiteral("save"));
  panel.runAction(QStringLiteral("share"));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(suggested.isEmpty());
  ASSERT_EQ(gate.requests.size(), 3);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("open"));
  gate.grants = true;
  panel.runAction(QStringLiteral("open"));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/s"))});
  panel.runAction(QStringLiteral("save"));
  // Waits with the event loop running, since the file need not exist yet when runAction() returns.
  QTRY_VERIFY(QFile::exists(savePath));
}

// Save as File of an image file as the history holds it after its save (the file, no bytes),
// in its own format and in another: the file is read off the GUI thread; one that cannot be
// read is reported.
TEST_F(DetailPreviewPanelTest, SavingAnImageFileReadsItOffTheGuiThread) {
  QTemporaryDir dir;
  const QString photo = dir.filePath(QStringLiteral("photo.png"));
  // Unequal sides make a picture of the wrong size or with swapped sides show up in the size
  // check.
  QImage picture(9, 7, QImage::Format_RGB32);
  picture.fill(Qt::green);
  ASSERT_TRUE(picture.save(photo));
  QFile original(photo);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // Kept to compare with the saved PNG: saving in the file's own format has to give the same
  // bytes, not a newly encoded picture.
  const QByteArray bytes = original.readAll();
  // The item gets the file's address and no image data, so saving has to read the file.
  panel.setItem(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt));
  CopiedFileReads reads;
  for (const char* name : {"same.png", "other.jpg"}) {
    savePath = dir.filePath(QString::fromLatin1(name));
    panel.runAction(QStringLiteral("save"));
    QTRY_VERIFY(QFile::exists(savePath));
    EXPECT_EQ(QImage(savePath).size(), picture.size()) << name;
  }
  QFile same(dir.filePath(QStringLiteral("same.png")));
  ASSERT_TRUE(same.open(QIODevice::ReadOnly));
  EXPECT_EQ(same.readAll(), bytes);
  // The content has to be JPEG, not the PNG bytes under another name.
  EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("other.jpg"))).format(), QByteArray("jpeg"));
  EXPECT_EQ(reads.onMainThread(), QStringList());
  // (The panel's thumbnail may be read on its own worker too.)
  EXPECT_GE(reads.elsewhere().count(photo), 2);
  EXPECT_TRUE(errors.isEmpty());

  const QString junk = dir.filePath(QStringLiteral("junk.png"));
  QFile junkFile(junk);
  ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
  junkFile.write("not a picture");
  junkFile.close();
  panel.setItem(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(junk), std::nullopt));
  // The target's format differs from the one the source is named for, which calls for decoding,
  // and that is where the junk content fails.
  savePath = dir.filePath(QStringLiteral("junk.jpg"));
  panel.runAction(QStringLiteral("save"));
  // The error is reported after the background read, so the test waits for it. By then no output
  // file may have been left behind.
  QTRY_COMPARE(errors.size(), 1);
  EXPECT_TRUE(errors.first().contains(QStringLiteral("The image could not be read."))) << errors.first().toStdString();
  EXPECT_FALSE(QFile::exists(savePath));
  EXPECT_EQ(reads.onMainThread(), QStringList());
}

TEST_F(DetailPreviewPanelTest, TheHeaderFitsItsActionsToThePanelWidth) {
  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("x"), QByteArray("{\\rtf1 x}")));
  panel.setPanelWidth(430);
  EXPECT_TRUE(child<QToolButton>(QStringLiteral("mode-plain"))->toolTip().isEmpty());
  panel.setPanelWidth(410);
  EXPECT_EQ(child<QToolButton>(QStringLiteral("moreActions")), nullptr);
  // The 160 is the difference between the 410 tried above and 250. Divided by 28 it gives 5.7,
  // rounded up to 6, and 9 - 6 leaves 3 actions in the header. The other 4 of the 7 go to the
  // menu.
  panel.setPanelWidth(250);  // 9 - ceil(160 / 28) = 3 inline
  auto* more = child<QToolButton>(QStringLiteral("moreActions"));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->menu()->actions().size(), 7 - 3);
  EXPECT_EQ(child<QToolButton>(QStringLiteral("mode-plain"))->toolTip(), QStringLiteral("Plain"));
  EXPECT_EQ(more->accessibleName(), QStringLiteral("More Actions"));
}

TEST_F(DetailPreviewPanelTest, TheInformationSectionCollapsesAndExpands) {
  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("a b")));
  EXPECT_NE(child<QWidget>(QStringLiteral("infoRow-Words")), nullptr);
  child<QToolButton>(QStringLiteral("infoHeader"))->click();
  // findChild() finds hidden children as well, so null means the row has been taken out of the
  // panel and not just hidden.
  EXPECT_EQ(child<QWidget>(QStringLiteral("infoRow-Words")), nullptr);
}

}  // namespace

// At the panel's default width the inline editor's toolbar shows each of its controls whole,
// none over another, and the transformations' button is named in full.
TEST_F(DetailPreviewPanelTest, TheEditToolbarShowsEveryControlWholeAtTheDefaultWidth) {
  // The panel beside the list, as wide as the window gives it.
  QWidget window;
  window.resize(350, 600);
  panel.setParent(&window);
  // A QWidget deletes its children when it is destroyed, but the panel is a member of the fixture
  // and must not be deleted that way. This guard is declared after the window and so runs before
  // it, also when a failed ASSERT leaves the test early.
  struct GivenBack {
    DetailPreviewPanel& panel;
    ~GivenBack() { panel.setParent(nullptr); }
  } givenBack{panel};
  // Setting a parent does not fit the panel to it, so the panel is given the window's whole area,
  // 350 wide.
  panel.setGeometry(window.rect());
  panel.setItem(ClipboardItem::initWithText({}, QStringLiteral("some words to edit")));
  window.show();
  panel.beginInlineEdit();
  // Positions and sizes mean something only once the toolbar is laid out and visible, so the
  // measuring waits for its Save button.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    auto* save = child<QToolButton>(QStringLiteral("edit-Save"));
    return save && save->isVisible();
  }));
  QList<QToolButton*> controls;
  for (QToolButton* button : panel.findChildren<QToolButton*>())
    if (button->objectName().startsWith(QStringLiteral("edit-")) && button->isVisible())
      controls << button;
  // Keeps the loop below from passing with nothing to check, and makes first() valid.
  ASSERT_GE(controls.size(), 10);
  QWidget* row = controls.first()->parentWidget();
  for (QToolButton* button : controls) {
    const std::string name = button->objectName().toStdString();
    // Its word or symbol, and the mark of its menu where it has one, side by side.
    const int mark = button->menu() ? button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator,
                                                                   nullptr, button)
                                    : 0;
    const int content = button->icon().isNull()
                            ? button->fontMetrics().horizontalAdvance(button->text())
                            : button->iconSize().width();
    EXPECT_LE(content + mark, button->width()) << name;
    // All positions are converted to the row's coordinates, so buttons inside nested containers
    // can be compared with each other.
    const QRect place(button->mapTo(row, QPoint(0, 0)), button->size());
    EXPECT_TRUE(row->rect().contains(place)) << name;
    for (QToolButton* other : controls)
      if (other != button) {
        // Buttons that merely touch are fine: one at 0 with width 28 covers 0 to 27 and does not
        // intersect a neighbour starting at 28.
        EXPECT_FALSE(place.intersects(QRect(other->mapTo(row, QPoint(0, 0)), other->size())))
            << name << " over " << other->objectName().toStdString();
      }
  }
  auto* transform = child<QToolButton>(QStringLiteral("edit-Transform"));
  ASSERT_NE(transform, nullptr);
  // The full name is looked for in the accessible name and the tooltip, so it is available even
  // when the button's face shows less.
  EXPECT_EQ(transform->accessibleName(), QStringLiteral("Transform Text"));
  EXPECT_EQ(transform->toolTip(), QStringLiteral("Transform Text"));
  ASSERT_NE(transform->menu(), nullptr);
  EXPECT_FALSE(transform->menu()->actions().isEmpty());
}
