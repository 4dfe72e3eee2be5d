// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QAccessible>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "Base/NotificationCenter.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Items/AppNotifications.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Base/UserDefaults.h"
#include "Support/DragPass.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryAudioMetadataExtractor.h"
#include "Support/Fakes/MemoryAudioPlayback.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/HistoryList/CardContent.h"
#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/HistoryList/CardContextMenu.h"
#include "Ui/HistoryList/CardInteraction.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Platform/PasteboardType.h"
#include "Text/HtmlRichText.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/TagPopover.h"
#include "Ui/HistoryList/TitleBarAccessibility.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/HistoryList/CardClicks.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Kit/TitleBarItemId.h"

using Kind = CardContent::Kind;

namespace {

// QImage's constructor leaves the pixels uninitialised, so the fill is what makes two calls of the
// same size give the same picture. The tests that compare PNG bytes from separate calls rest on
// that.
QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  return image;
}

// Encodes a fixed 4 by 4 picture in memory. The buffer must be open for writing before save() can
// use it, and it writes straight into `bytes`. Since the picture has one fixed colour, a later
// call gives the same bytes, so a test can write one result to disk and compare a read of the file
// with another.
QByteArray pngBytes() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture(4, 4).save(&buffer, "PNG");
  return bytes;
}

// The empty braces stand for default basics, so the item is not concealed; tests that need a
// concealed one set that afterwards with setIsConcealed(). An empty string is allowed here and
// gives the item with nothing to carry that the drag test uses.
ClipboardItemPtr textItem(const QString& content) { return ClipboardItem::initWithText({}, content); }
ClipboardItemPtr fileItem(const QString& path) {
  return ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
}

// A pasteboard that refuses every write.
class RefusingPasteboard : public MemoryPasteboard {
 public:
  // Returns false without calling the base class, so nothing of the write is kept in the in-memory
  // pasteboard. The card menu test installs it for a moment to see what happens to a paste whose
  // copy failed.
  bool writeItems(const QList<PasteboardItem>&) override { return false; }
};

}  // namespace

// Checks the order in which the kinds are tried as much as the kinds themselves: several items
// would fit more than one kind, and the row tells which wins. For example, the object copy also
// has an image and a missing file, yet it stays an object copy.
TEST(CardContent, EachItemGoesToTheFirstKindThatTakesIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A PNG whose name says nothing: its type comes from its bytes.
  const QString bare = dir.filePath(QStringLiteral("snapshot"));
  {
    // The inner scope destroys the QFile at its end, which flushes and closes it. Without that the
    // PNG bytes might still sit in the write buffer when the item's type is read from the file.
    QFile file(bare);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes());
  }
  ClipboardItemPtr withImages = ClipboardItem::initWithText({}, QStringLiteral("caption"));
  ClipboardItemPtr textWithImages = ClipboardItem::initWithImages({}, {picture(3, 3), picture(2, 2)});
  // The item has a representation of a program's own type and a PNG beside it. Having both is the
  // point: the image alone would make it a picture card.
  ClipboardItemPtr object = ClipboardItem::initWithRepresentations(
      {}, PasteboardRepresentations{{"com.figma.node", "x"}}, std::nullopt, std::nullopt, pngBytes(),
      QStringLiteral("png"));

  // Builds local file URLs from plain paths. None of these paths needs to exist, because whether a
  // file is missing is told to kind() through the inputs and not looked up for these rows.
  const auto files = [](std::initializer_list<const char*> paths) {
    QList<QUrl> urls;
    for (const char* path : paths) urls << QUrl::fromLocalFile(QString::fromLatin1(path));
    return urls;
  };
  ClipboardItemPtr twoFiles = ClipboardItem::initWithFiles({}, files({"/a.txt", "/b.txt"}));
  ClipboardItemPtr twoPictures = ClipboardItem::initWithFiles({}, files({"/a.png", "/b.jpg"}));
  // Guards the premise of the rows with two files: the item itself answers that it is an image,
  // and the card must show files all the same. If the item model changed its answer, those rows
  // would no longer prove anything.
  ASSERT_TRUE(twoFiles->isImage());

  struct Row {
    const char* name;
    ClipboardItemPtr item;
    CardContent::Inputs inputs;
    Kind kind;
  };
  // The flags are positional. As the rows use them, the first says that a thumbnail is at hand and
  // the second that the file is gone; the third stays false throughout this table.
  const CardContent::Inputs none;
  const CardContent::Inputs thumbnail{true, false, false};
  const CardContent::Inputs gone{false, true, false};
  const CardContent::Inputs goneWithThumbnail{true, true, false};
  // With a file gone, the thumbnail and the type decide together: PHOTO.JPG with a thumbnail is
  // still a picture, without one it is a missing file, while report.pdf with a thumbnail is shown
  // as a single file. The capitals in the name check that the extension is matched without regard
  // to case.
  const QList<Row> rows{
      {"object copy with an image and a missing file", object, goneWithThumbnail, Kind::objectCopy},
      {"plain text", textItem("hello"), none, Kind::text},
      {"a single link is no picture", textItem("https://example.org/a"), none, Kind::text},
      {"images with a thumbnail", textWithImages, thumbnail, Kind::image},
      {"images still decoding", textWithImages, none, Kind::imagePlaceholder},
      {"text without images", withImages, thumbnail, Kind::text},
      {"deleted JPEG in capitals with a thumbnail", fileItem("/gone/PHOTO.JPG"), goneWithThumbnail,
       Kind::image},
      {"deleted JPEG without a thumbnail", fileItem("/gone/PHOTO.JPG"), gone, Kind::missingFile},
      {"deleted document with a thumbnail", fileItem("/gone/report.pdf"), goneWithThumbnail,
       Kind::singleFile},
      {"deleted document", fileItem("/gone/report.pdf"), gone, Kind::missingFile},
      {"PNG without an extension", fileItem(bare), none, Kind::imagePlaceholder},
      {"audio file", fileItem("/music/song.mp3"), none, Kind::audio},
      {"video file", fileItem("/videos/clip.mp4"), none, Kind::singleFile},
      // A file the item keeps as a one-element list is still that one file, not unknown.
      {"one file in a list", ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile("/a.txt")}),
       none, Kind::singleFile},
      // The item model counts two or more files as an image; the card shows them as files.
      {"two documents", twoFiles, none, Kind::multipleFiles},
      {"two pictures", twoPictures, none, Kind::multipleFiles},
      {"two pictures with a thumbnail", twoPictures, thumbnail, Kind::multipleFiles},
      {"nothing recognisable",
       ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt),
       none, Kind::unknown},
  };
  // The image type check is passed in as a function, so kind() decides from the item, the inputs
  // and that check. The row's name is printed on failure, since the kinds alone would not tell
  // which row broke.
  for (const Row& row : rows)
    EXPECT_EQ(CardContent::kind(*row.item, row.inputs, CardContent::conformsToImageType), row.kind)
        << row.name;
  EXPECT_EQ(CardContent::singleFileURL(*ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile("/a.txt")})),
            QUrl::fromLocalFile("/a.txt"));
  // What fills the card and what is padded.
  EnhancedClipboardCardSettings s;
  // With default settings a link, a colour code and a file fill the card while plain words are
  // padded. The middle argument is true for the item that shows as a picture and false for the
  // others.
  EXPECT_TRUE(CardContent::fills(*textItem("https://example.org/a"), false, s));
  EXPECT_TRUE(CardContent::fills(*textItem("#ff0000"), false, s));
  EXPECT_TRUE(CardContent::fills(*fileItem("/a.txt"), false, s));
  EXPECT_FALSE(CardContent::fills(*textItem("hello"), false, s));
  EXPECT_TRUE(CardContent::fills(*textWithImages, true, s));
  // The switches are turned off one after the other on the same settings object, so the last check
  // runs with both off. Each check repeats a call that gave true above, which shows that the
  // switch made the difference.
  s.imagePreviewFillCard = false;
  EXPECT_FALSE(CardContent::fills(*textWithImages, true, s));
  s.enableLinkPreviews = false;
  EXPECT_FALSE(CardContent::fills(*textItem("https://example.org/a"), false, s));
}

// These are plain functions of their arguments, so no widget, player or file is needed. The list
// tests further down check that the painted cards and rows follow the same rules.
TEST(AudioCardRules, WhatIsShownAndHowBig) {
  AudioMetadata loaded;
  loaded.title = QStringLiteral("loaded");
  AudioMetadata given;
  given.title = QStringLiteral("given");
  AudioMetadata cached;
  cached.title = QStringLiteral("cached");
  // The three titles differ only to show which argument won: metadata the card loaded itself goes
  // before what it was given, and that before the cache. With none of them the result is empty,
  // not a default-made AudioMetadata.
  EXPECT_EQ(AudioCard::displayMetadata(loaded, given, cached)->title, "loaded");
  EXPECT_EQ(AudioCard::displayMetadata(std::nullopt, given, cached)->title, "given");
  EXPECT_EQ(AudioCard::displayMetadata(std::nullopt, std::nullopt, cached)->title, "cached");
  EXPECT_FALSE(AudioCard::displayMetadata(std::nullopt, std::nullopt, std::nullopt));

  using AudioCard::Layout;
  using AudioCard::State;
  // A cached file shows its layout even while a load is reported.
  EXPECT_EQ(AudioCard::state(true, cached, Layout::card), State::cardLayout);
  // Without metadata the loading flag decides: true gives the placeholder, false the fallback row.
  // Metadata that is there is looked at first, which is why the check before this one gets a
  // layout although its flag is also true.
  EXPECT_EQ(AudioCard::state(true, std::nullopt, Layout::card), State::loadingPlaceholder);
  EXPECT_EQ(AudioCard::state(false, std::nullopt, Layout::vertical), State::fallbackRow);
  // Metadata read with errors counts as none, even though it still has a title. The copy differs
  // from `cached` in that one flag, and `cached` gets the row layout just below.
  AudioMetadata broken = cached;
  broken.hasErrors = true;
  EXPECT_EQ(AudioCard::state(false, broken, Layout::horizontal), State::fallbackRow);
  EXPECT_EQ(AudioCard::state(false, cached, Layout::horizontal), State::rowLayout);

  // The limit of 140 is inclusive: 140 shows the button and 139.5 does not. The card layout is not
  // bound by it and shows its button even at 20.
  EXPECT_TRUE(AudioCard::showsPlayButton(Layout::vertical, 140));
  EXPECT_FALSE(AudioCard::showsPlayButton(Layout::vertical, 139.5));
  EXPECT_TRUE(AudioCard::showsPlayButton(Layout::card, 20));
  // In the card layout the artwork follows the width only up to a point: 200 gives 120, but 300
  // gives 140 and not 180. The two row layouts checked below have fixed sizes, 40 and 50.
  EXPECT_EQ(AudioCard::artworkSize(Layout::card, 300), 140);
  EXPECT_EQ(AudioCard::artworkSize(Layout::card, 200), 120);
  EXPECT_EQ(AudioCard::artworkSize(Layout::verticalCompact, 300), 40);
  EXPECT_EQ(AudioCard::artworkSize(Layout::vertical, 300), 50);
  EXPECT_FALSE(AudioCard::showsDetails(Layout::verticalCompact));
  EXPECT_FALSE(AudioCard::showsDetails(Layout::horizontal));

  AudioMetadata song;
  song.title = QStringLiteral("T");
  // The artist is set but empty, which is not the same as unset. The subtitle must pass over it
  // and use the album, without a stray separator; once the album is reset too, there is no
  // subtitle at all.
  song.artist = QString();
  song.album = QStringLiteral("Album");
  EXPECT_EQ(AudioCard::subtitleText(song), QStringLiteral("Album"));
  song.album.reset();
  EXPECT_FALSE(AudioCard::subtitleText(song));
  song.artist = QStringLiteral("A");
  // 65 seconds read as 1:05, with the seconds padded to two digits. The album is unset by now and
  // the description names just the title, the artist and the duration.
  song.duration = 65;
  EXPECT_EQ(AudioCard::accessibilityDescription(song), QStringLiteral("Audio file: T by A, duration 1:05"));
  song.format = QStringLiteral("MP3");
  song.bitrate = 320;
  EXPECT_EQ(AudioCard::detailsText(song), QStringLiteral("1:05 \u2022 MP3 \u2022 320 kbps"));
  const QUrl file = QUrl::fromLocalFile(QStringLiteral("/music/song.mp3"));
  // Without metadata both texts come from the file name: the name loses its extension, and the
  // extension in capitals becomes the type, so song.mp3 gives "song" and "MP3".
  EXPECT_EQ(AudioCard::fallbackName(file, std::nullopt), "song");
  EXPECT_EQ(AudioCard::fallbackDetail(file, std::nullopt), "MP3");

  // The state is built up step by step to show what wins. An error counts only once the player's
  // current file is this one, and loading then goes before the error, so the last check expects
  // the progress glyph although the error text is still set.
  AudioCard::PlayerState player;
  EXPECT_EQ(AudioCard::buttonGlyph(player), AudioCard::ButtonGlyph::play);
  EXPECT_EQ(AudioCard::buttonTooltip(player), "Play");
  player.error = QStringLiteral("cannot decode");
  EXPECT_EQ(AudioCard::buttonGlyph(player), AudioCard::ButtonGlyph::play);  // another file's error
  player.isCurrent = true;
  EXPECT_EQ(AudioCard::buttonGlyph(player), AudioCard::ButtonGlyph::warning);
  EXPECT_EQ(AudioCard::buttonTooltip(player), "cannot decode");
  player.isLoading = true;
  EXPECT_EQ(AudioCard::buttonGlyph(player), AudioCard::ButtonGlyph::progress);
}

// Goes through what a drag offers for text, a link, files and an item with nothing to offer.
// Whatever the kind, the item's id travels in a format of its own, and that is what a drop inside
// the program reads.
TEST(ItemDrag, TheDragCarriesTheItemAndItsId) {
  const ClipboardItemPtr text =
      ClipboardItem::initWithText({}, QStringLiteral("hello there"), QByteArray("{\\rtf1 hello there}"));
  auto data = ItemDragData::mimeData(testDragPass(), *text);
  EXPECT_EQ(data->text(), "hello there");
  EXPECT_EQ(data->data(QStringLiteral("text/plain;charset=utf-8")), QByteArray("hello there"));
  EXPECT_EQ(data->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 hello there}"));
  EXPECT_FALSE(data->hasUrls());
  // The item was made with RTF and has no HTML of its own, so the HTML must be the conversion of
  // that same RTF. Comparing with HtmlRichText directly keeps the check free of the exact markup.
  EXPECT_EQ(data->data(QStringLiteral("text/html")), HtmlRichText::htmlFromRtf("{\\rtf1 hello there}"))
      << "the HTML copy-back offers";
  EXPECT_EQ(data->data(ItemDragData::itemIdType()), ItemDragData::idText(text->id()).toUtf8());
  // A drop on a row finds the item by its id, not by its text; so does a board.
  EXPECT_EQ(ItemDropDelegate::droppedId(data.get()), text->id());
  // The board reads the same payload as a list of ids, so a single item's payload must parse to a
  // list of one.
  EXPECT_EQ(BoardDropTarget::parseItemIds(QString::fromUtf8(data->data(ItemDragData::itemIdType()))),
            QList<QUuid>{text->id()});
  // Shift drops the formatting.
  data = ItemDragData::mimeData(testDragPass(), *text, {true, false});
  // Of the two options the first drops the formatting and the second, used further down, asks for
  // the text as a file. Here just the first is set, so the words stay and both rich formats go.
  EXPECT_EQ(data->text(), "hello there");
  EXPECT_FALSE(data->hasFormat(QStringLiteral("text/rtf")));
  EXPECT_FALSE(data->hasFormat(QStringLiteral("text/html")));

  // A single link also offers its address (trimmed); the text stays as copied.
  data = ItemDragData::mimeData(testDragPass(), *textItem(QStringLiteral(" https://example.org/a\n")));
  // The copied text has a space before the address and a line break after it. The URL must lose
  // both to be usable, while the text must keep them so that a drop gives what was copied.
  EXPECT_EQ(data->urls(), QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
  EXPECT_EQ(data->text(), " https://example.org/a\n");

  // Files: the files, nothing else but the id.
  const QList<QUrl> urls{QUrl::fromLocalFile("/a.txt"), QUrl::fromLocalFile("/b.txt")};
  data = ItemDragData::mimeData(testDragPass(), *ClipboardItem::initWithFiles({}, urls));
  EXPECT_EQ(data->urls(), urls);
  data = ItemDragData::mimeData(testDragPass(), *fileItem(QStringLiteral("/docs/report.pdf")));
  EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile("/docs/report.pdf")});
  // A program that prefers text would otherwise insert a path where the user meant to drop the
  // file, so the file drag must leave plain text out.
  EXPECT_FALSE(data->hasFormat(QStringLiteral("text/plain")));

  // An item with neither files, images nor text offers its id as plain text.
  const ClipboardItemPtr empty = textItem(QString());
  EXPECT_FALSE(ItemDragData::carriesRepresentations(*empty));
  data = ItemDragData::mimeData(testDragPass(), *empty);
  EXPECT_EQ(data->text(), ItemDragData::idText(empty->id()));
  // Comparing the text with its own upper case shows that the id is written with capital hex
  // digits. Both sides of a drag must agree on that form wherever ids are compared as strings.
  EXPECT_EQ(data->text(), data->text().toUpper());
}

// A concealed text leaves a drag as a copy of it leaves: with the password managers' mark, so
// that the program it is dropped on keeps it out of its history too.
TEST(ItemDrag, AConcealedTextIsDraggedWithThePasswordManagersMark) {
  // The flag is set in the basics, before the item is made, so the item is concealed from its
  // first moment. The assertion after it makes sure the flag arrived; otherwise the loop would be
  // checking an ordinary text.
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  ASSERT_TRUE(secret->isConcealed());
  // The three option sets are the default, without formatting, and as a file. The last one matters
  // most: it asks for a file, and the concealed text must still leave as text with the mark on it.
  for (const ItemDragData::Options options :
       {ItemDragData::Options{}, ItemDragData::Options{true, false}, ItemDragData::Options{false, true}}) {
    const auto data = ItemDragData::mimeData(testDragPass(true), *secret, options);
    EXPECT_EQ(data->text(), "hunter2");
    EXPECT_EQ(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    EXPECT_FALSE(data->hasUrls()) << "never a file";
    EXPECT_EQ(ItemDropDelegate::droppedId(data.get()), secret->id());
  }
}

// The kinds its owner offered (a browser's HTML) are dragged byte for byte as a copy back writes
// them, never HTML made again from the RTF, nor the RTF made of the owner's HTML; an owner's own
// RTF beside its HTML is.
TEST(ItemDrag, TheOwnersHtmlIsDraggedAsItWasCopied) {
  // The quotes, the charset tag and the inline style are there because a conversion would hardly
  // reproduce them exactly. An equal byte array therefore means the stored HTML was passed on as
  // it is.
  const QByteArray html("<meta charset='utf-8'><b style=\"color:red\">Bold</b> words");
  const QByteArray rtf("{\\rtf1 {\\b Bold} words}");
  const ClipboardItemPtr item = ClipboardItem::initWithText({}, QStringLiteral("Bold words"), rtf);
  // The item now has RTF from its creation and raw representations holding just HTML. The raw ones
  // say what the owner offered, so the drag has no RTF, although the item could supply it.
  item->setRawPasteboardRepresentations(PasteboardRepresentations{{PasteboardType::html, html}});
  auto data = ItemDragData::mimeData(testDragPass(), *item);
  EXPECT_EQ(data->data(QStringLiteral("text/html")), html);
  EXPECT_FALSE(data->hasFormat(QStringLiteral("text/rtf")));
  EXPECT_EQ(data->text(), "Bold words");
  EXPECT_FALSE(data->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));

  // Now the owner offered both kinds, and both appear. Together with the first half this shows
  // that the raw representations, not the item's own RTF, decide whether RTF is dragged.
  item->setRawPasteboardRepresentations(
      PasteboardRepresentations{{PasteboardType::html, html}, {PasteboardType::rtf, rtf}});
  data = ItemDragData::mimeData(testDragPass(), *item);
  EXPECT_EQ(data->data(QStringLiteral("text/html")), html);
  EXPECT_EQ(data->data(QStringLiteral("text/rtf")), rtf);
}

TEST(ItemDrag, PicturesAndTextFilesAreWrittenToThePrivateDragFolderNamedAfterTheItem) {
  // Asks the same function for the folder that the program's file area offers, so the test does
  // not fix a location. An empty path would mean that there is no folder, and the comparisons
  // below would say nothing.
  const QString folder = TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::dragDrop);
  ASSERT_FALSE(folder.isEmpty());
  // Gives the path when the drag has exactly one URL and it is a local file, and an empty string
  // in any other case. Callers assert that the result is not empty before they use it as a path.
  const auto onlyFile = [&](const QMimeData& data) -> QString {
    if (data.urls().size() != 1 || !data.urls().first().isLocalFile()) return QString();
    return data.urls().first().toLocalFile();
  };
  const auto bytesOf = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };

  // A copied picture: a file of its bytes, and its data for programs that take pictures.
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture(5, 5));
  // A picture held in memory has no file of its own, so building the drag data has to write one.
  // The assertion further on prints the offered formats, which tells at once whether the file or
  // the whole picture is missing.
  auto data = ItemDragData::mimeData(testDragPass(), *image);
  const QString written = onlyFile(*data);
  ASSERT_FALSE(written.isEmpty()) << data->formats().join(", ").toStdString();
  EXPECT_EQ(QFileInfo(written).absolutePath(), folder);
  EXPECT_TRUE(QFileInfo(written).fileName().startsWith(ItemDragData::idText(image->id()) + "_"));
  EXPECT_TRUE(written.endsWith(".png"));
  EXPECT_EQ(QImage(written).size(), QSize(5, 5));
  // The user's usual mode (a file manager's copy keeps it) in the private drag folder.
  EXPECT_EQ(TestEnvironment::fileMode(written), TestEnvironment::usualFileMode());
  // The two modes differ on purpose: the file has the user's usual mode because a copy of it keeps
  // that mode, and the folder's 0700 keeps other users away from it meanwhile.
  EXPECT_EQ(TestEnvironment::fileMode(folder), 0700);
  EXPECT_FALSE(QImage::fromData(data->data(QStringLiteral("image/png"))).isNull());
  EXPECT_EQ(data->data(ItemDragData::itemIdType()), ItemDragData::idText(image->id()).toUtf8());
  // The next drag reuses the file while it is there, and writes a new one once it is gone.
  EXPECT_EQ(onlyFile(*ItemDragData::mimeData(testDragPass(), *image)), written);
  // Removing the file stands for a receiver that moved it away. The next drag must notice that and
  // write again, and the new path differs from the old one, so the id at the start of the name is
  // not the whole name.
  QFile::remove(written);
  const QString again = onlyFile(*ItemDragData::mimeData(testDragPass(), *image));
  EXPECT_NE(again, written);
  EXPECT_TRUE(QFileInfo(again).isFile());

  // A picture copied as a file, as the history holds it after its save (no bytes in memory):
  // the file itself, and its bytes as their type, read off the GUI thread for the program that
  // asks for them; several items hand on the same read.
  QTemporaryDir dir;
  const QString photo = dir.filePath(QStringLiteral("Holiday Photo.PNG"));
  {
    // Closed by the end of the scope, so the complete PNG is on disk before the item is made and
    // before a background read looks at it.
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngBytes());
  }
  const ClipboardItemPtr photoItem = fileItem(photo);
  ASSERT_TRUE(photoItem->isImage());
  {
    // The recorder has to exist before the drag data is made and asked, since it lists the copied
    // files read while it lives. The inner scope ends it before the rest of the test reads files
    // of its own.
    CopiedFileReads reads;
    data = ItemDragData::mimeData(testDragPass(), *photoItem);
    EXPECT_EQ(onlyFile(*data), photo);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    EXPECT_EQ(data->data(QStringLiteral("image/png")), pngBytes());
    // Two items go into one drag here: the picture contributes its file and its image data, while
    // the words add no URL. The image data must come through the combined drag unchanged.
    const auto both = ItemDragCoordinator::mimeData(testDragPass(), {photoItem, textItem(QStringLiteral("words"))});
    EXPECT_EQ(both->urls(), QList<QUrl>{QUrl::fromLocalFile(photo)});
    EXPECT_EQ(both->data(QStringLiteral("image/png")), pngBytes());
    // The bytes were read for the receiver alone. The item's own cached image stays null, so a
    // drag does not leave a decoded picture behind in the history.
    EXPECT_TRUE(photoItem->_cachedImage.isNull());
    EXPECT_EQ(reads.onMainThread(), QStringList());
    // The photo is listed twice, once for each drag whose PNG data was asked for above: the single
    // one and the combined one. The empty list for the main thread shows that neither read held up
    // the interface.
    EXPECT_EQ(reads.elsewhere(), (QStringList{photo, photo}));
  }

  // Several pictures: one file each.
  const ClipboardItemPtr stack = ClipboardItem::initWithImages({}, {picture(3, 3), picture(2, 2)});
  data = ItemDragData::mimeData(testDragPass(), *stack);
  // Must be an assertion that ends the test, because the next lines index the first and second
  // URL. The differing sizes, 3 by 3 and 2 by 2, show that the files keep the order of the
  // pictures.
  ASSERT_EQ(data->urls().size(), 2);
  EXPECT_EQ(QImage(data->urls()[0].toLocalFile()).size(), QSize(3, 3));
  EXPECT_EQ(QImage(data->urls()[1].toLocalFile()).size(), QSize(2, 2));
  EXPECT_TRUE(data->urls()[1].fileName().startsWith(ItemDragData::idText(stack->id()) + "_2_"));

  // Alt: the text as a file named after the item, not after what it says.
  const QString secretish = QStringLiteral("../../etc/passwd\nsecond line");
  // The text has path separators, parent folders and a line break, which would lead out of the
  // folder or break the name if it were used as one. The checks below want the file directly in
  // the drag folder and named by the id, with the text unchanged as its contents.
  const ClipboardItemPtr text = textItem(secretish);
  data = ItemDragData::mimeData(testDragPass(), *text, {false, true});
  const QString textFile = onlyFile(*data);
  ASSERT_FALSE(textFile.isEmpty());
  EXPECT_EQ(QFileInfo(textFile).absolutePath(), folder);
  EXPECT_TRUE(QFileInfo(textFile).fileName().startsWith(ItemDragData::idText(text->id()) + "_"));
  EXPECT_TRUE(textFile.endsWith(".txt"));
  EXPECT_EQ(bytesOf(textFile), secretish.toUtf8());
  // The text went out as a file, so it is not offered as plain text as well; a receiver that takes
  // both would otherwise be free to insert the words.
  EXPECT_FALSE(data->hasFormat(QStringLiteral("text/plain")));
  // A concealed text never goes into a file: it is dragged as text.
  const ClipboardItemPtr concealed = textItem(QStringLiteral("hunter2"));
  concealed->setIsConcealed(true);
  // The same options as for the ordinary text above, with the concealed flag as the difference.
  // The pass is also made with true, as in the other test that drags a concealed text.
  data = ItemDragData::mimeData(testDragPass(true), *concealed, {false, true});
  EXPECT_FALSE(data->hasUrls());
  EXPECT_EQ(data->text(), "hunter2");
}

// Decides from three values alone: the pointer, the window's frame and the cursor. No window has
// to be shown, and an unset frame or cursor simply takes no part in the decision.
TEST(ItemDrag, APressNearTheWindowEdgeOrOnAResizeCursorIsAResize) {
  const QRect frame(100, 200, 400, 600);
  struct Row {
    QPoint pointer;
    std::optional<QRect> frame;
    std::optional<Qt::CursorShape> cursor;
    bool resize;
  };
  // By position plus size the frame runs from 100 to 500 across and from 200 to 800 down. A
  // pointer at 115 is 15 inside and still resizes, one at 116 is 16 inside and drags. In the
  // middle, at 300, 500, a resize cursor alone is enough, while an arrow cursor changes nothing.
  const QList<Row> rows{
      {{300, 500}, frame, std::nullopt, false},
      {{115, 500}, frame, std::nullopt, true},   // 15 from the left edge
      {{116, 500}, frame, std::nullopt, false},  // 16 in
      {{485, 500}, frame, std::nullopt, true},   // 15 from the right edge
      {{300, 215}, frame, std::nullopt, true},
      {{300, 216}, frame, std::nullopt, false},
      {{300, 785}, frame, std::nullopt, true},
      {{300, 500}, frame, Qt::SizeHorCursor, true},
      {{300, 500}, frame, Qt::ArrowCursor, false},
      {{0, 0}, std::nullopt, std::nullopt, false},  // no window: never a resize
  };
  for (const Row& row : rows)
    EXPECT_EQ(ItemDragData::isWindowResizeGesture(row.pointer, row.frame, row.cursor), row.resize)
        << row.pointer.x() << "," << row.pointer.y();
}

namespace {

// A history list drawn as cards (offscreen), whose actions record what each gesture reached.
class CardListTest : public HistoryTest {
 protected:
  // The base fixture comes first, then the shared pasteboard and application directory, and only
  // then the manager, model, view, delegate and interaction that are built on them. TearDown()
  // goes the other way, so a new step here needs its counterpart there.
  void SetUp() override {
    HistoryTest::SetUp();
    // The button order is shared by the whole process. It is forgotten here and again in
    // TearDown(), so an order saved by one test does not decide which buttons the next one finds.
    TitleBarItemIds::forgetSharedOrder();
    Pasteboard::setGeneral(&pasteboard);
    AppDirectory::setShared(&applications);
    // Has to be read before tracing is switched on, because TearDown() puts this value back. The
    // log is then cleared so that its last lines belong to the running test.
    wasTracing = ClickDebugLogger::shared().isEnabled();
    ClickDebugLogger::shared().setEnabled(true);
    ClickDebugLogger::shared().clear();
    ClipboardManager& history = makeManager();
    first = text("first card", 0);
    second = text("second card", 10);
    history.setClipboardItems({first, second});
    ItemRowDelegate::Sources sources;
    // Looks in the fixture's hash at the moment of each call, so a picture that a test inserts
    // later is found by the next paint. The other sources do nothing or answer with nothing, which
    // keeps disk and network out; the file probe answers that every file exists.
    sources.thumbnails.cached = [this](const QUuid& id) { return thumbnails.value(id); };
    sources.thumbnails.request = [](const ClipboardItem&) {};
    sources.linkImages.memoryImage = [](const QString&) { return QImage(); };
    sources.linkImages.fileExists = [](const QString&) { return false; };
    sources.linkImages.load = [](const QString&, std::function<void(const QImage&)>) {};
    sources.fileProbe = [](const QUrl&) { return true; };
    // The delegate, the model and the interaction refer to one another, so they are made in the
    // order of use. The view does not own its model, which is why TearDown() resets the view
    // before the model.
    model = std::make_unique<HistoryListModel>(&history);
    view = std::make_unique<QListView>();
    view->setModel(model.get());
    delegate = new CardListDelegate(sources, view.get());
    delegate->content().setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                                 ColorScheme::dark);
    view->setItemDelegate(delegate);
    RowActions actions;
    // Writes down the gesture and the item's text as one string, so a test can compare a whole
    // sequence, order included, with one list. The content is dereferenced without a check, so the
    // items clicked in these tests must have text.
    actions.onItemTap = [this](const ClipboardItemPtr& item, Qt::KeyboardModifiers) {
      seen << "tap " + *item->content();
    };
    actions.onSelectOnly = [this](const ClipboardItemPtr& item) { seen << "select " + *item->content(); };
    actions.copyItemToPasteboard = [this](const ClipboardItemPtr& item) {
      seen << "copy " + *item->content();
    };
    actions.onDelete = [this](const ClipboardItemPtr& item) { seen << "delete " + *item->content(); };
    // The interval is passed in and so does not depend on the desktop's double-click setting. The
    // tests advance the fixture's clock past it and do not wait in real time.
    interaction = new CardInteraction(view.get(), delegate, &history, actions, kInterval);
    view->resize(360, 500);
    view->show();
    // Until the window is exposed there may be no final layout and no paint, and the points
    // computed for clicks would not match. A failed assertion here ends the set-up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    pastes = 0;
    // The observer is registered under `context`, and removing it by that same object is the first
    // thing TearDown() does. It both counts and records: the count checks the delay, the record
    // shows that the paste comes after the copy.
    NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerPasteAfterCopy(), &context,
                                                    [this](const Notification&) {
                                                      ++pastes;
                                                      seen << "paste requested";
                                                    });
  }
  // The observer goes first, so nothing posted while the view is destroyed reaches the record. The
  // view goes before the model it shows, and the shared pointers are cleared after both, since
  // view and model may still use them until then.
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObservers(&context);
    view.reset();
    model.reset();
    ClickDebugLogger::shared().clear();
    ClickDebugLogger::shared().setEnabled(wasTracing);
    Pasteboard::setGeneral(nullptr);
    AppDirectory::setShared(nullptr);
    TitleBarItemIds::forgetSharedOrder();
    HistoryTest::TearDown();
  }

  // Changes the settings in the order the program's parts depend on them: the delegate gets the
  // new values, the interaction is told of them, and the layout is redone last so that the points
  // computed afterwards match the new cards. The delete button is switched on because several
  // tests look for it.
  void use(const QString& single, const QString& doubleClick, bool draggable) {
    EnhancedClipboardCardSettings s = delegate->settings();
    s.singleClickActionRaw = single;
    s.doubleClickActionRaw = doubleClick;
    s.showTrashButton = true;
    delegate->setSettings(s);
    interaction->setDraggable(draggable);
    interaction->settingsChanged();
    view->doItemsLayout();
  }
  // Aims 12 pixels above the bottom edge in the middle of the row. That is clear of the title bar,
  // whose buttons have clicks of their own, even on a card with a single line of text.
  QPoint onCard(int row) const {
    const QRect rect = view->visualRect(model->index(row));
    return QPoint(rect.center().x(), rect.bottom() - 12);
  }
  // Takes the place from the same painter and card geometry that draw the button, so the point
  // follows the layout when the settings change. Ask again after a change: an old point may lie on
  // another button. If the button is not shown, the test is marked as failed and a null point is
  // returned.
  QPoint onButton(int row, TitleBarItemId id) const {
    const QRect rect = view->visualRect(model->index(row));
    const CardPainter::Card card = delegate->cardFor(model->index(row), rect, false);
    const auto g = delegate->cardPainter().geometry(card, delegate->cardOrigin(rect));
    for (const auto& [shown, place] : delegate->cardPainter().titleBar(card, g).buttons)
      if (shown == id) return place.center().toPoint();
    ADD_FAILURE() << "no such button";
    return {};
  }
  // Sent to the viewport and not to the view, because the rectangles of the rows are in viewport
  // coordinates and that is the widget that gets mouse events in an item view.
  void click(const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
  }

  static constexpr int kInterval = 400;
  MemoryPasteboard pasteboard;
  MemoryAppDirectory applications;
  ClipboardItemPtr first, second;
  QHash<QUuid, QImage> thumbnails;  // the thumbnail cache's decoded pictures
  std::unique_ptr<HistoryListModel> model;
  std::unique_ptr<QListView> view;
  // Plain pointers that the fixture does not delete itself. Treat both as gone once the view has
  // been reset, which one test does halfway through.
  CardListDelegate* delegate = nullptr;
  CardInteraction* interaction = nullptr;
  QStringList seen;
  QObject context;
  int pastes = 0;
  bool wasTracing = false;
};

}  // namespace

// Runs one single click and one double click for every row of the table. What matters is not just
// which action runs but when: at once, after the interval, or not at all because a second click
// came.
TEST_F(CardListTest, ClicksAndDoubleClicksFollowTheClickSettings) {
  struct Row {
    const char* single;
    const char* doubleClick;
    bool draggable;
    Qt::KeyboardModifiers modifiers;
    QStringList atOnce;        // after one click
    QStringList afterWait;     // once the double-click interval passed
    QStringList afterDouble;   // after a double click (from a fresh start)
  };
  // The rows with "paste" as the single click are the held ones: nothing happens at once, the tap
  // comes when the interval has passed, and a double click replaces it altogether. "copy" and
  // "select" act at once, so a double click adds to them. Shift turns a select into a tap, and the
  // unknown word "sometimes" behaves as "disabled" does.
  const QList<Row> rows{
      {"copy", "disabled", false, {}, {"tap first card"}, {"tap first card"}, {"tap first card", "tap first card"}},
      {"select", "disabled", false, {}, {"select first card"}, {"select first card"},
       {"select first card", "select first card"}},
      {"select", "disabled", false, Qt::ShiftModifier, {"tap first card"}, {"tap first card"},
       {"tap first card", "tap first card"}},
      {"select", "copy", false, {}, {"select first card"}, {"select first card"},
       {"select first card", "copy first card"}},
      {"paste", "copy", false, {}, {}, {"tap first card"}, {"copy first card"}},
      // Dragged cards hold a click back only where the drag source does.
      {"copy", "paste", true, {}, {"tap first card"}, {"tap first card"},
       {"tap first card", "copy first card", "paste requested"}},
      {"paste", "paste", true, {}, {}, {"tap first card"}, {"copy first card", "paste requested"}},
      {"copy", "sometimes", false, {}, {"tap first card"}, {"tap first card"},
       {"tap first card", "tap first card"}},
  };
  for (const Row& row : rows) {
    use(row.single, row.doubleClick, row.draggable);
    const std::string name = std::string(row.single) + "/" + row.doubleClick;
    seen.clear();
    click(onCard(0), row.modifiers);
    EXPECT_EQ(seen, row.atOnce) << name;
    // One millisecond past the interval, so a click that was held back has been delivered. The
    // record is not cleared in between, so a click that already acted must still be there exactly
    // once. The same wait also keeps the next click from counting as the second of a pair.
    clock.advance(kInterval + 1);
    EXPECT_EQ(seen, row.afterWait) << name;
    seen.clear();
    click(onCard(0), row.modifiers);
    // A quarter of 400 is 100 ms, well inside the interval, so the two clicks make a double click.
    // The wait after them is long enough for the delayed paste request as well.
    clock.advance(kInterval / 4);
    click(onCard(0), row.modifiers);
    clock.advance(kInterval + 1);
    EXPECT_EQ(seen, row.afterDouble) << name;
  }
}

TEST_F(CardListTest, ADoubleClickThatPastesCopiesAtOnceAndAsksForThePaste50msLater) {
  use("copy", "paste", false);
  click(onCard(1));
  clock.advance(kInterval / 4);
  click(onCard(1));
  EXPECT_EQ(seen, QStringList{"copy second card"});
  // Stops one millisecond short of the delay and then adds that one, so the request must fall
  // exactly on it: no paste at the first check, one at the second. The copy was already recorded
  // before the clock moved.
  clock.advance(CardClicks::kPasteAfterCopyMs - 1);
  EXPECT_EQ(pastes, 0);
  clock.advance(1);
  EXPECT_EQ(pastes, 1);
  const QStringList trace = ClickDebugLogger::shared().logText().split('\n', Qt::SkipEmptyParts);
  // The checks below count from the end of the log, so it needs at least three lines. Empty parts
  // were skipped when splitting, as a closing line break would otherwise shift the count.
  ASSERT_GE(trace.size(), 3);
  // The trace names the item by the first 8 characters of its id and tells its length, not its
  // words: "second card" has 11 characters. Lines before the time stamp's end are left open by
  // comparing just the ending.
  EXPECT_TRUE(trace[trace.size() - 3].endsWith(
      QStringLiteral("DOUBLE item=%1 action=paste preview=\"[text, 11 characters]\"")
          .arg(ItemDragData::idText(second->id()).left(8))))
      << trace.join('\n').toStdString();
  EXPECT_EQ(trace[trace.size() - 2], QString::fromLatin1(CardInteraction::kDoubleCopyThenPaste));
  EXPECT_TRUE(trace.last().endsWith("posting triggerPasteAfterCopy"));
  // The paste is asked for even when the list has gone meanwhile.
  click(onCard(0));
  clock.advance(kInterval / 4);
  click(onCard(0));
  // The request is still pending here, 50 ms away. From this line on the test may use nothing but
  // the clock and the counter; TearDown() resets the pointer again, which does nothing when it is
  // already empty.
  view.reset();
  clock.advance(CardClicks::kPasteAfterCopyMs);
  EXPECT_EQ(pastes, 2);
}

TEST_F(CardListTest, ATitleBarPressNeverSwallowsTheNextCardClick) {
  use("copy", "disabled", false);
  // A press on the delete button released over the card: neither the button nor the card.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onButton(0, TitleBarItemId::trash));
  // Press and release are sent apart because a click helper would do both at one point. The
  // release on the card must not count as a card click, since the press was not on it.
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onCard(0));
  EXPECT_TRUE(seen.isEmpty());
  // The next click on a card is the card's.
  click(onCard(1));
  EXPECT_EQ(seen, QStringList{"tap second card"});
  // A button click acts once and is no card click; the next card click still counts, in this
  // view and in another one.
  seen.clear();
  click(onButton(1, TitleBarItemId::trash));
  EXPECT_EQ(seen, QStringList{"delete second card"});
  // A local view over the fixture's model. It is destroyed when the test ends, before TearDown()
  // destroys the model, and its interaction records with the prefix "other" so that the two lists
  // can be told apart.
  QListView other;
  other.setModel(model.get());
  auto* otherDelegate = new CardListDelegate(&other);
  other.setItemDelegate(otherDelegate);
  RowActions actions;
  actions.onItemTap = [this](const ClipboardItemPtr& item, Qt::KeyboardModifiers) {
    seen << "other " + *item->content();
  };
  new CardInteraction(&other, otherDelegate, manager.get(), actions, kInterval);
  other.resize(360, 500);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  // Pressed and deliberately not released, so the first list is left in the middle of a button
  // press. A click in the second list must count all the same, and so must the next one in the
  // first list.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onButton(0, TitleBarItemId::pin));
  // The same place as onCard() computes, worked out here because that helper reads only the
  // fixture's own view.
  const QRect row = other.visualRect(model->index(0));
  QTest::mouseClick(other.viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.bottom() - 12));
  EXPECT_EQ(seen.last(), "other first card");
  click(onCard(0));
  EXPECT_EQ(seen.last(), "tap first card");
}

TEST_F(CardListTest, TitleBarButtonsActOnTheirItem) {
  use("copy", "disabled", false);
  click(onButton(0, TitleBarItemId::pin));
  EXPECT_TRUE(first->isPinned());
  EXPECT_TRUE(seen.isEmpty());
  view->doItemsLayout();
  // The copy time flips to the item number and back.
  UserDefaults& defaults = UserDefaults::standard();
  const QPoint time = onButton(0, TitleBarItemId::copyTime);
  click(time);
  // The click writes to the stored settings and not to the delegate. That is why the next step has
  // to read a new snapshot from the defaults before the card can show the number.
  EXPECT_TRUE(defaults.boolForKey("showItemNumberInsteadOfCopyTime"));
  // The owner hands its cards the new snapshot.
  delegate->setSettings(EnhancedClipboardCardSettings::forHistoryTab(defaults));
  // The card is made anew after the settings changed, since an earlier one may hold old values.
  // The item in row 0 shows "1": numbers count from one.
  const CardPainter::Card numbered =
      delegate->cardFor(model->index(0), view->visualRect(model->index(0)), false);
  EXPECT_EQ(delegate->cardPainter().copyTimeText(numbered), "1");
  click(onButton(0, TitleBarItemId::copyTime));
  EXPECT_FALSE(defaults.boolForKey("showItemNumberInsteadOfCopyTime"));
  // A saved order reaches the cards on screen.
  defaults.set("showTrashButton", true);
  delegate->setSettings(EnhancedClipboardCardSettings::forHistoryTab(defaults));
  // The saved order decides both which buttons appear and in what sequence. It names two, so the
  // copy time disappears from the card although it was clicked a moment ago.
  TitleBarItemIds::saveOrder(defaults, {TitleBarItemId::pin, TitleBarItemId::trash});
  const CardPainter::Card card = delegate->cardFor(model->index(0), view->visualRect(model->index(0)), false);
  EXPECT_EQ(delegate->cardPainter().shownButtons(card),
            (QList<TitleBarItemId>{TitleBarItemId::pin, TitleBarItemId::trash}));
  // The defaults are shared with other tests, so the saved order and both keys are removed again.
  // A leftover key would change which buttons their cards show.
  TitleBarItemIds::resetOrder(defaults);
  defaults.remove("showItemNumberInsteadOfCopyTime");
  defaults.remove("showTrashButton");
}

// Follows one concealed text through every place that could show it: the formatted preview, the
// trace, the model's display text and the click log. The word is in both the plain text and the
// RTF, and on two lines, so masking just one of them would not pass.
TEST_F(CardListTest, ConcealedRichTextIsDrawnAndTracedMasked) {
  const ClipboardItemPtr secret = ClipboardItem::initWithText(
      {}, QStringLiteral("hunter2\nhunter2"), QByteArray("{\\rtf1\\ansi hunter2}"));
  secret->setIsConcealed(true);
  manager->setClipboardItems({secret, first});
  TestEnvironment::processEvents();
  EnhancedClipboardCardSettings settings = delegate->content().cardSettings();
  settings.enableRichTextDisplay = true;
  delegate->content().setSettings(settings);
  // Grabbing the view forces a paint, which is when a card would start to load its formatted text.
  // Waiting for the background work afterwards makes the empty preview meaningful: a load that had
  // been started would have finished by then.
  view->grab();
  delegate->content().rowStates().waitForBackgroundWork();
  EXPECT_FALSE(secret->caches()._cachedRichTextPreview);
  EXPECT_FALSE(CardClicks::tracePreview(*secret).contains("hunter"));
  EXPECT_TRUE(CardClicks::tracePreview(*secret).startsWith(QStringLiteral("[concealed text, ")));
  EXPECT_FALSE(model->index(0).data(Qt::DisplayRole).toString().contains("hunter"));
  // Both clicks are set to copy, so a double click on the card puts lines about this item into the
  // trace that the last check reads.
  use("copy", "copy", false);
  click(onCard(0));
  clock.advance(kInterval / 4);
  click(onCard(0));
  EXPECT_FALSE(ClickDebugLogger::shared().logText().contains("hunter"));
}

TEST_F(CardListTest, TheCardMenuCarriesItsOwnActions) {
  // While the list scrolls there is no menu content at all, not an empty one. Scrolling is
  // switched off again at once because the rest of the test needs the menu.
  interaction->setScrolling(true);
  EXPECT_FALSE(interaction->menuContent(model->index(0)));
  interaction->setScrolling(false);

  UserDefaults& defaults = UserDefaults::standard();
  defaults.set("showShottrInContextMenu", false);
  // Stores a string where a yes or no is expected. Such a value is ignored and the flag stays at
  // its default, on, while the real false stored beside it switches its flag off.
  defaults.set("showCleanShotPin", QStringLiteral("no"));
  auto content = interaction->menuContent(model->index(0));
  ASSERT_TRUE(content);
  EXPECT_FALSE(content->flags.showShottrInContextMenu);
  EXPECT_TRUE(content->flags.showCleanShotPin);  // not a Bool: on
  EXPECT_TRUE(content->flags.languageModelEnabled);
  EXPECT_FALSE(content->showDetail);
  defaults.remove("showShottrInContextMenu");
  defaults.remove("showCleanShotPin");

  // Paste: the copy first, the paste request 50 ms later.
  content->paste();
  EXPECT_EQ(seen, QStringList{"copy first card"});
  // The same two steps around the delay as for a double click: one millisecond short gives no
  // request, the next one gives it. The menu thus keeps the same gap between copy and paste.
  clock.advance(CardClicks::kPasteAfterCopyMs - 1);
  EXPECT_EQ(pastes, 0);
  clock.advance(1);
  EXPECT_EQ(pastes, 1);
  // Copy as plain text: no paste follows.
  const qint64 before = pasteboard.changeCount();
  content->copyAsPlainText();
  // Twice the delay, so a paste request that was wrongly sent would have arrived before the count
  // is checked. The change count shows that the copy itself did happen.
  clock.advance(CardClicks::kPasteAfterCopyMs * 2);
  EXPECT_GT(pasteboard.changeCount(), before);
  EXPECT_EQ(pastes, 1);
  // Pasting recognised text that cannot be written: neither sound nor paste.
  RefusingPasteboard refusing;
  // Replaces the shared pasteboard for one call. `refusing` is a local, so the fixture's
  // pasteboard has to be put back before the test ends; the call is then repeated, and the paste
  // that now comes shows that the refused write was what held the first one back.
  Pasteboard::setGeneral(&refusing);
  content->pasteExtractedText(QStringLiteral("from the picture"));
  clock.advance(CardClicks::kPasteAfterCopyMs * 2);
  EXPECT_EQ(pastes, 1);
  Pasteboard::setGeneral(&pasteboard);
  content->pasteExtractedText(QStringLiteral("from the picture"));
  clock.advance(CardClicks::kPasteAfterCopyMs);
  EXPECT_EQ(pastes, 2);
  // Translate is always there and does nothing without the owner's.
  content->translate(QStringLiteral("de"));

  QMenu* menu = CardContextMenu::makeMenu(*content, view.get());
  QStringList titles;
  // Separators are actions too and are left out, so `titles` has the entries a user can read.
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) titles << action->text();
  EXPECT_TRUE(titles.contains("Paste as Plain Text"));
  EXPECT_FALSE(titles.contains("Open"));  // two plain words open nothing
  delete menu;
}

TEST(CardOpen, OnlyWebAndMailLinksAndFilesOpenWithoutAsking) {
  struct Row {
    const char* text;
    std::optional<LinkOpener::Decision> decision;  // none: nothing to open
  };
  // The table separates three outcomes: open at once, ask first, and nothing to open. An address
  // without a scheme, such as example.org/page, belongs to the last group and is not completed to
  // a web address.
  const QList<Row> rows{
      {"https://example.org/page", LinkOpener::Decision::openAtOnce},
      {"http://example.org", LinkOpener::Decision::openAtOnce},
      {"mailto:someone@example.org", LinkOpener::Decision::openAtOnce},
      {"javascript:alert(1)", LinkOpener::Decision::confirmFirst},
      {"smb://server/share", LinkOpener::Decision::confirmFirst},
      {"two words", std::nullopt},
      {"example.org/page", std::nullopt},
  };
  for (const Row& row : rows) {
    const auto target = CardContextMenu::openTarget(*textItem(row.text));
    // Handles the rows without a target first and goes on to the next one, because the code below
    // dereferences both the target and the expected decision.
    if (!row.decision) {
      EXPECT_FALSE(target) << row.text;
      continue;
    }
    ASSERT_TRUE(target) << row.text;
    EXPECT_EQ(LinkOpener::decide(*target), *row.decision) << row.text;
  }
  // A file opens even when the item has text.
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile("/tmp/a.txt"));
  EXPECT_EQ(CardContextMenu::openTarget(*file), QUrl::fromLocalFile("/tmp/a.txt"));

  QList<QUrl> opened, asked;
  bool agree = false;
  const LinkOpener opener([&](const QUrl& url) { opened << url; return true; },
                          [&](const QUrl& url) { asked << url; return agree; });
  // The web link opens and nobody is asked. The script link is asked about, refused, and so not
  // opened. After `agree` becomes true the share is asked about and opened, which leaves two
  // opened addresses in all. An address without a scheme is turned down.
  EXPECT_TRUE(opener.open(QUrl("https://example.org")));
  EXPECT_FALSE(opener.open(QUrl("javascript:alert(1)")));
  EXPECT_EQ(asked, QList<QUrl>{QUrl("javascript:alert(1)")});
  agree = true;
  EXPECT_TRUE(opener.open(QUrl("smb://server/share")));
  EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org"), QUrl("smb://server/share")}));
  EXPECT_FALSE(opener.open(QUrl("no scheme")));
}

TEST_F(CardListTest, BordersAndTheDragPixmap) {
  CardPainter& painter = delegate->cardPainter();
  // One card is changed step by step, each step adding a reason for a border that outranks the one
  // before. border() gives the colour and the width as a pair, and the painter sees each change of
  // settings made through the delegate.
  CardPainter::Card card = delegate->cardFor(model->index(0), QRect(0, 0, 300, 200), false);
  EnhancedClipboardCardSettings s = delegate->settings();
  s.showCellBorders = false;
  delegate->setSettings(s);
  EXPECT_EQ(painter.border(card).second, 0);
  // A square card keeps a thin border of 1.5 even with cell borders switched off; the same card in
  // its list mode had none just before.
  card.mode = CardLayout::Mode::squareCard();
  EXPECT_EQ(painter.border(card).second, 1.5);
  Category smart;
  smart.type = CategoryType::smart;
  smart.color = QStringLiteral("#00ff00");
  s.showSmartCategoryBorders = true;
  s.categoryBorderWidth = 3;
  delegate->setSettings(s);
  card.category = smart;
  // The category's green comes back at an opacity of 0.4 and with the width of 3 from the
  // settings, so it replaces the thin border and does not add to it.
  EXPECT_EQ(painter.border(card), std::make_pair(QColor::fromRgbF(0, 1, 0, 0.4), 3.0));
  card.isScrolling = true;  // no category border while scrolling
  EXPECT_EQ(painter.border(card).second, 1.5);
  // The card is still marked as scrolling here. The selection border must show anyway, unlike the
  // category's, so that the selected card can be followed while the list moves.
  card.isSelected = true;
  EXPECT_EQ(painter.border(card).second, s.selectionBorderWidth);

  // The margins are added on both sides so that the card itself comes out 240 wide, which makes
  // the preview 240 by 240.
  card = delegate->cardFor(model->index(0), QRect(0, 0, 240 + 2 * CardListDelegate::kHorizontalMargin, 200), false);
  const QImage preview = painter.dragPreview(card);
  ASSERT_EQ(preview.size(), QSize(240, 240));
  // The card as a list draws it, and the preview at 0.82 of its opacity.
  QImage drawn(240, 240, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    // The painter lives in its own block, so it has finished before pixels are read. The card is
    // switched to the square mode first, because the preview is square and the two pictures are
    // compared at the same point.
    QPainter p(&drawn);
    CardPainter::Card square = card;
    square.mode = CardLayout::Mode::squareCard();
    painter.paint(p, QPointF(0, 0), square);
  }
  // Guards the division in the next check: without any opacity at that point the ratio would be
  // meaningless. The point lies near the left edge at half height, away from the rounded corners;
  // the tolerance of 0.03 leaves room for alpha stored in 8 bits.
  ASSERT_GT(drawn.pixelColor(6, 120).alpha(), 0);
  EXPECT_NEAR(preview.pixelColor(6, 120).alphaF() / drawn.pixelColor(6, 120).alphaF(), 0.82, 0.03);
  EXPECT_EQ(preview.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
}

// The words of a card's title bar (the kind of item, the copy time) keep a contrast of at
// least 4.5 to 1 with the bar in the light and the dark theme, in every style of the bar: read
// from the painted pixels, the strongest pixel of each word against the bar's own colour.
TEST_F(CardListTest, TitleBarWordsKeepTheirContrastInTheLightAndDarkThemes) {
  CardPainter& painter = delegate->cardPainter();
  EnhancedClipboardCardSettings s = delegate->settings();
  s.showListEntryTitleBar = true;
  s.showCopyTimeInTitleBar = true;
  // Two themes by three styles give six combinations. The trace names the theme and the style,
  // since the failing number alone would not tell them apart.
  for (const auto& [theme, scheme] : {std::pair{AppTheme::light, ColorScheme::light},
                                      std::pair{AppTheme::dark, ColorScheme::dark}}) {
    for (const char* style : {"minimal", "polished", "appTint"}) {
      SCOPED_TRACE(std::string(AppThemes::rawValue(theme).toStdString()) + " " + style);
      s.cardTitleBarStyleRaw = QString::fromLatin1(style);
      delegate->setSettings(s);
      const ThemeColors colors = ThemeColors::forTheme(theme, scheme);
      delegate->content().setTheme(theme, colors, scheme);
      CardPainter::Card card = delegate->cardFor(model->index(0), QRect(0, 0, 316, 200), false);
      const CardLayout::CardGeometry g = painter.geometry(card);
      ASSERT_FALSE(g.titleBar.isEmpty());
      const CardLayout::TitleBarGeometry bar = painter.titleBar(card, g);
      // One pixel is added each way so that a border or a fraction lost in rounding still falls
      // inside the picture.
      QImage image(g.cell.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
      // The window under the cards: the widgets' own window colour of each appearance.
      image.fill(scheme == ColorScheme::light ? QColor::fromRgbF(0.93, 0.93, 0.94)
                                              : QColor::fromRgbF(0.16, 0.16, 0.17));
      {
        QPainter p(&image);
        painter.paint(p, QPointF(0, 0), card);
      }
      // Takes the commonest colour in the word's box as the bar's ground, since letters cover less
      // of the box than the bar does. It then returns the highest contrast of a pixel in the box
      // with that ground, so the soft edges of letters do not count against the word. With nothing
      // drawn the result is 1, the ratio of a colour with itself, and the check fails.
      const auto weakestWord = [&](const QRectF& area) {
        // Cut to the picture, because reading a pixel outside it is not valid.
        const QRect box = area.toAlignedRect() & image.rect();
        QHash<QRgb, int> counts;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x) ++counts[image.pixel(x, y)];
        QRgb ground = 0;
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
          if (it.value() > most) most = it.value(), ground = it.key();
        double strongest = 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x)
            strongest = std::max(strongest, ColorMath::contrastRatio(image.pixelColor(x, y),
                                                                     QColor::fromRgb(ground)));
        return strongest;
      };
      EXPECT_GE(weakestWord(bar.label), 4.5) << "the kind of item";
      // Without this flag a bar that lost its copy time would pass, as the loop would then have
      // nothing to check.
      bool timed = false;
      for (const auto& [id, place] : bar.buttons)
        if (id == TitleBarItemId::copyTime) {
          timed = true;
          EXPECT_GE(weakestWord(place), 4.5) << "the copy time";
        }
      EXPECT_TRUE(timed);
    }
  }
}

TEST_F(CardListTest, CardTextShowsOnTheCardInEveryTheme) {
  // Some themes pair white text with light cards (Crayon Box): the text must still show.
  CardPainter& painter = delegate->cardPainter();
  CardPainter::Card card = delegate->cardFor(model->index(0), QRect(0, 0, 316, 200), false);
  // Wide capitals have long strokes, so some pixels get the full text colour and not just a blend
  // from smoothed edges.
  card.item = ClipboardItem::initWithText({}, QStringLiteral("MMMM WWWW"));
  for (const AppTheme theme : AppThemes::allCases()) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      const ThemeColors colors = ThemeColors::forTheme(theme, scheme);
      delegate->content().setTheme(theme, colors, scheme);
      const CardLayout::CardGeometry g = painter.geometry(card);
      QImage image(g.cell.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
      // A theme's background may be partly transparent. It is made opaque so that the card is
      // blended over a solid colour, as over a window.
      QColor window = colors.background;
      window.setAlphaF(1);
      image.fill(window);
      {
        QPainter p(&image);
        painter.paint(p, QPointF(0, 0), card);
      }
      // Samples the card's own surface near the top right corner of the content area, where the
      // short text does not reach. The contrast is measured against this, not against the window,
      // because the text lies on the card.
      const QColor surface = image.pixelColor(QPointF(g.contentArea.right() - 16, g.contentArea.top() + 2).toPoint());
      double strongest = 1;
      const QRect text = g.content.toAlignedRect() & image.rect();
      for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
          strongest = std::max(strongest, ColorMath::contrastRatio(image.pixelColor(x, y), surface));
      EXPECT_GE(strongest, 3.0) << AppThemes::rawValue(theme).toStdString() << " "
                                << (scheme == ColorScheme::light ? "light" : "dark");
    }
  }
  // The palette's own text colour stays wherever it shows.
  delegate->content().setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                               ColorScheme::dark);
  // The light cards need another text colour in some themes. This makes sure the adjustment stays
  // away where the palette's colour already shows.
  EXPECT_EQ(painter.textColours(card).text, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark).text);
}

TEST_F(CardListTest, ALinkCardKeepsItsAddressOnACardOfFixedHeight) {
  // The strip docked at the top or bottom gives every card one height, shorter than a link
  // preview asks for: the preview's address bar must still lie on the card, not below its edge.
  CardPainter& painter = delegate->cardPainter();
  CardPainter::Card card = delegate->cardFor(model->index(0), QRect(0, 0, 230, 230), false);
  ClipboardItem::Basics basics;
  basics.date = QDateTime::currentDateTimeUtc().addSecs(-3600);
  card.item = ClipboardItem::initWithText(basics, QStringLiteral("https://example.org/page"));
  // The preview's address and title are stored on the item beforehand, so the card has a preview
  // to draw without any load. The fixture's link sources would give it nothing.
  card.item->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/page"));
  card.item->updateLinkPreviewCache(
      {QStringLiteral("https://example.org/page"), QStringLiteral("Title"), std::nullopt, false});
  card.cardWidth = 230;
  for (const double height : {230.0, 180.0}) {
    card.mode = CardLayout::Mode::adaptive(height);
    const CardLayout::CardGeometry g = painter.geometry(card);
    // Keeps the case meaningful: the content must be shorter than the preview would like to be, or
    // the address would fit without any adjustment.
    ASSERT_LT(g.content.height(), 200) << height;  // less than the preview's own height
    QImage image(g.cell.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(QColor(30, 30, 30));
    {
      QPainter p(&image);
      painter.paint(p, QPointF(0, 0), card);
    }
    // The address is the near-white text on the bar: it is drawn, and wholly above the bottom
    // edge of the card's content.
    int bright = 0;
    int lowest = -1;
    const QRect area = g.contentArea.toAlignedRect() & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The ground is 30 in each channel and the threshold 215, so just the nearly white text is
        // counted. Rows are visited from top to bottom, so `lowest` ends as the last row with such
        // a pixel.
        if (c.red() > 215 && c.green() > 215 && c.blue() > 215) {
          ++bright;
          lowest = y;
        }
      }
    // Needed beside the next check: with no address drawn, `lowest` would still be -1 and would
    // pass as being above the edge.
    EXPECT_GT(bright, 20) << height;
    EXPECT_LT(lowest, g.contentArea.bottom() - 4) << height;
  }
}

TEST_F(CardListTest, ACardIsDrawnInsideItsCellWithItsWholeBorder) {
  // A selected card drawn in a cell shorter than the card, as a list that has yet to take the
  // card's new height does (a picture that just decoded): nothing of it reaches below the cell,
  // where the next card's paint would leave it standing, and its border is drawn whole.
  manager->addClipboardItem(text(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight")));
  const QModelIndex index = model->index(0);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 316, 100);
  option.state = QStyle::State_Selected;
  // The cell is 100 high and the card wants more than 140. Without that difference nothing could
  // reach below the cell and the test would prove nothing.
  ASSERT_GT(delegate->sizeHint(option, index).height(), 140);
  // 220 high, so 120 rows lie below the cell to catch what is painted there. The picture starts
  // fully transparent, and any pixel with alpha has therefore been painted.
  QImage image(316, 220, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    delegate->paint(&p, option, index);
  }
  int below = 0;
  // QRect's bottom() is the last row inside, 99 here, so the scan starts at 100. The comparison
  // gives 0 or 1, which makes `below` a count of painted pixels.
  for (int y = option.rect.bottom() + 1; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) below += image.pixelColor(x, y).alpha() > 0;
  EXPECT_EQ(below, 0);
  // The bottom edge of the selection border, just inside the cell's margin.
  const int edge = option.rect.bottom() - CardListDelegate::kVerticalMargin;
  bool blue = false;
  // Looks through five rows around the expected edge, in the middle of the 316 wide cell, since
  // the exact row depends on the border's width and smoothing. One clearly blue pixel is enough.
  for (int y = edge - 3; y <= edge + 1; ++y) {
    const QColor c = image.pixelColor(158, y);
    blue = blue || (c.blue() > 150 && c.red() < 100);
  }
  EXPECT_TRUE(blue);
}

TEST_F(CardListTest, TheTagOpensAPopoverWithTheWholeTagAndItsEditAndRemove) {
  const QString tag = QStringLiteral("a rather long tag that a title bar could never show whole");
  first->setCustomTag(tag);
  QStringList edited;
  RowActions actions;
  actions.onEditTag = [&](const ClipboardItemPtr& item) { edited << *item->customTag(); };
  interaction->setActions(actions);
  view->doItemsLayout();
  // The popover is a window of its own, so it is searched for among the visible top-level widgets.
  // Search again after each step: the pointer is of no use once the popover has closed.
  const auto popoverView = []() -> TagPopoverView* {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible())
        if (auto* view = top->findChild<TagPopoverView*>()) return view;
    return nullptr;
  };
  const CardLayout::TitleBarHit onTag{CardLayout::TitleBarHit::Kind::tag, TitleBarItemId::copyTime};
  // Gives the hit to the interaction directly and not through the mouse, so the test does not
  // depend on where the tag is drawn in the bar.
  interaction->performButton(first, onTag);
  TagPopoverView* shown = popoverView();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->tagLabel()->text(), tag);
  EXPECT_TRUE(shown->tagLabel()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  shown->editButton()->click();
  // A widget closed with deleteLater() is not destroyed until its deferred delete event is
  // handled, and ordinary event processing may leave that event waiting. Sending it here makes the
  // search below see the final state.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(edited, QStringList{tag});
  EXPECT_EQ(popoverView(), nullptr);

  interaction->performButton(first, onTag);
  shown = popoverView();
  ASSERT_NE(shown, nullptr);
  shown->removeButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(popoverView(), nullptr);
  // Read back through the manager's list, not through `first`, so the removal is checked where the
  // history keeps it.
  EXPECT_FALSE(manager->clipboardItems().first()->customTag().has_value());
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();  // no card click
}

TEST_F(CardListTest, ANewCopyOnTopSitsInACellOfItsOwnHeight) {
  // As the history window lays its list out.
  view->setLayoutMode(QListView::Batched);
  view->setBatchSize(200);
  view->setSpacing(11);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->doItemsLayout();
  QCoreApplication::processEvents();
  // Compares the height each cell has in the layout with the height its card asks for now. The two
  // part when the model changes without the view laying the row out again. It stops at the first
  // mismatch and names the row.
  const auto cellsFit = [&] {
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row);
      QStyleOptionViewItem option;
      option.rect = view->visualRect(index);
      const int wanted = delegate->sizeHint(option, index).height();
      if (view->visualRect(index).height() != wanted) {
        ADD_FAILURE() << "row " << row << " cell " << view->visualRect(index).height()
                      << " card " << wanted;
        return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(cellsFit());
  // A short text lands on top of a taller one, then a taller one on top of it.
  const QStringList copies{QStringLiteral("short"),
                           QStringLiteral("a longer text\nwith\nseveral\nlines\nof words"),
                           QStringLiteral("x")};
  for (const QString& copy : copies) {
    manager->addClipboardItem(text(copy));
    // Lets queued updates reach the view before its rows are measured. The next line makes sure
    // row 0 really is the new copy, as the measurement would otherwise pass on the old list.
    QCoreApplication::processEvents();
    ASSERT_EQ(*HistoryListModel::displayItem(model->index(0))->content(), copy);
    EXPECT_TRUE(cellsFit()) << copy.toStdString();
  }
  // A picture shows its placeholder until the thumbnail cache has decoded it; then its card
  // grows to the picture at once, not at the next copy.
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture(600, 900));
  manager->addClipboardItem(image);
  // Waits for the item to appear on top, up to five seconds, and compares ids because a picture
  // has no text to compare.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return HistoryListModel::displayItem(model->index(0))->id() == image->id(); }, 5000));
  // Paints at once, so the card has been drawn as a placeholder. The fixture's thumbnail request
  // does nothing, so it stays one until the test supplies the picture.
  view->viewport()->repaint();
  QCoreApplication::processEvents();
  const int placeholder = view->visualRect(model->index(0)).height();
  EXPECT_TRUE(cellsFit());
  // The picture has to be in the cache before the notification is posted, because the list looks
  // for it in answer. It keeps the 2 to 3 proportion of the 600 by 900 original.
  thumbnails.insert(image->id(), picture(200, 300));
  NotificationCenter::defaultCenter().post(
      AppNotifications::thumbnailCacheItemReady(), nullptr,
      QVariantMap{{QStringLiteral("itemId"), QVariant::fromValue(image->id())}});
  // Wants at least 40 pixels more than the placeholder, so a small shift in layout does not pass
  // for the picture.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return view->visualRect(model->index(0)).height() > placeholder + 40; }, 5000));
  EXPECT_TRUE(cellsFit());
}

TEST_F(CardListTest, TheContentTypeWordIsShownWholeOrNotAtAll) {
  QTemporaryDir dir;
  QFile video(dir.filePath(QStringLiteral("holiday.mp4")));
  ASSERT_TRUE(video.open(QIODevice::WriteOnly));
  video.close();
  CardPainter& painter = delegate->cardPainter();
  EnhancedClipboardCardSettings s = delegate->settings();
  s.showTrashButton = true;
  s.showQuickLookButton = true;
  s.showFileManagerButton = true;
  s.showCopyTimeInTitleBar = true;
  CardPainter::Card card;
  card.item = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(video.fileName()));
  card.mode = CardLayout::Mode::squareCard();
  // Draws the same card with or without the word and changes nothing else. Where the two pictures
  // differ inside the label's area, the word was drawn. The card is captured by reference, so the
  // width set in the loop applies.
  const auto draw = [&](bool word) {
    s.showContentTypeLabel = word;
    painter.setSettings(s);
    QImage image(int(card.cardWidth), int(card.cardWidth), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QPointF(0, 0), card);
    return image;
  };
  // 220 wide the buttons leave the word less room than it needs: no stub of it is drawn.
  // 315 wide it fits and shows.
  for (const double width : {220.0, 315.0}) {
    card.cardWidth = width;
    painter.setSettings(s);
    const auto g = painter.geometry(card);
    const QRect label = painter.titleBar(card, g).label.toAlignedRect();
    // Measures the word in the font and weight the bar uses at this card width, since the font
    // size comes from metrics that depend on the width.
    const double needed =
        QFontMetricsF(CardDrawing::pixelFont(CardLayout::cardTitleBarMetrics(width, s.sourceAppIconSize)
                                                 .smallFontSize,
                                             QFont::DemiBold))
            .horizontalAdvance(QStringLiteral("VIDEO"));
    ASSERT_GT(label.width(), 10) << width;
    // Checks the premise before the result: the label must be too narrow at 220 and wide enough at
    // 315. If a change of layout moved these limits, this line would say so and not the drawing
    // check.
    EXPECT_EQ(label.width() < needed, width == 220.0) << width;
    const bool drawn = draw(true).copy(label) != draw(false).copy(label);
    EXPECT_EQ(drawn, width == 315.0) << width;
  }
}

TEST_F(CardListTest, SlowDecodesRunOffTheGuiThreadWithinLimits) {
  // Audio artwork: drawn once its decode came back, never decoded past the limit.
  QTemporaryDir dir;
  const QString song = dir.filePath(QStringLiteral("song.mp3"));
  // Just creates an empty file: the temporary QFile closes it at the end of the statement. The
  // artwork comes from the metadata, not from this file.
  QFile(song).open(QIODevice::WriteOnly);
  AudioMetadata metadata;
  metadata.title = QStringLiteral("Song");
  QImage big(1200, 600, QImage::Format_RGB32);
  big.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  big.save(&buffer, "PNG");
  metadata.artworkData = png;
  CardPainter& painter = delegate->cardPainter();
  int changes = 0;
  // The painter calls this when something it draws has become available. Counting the calls shows
  // both that a finished decode asks for a repaint and that refused work does not.
  painter.setChangedCallback([&] { ++changes; });
  EXPECT_TRUE(painter.artwork(song, metadata.artworkData).isNull());  // on its way
  painter.waitForBackgroundWork();
  EXPECT_EQ(changes, 1);
  const QImage decoded = painter.artwork(song, metadata.artworkData);
  // The 1200 by 600 picture is scaled to the limit on its long side and keeps its proportion of 2
  // to 1, so its height is half the limit.
  EXPECT_EQ(decoded.size(), QSize(CardPainter::kArtworkPixels, CardPainter::kArtworkPixels / 2));
  // One byte past the limit. The count of changes stays at 1 after the wait, so the data was
  // turned away and no repaint was asked for.
  const QByteArray huge(CardPainter::kMaxArtworkBytes + 1, 'x');
  EXPECT_TRUE(painter.artwork(dir.filePath("huge.mp3"), huge).isNull());
  painter.waitForBackgroundWork();
  EXPECT_EQ(changes, 1);

  // A file named like no picture is a card of its name at first; its first bytes, read off the
  // GUI thread, make a picture of it and the card is drawn again. A text file stays a file.
  const QString picture = dir.filePath(QStringLiteral("scan.dat"));
  ASSERT_TRUE(big.save(picture, "PNG"));
  const QString notes = dir.filePath(QStringLiteral("notes.dat"));
  {
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words");
  }
  const ClipboardItemPtr scan = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(picture));
  const ClipboardItemPtr words = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(notes));
  // The first question returns false at once and starts the read of the file's first bytes. The
  // answer changes only after that read, so a caller has to ask again when the painter reports a
  // change.
  EXPECT_FALSE(painter.displaysAsImage(*scan));
  EXPECT_FALSE(painter.displaysAsImage(*words));
  painter.waitForBackgroundWork();
  // One more than before although two files were read: the picture changed its card, the text file
  // did not and so caused no repaint.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(painter.displaysAsImage(*scan));
  EXPECT_FALSE(painter.displaysAsImage(*words));

  // Formatted text past the limit, and concealed formatted text, are never parsed.
  const QByteArray longRtf = "{\\rtf1\\ansi " + QByteArray(RowStateStore::kMaxRichTextBytes, 'a') + "}";
  const ClipboardItemPtr longDocument = ClipboardItem::initWithText({}, QStringLiteral("long"), longRtf);
  const ClipboardItemPtr secret =
      ClipboardItem::initWithText({}, QStringLiteral("secret"), QByteArray("{\\rtf1\\ansi secret}"));
  secret->setIsConcealed(true);
  const ClipboardItemPtr small =
      ClipboardItem::initWithText({}, QStringLiteral("small"), QByteArray("{\\rtf1\\ansi small}"));
  // The three go through the same call. The small text is the control: its preview appears, which
  // shows that the two missing ones were turned away and that the loader does work.
  for (const ClipboardItemPtr& item : {longDocument, secret, small})
    delegate->content().rowStates().loadRichText(item, 0.1);
  delegate->content().rowStates().waitForBackgroundWork();
  TestEnvironment::processEvents();
  EXPECT_FALSE(longDocument->caches()._cachedRichTextPreview);
  EXPECT_FALSE(secret->caches()._cachedRichTextPreview);
  EXPECT_TRUE(small->caches()._cachedRichTextPreview);
}

TEST_F(CardListTest, TitleBarButtonsAreAccessibleAndPressLikeAClick) {
  TitleBarAccessibility* accessible = interaction->accessibleButtons();
  ASSERT_TRUE(accessible);
  // Refreshes the buttons before searching, because they follow the rows on screen. The name says
  // what a button does and the description which card it belongs to, so both are needed to tell
  // the pins of two cards apart. Null means there is no such button.
  const auto find = [&](const QString& name, const QString& row) -> QAbstractButton* {
    accessible->refresh();
    for (QAbstractButton* button : accessible->buttons())
      if (button->accessibleName() == name && button->accessibleDescription() == row) return button;
    return nullptr;
  };
  QAbstractButton* pin = find(QStringLiteral("Pin"), QStringLiteral("first card"));
  ASSERT_TRUE(pin);
  // It lies where the pin is drawn, and lets the mouse through to the card.
  const int row = model->rowOf(first->id());
  EXPECT_TRUE(pin->geometry().contains(onButton(row, TitleBarItemId::pin)));
  // If these widgets took mouse events, a click on a drawn button would end at the overlay and not
  // reach the card's own handling. They exist for assistive programs alone.
  EXPECT_TRUE(accessible->panel()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(pin->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(accessible->panel()->accessibleName(), QStringLiteral("Item buttons"));
  EXPECT_TRUE(find(QStringLiteral("Show Item Number"), QStringLiteral("second card")));

  // Pressed through accessibility, it pins its own item and is then named for undoing it.
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(pin);
  // Ends the test before either pointer is used: an object may have no accessible interface, and
  // an interface may offer no actions.
  ASSERT_TRUE(access && access->actionInterface());
  EXPECT_EQ(access->role(), QAccessible::Button);
  access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Polls, because the press need not take effect within the call. Item and row are looked up by
  // id each time, since pinning can change a row's place in the list.
  QTRY_VERIFY(model->itemAt(model->rowOf(first->id()))->isPinned());
  EXPECT_FALSE(model->itemAt(model->rowOf(second->id()))->isPinned());
  EXPECT_TRUE(find(QStringLiteral("Unpin"), QStringLiteral("first card")));
  EXPECT_FALSE(find(QStringLiteral("Pin"), QStringLiteral("first card")));
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();  // never also a click on the card

  // The list style's rows carry the same bar in list mode; a click on its pin unpins.
  auto* rows = new ItemRowDelegate(view.get());
  rows->setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                 ColorScheme::dark);
  view->setItemDelegate(rows);
  // The view has a new delegate, and the interaction has to be told of it as well. Otherwise it
  // would go on looking for buttons where the cards had them.
  interaction->setRowDelegate(rows);
  view->doItemsLayout();
  TestEnvironment::processEvents();
  const int pinnedRow = model->rowOf(first->id());
  const QRect rect = view->visualRect(model->index(pinnedRow));
  const CardLayout::TitleBarGeometry bar = rows->titleBars().listTitleBar(
      rows->titleBarCard(model->itemAt(pinnedRow), pinnedRow, rect.width()),
      rows->titleBarRect(QRectF(rect)));
  // The next two lines use the last button, so an empty bar has to end the test here. The check
  // that the last one is the pin then makes sure the click below lands on it.
  ASSERT_FALSE(bar.buttons.isEmpty());
  ASSERT_EQ(bar.buttons.last().first, TitleBarItemId::pin);
  click(bar.buttons.last().second.center().toPoint());
  QTRY_VERIFY(!model->itemAt(model->rowOf(first->id()))->isPinned());
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
  // Its buttons are reachable too.
  EXPECT_TRUE(find(QStringLiteral("Pin"), QStringLiteral("first card")));
}

TEST(CardTitleBar, TheContentTypeWordNamesWhatTheCardShows) {
  QTemporaryDir dir;
  // Creates an empty file and returns its address. The QFile is closed when the lambda returns, so
  // the card finds a file that exists, with its type to be told from the name.
  const auto file = [&](const char* name) {
    QFile made(dir.filePath(QString::fromLatin1(name)));
    made.open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(made.fileName());
  };
  // The same text as one of the rows below, but concealed. Its word must be "TEXT", so the label
  // does not tell what kind of value is hidden.
  ClipboardItemPtr concealedColour = textItem(QStringLiteral("#ff8800"));
  concealedColour->setIsConcealed(true);
  struct Row {
    ClipboardItemPtr item;
    const char* word;
  };
  // Where an item fits several words the table shows which wins: an object copy with a caption and
  // an image is "OBJECT", a caption with an image is "TEXT+IMAGE". A colour code counts with or
  // without its hash sign, but "#ff88" with four digits is plain text.
  const Row rows[] = {
      {ClipboardItem::initWithRepresentations({}, PasteboardRepresentations{{"com.figma.node", "x"}},
                                              QStringLiteral("Frame"), std::nullopt, pngBytes(),
                                              QStringLiteral("png")),
       "OBJECT"},
      {ClipboardItem::initWithFile({}, file("holiday.mp4")), "VIDEO"},
      {ClipboardItem::initWithRepresentations({}, std::nullopt, QStringLiteral("caption"), std::nullopt,
                                              pngBytes(), QStringLiteral("png")),
       "TEXT+IMAGE"},
      {ClipboardItem::initWithImage({}, picture(4, 4)), "IMAGE"},
      {ClipboardItem::initWithFile({}, file("song.mp3")), "AUDIO"},
      {ClipboardItem::initWithFile({}, file("report.txt")), "FILE"},
      {textItem(QStringLiteral("https://example.org/page")), "LINK"},
      // A colour code shows as a swatch of its colour: "TEXT" would name something else.
      {textItem(QStringLiteral("#ff8800")), "COLOR"},
      {textItem(QStringLiteral("ff8800")), "COLOR"},
      {concealedColour, "TEXT"},
      {textItem(QStringLiteral("#ff88")), "TEXT"},
      {textItem(QStringLiteral("plain words")), "TEXT"},
      // Shown as a stack of files, named so (the item model counts them as an image).
      {ClipboardItem::initWithFiles({}, {file("a.png"), file("b.txt")}), "FILE"},
      {ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt),
       "ITEM"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CardPainter::contentTypeLabel(*row.item), QString::fromLatin1(row.word)) << row.word;
}

namespace {

// Cards of a history with an audio file on top, over the program's shared player (installed
// before the list is made, as the program does).
class AudioCardListTest : public CardListTest {
 protected:
  void SetUp() override {
    // Set before the base fixture builds the list, and cleared in TearDown() after the base has
    // destroyed it, so the list has the player for its whole life.
    AudioPlayerManager::setShared(&player);
    CardListTest::SetUp();
    const QString path = TestEnvironment::home() + QStringLiteral("/tone.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sound");
    file.close();
    song = QUrl::fromLocalFile(path);
    // The file holds no real sound. The fake playback needs just its address and a length, 12
    // seconds here, the same as the duration in tone().
    factory->durations.insert(song, 12);
    audio = ClipboardItem::initWithFile({}, song);
    // Puts the audio file in row 0 and moves the others down, so onCard(1) is the first card in
    // these tests, not the second.
    manager->setClipboardItems({audio, first, second});
    use("copy", "disabled", false);
  }
  void TearDown() override {
    CardListTest::TearDown();
    AudioPlayerManager::setShared(nullptr);
  }
  // Makes the cards answer with fixed metadata, or with none when the argument is empty. The
  // layout is redone because the card's content depends on it, and the repaint is asked for so
  // that the next picture shows it.
  void knowMetadata(std::optional<AudioMetadata> metadata) {
    CardPainter::AudioSources sources;
    sources.cachedMetadata = [metadata](const QString&) { return metadata; };
    delegate->cardPainter().setAudioSources(sources);
    view->doItemsLayout();
    view->viewport()->update();
  }
  // The name changes with the player's state, so either name is accepted. It refreshes the buttons
  // first; call it again after a change to see the new name. Null means that no play button is
  // offered.
  QAbstractButton* accessiblePlayButton() {
    interaction->accessibleButtons()->refresh();
    for (QAbstractButton* button : interaction->accessibleButtons()->buttons())
      if (button->accessibleName() == "Play" || button->accessibleName() == "Pause") return button;
    return nullptr;
  }
  // Renders the viewport into a picture without waiting for a paint event, so the result shows the
  // state at the moment of the call.
  QImage shot() {
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    view->viewport()->render(&image);
    return image;
  }

  // Has to stay declared before `player`: members are initialised in the order of their
  // declaration, and the player is made from this factory.
  std::shared_ptr<MemoryAudioPlaybackFactory> factory =
      std::make_shared<MemoryAudioPlaybackFactory>();
  AudioPlayerManager player{factory};
  QUrl song;
  ClipboardItemPtr audio;
};

AudioMetadata tone() {
  AudioMetadata m;
  m.title = QStringLiteral("Tone");
  m.artist = QStringLiteral("Band");
  m.duration = 12;
  return m;
}

}  // namespace

TEST_F(AudioCardListTest, ThePlayButtonTogglesTheSharedPlayerAndIsNotACardClick) {
  knowMetadata(tone());
  QAbstractButton* button = accessiblePlayButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Play"));
  const QImage idle = shot();

  click(button->geometry().center());
  EXPECT_TRUE(player.isPlayingURL(song));
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();  // not a tap on the card
  // The player has changed already, but the accessible name may follow a little later, so it is
  // polled. The button is looked up anew on each try.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    QAbstractButton* now = accessiblePlayButton();
    return now && now->accessibleName() == QStringLiteral("Pause");
  }));
  // The pause glyph replaced the play glyph.
  const QRect glyph = button->geometry();
  // Compares just the button's area, so a change elsewhere on the list does not count as a new
  // glyph.
  EXPECT_NE(shot().copy(glyph), idle.copy(glyph));

  click(accessiblePlayButton()->geometry().center());
  // Nothing is playing, but the file is still the current one. A stopped player would have lost it
  // and could not go on from the same place.
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.currentURL(), song);  // paused, not stopped
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return accessiblePlayButton()->accessibleName() == QStringLiteral("Play"); }));

  // Pressed through accessibility, it plays again from where it was.
  factory->last->position = 3;
  accessiblePlayButton()->click();
  EXPECT_TRUE(player.isPlayingURL(song));
  // Still a single playback object after pausing and playing again, so the player resumed the old
  // one and did not open the file a second time.
  EXPECT_EQ(factory->created.size(), 1);

  // A click beside the button is the card's.
  seen.clear();
  click(onCard(1));
  EXPECT_EQ(seen, QStringList{"tap first card"});
}

TEST_F(AudioCardListTest, WithoutMetadataOrWithAReadingErrorTheCardShowsItsFallbackRowWithoutAButton) {
  AudioMetadata broken = tone();
  broken.hasErrors = true;
  broken.errorMessage = QStringLiteral("Metadata extraction timed out");
  // The two cases are no metadata at all and metadata with its error flag set. The second still
  // has a title and a duration, so a check for those alone would wrongly offer a button.
  for (const std::optional<AudioMetadata>& metadata : {std::optional<AudioMetadata>(), std::optional(broken)}) {
    knowMetadata(metadata);
    EXPECT_EQ(accessiblePlayButton(), nullptr);
    const QRect rect = view->visualRect(model->index(0));
    // Asks the painter as well as the accessible list, since mouse clicks go by the painter's
    // area. The two have to agree that there is no button.
    EXPECT_FALSE(delegate->cardPainter().audioButton(delegate->cardFor(model->index(0), rect, false),
                                                     delegate->cardOrigin(rect)));
  }
}

TEST_F(AudioCardListTest, TheFallbackRowsTextShowsOnTheCardInEveryTheme) {
  // No metadata: the file's name and type on the card, readable on the light cards of themes
  // whose palette text is white (Crayon Box) as on every other card.
  CardPainter& painter = delegate->cardPainter();
  CardPainter::AudioSources sources;
  sources.cachedMetadata = [](const QString&) { return std::optional<AudioMetadata>(); };
  sources.requestMetadata = [](const QUrl&) {};
  // Without metadata this answer decides the card's state: false gives the fallback row this test
  // is about, true would give the loading placeholder.
  sources.isLoadingMetadata = [](const QString&) { return false; };
  painter.setAudioSources(sources);
  CardPainter::Card card = delegate->cardFor(model->index(0), QRect(0, 0, 316, 200), false);
  ASSERT_EQ(card.item, audio);
  for (const AppTheme theme : AppThemes::allCases()) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      const ThemeColors colors = ThemeColors::forTheme(theme, scheme);
      delegate->content().setTheme(theme, colors, scheme);
      const CardLayout::CardGeometry g = painter.geometry(card);
      QImage image(g.cell.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
      QColor window = colors.background;
      window.setAlphaF(1);
      image.fill(window);
      {
        QPainter p(&image);
        painter.paint(p, QPointF(0, 0), card);
      }
      const QColor surface =
          image.pixelColor(QPointF(g.contentArea.right() - 4, g.contentArea.top() + 2).toPoint());
      // The name and type, right of the music symbol's square, around the content's middle.
      const double art = AudioCard::artworkSize(AudioCard::Layout::card, g.content.width());
      // For a content width of 300 the artwork is 140, so the area starts 8 + 140 + 12 = 160 in
      // and is 300 - 140 - 36 = 124 wide, ending 16 short of the right edge. It leaves out the
      // music symbol, whose contrast could otherwise stand in for that of the words.
      const QRect text = QRectF(g.content.left() + 8 + art + 12, g.content.center().y() - 20,
                                g.content.width() - art - 36, 40)
                             .toAlignedRect() &
                         image.rect();
      double strongest = 1;
      for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
          strongest = std::max(strongest, ColorMath::contrastRatio(image.pixelColor(x, y), surface));
      EXPECT_GE(strongest, 3.0) << AppThemes::rawValue(theme).toStdString() << " "
                                << (scheme == ColorScheme::light ? "light" : "dark");
    }
  }
}

namespace {

// The same history as list rows: the row delegate draws the audio file in the row layout, and
// the view's card interaction serves the rows' buttons.
class AudioRowListTest : public AudioCardListTest {
 protected:
  // Starts from the finished card list and then exchanges the delegate. The interaction needs the
  // new one too, and the layout is redone because rows and cards differ in height. The view does
  // not own a delegate, so the card delegate is not deleted by the exchange.
  void SetUp() override {
    AudioCardListTest::SetUp();
    rows = new ItemRowDelegate(view.get());
    rows->setTheme(AppTheme::dark, ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark),
                   ColorScheme::dark);
    view->setItemDelegate(rows);
    interaction->setRowDelegate(rows);
    view->doItemsLayout();
  }
  void knowRowMetadata(std::optional<AudioMetadata> metadata) {
    CardPainter::AudioSources sources;
    sources.cachedMetadata = [metadata](const QString&) { return metadata; };
    // Requesting does nothing and loading is reported as false, so an empty argument means a file
    // that has no metadata, not one that is still being read. A row in that state shows its
    // fallback and does not animate.
    sources.requestMetadata = [](const QUrl&) {};
    sources.isLoadingMetadata = [](const QString&) { return false; };
    rows->titleBars().setAudioSources(sources);
    view->viewport()->update();
  }
  // The paints the list gets in `ms` while nobody asks it for one.
  int paintsWithin(int ms) {
    // An event filter sees the paints without taking part in them: it returns false, so the
    // viewport still handles each one.
    struct Counter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    // Deals with paints that are already queued before counting starts, so just those the list
    // causes by itself are counted.
    TestEnvironment::processEvents();
    view->viewport()->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QTest::qWait(10);
    // The counter is a local, so it is taken off before the function returns.
    view->viewport()->removeEventFilter(&counter);
    return counter.paints;
  }

  ItemRowDelegate* rows = nullptr;
};

}  // namespace

TEST_F(AudioRowListTest, ARowsPlayButtonPlaysThroughTheSharedPlayerAndIsNotARowClick) {
  knowRowMetadata(tone());
  QAbstractButton* button = accessiblePlayButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->accessibleName(), QStringLiteral("Play"));
  // At the row's trailing end, inside it, 26 across.
  const QRect row = view->visualRect(model->index(0));
  // The row prints its width and the button's place on failure, which tells whether the button ran
  // over the edge or was drawn elsewhere.
  EXPECT_TRUE(row.contains(button->geometry())) << row.width() << " " << button->geometry().x();
  EXPECT_GT(button->geometry().left(), row.center().x());
  EXPECT_NEAR(button->geometry().width(), 26, 1);
  const QImage idle = shot();

  click(button->geometry().center());
  EXPECT_TRUE(player.isPlayingURL(song));
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    QAbstractButton* now = accessiblePlayButton();
    return now && now->accessibleName() == QStringLiteral("Pause");
  }));
  TestEnvironment::processEvents();
  EXPECT_NE(shot().copy(button->geometry()), idle.copy(button->geometry()));

  // Pressed through accessibility it pauses; a click elsewhere on a row is the row's.
  accessiblePlayButton()->click();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.currentURL(), song);
  const QRect next = view->visualRect(model->index(1));
  // Aims near the right end of a text row, at half height, where the audio row has its button. On
  // this row there is none, so the click must reach the row itself.
  click(QPoint(next.right() - 20, next.center().y()));
  EXPECT_EQ(seen, QStringList{"tap first card"}) << seen.join(", ").toStdString();
}

TEST_F(AudioRowListTest, ARowWithoutUsableMetadataOrTooNarrowShowsNoButton) {
  AudioMetadata broken = tone();
  broken.hasErrors = true;
  broken.errorMessage = QStringLiteral("Metadata extraction timed out");
  for (const std::optional<AudioMetadata>& metadata :
       {std::optional<AudioMetadata>(), std::optional(broken)}) {
    knowRowMetadata(metadata);
    EXPECT_EQ(accessiblePlayButton(), nullptr);
    EXPECT_FALSE(rows->audioButton(model->index(0), view->visualRect(model->index(0))));
  }
  knowRowMetadata(tone());
  ASSERT_TRUE(rows->audioButton(model->index(0), view->visualRect(model->index(0))));
  // A row whose content is narrower than 140 has no button.
  const QRect row = view->visualRect(model->index(0));
  // What the row spends around its content. With it a row can be made for a wanted content width:
  // rounded up, 140 + chrome leaves at least 140 and shows the button; rounded down, 139 + chrome
  // leaves no more than 139 and shows none.
  const double chrome = row.width() - rows->contentRect(QRectF(row)).width();
  EXPECT_TRUE(rows->audioButton(model->index(0), QRect(0, 0, int(std::ceil(140 + chrome)), row.height())));
  EXPECT_FALSE(rows->audioButton(model->index(0), QRect(0, 0, int(std::floor(139 + chrome)), row.height())));
}

TEST_F(AudioRowListTest, WhileTheMetadataIsReadTheRowShimmersThenShowsItsButton) {
  // The program's metadata service, reading through an extractor that answers when told.
  auto extractor = std::make_shared<MemoryAudioMetadataExtractor>();
  AudioMetadataService service(extractor);
  // Puts the former service back when the scope object is destroyed. It is declared after the
  // service, so it goes first and the shared pointer does not outlive what it points to.
  ScopedRestore serviceScope = installShared(&AudioMetadataService::setShared, &service);
  rows->titleBars().setAudioSources({});
  // Painting is what asks for the metadata. repaint() does it at once, so exactly one request is
  // waiting in the extractor on the next line.
  view->viewport()->repaint();
  ASSERT_EQ(extractor->requests.size(), 1u);
  EXPECT_TRUE(service.isProcessing(song.toLocalFile()));
  EXPECT_EQ(accessiblePlayButton(), nullptr);
  // The placeholder animates by itself: the list is painted again and again.
  const QRect row = view->visualRect(model->index(0));
  const QImage before = shot().copy(row);
  // At least four paints in 400 ms that nobody asked for. The pictures before and after must
  // differ too, since repainting the same frame would not be an animation.
  EXPECT_GE(paintsWithin(400), 4);
  EXPECT_NE(shot().copy(row), before);

  ASSERT_TRUE(extractor->answerNext(tone()));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return accessiblePlayButton() != nullptr; }));
  // With the metadata shown nothing moves any more, and the row reads out the file's tags.
  EXPECT_LE(paintsWithin(400), 2);
  EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString(),
            QStringLiteral("Audio file: Tone by Band, duration 0:12"));
}

TEST(AudioRowLayout, TheLayoutAndItsButtonFollowTheWidthAndTheStrip) {
  const struct {
    bool strip;
    double width;
    AudioCard::Layout layout;
    double artwork;
    bool button;
    bool details;
  } cases[] = {
      {false, 360, AudioCard::Layout::vertical, 50, true, true},
      {false, 150, AudioCard::Layout::vertical, 50, true, true},
      {false, 149.5, AudioCard::Layout::verticalCompact, 40, true, false},
      {false, 140, AudioCard::Layout::verticalCompact, 40, true, false},
      {false, 139.5, AudioCard::Layout::verticalCompact, 40, false, false},
      {true, 240, AudioCard::Layout::horizontal, 40, true, false},
      {true, 139.5, AudioCard::Layout::horizontal, 40, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.strip ? "strip " : "list ") << c.width);
    const AudioCard::Layout layout = AudioCard::rowLayout(c.strip, c.width);
    EXPECT_EQ(layout, c.layout);
    EXPECT_EQ(AudioCard::showsDetails(layout), c.details);
    // Placed away from the origin so that a forgotten offset shows. At a width of 360 the artwork
    // starts at 16, the text runs from 74 to 330 and the button from 338 to 364, 6 short of the
    // content's right edge at 370.
    const QRectF content(10, 20, c.width, 80);
    const AudioCard::RowGeometry g = AudioCard::rowGeometry(content, layout);
    EXPECT_EQ(g.artwork.size(), QSizeF(c.artwork, c.artwork));
    EXPECT_EQ(g.artwork.left(), 16);  // padded by 6 inside the box
    // The padding of 6 above and below the artwork makes 12. For artwork of 50 the box is 62 high
    // and centred in the content, and it must not be higher than the row allows for.
    EXPECT_EQ(g.box.height(), c.artwork + 12);
    EXPECT_EQ(g.box.center().y(), content.center().y());
    EXPECT_LE(g.box.height(), AudioCard::rowContentHeight(layout));
    EXPECT_EQ(!g.button.isEmpty(), c.button);
    if (c.button) {
      EXPECT_EQ(g.button.size(), QSizeF(26, 26));
      EXPECT_EQ(g.button.right(), content.right() - 6);
      EXPECT_EQ(g.text.right(), g.button.left() - 8);
    } else {
      // Without a button the text gets its room and ends at the same padding where the button
      // would have ended.
      EXPECT_EQ(g.text.right(), content.right() - 6);
    }
    EXPECT_EQ(g.text.left(), g.artwork.right() + 8);
  }
}

TEST(AudioRowLayout, TheShimmerCrossesThreeHundredInASecondAndAHalfThenStartsOver) {
  const struct {
    qint64 ms;
    // The phase grows by 0.2 each millisecond, so 750 ms give 150 and 1499 ms give 299.8. At 1500
    // it starts again from 0, and 2250 ms is 750 into the second round.
    double phase;
  } cases[] = {{0, 0}, {750, 150}, {1499, 299.8}, {1500, 0}, {2250, 150}};
  for (const auto& c : cases) EXPECT_NEAR(AudioCard::shimmerPhase(c.ms), c.phase, 0.001) << c.ms;
}

TEST(ItemDrag, RichTextIsDraggedAsHtmlWithItsFormatting) {
  // A browser's copy, kept as RTF: dropped on a browser or a mail composer it keeps its bold
  // text, its link and its table.
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(
      "<p>Plain <b>bold</b> <a href=\"https://example.org/\">a link</a></p>"
      "<table><tr><td>A1</td><td>B1</td></tr></table>");
  ASSERT_TRUE(rtf);
  const ClipboardItemPtr item =
      ClipboardItem::initWithText({}, QStringLiteral("Plain bold a link\nA1\tB1"), rtf);
  const auto data = ItemDragData::mimeData(testDragPass(), *item);
  // Reads the HTML as a receiving program would and writes it out again, so the checks look for
  // what the formatting means, not for the exact markup of the converter. Bold shows as a weight
  // of 700.
  QTextDocument dropped;
  dropped.setHtml(QString::fromUtf8(data->data(QStringLiteral("text/html"))));
  EXPECT_TRUE(dropped.toHtml().contains("font-weight:700")) << dropped.toHtml().toStdString();
  EXPECT_TRUE(dropped.toHtml().contains("href=\"https://example.org/\""));
  EXPECT_TRUE(dropped.toHtml().contains("<table")) << dropped.toHtml().toStdString();
  // The RTF itself is passed on as stored, byte for byte; only the HTML is a conversion.
  EXPECT_EQ(data->data(QStringLiteral("text/rtf")), *rtf);
  EXPECT_EQ(data->text(), item->content());
}

// A card's paste-hotkey badge stays inside the card at every width the badge shows at: the
// whole hotkey where it fits, the key alone ("1") on a narrow card.
TEST_F(CardListTest, ThePasteHotkeyBadgeStaysInsideTheCard) {
  EnhancedClipboardCardSettings s = delegate->settings();
  s.showListEntryTitleBar = true;
  s.showItemNumberInsteadOfCopyTime = true;
  s.enableHotkeyPaste = true;
  s.showTrashButton = true;
  delegate->setSettings(s);
  // The buttons a collection card shows beside the badge.
  RowActions actions;
  // Empty actions are enough: a button is offered when its action is set, and nothing here is
  // clicked.
  actions.onPreview = [](const ClipboardItemPtr&) {};
  actions.onSpeak = [](const ClipboardItemPtr&) {};
  actions.onDelete = [](const ClipboardItemPtr&) {};
  interaction->setActions(actions);
  const QString hotkey = CardLayout::itemNumberText(0, true);
  // The whole hotkey has to be longer than the key alone, or the short and the full form could not
  // be told apart below.
  ASSERT_GT(hotkey.size(), 3);
  for (const int width : {210, 230, 260, 300, 420}) {
    // Resizes the real view and lays it out again, so the card's width comes from the list and not
    // from a made-up rectangle.
    view->resize(width, 500);
    view->doItemsLayout();
    const QRect rect = view->visualRect(model->index(0));
    const CardPainter::Card card = delegate->cardFor(model->index(0), rect, false);
    CardPainter& painter = delegate->cardPainter();
    const CardLayout::CardGeometry g = painter.geometry(card, delegate->cardOrigin(rect));
    const CardLayout::TitleBarGeometry bar = painter.titleBar(card, g);
    bool found = false;
    for (const auto& [id, place] : bar.buttons) {
      if (id != TitleBarItemId::copyTime) continue;
      found = true;
      // Right of the source icon, inside the card.
      EXPECT_GE(place.left(), bar.label.left() - 0.5) << width;
      EXPECT_LE(place.right(), g.card.right()) << width;
      // The same font the bar uses at this width. Measuring in another one could call a badge
      // fitting that is cut off when painted.
      const QFontMetricsF metrics(CardDrawing::pixelFont(
          CardLayout::cardTitleBarMetrics(card.cardWidth, s.sourceAppIconSize).smallFontSize));
      const QString shown = painter.fittedCopyTimeText(card, true, place, metrics);
      EXPECT_LE(metrics.horizontalAdvance(shown), place.width() + 0.5) << width;
      // Two forms are accepted: the whole hotkey, or what follows its last plus sign. A "1" passes
      // because the hotkey ends in "+1"; a cut-off piece of a modifier does not.
      EXPECT_TRUE(shown == hotkey || hotkey.endsWith(QLatin1Char('+') + shown))
          << width << " " << shown.toStdString();
      // At the widest size there is room for everything, so the short form is no longer accepted.
      // Without this a badge that always showed the key alone would pass.
      if (width >= 420) {
        EXPECT_EQ(shown, hotkey);
      }
    }
    EXPECT_TRUE(found) << width;
  }
}

// A category's chip takes the room the title bar has before its buttons: where its name fits
// there, the name shows whole (never "Co…" beside empty space); where it does not, the chip
// shows its symbol alone, and it never runs into the buttons.
TEST_F(CardListTest, TheCategoryChipShowsItsNameWholeWhereTheBarHasRoomForIt) {
  CardPainter& painter = delegate->cardPainter();
  EnhancedClipboardCardSettings s = delegate->settings();
  s.showIndicatorsForUserCategories = true;
  s.showCategoryIcons = true;
  s.showCategoryTextLabels = true;
  s.showCategoryColorIndicators = true;
  delegate->setSettings(s);
  Category code;
  code.type = CategoryType::userCreated;
  code.color = QStringLiteral("#00ff00");
  code.icon = QStringLiteral("star");
  // Count how often each of the two outcomes was met. Both must end above zero, or the widths and
  // names tried would have covered just one branch.
  int wholeWidths = 0, crampedWidths = 0;
  for (const char* name : {"Code", "Quarterly reports and budgets"})
  for (int width = 180; width <= 420; width += 2) {
    code.name = QString::fromLatin1(name);
    CardPainter::Card card =
        delegate->cardFor(model->index(0), QRect(0, 0, width + 2 * CardListDelegate::kHorizontalMargin, 200), false);
    card.category = code;
    const CardLayout::CardGeometry g = painter.geometry(card);
    const CardLayout::TitleBarGeometry bar = painter.titleBar(card, g);
    const CardLayout::TitleBarMetrics m = CardLayout::cardTitleBarMetrics(card.cardWidth, s.sourceAppIconSize);
    const double chipSize = m.smallFontSize;
    // The width of a chip with its name: 12 of padding, the symbol, a gap of 2 and the text. With
    // a font size of 10 and a name 30 wide that is 54, while the symbol alone needs 12 + 10 = 22.
    const double need = 12 + chipSize + 2 +
                        QFontMetricsF(CardDrawing::pixelFont(chipSize, QFont::DemiBold)).horizontalAdvance(code.name);
    // Starts at the bar's right end, so a bar without buttons gives the chip all the room up to
    // there. The buttons need not be sorted, as the smallest left edge is taken.
    double firstButton = bar.bar.right();
    for (const auto& [id, rect] : bar.buttons) firstButton = std::min(firstButton, rect.left());
    const double room = firstButton - m.spacing - bar.label.left();
    QImage image(g.cell.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
      QPainter p(&image);
      painter.paint(p, QPointF(0, 0), card);
    }
    // The chip's green along the bar's middle line, from the label's start.
    const int y = int(bar.label.center().y());
    int right = -1;
    for (int x = int(bar.label.left()); x < image.width(); ++x) {
      // Each green pixel overwrites the last, so `right` ends as the chip's last one and the gaps
      // made by the symbol and the letters do not matter. The black ground keeps the chip's green
      // apart from what surrounds it.
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 150 && c.red() < 120 && c.blue() < 120) right = x;
    }
    ASSERT_GE(right, 0) << width;
    // `right` is the index of the last pixel inside, so one is added to get a width. The
    // comparisons below leave about a pixel and a half for rounding and smoothed edges.
    const double chipWidth = right + 1 - bar.label.left();
    EXPECT_LE(right + 1, firstButton - m.spacing + 1) << width;
    if (need <= room) {
      ++wholeWidths;
      EXPECT_GE(chipWidth, need - 1.5) << width << " room " << room << " need " << need;
    } else {
      ++crampedWidths;
      EXPECT_LE(chipWidth, 12 + chipSize + 1.5) << width;
    }
  }
  EXPECT_GT(wholeWidths, 0);
  EXPECT_GT(crampedWidths, 0);
}
