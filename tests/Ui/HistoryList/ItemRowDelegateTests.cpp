// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include "Base/UserDefaults.h"
#include "Items/AppNotifications.h"
#include "Platform/PasteboardType.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Text/HtmlRichText.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/TextHelpers.h"
#include <QTemporaryDir>

namespace {

QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  return image;
}

class ItemRowTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The rows' content alone; the title bar above it has a test of its own.
    UserDefaults::standard().set(QStringLiteral("showListEntryTitleBar"), false);
    ItemRowDelegate::Sources sources;
    // An id that is not in the hash gives a null image, which stands for nothing cached yet.
    sources.thumbnails.cached = [this](const QUuid& id) { return cachedThumbnails.value(id); };
    // Only notes the request. No thumbnail follows by itself, so a test has to post the
    // announcement.
    sources.thumbnails.request = [this](const ClipboardItem& item) { requested.append(item.id()); };
    // Link pictures are neither in memory nor on disk, and load never calls back, so links stay
    // without a picture and nothing touches the network.
    sources.linkImages.memoryImage = [](const QString&) { return QImage(); };
    sources.linkImages.fileExists = [](const QString&) { return false; };
    sources.linkImages.load = [](const QString&, std::function<void(const QImage&)>) {};
    // A file counts as present unless a test lists it in goneFiles, so the paths used need not
    // exist. The tests fill the set before the delegate first sees the file.
    sources.fileProbe = [this](const QUrl& url) { return !goneFiles.contains(url); };
    // The two repairs write different words before the key, so one list shows both which repair
    // ran and for which link.
    sources.hydrateLink = [this](const ClipboardItemPtr&, const QString& key) { repairs << "hydrate " + key; };
    sources.fixOrphanLink = [this](const ClipboardItemPtr&, const QString& key) { repairs << "orphan " + key; };
    UserDefaults::standard().set(QStringLiteral("maxTextPreviewLines"), 3);
    delegate = std::make_unique<ItemRowDelegate>(sources);
    delegate->setTheme(AppTheme::light, ThemeColors::forTheme(AppTheme::light, ColorScheme::light),
                       ColorScheme::light);
  }
  // The view goes first, as it uses both the model and the delegate. The delegate is dropped here
  // rather than with the members, because its sources read containers declared after it, which
  // would be destroyed before it.
  void TearDown() override {
    view.reset();
    model.reset();
    delegate.reset();
    HistoryTest::TearDown();
  }
  ClipboardItemPtr text(const QString& content) {
    ClipboardItem::Basics b;
    // An hour old, so that nothing made here counts as just copied. Tests that need another age
    // build their item themselves.
    b.date = clock.now().addSecs(-3600);
    return ClipboardItem::initWithText(b, content);
  }
  // Paints every row of `items` into an image, as a list would (the items as they are, not as a
  // history would keep them).
  QImage paintRows(const ClipboardItemList& items, int width = 360) {
    QStandardItemModel rows;
    int height = 0;
    for (const ClipboardItemPtr& item : items) {
      auto* row = new QStandardItem;
      row->setData(QVariant::fromValue(item), HistoryListModel::ItemRole);
      rows.appendRow(row);
      height += delegate->rowHeight(*item, width);
    }
    // An empty list adds up to a height of 0, and an image without height is null and cannot be
    // painted on, so it gets at least one line.
    QImage image(width, std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    int y = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, y, width, delegate->rowHeight(*items[row], width));
      delegate->paint(&painter, option, rows.index(row, 0));
      y += option.rect.height();
    }
    return image;
  }

  std::unique_ptr<ItemRowDelegate> delegate;
  std::unique_ptr<HistoryListModel> model;
  std::unique_ptr<QListView> view;
  QHash<QUuid, QImage> cachedThumbnails;
  QList<QUuid> requested;
  QSet<QUrl> goneFiles;
  QStringList repairs;
};

}  // namespace

TEST_F(ItemRowTest, TheTitleBarHeadsEachRowInListMode) {
  QFont font;
  font.setPixelSize(14);
  // The line height is rounded up before the frame of 8 is added: a spacing of 16.4 gives 17 + 8 =
  // 25.
  const int textRow = int(std::ceil(QFontMetricsF(font).lineSpacing())) + 8;
  const ClipboardItemPtr item = text("one line");
  EXPECT_EQ(delegate->titleBarHeight(), 0);
  EXPECT_EQ(delegate->rowHeight(*item, 360), textRow);

  UserDefaults::standard().set(QStringLiteral("showListEntryTitleBar"), true);
  UserDefaults::standard().set(QStringLiteral("cardTitleBarStyle"), QStringLiteral("appTint"));
  UserDefaults::standard().set(QStringLiteral("showTrashButton"), true);
  // The delegate picks up changed defaults without being told. The check makes sure of that before
  // the colours below rely on it.
  ASSERT_EQ(delegate->cardSettings().cardTitleBarStyleRaw, QStringLiteral("appTint"));
  // This is a copy, so a change to it counts only once it is handed back through setConfiguration.
  RenderingConfiguration config = delegate->configuration();
  struct Size {
    double icon;
    double bar;
  };
  // The larger of 28 and the icon's side plus 8.
  for (const Size& size : {Size{16, 28}, Size{24, 32}}) {
    // An icon of 16 would need only 24, so the bar stays at 28, while an icon of 24 needs 32. The
    // last size stays set, which is why the bar measured further down is 32 high.
    UserDefaults::standard().set(QStringLiteral("sourceAppIconSize"), size.icon);
    EXPECT_EQ(delegate->titleBarHeight(), size.bar) << size.icon;
    EXPECT_EQ(delegate->rowHeight(*item, 360), textRow + int(size.bar)) << size.icon;
  }
  // No bar in the minimal list.
  config.isMinimalListStyle = true;
  delegate->setConfiguration(config);
  EXPECT_EQ(delegate->titleBarHeight(), 0);
  config.isMinimalListStyle = false;
  delegate->setConfiguration(config);

  // The bar is drawn in the item's application colour across the row's top, the content below,
  // darkened as far as its white words need to be read.
  const QImage rows = paintRows({item});
  const QRectF bar = delegate->titleBarRect(QRectF(0, 0, 360, rows.height()));
  // The bar starts below the row's top padding of 2, not at the row's edge.
  EXPECT_EQ(bar.top(), 2);
  EXPECT_EQ(bar.height(), 32);
  const QColor tint = item->appColor(ColorScheme::light);
  // Lays the tint at 85 percent over white: a red of 0.4 becomes 0.4 × 0.85 + 0.15 = 0.49. This
  // lightens the colour, so the contrast with white words has to be restored afterwards.
  const QColor faded = QColor::fromRgbF(tint.redF() * 0.85 + 0.15, tint.greenF() * 0.85 + 0.15,
                                        tint.blueF() * 0.85 + 0.15);
  const QColor expected = ColorMath::withContrast(faded, Qt::white, 5.0);
  // Sampled halfway across the row, clear of the buttons at its trailing end.
  const QColor drawn = rows.pixelColor(180, int(bar.top()) + 2);
  EXPECT_NEAR(drawn.red(), expected.red(), 12);
  EXPECT_NEAR(drawn.blue(), expected.blue(), 12);
  // The colour is computed for a contrast of 5.0 but the painted pixel is held to 4.5, which
  // leaves room for rounding to whole colour values.
  EXPECT_GE(ColorMath::contrastRatio(drawn, Qt::white), 4.5);

  // Its buttons: delete and pin at the trailing end (the row is wide enough for both); a point
  // on them hits them, a point on the content hits nothing.
  QStandardItemModel model;
  // The hit test needs an index that carries the item, and the model inside paintRows is gone by
  // now.
  auto* entry = new QStandardItem;
  entry->setData(QVariant::fromValue(item), HistoryListModel::ItemRole);
  model.appendRow(entry);
  const QRect row(0, 0, 360, rows.height());
  const CardLayout::TitleBarGeometry g =
      delegate->titleBars().listTitleBar(delegate->titleBarCard(item, 0, 360), bar);
  // Has to hold before the last two buttons are read, or the indexing below would run past the
  // start of the list.
  ASSERT_GE(g.buttons.size(), 2);
  EXPECT_EQ(g.buttons.last().first, TitleBarItemId::pin);
  EXPECT_EQ(g.buttons[g.buttons.size() - 2].first, TitleBarItemId::trash);
  EXPECT_NEAR(g.buttons.last().second.right(), 360 - 4 - 6, 0.5);
  const auto pin = delegate->titleBarHit(model.index(0, 0), row, g.buttons.last().second.center().toPoint());
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->id, TitleBarItemId::pin);
  // The bar ends at 34, so this point at y = 40 is already in the content.
  EXPECT_FALSE(delegate->titleBarHit(model.index(0, 0), row, QPoint(180, int(bar.bottom()) + 6)));
}

TEST_F(ItemRowTest, RowHeightsFollowTheKindAndTheSettings) {
  QFont font;
  font.setPixelSize(14);
  // Kept unrounded, because several lines are multiplied first and rounded once. With a spacing of
  // 16.4, three lines take 49.2, rounded up to 50, and not 3 × 17 = 51.
  const double line = QFontMetricsF(font).lineSpacing();
  // Row padding 2 + content padding 2, top and bottom.
  const int frame = 8;
  EXPECT_EQ(delegate->rowHeight(*text("one line"), 360), int(std::ceil(line)) + frame);
  // Many lines are capped at the configuration's line limit.
  EXPECT_EQ(delegate->rowHeight(*text("a\nb\nc\nd\ne\nf"), 360), int(std::ceil(3 * line)) + frame);
  // A colour code is a 60-point swatch, a link without preview yet a 200-point card.
  EXPECT_EQ(delegate->rowHeight(*text("#3a7bd5"), 360), 60 + frame);
  // Dated now, unlike the items that text() makes, so this is a link that was only just copied.
  ClipboardItem::Basics fresh;
  fresh.date = clock.now();
  EXPECT_EQ(delegate->rowHeight(*ClipboardItem::initWithText(fresh, "https://example.org"), 360),
            200 + frame);
  // An image still decoding: the 80-point placeholder; once decoded, the fill card.
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture(400, 200));
  // No thumbnail is cached for the item, so it counts as still loading. The height is then 80 + 8
  // = 88, whatever the picture's own size of 400 by 200.
  EXPECT_EQ(delegate->kindOf(*image), RowContentKind::imageLoading);
  EXPECT_EQ(delegate->rowHeight(*image, 360), 80 + frame);
  // A fixed card height fixes every row.
  EnhancedClipboardCardSettings card = delegate->cardSettings();
  card.useFixedCardHeight = true;
  delegate->setSettings(card);
  // One short line gets the full 250 too, so the fixed height replaces the measured one and is not
  // just a lower limit.
  EXPECT_EQ(delegate->rowHeight(*text("one line"), 360), 250);
}

// Takes one item of each kind that finds its shown text in its own way, as a mask that works for
// plain text could still be missed for a link, a colour, an application's object or rich text.
TEST_F(ItemRowTest, ConcealedItemsShowTheirMaskInEveryKind) {
  ClipboardItemPtr secret = text("hunter2-hunter2");
  ClipboardItemPtr link = text("https://example.org/reset?token=abc");
  link->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/reset"));
  link->updateLinkPreviewCache({QStringLiteral("https://example.org/reset"), QStringLiteral("Reset"),
                                std::nullopt, false});
  ClipboardItemPtr colour = text("#ff0000");
  ClipboardItemPtr object = ClipboardItem::initWithRepresentations(
      {}, PasteboardRepresentations{{"com.figma.node", "x"}}, QStringLiteral("card number 4111"));
  ClipboardItemPtr rich = ClipboardItem::initWithText({}, QStringLiteral("styled secret"),
                                     QByteArray("{\\rtf1\\ansi styled secret}"));
  EnhancedClipboardCardSettings settings = delegate->cardSettings();
  // Rich text display must be on, or the check at the end that nothing was parsed would hold for
  // any item.
  settings.enableRichTextDisplay = true;
  delegate->setSettings(settings);
  const QList<ClipboardItemPtr> items = {secret, link, colour, object, rich};
  // Shown in the clear before, as bullets once concealed.
  EXPECT_EQ(delegate->shownText(*link), QStringLiteral("https://example.org/reset"));
  // Concealed only now, after the link has been seen in the clear, so the items have already been
  // built with their real content.
  for (const ClipboardItemPtr& item : items) item->setIsConcealed(true);
  for (const ClipboardItemPtr& item : items) {
    const QString shown = delegate->shownText(*item);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, TextHelpers::truncated(item->displayContent(), 200)) << shown.toStdString();
    // Equality with displayContent alone would also hold if both were in the clear. The bullet
    // shows that the text is really masked.
    EXPECT_TRUE(shown.contains(QChar(0x2022)));
  }
  // Painting gives the delegate its chance to start parsing, and the wait lets a parse that was
  // wrongly started finish, so that it would show in the item's caches.
  paintRows(items);
  delegate->rowStates().waitForBackgroundWork();
  // The concealed rich text was never parsed for display.
  EXPECT_FALSE(rich->caches()._cachedRichTextPreview);
}

TEST_F(ItemRowTest, RichTextIsParsedOnceAndSharedWithTheItem) {
  EnhancedClipboardCardSettings settings = delegate->cardSettings();
  settings.enableRichTextDisplay = true;
  delegate->setSettings(settings);
  const ClipboardItemPtr rich = ClipboardItem::initWithText(
      {}, QStringLiteral("Hello"),
      QByteArray("{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1 Hello}"));
  QSignalSpy changed(delegate.get(), &ItemRowDelegate::rowChanged);
  RowStateStore& states = delegate->rowStates();
  // Dark text of the theme's page is hard to read: white text in a light theme.
  states.loadRichText(rich, 0.1);
  states.loadRichText(rich, 0.1);  // a second showing while parsing starts nothing
  // The flag goes up within the call, while the text itself is there only after the background
  // work is done.
  EXPECT_TRUE(states.find(rich->id())->isParsingRichText);
  states.waitForBackgroundWork();
  ASSERT_TRUE(states.find(rich->id())->richText);
  EXPECT_EQ(states.find(rich->id())->richText->text, QStringLiteral("Hello"));
  EXPECT_EQ(states.find(rich->id())->contrastStyle, RichTextContrast::BackgroundStyle::dark);
  // The parsed text is kept in the item as well as in the row's state. The reload at the end of
  // the test lives on this second copy.
  ASSERT_TRUE(rich->caches()._cachedRichTextPreview);
  EXPECT_EQ(rich->caches()._cachedRichTextNeedsContrastBg, true);
  // Two calls to load, but one parse and therefore one redraw.
  EXPECT_EQ(changed.count(), 1);
  // Two theme changes in a row: whatever order the measurements end in, the newest theme wins.
  for (int i = 0; i < 5; ++i) {
    // Each round starts a measurement for 0.1, which asks for a dark background, and then one for
    // 0.9, which asks for none. They may finish in any order, so a late result for 0.1 must not
    // overwrite the newer answer.
    states.recomputeContrast(rich, 0.1);
    states.recomputeContrast(rich, 0.9);
  }
  states.waitForBackgroundWork();
  EXPECT_EQ(states.find(rich->id())->contrastStyle, RichTextContrast::BackgroundStyle::none);
  // Another row of the same item takes the shared text without parsing.
  states.disappeared(rich->id());
  // Leaving the screen drops the text from the row's state but not from the item's caches.
  EXPECT_FALSE(states.find(rich->id())->richText);
  states.loadRichText(rich, 0.1);
  EXPECT_TRUE(states.find(rich->id())->richText);
  // Checked before the wait: the text is there at once and no parse is running, so it came from
  // the item.
  EXPECT_FALSE(states.find(rich->id())->isParsingRichText);
  states.waitForBackgroundWork();
}

// Follows a copy from HTML through the RTF kept in the item to the text and format runs that a row
// draws, so a loss at either conversion shows up here.
TEST_F(ItemRowTest, ABrowsersCopyIsDrawnWithTheFormattingOfItsHtml) {
  EnhancedClipboardCardSettings settings = delegate->cardSettings();
  settings.enableRichTextDisplay = true;
  delegate->setSettings(settings);
  // The capture keeps a browser's HTML as the item's RTF.
  const std::optional<QByteArray> rtf = HtmlRichText::rtfFromHtml(
      "<meta charset='utf-8'><p>Plain <b>bold</b> and <a href=\"https://example.org/\">a link</a>"
      "</p><ul><li>first</li><li>second</li></ul>"
      "<table><tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>B2</td></tr></table>"
      "<p>after <img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAALElEQVR4nBXDMQ0AMAACMJRwT87k7EQerhg0KQyi1Vn4cNVZ+HLVWfhx1dkPb10cGRURbOcAAAAASUVORK5CYII=\"></p>");
  ASSERT_TRUE(rtf);
  const ClipboardItemPtr item = ClipboardItem::initWithText(
      {}, QStringLiteral("Plain bold and a link\nfirst\nsecond\nA1\tB1\nA2\tB2\nafter"), rtf);
  RowStateStore& states = delegate->rowStates();
  states.loadRichText(item, 0.9);
  states.waitForBackgroundWork();
  ASSERT_TRUE(states.find(item->id())->richText);
  // This refers into the row's state, so it is good only as long as that state keeps its text.
  const AttributedString& shown = *states.find(item->id())->richText;
  EXPECT_TRUE(shown.text.contains(QStringLiteral("first\nsecond"))) << shown.text.toStdString();
  // The table's rows as lines of tab-separated cells.
  EXPECT_TRUE(shown.text.contains(QStringLiteral("second\nA1\tB1\nA2\tB2\n")))
      << shown.text.toStdString();
  // A picture the HTML carried stays out of the row's text.
  EXPECT_FALSE(shown.text.contains(QChar::ObjectReplacementCharacter)) << shown.text.toStdString();
  // The picture did reach the RTF. Its absence from the row is therefore the work of the display
  // step and not a loss in the conversion.
  ASSERT_TRUE(rtf->contains("\\pngblip"));
  bool bold = false, link = false;
  for (const QTextLayout::FormatRange& run : shown.runs) {
    // Runs are compared by their exact text. If bold spread to a neighbouring word or the link
    // were split in two, no run would match and the flag would stay false.
    const QString text = shown.text.mid(run.start, run.length);
    if (text == QLatin1String("bold")) bold = run.format.fontWeight() >= QFont::Bold;
    if (text == QLatin1String("a link"))
      link = run.format.fontUnderline() && run.format.anchorHref() == "https://example.org/";
  }
  EXPECT_TRUE(bold);
  EXPECT_TRUE(link) << "drawn underlined, as the browser showed it";
}

TEST_F(ItemRowTest, ThumbnailsFollowTheCacheAnnouncements) {
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture(40, 20));
  RowStateStore& states = delegate->rowStates();
  paintRows({image});
  // Painting a row whose thumbnail is not cached asks for it, once.
  EXPECT_EQ(requested, QList<QUuid>{image->id()});
  // Posts what the thumbnail cache would post, with or without the picture, and then lets events
  // run so that a queued reaction is finished before the test looks.
  auto announce = [&](const QUuid& id, const QImage& thumbnail) {
    QVariantMap info{{QStringLiteral("itemId"), QVariant::fromValue(id)}};
    if (!thumbnail.isNull()) info.insert(QStringLiteral("thumbnail"), thumbnail);
    NotificationCenter::defaultCenter().post(AppNotifications::thumbnailCacheItemReady(), nullptr, info);
    TestEnvironment::processEvents();
  };
  QSignalSpy changed(&states, &RowStateStore::rowChanged);
  announce(QUuid::createUuid(), picture(4, 4));
  // An announcement for an item that has no row here causes no redraw.
  EXPECT_EQ(changed.count(), 0);
  // Without the image in the announcement the cache's is taken.
  cachedThumbnails.insert(image->id(), picture(40, 20));
  announce(image->id(), QImage());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(states.find(image->id())->localThumbnail.size(), QSize(40, 20));
  // The same item was an image still loading before. Its kind follows the thumbnail in the row's
  // state, so the row's height can change with it.
  EXPECT_EQ(delegate->kindOf(*image), RowContentKind::imageThumbnail);
  // A second announcement within 50 ms is dropped; later ones redraw but keep the thumbnail.
  clock.advance(30);
  // Only 30 ms after the one that was taken, so it is dropped without a redraw.
  announce(image->id(), picture(8, 8));
  EXPECT_EQ(changed.count(), 1);
  // Now 130 ms have passed, so the announcement counts and redraws the row. The 8 by 8 picture is
  // still not taken, as the row already has a thumbnail.
  clock.advance(100);
  announce(image->id(), picture(8, 8));
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(states.find(image->id())->localThumbnail.size(), QSize(40, 20));
  // Leaving the screen empties it; coming back takes it from the cache again.
  states.setVisible({});
  EXPECT_TRUE(states.find(image->id())->localThumbnail.isNull());
  // The picture of 40 by 20 is still in cachedThumbnails, so the row has it again within the call
  // and needs no new announcement.
  states.appeared(*image);
  EXPECT_FALSE(states.find(image->id())->localThumbnail.isNull());
}

TEST_F(ItemRowTest, AnAnnouncementWithoutAPictureLetsTheNextOneThrough) {
  // The cache may announce an item before its picture is ready (nothing in the notice, nothing
  // cached yet); the announcement with the picture that follows at once must still be taken.
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, picture(40, 20));
  RowStateStore& states = delegate->rowStates();
  paintRows({image});
  auto announce = [&](const QImage& thumbnail) {
    QVariantMap info{{QStringLiteral("itemId"), QVariant::fromValue(image->id())}};
    if (!thumbnail.isNull()) info.insert(QStringLiteral("thumbnail"), thumbnail);
    NotificationCenter::defaultCenter().post(AppNotifications::thumbnailCacheItemReady(), nullptr, info);
    TestEnvironment::processEvents();
  };
  QSignalSpy changed(&states, &RowStateStore::rowChanged);
  announce(QImage());
  EXPECT_TRUE(states.find(image->id())->localThumbnail.isNull());
  // 10 ms is well inside the 50 ms in which a second announcement is dropped. The next one gets
  // through only because an empty announcement does not start that span.
  clock.advance(10);
  announce(picture(40, 20));
  EXPECT_EQ(states.find(image->id())->localThumbnail.size(), QSize(40, 20));
  // Only the announcement that brought a picture redraws the row.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(delegate->kindOf(*image), RowContentKind::imageThumbnail);
}

TEST_F(ItemRowTest, FilesAreCheckedOffTheGuiThreadAndStacksOpenOnClick) {
  // The directory only supplies paths that nobody else uses. None of the files is created, as the
  // probe answers from goneFiles.
  QTemporaryDir dir;
  const QUrl a = QUrl::fromLocalFile(dir.filePath("a.txt"));
  const QUrl b = QUrl::fromLocalFile(dir.filePath("b.txt"));
  goneFiles = {a, b};
  const ClipboardItemPtr one = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath("c.txt")));
  const ClipboardItemPtr gone = ClipboardItem::initWithFile({}, a);
  // Unknown files count as present until checked.
  EXPECT_EQ(delegate->kindOf(*gone), RowContentKind::singleFile);
  QSignalSpy layout(delegate.get(), &ItemRowDelegate::layoutChanged);
  // Asking for the kind above is what started the check, and its answer replaces the first guess.
  delegate->files().waitForChecks();
  // A row that turns into a missing file may need another height, so the list is told to lay
  // itself out again and not just to repaint.
  EXPECT_GE(layout.count(), 1);
  EXPECT_EQ(delegate->kindOf(*gone), RowContentKind::missingFile);
  EXPECT_EQ(delegate->kindOf(*one), RowContentKind::singleFile);

  // A stack of one file: closed, then opened by a click on its header, closed by another.
  const ClipboardItemPtr files = ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile(dir.filePath("c.txt"))});
  // An item made from a list of files is a stack even when the list holds one file. The same path
  // given as a single file above is not.
  ASSERT_EQ(delegate->kindOf(*files), RowContentKind::fileStack);
  ClipboardManager& history = makeManager();
  history.setClipboardItems({files});
  model = std::make_unique<HistoryListModel>(&history);
  view = std::make_unique<QListView>();
  view->setModel(model.get());
  // The view does not take ownership, so the fixture goes on holding the delegate and can ask it
  // for heights and states.
  view->setItemDelegate(delegate.get());
  view->resize(360, 400);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  const int closed = delegate->rowHeight(*files, 360);
  const QRect row = view->visualRect(model->index(0));
  // Opening the stack makes the row grow downwards, so its top left corner stays put and the same
  // point hits the header again for the second click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(40, 10));
  EXPECT_TRUE(delegate->rowStates().find(files->id())->isFileStackExpanded);
  EXPECT_GT(delegate->rowHeight(*files, 360), closed);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(40, 10));
  EXPECT_FALSE(delegate->rowStates().find(files->id())->isFileStackExpanded);
  EXPECT_EQ(delegate->rowHeight(*files, 360), closed);
}

TEST_F(ItemRowTest, AFileStackLineCopiesItsFileOrSaysItIsGone) {
  MemoryPasteboard pasteboard;
  // The pasteboard and the toast presenter are set for the whole program but live in this
  // function, so both are unset at the end before they go.
  Pasteboard::setGeneral(&pasteboard);
  MemoryToastPresenter toasts;
  ToastPresenter::setShared(&toasts);
  const QUrl here = QUrl::fromLocalFile(QStringLiteral("/tmp/here.txt"));
  const QUrl gone = QUrl::fromLocalFile(QStringLiteral("/tmp/gone.txt"));
  goneFiles = {gone};
  delegate->copyFileOrReportMissing(gone);
  // For a missing file the pasteboard is left alone, so what the user copied before is not lost.
  EXPECT_EQ(pasteboard.changeCount(), 0);
  ASSERT_EQ(toasts.shownToasts().size(), 1);
  EXPECT_EQ(toasts.shownToasts()[0].message,
            QStringLiteral("\"gone.txt\" can't be found. It may have been moved or deleted."));
  EXPECT_EQ(toasts.shownToasts()[0].type, ToastMessage::ToastType::error);
  EXPECT_EQ(toasts.shownToasts()[0].duration, 4);
  delegate->copyFileOrReportMissing(here);
  EXPECT_EQ(pasteboard.readURLs(true), QList<QUrl>{here});
  // A copy that works adds no toast: the one counted here is still the error from before.
  EXPECT_EQ(toasts.shownToasts().size(), 1);

  // The same through a click on the copy button of an open stack's line.
  pasteboard.clearContents();
  // Read after the clearing, which may itself count as a change. Only a later rise then proves
  // that the click copied something.
  const qint64 cleared = pasteboard.changeCount();
  const ClipboardItemPtr files = ClipboardItem::initWithFiles({}, {here});
  ClipboardManager& history = makeManager();
  history.setClipboardItems({files});
  model = std::make_unique<HistoryListModel>(&history);
  view = std::make_unique<QListView>();
  view->setModel(model.get());
  view->setItemDelegate(delegate.get());
  view->resize(360, 400);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  delegate->rowStates().toggleFileStack(files->id());
  // The stack was opened through its state and not by a click in the view, so the view has to lay
  // out its rows again before their rectangles are measured.
  view->doItemsLayout();
  const QRect row = view->visualRect(model->index(0));
  // Lands 45 below the row's top, past the header on the first file's line, and 24 in from the
  // right edge, where that line has its copy button.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint(row.right() - 24, row.top() + 4 + 30 + 11));
  EXPECT_GT(pasteboard.changeCount(), cleared);
  EXPECT_EQ(pasteboard.readURLs(true), QList<QUrl>{here});
  ToastPresenter::setShared(nullptr);
  Pasteboard::setGeneral(nullptr);
}

TEST_F(ItemRowTest, LinkRepairsStartOnceAfterARowSettlesOnScreen) {
  auto old = [&] {
    ClipboardItem::Basics b;
    b.date = clock.now().addSecs(-120);
    return b;
  };
  // The three links differ in what they lack. This one has no canonical address and counts as an
  // orphan, the next has the address but no cached preview and is hydrated, and the concealed one
  // must be left alone.
  const ClipboardItemPtr orphan = ClipboardItem::initWithText(old(), QStringLiteral("https://example.org/a"));
  const ClipboardItemPtr tied = ClipboardItem::initWithText(old(), QStringLiteral("https://example.org/b"));
  tied->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/b"));
  const ClipboardItemPtr secret = ClipboardItem::initWithText(old(), QStringLiteral("https://example.org/c"));
  secret->setIsConcealed(true);
  // Painted while the list scrolls: nothing is scheduled.
  delegate->setScrolling(true);
  paintRows({orphan, tied, secret});
  // Far longer than the 300 ms delay, so a repair scheduled during scrolling would have run by
  // now.
  clock.advance(1000);
  EXPECT_TRUE(repairs.isEmpty());
  delegate->setScrolling(false);
  EXPECT_EQ(delegate->linkDecision(*tied).onAppear, LinkRows::OnAppear::hydrate);
  EXPECT_EQ(delegate->kindOf(*tied), RowContentKind::linkOrText);
  paintRows({orphan, tied, secret});
  // Painting again while the delay runs neither starts it anew nor adds a second repair, as the
  // list below holds each link once.
  paintRows({orphan, tied, secret});
  // One millisecond short of the delay nothing may have run, and the next one releases both
  // repairs.
  clock.advance(299);
  EXPECT_TRUE(repairs.isEmpty());
  clock.advance(1);
  // Both repairs fall due at the same moment, so their order is not part of what is checked.
  repairs.sort();
  EXPECT_EQ(repairs, (QStringList{"hydrate https://example.org/b", "orphan https://example.org/a"}));
  // A row that got its preview while waiting is not repaired.
  repairs.clear();
  // Counts the rows as gone from the screen. Without this the next painting would not be a new
  // appearance, no repair would be scheduled, and the empty list at the end would prove nothing.
  delegate->rowStates().setVisible({});
  paintRows({orphan, tied, secret});
  // Both links get what they lacked after the painting but before the delay is over. The need for
  // a repair must therefore be looked at again when it falls due.
  orphan->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/a"));
  tied->updateLinkPreviewCache({QStringLiteral("https://example.org/b"), std::nullopt, std::nullopt, false});
  clock.advance(300);
  EXPECT_TRUE(repairs.isEmpty());
}
