// SPDX-License-Identifier: GPL-3.0-or-later
// Renders one history row of each kind in every theme into PNG files, in the minimal style and
// in the normal style with its chrome, for a person to look at:
// history_list_gallery OUTPUT_FOLDER. Run it under Xvfb (or offscreen).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTemporaryDir>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Platform/SystemAppearance.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/ThemeBackground.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ThemeColors.h"

namespace {

// Writes 2048 bytes of the letter x under the given name, so a file row finds a real file with a
// size, though the bytes are no valid media. Opening with WriteOnly truncates, so when the second
// item list asks for the same name in the same folder the file is simply rewritten. The path is
// returned whether or not the open succeeded.
QString makeFile(const QDir& dir, const QString& name) {
  QFile file(dir.filePath(name));
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(2048, 'x'));
  return file.fileName();
}

// Builds the history for the minimal style, one item for each look a row can take, from newest to
// oldest. The second item is the one drawn selected, because Rows selects row 1, so changing the
// order here changes which kind shows the selection.
ClipboardItemList sampleItems(const QDir& dir, const QImage& picture) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Each age is subtracted from the one time taken above, so the gaps between the items are exact.
  // For example, 90 gives a minute and a half ago, 90000 gives 25 hours, just over a day, and
  // 200000 gives a little over two days.
  auto basics = [&](qint64 secondsAgo) {
    ClipboardItem::Basics b;
    b.date = now.addSecs(-secondsAgo);
    b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
    return b;
  };
  ClipboardItemList items;
  items.append(ClipboardItem::initWithText(basics(5), QStringLiteral("Meeting moved to 3 pm, room 4B")));
  items.append(ClipboardItem::initWithText(basics(90), QStringLiteral("https://example.org/articles/lists")));
  items.append(ClipboardItem::initWithText(basics(600), QStringLiteral("#3a7bd5")));
  // Made as ordinary text and then marked concealed. The caller must have set the shared secret
  // store before this runs.
  ClipboardItemPtr secret = ClipboardItem::initWithText(basics(1200), QStringLiteral("hunter2-password"));
  secret->setIsConcealed(true);
  items.append(secret);
  items.append(ClipboardItem::initWithImage(basics(4000), picture));
  items.append(ClipboardItem::initWithFile(basics(8000), QUrl::fromLocalFile(makeFile(dir, "holiday.mp4"))));
  items.append(ClipboardItem::initWithFile(basics(9000), QUrl::fromLocalFile(makeFile(dir, "song.mp3"))));
  items.append(ClipboardItem::initWithFile(basics(20000), QUrl::fromLocalFile(makeFile(dir, "report.txt"))));
  // This path is never passed to makeFile, so the folder exists but the file does not, which gives
  // the row of a missing file.
  items.append(ClipboardItem::initWithFile(basics(30000), QUrl::fromLocalFile(dir.filePath("gone.txt"))));
  items.append(ClipboardItem::initWithRepresentations(
      basics(90000), PasteboardRepresentations{{"com.figma.node", "x"}}, QStringLiteral("Frame 12"),
      std::nullopt, QByteArray("png"), QStringLiteral("png")));
  QString longText;
  // Forty lines, numbered 0 to 39, each with its own line break: far more text than one row can
  // hold.
  for (int i = 0; i < 40; ++i) longText += QStringLiteral("A long line of text number %1\n").arg(i);
  items.append(ClipboardItem::initWithText(basics(200000), longText));
  return items;
}

// The items of the normal style: every kind, with a decoded thumbnail where one is drawn.
ClipboardItemList normalItems(const QDir& dir, const QImage& picture) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Unlike the items of the minimal style, these carry no source application.
  auto basics = [&](qint64 secondsAgo) {
    ClipboardItem::Basics b;
    b.date = now.addSecs(-secondsAgo);
    return b;
  };
  ClipboardItemList items;
  items.append(ClipboardItem::initWithText(
      basics(5), QStringLiteral("Meeting moved to 3 pm, room 4B.\nBring the printed agenda and the "
                                "quarterly figures; we start on time.")));
  // The plain text and the RTF say the same words. In the RTF the colour table starts with an
  // empty entry 0, the default, so \cf1 paints "Fixed:" in red (200, 30, 30), \highlight2 puts
  // pale yellow (255, 240, 120) behind "no longer jumps", and \cf0 and \highlight0 go back to the
  // default.
  items.append(ClipboardItem::initWithText(
      basics(30), QStringLiteral("Release notes\nFixed: the list no longer jumps on copy."),
      QByteArray("{\\rtf1\\ansi{\\colortbl;\\red200\\green30\\blue30;\\red255\\green240\\blue120;}"
                 "\\b Release notes\\b0\\par \\cf1 Fixed:\\cf0  the list \\highlight2 no longer "
                 "jumps\\highlight0  on copy.}")));
  ClipboardItemPtr link = ClipboardItem::initWithText(basics(120), QStringLiteral("https://example.org/articles/lists"));
  link->setLinkPreviewCanonicalURL(QStringLiteral("https://example.org/articles/lists"));
  // The cached preview names the same address as the canonical one set just before, and has a
  // title and a site name to draw.
  link->updateLinkPreviewCache({QStringLiteral("https://example.org/articles/lists"),
                                QStringLiteral("Lists that stay fast"), QStringLiteral("example.org"), true});
  items.append(link);
  ClipboardItemPtr bare = ClipboardItem::initWithText(basics(7200), QStringLiteral("https://example.net/docs"));
  bare->setLinkPreviewCanonicalURL(QStringLiteral("https://example.net/docs"));
  // A preview entry with neither title nor site name, to show a link about which nothing more is
  // known than its address.
  bare->updateLinkPreviewCache({QStringLiteral("https://example.net/docs"), std::nullopt, std::nullopt, false});
  items.append(bare);
  items.append(ClipboardItem::initWithText(basics(600), QStringLiteral("#3a7bd5")));
  ClipboardItemPtr secret = ClipboardItem::initWithText(basics(1200), QStringLiteral("hunter2-password"));
  secret->setIsConcealed(true);
  items.append(secret);
  items.append(ClipboardItem::initWithImage(basics(4000), picture));
  // The middle picture is flipped left to right, so its orange corner is at the top right and it
  // can be told from its neighbours.
  items.append(ClipboardItem::initWithImages(basics(4100), {picture, picture.mirrored(true, false), picture}));
  items.append(ClipboardItem::initWithFile(basics(8000), QUrl::fromLocalFile(makeFile(dir, "holiday.mp4"))));
  items.append(ClipboardItem::initWithFile(basics(9000), QUrl::fromLocalFile(makeFile(dir, "song.mp3"))));
  items.append(ClipboardItem::initWithFile(basics(20000), QUrl::fromLocalFile(makeFile(dir, "report.txt"))));
  // A list that holds a single file, next to the items made from one file directly.
  items.append(ClipboardItem::initWithFiles(basics(21000), {QUrl::fromLocalFile(makeFile(dir, "notes.md"))}));
  items.append(ClipboardItem::initWithFile(basics(30000), QUrl::fromLocalFile(dir.filePath("gone.txt"))));
  items.append(ClipboardItem::initWithRepresentations(
      basics(90000), PasteboardRepresentations{{"com.figma.node", "x"}}, QStringLiteral("Frame 12"),
      std::nullopt, QByteArray("png"), QStringLiteral("png")));
  // An object copy with nothing but its data, and files of which none is left.
  items.append(ClipboardItem::initWithRepresentations(
      basics(95000), PasteboardRepresentations{{"com.sketch.layer", "x"}}, std::nullopt,
      std::nullopt, std::nullopt, std::nullopt));
  return items;
}

// Answers light whatever the desktop is set to, so the images do not depend on the machine they
// are made on.
class FixedAppearance : public SystemAppearance {
 public:
  ColorScheme colorScheme() const override { return ColorScheme::light; }
};

// The rows on the theme's window material, the second one selected, as a list draws them.
template <typename Delegate>
class Rows : public QWidget {
 public:
  // Keeps references only, so the theme, the delegate and the model must outlive the widget. In
  // main the window that owns this widget is declared after them and is therefore destroyed first.
  Rows(const ThemeManager& theme, Delegate& delegate, HistoryListModel& model)
      : m_theme(theme), m_delegate(delegate), m_model(model) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // A theme with a background of its own gets it from a separate widget underneath, which shows
    // through wherever the rows leave pixels unpainted. Painting the material here as well would
    // cover it.
    if (!ThemeBackground::hasBackground(m_theme.currentTheme()))
      BackgroundMaterial::paint(painter, rect(), m_theme);
    // The 4 pixels above the first row are half of the 8 that main adds to the summed row heights;
    // the other half stays free below the last row.
    int y = 4;
    for (int row = 0; row < m_model.rowCount(); ++row) {
      QStyleOptionViewItem option;
      // The rectangle first gets its real width and a height of 1, since the delegate may need the
      // width to work out the height. The true height is then filled in before painting, and y
      // moves on by it, so rows of different heights neither overlap nor leave gaps.
      option.rect = QRect(0, y, width(), 1);
      option.rect.setHeight(m_delegate.sizeHint(option, m_model.index(row)).height());
      option.state = QStyle::State_Enabled;
      if (row == 1) option.state |= QStyle::State_Selected;
      m_delegate.paint(&painter, option, m_model.index(row));
      y += option.rect.height();
    }
  }

 private:
  const ThemeManager& m_theme;
  Delegate& m_delegate;
  HistoryListModel& m_model;
};

}  // namespace

// Sets up a private environment, then makes the images in four passes: minimal rows, normal rows,
// cards, and a single card at rest and while edited. Each of the first three passes selects a
// theme, builds a fresh delegate, sizes a window to the rows, and saves a grab of it. The exit
// code is 2 without an output folder, 1 if no image could be saved, and 0 otherwise.
int main(int argc, char** argv) {
  // The history manager opens its store under the home folder: a temporary one.
  static QTemporaryDir home;
  // This has to come before anything looks up a standard folder. The folder object is static, so
  // it is removed only after the local objects of main, the history managers among them, are gone.
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  QApplication app(argc, argv);
  // Checked after QApplication is built because Qt takes its own options out of argc and argv.
  // With "-platform offscreen out", only "out" is left, as argv[1].
  if (argc < 2) {
    std::fprintf(stderr, "usage: history_list_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  // The settings live in memory, so the themes chosen below never reach the user's own settings.
  // Only the address is handed over, so this object has to last until the end of main.
  UserDefaults::setStandard(&defaults);
  // Concealed items are sealed with a key from the secret store: an in-memory one.
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  QTemporaryDir files;

  QImage picture(120, 80, QImage::Format_ARGB32);
  {
    // The image starts with undefined pixels, and the opaque gradient covers all of them. The
    // block ends the painter before the picture is shared with the items and the delegates.
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 120, 80);
    gradient.setColorAt(0, QColor(255, 170, 60));
    gradient.setColorAt(1, QColor(60, 120, 255));
    p.fillRect(picture.rect(), gradient);
  }
  ClipboardManager history;
  history.setClipboardItems(sampleItems(QDir(files.path()), picture));
  HistoryListModel model(&history);

  FixedAppearance desktop;
  ThemeManager theme(defaults, desktop);
  int written = 0;
  for (AppTheme t : AppThemes::allCases()) {
    // The theme is chosen through the settings and then applied. Both steps must come before
    // theme.colors() is read, or the delegate would be given the colours of the previous theme.
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(t));
    theme.applyTheme(true);
    for (bool numbers : {false, true}) {
      MinimalRowDelegate delegate;
      delegate.setColors(theme.colors());
      // Changes one field of a copy and hands it back, so the other settings keep their defaults.
      EnhancedClipboardCardSettings settings = delegate.settings();
      settings.showItemNumberInsteadOfCopyTime = numbers;
      delegate.setSettings(settings);
      delegate.setEnableHotkeyPaste(true);
      delegate.setThumbnailProvider([&](const QUuid&) { return picture; });

      QWidget window;
      // The rows of this style share one height, so a multiplication is enough: 11 rows of 30
      // pixels would give 330 + 8 = 338.
      window.resize(420, delegate.rowHeight() * model.rowCount() + 8);
      window.setAutoFillBackground(true);
      QPalette palette = window.palette();
      palette.setColor(QPalette::Window, QColor(90, 110, 140));  // the desktop behind
      window.setPalette(palette);
      // Created before the rows, so it is stacked beneath them. There is no widget for a theme
      // without a background of its own, and the rows then paint the material themselves.
      if (QWidget* background = ThemeBackground::create(t, &window))
        background->setGeometry(window.rect());
      auto* rows = new Rows<MinimalRowDelegate>(theme, delegate, model);
      rows->setParent(&window);
      rows->setGeometry(window.rect());
      window.show();
      // Lets the pending show and layout events run before the window is grabbed.
      QCoreApplication::processEvents();
      // Spaces are dropped from the theme's name: "Frosted Glass" gives minimal-FrostedGlass.png
      // and minimal-FrostedGlass-numbers.png.
      const QString name = QStringLiteral("minimal-%1%2.png")
                               .arg(AppThemes::rawValue(t).remove(' '), numbers ? "-numbers" : "");
      if (window.grab().save(out.filePath(name))) ++written;
    }
  }
  // The normal style, with its chrome, in every theme.
  ClipboardManager normalHistory;
  normalHistory.setClipboardItems(normalItems(QDir(files.path()), picture));
  HistoryListModel normalModel(&normalHistory);
  for (AppTheme t : AppThemes::allCases()) {
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(t));
    theme.applyTheme(true);
    ItemRowDelegate::Sources sources;
    // Every picture is answered at once from memory, and the request and load functions do
    // nothing, so no image arrives late and the result does not depend on timing.
    sources.thumbnails.cached = [&](const QUuid&) { return picture; };
    sources.thumbnails.request = [](const ClipboardItem&) {};
    sources.linkImages.memoryImage = [&](const QString&) { return picture; };
    sources.linkImages.fileExists = [](const QString&) { return true; };
    sources.linkImages.load = [](const QString&, std::function<void(const QImage&)>) {};
    ItemRowDelegate delegate(sources);
    EnhancedClipboardCardSettings card = delegate.cardSettings();
    card.maxTextPreviewLines = 3;
    card.enableRichTextDisplay = true;
    card.useCardBasedLayout = false;
    card.showCellBorders = true;
    card.backgroundTransparency = 85;
    delegate.setSettings(card);
    delegate.setTheme(t, theme.colors(), theme.colorScheme());
    // The first pass starts the file checks and the rich-text parse; the picture is taken after.
    for (int row = 0; row < normalModel.rowCount(); ++row) delegate.kindOf(*normalModel.itemAt(row));
    // Both waits, this one and the one after the rich-text parse, come before the heights are
    // measured. A result arriving later could change a row after the window was sized for it.
    delegate.files().waitForChecks();
    for (int row = 0; row < normalModel.rowCount(); ++row)
      delegate.rowStates().loadRichText(normalModel.itemAt(row),
                                        RichTextContrast::themeTextBrightness(theme.colors()));
    delegate.rowStates().waitForBackgroundWork();
    QStyleOptionViewItem probe;
    // The probe must be as wide as the window below, because Rows measures again with its own
    // width. If the two differed, wrapped text could make the rows taller or shorter than the
    // window allows for.
    probe.rect = QRect(0, 0, 420, 1);
    int height = 8;
    for (int row = 0; row < normalModel.rowCount(); ++row)
      height += delegate.sizeHint(probe, normalModel.index(row)).height();
    QWidget window;
    window.resize(420, height);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(90, 110, 140));
    window.setPalette(palette);
    if (QWidget* background = ThemeBackground::create(t, &window)) background->setGeometry(window.rect());
    auto* rows = new Rows<ItemRowDelegate>(theme, delegate, normalModel);
    rows->setParent(&window);
    rows->setGeometry(window.rect());
    window.show();
    QCoreApplication::processEvents();
    const QString name = QStringLiteral("normal-%1.png").arg(AppThemes::rawValue(t).remove(' '));
    if (window.grab().save(out.filePath(name))) ++written;
  }
  // The cards of every kind in a light, a dark, a glass and the crayon theme, adaptive and square.
  normalModel.itemAt(0)->setCustomTag(QStringLiteral("agenda"));
  // The tag set just above stays on the shared item from here on, so it is present for the cards
  // and the single card but not for the normal rows already saved.
  for (AppTheme t : {AppTheme::light, AppTheme::dark, AppTheme::glass, AppTheme::crayonBox}) {
    for (bool square : {false, true}) {
      defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(t));
      theme.applyTheme(true);
      ItemRowDelegate::Sources sources;
      sources.thumbnails.cached = [&](const QUuid&) { return picture; };
      sources.thumbnails.request = [](const ClipboardItem&) {};
      sources.linkImages.memoryImage = [&](const QString&) { return picture; };
      sources.linkImages.fileExists = [](const QString&) { return true; };
      sources.linkImages.load = [](const QString&, std::function<void(const QImage&)>) {};
      // Only pictures have thumbnails.
      sources.thumbnails.cached = [&](const QUuid& id) {
        // An id the model does not know gives a negative row, hence no item and a null image. A
        // text item is found but is neither an image nor a set of images, so it gets a null image
        // too.
        const int row = normalModel.rowOf(id);
        const ClipboardItemPtr item = row >= 0 ? normalModel.itemAt(row) : nullptr;
        return item && (item->isImage() || item->images()) ? picture : QImage();
      };
      CardListDelegate delegate(sources);
      // The card delegate has two sets of settings: those of the inner delegate, reached through
      // content(), for the text preview, and its own for the card around it. The theme, the file
      // checks and the rich text also go through the inner one.
      EnhancedClipboardCardSettings content = delegate.content().cardSettings();
      content.maxTextPreviewLines = 3;
      content.enableRichTextDisplay = true;
      delegate.content().setSettings(content);
      delegate.content().setTheme(t, theme.colors(), theme.colorScheme());
      EnhancedClipboardCardSettings card = delegate.settings();
      card.showTrashButton = true;
      // The square set shows the link cards' diagnostic caption.
      card.showLinkPreviewQueueOverlay = square;
      delegate.setSettings(card);
      // Set before the heights are measured, since they follow from the layout. The other pass
      // keeps the delegate's default mode.
      if (square) delegate.setLayoutMode(CardLayout::Mode::squareCard());
      for (int row = 0; row < normalModel.rowCount(); ++row)
        delegate.content().kindOf(*normalModel.itemAt(row));
      delegate.content().files().waitForChecks();
      for (int row = 0; row < normalModel.rowCount(); ++row)
        delegate.content().rowStates().loadRichText(
            normalModel.itemAt(row), RichTextContrast::themeTextBrightness(theme.colors()));
      delegate.content().rowStates().waitForBackgroundWork();
      // One width serves both the probe and the window, and Rows stacks the cards in a single
      // column in either mode.
      const int width = square ? 236 : 340;
      QStyleOptionViewItem probe;
      probe.rect = QRect(0, 0, width, 1);
      int height = 8;
      for (int row = 0; row < normalModel.rowCount(); ++row)
        height += delegate.sizeHint(probe, normalModel.index(row)).height();
      QWidget window;
      window.resize(width, height);
      window.setAutoFillBackground(true);
      QPalette palette = window.palette();
      palette.setColor(QPalette::Window, QColor(90, 110, 140));
      window.setPalette(palette);
      if (QWidget* background = ThemeBackground::create(t, &window)) background->setGeometry(window.rect());
      auto* rows = new Rows<CardListDelegate>(theme, delegate, normalModel);
      rows->setParent(&window);
      rows->setGeometry(window.rect());
      window.show();
      QCoreApplication::processEvents();
      const QString name = QStringLiteral("card-%1%2.png")
                               .arg(AppThemes::rawValue(t).remove(' '), square ? "-square" : "");
      if (window.grab().save(out.filePath(name))) ++written;
    }
  }
  // A card of its own (as a sticky note shows it), then with its text being edited in place
  // (in the program's shared theme).
  {
    QWidget window;
    window.resize(316, 236);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(90, 110, 140));
    window.setPalette(palette);
    auto* card = new CardView(&normalHistory, &normalHistory.editing(),
                              &normalHistory.categories(), &window);
    // Leaves 8 pixels of the desktop colour on each side: in a window of 316 by 236 the card is
    // 300 by 220.
    card->setGeometry(window.rect().adjusted(8, 8, -8, -8));
    card->setItem(normalModel.itemAt(0));
    window.show();
    QCoreApplication::processEvents();
    if (window.grab().save(out.filePath(QStringLiteral("card-view.png")))) ++written;
    // The click must come first, as it starts the edit that the next lines type into. The new
    // words go in at the end of the text, and the events are processed again so that the second
    // image shows them.
    card->editButton()->click();
    card->editor()->textEdit()->moveCursor(QTextCursor::End);
    card->editor()->textEdit()->insertPlainText(QStringLiteral(" (edited)"));
    QCoreApplication::processEvents();
    if (window.grab().save(out.filePath(QStringLiteral("card-view-editing.png")))) ++written;
    // Ends the edit while the card still exists; the window and the card it owns are destroyed at
    // the end of this block.
    card->editor()->cancel();
  }
  std::printf("%d images in %s\n", written, qPrintable(out.path()));
  // One saved image is enough for success, so the printed count is what tells whether the set is
  // complete.
  return written > 0 ? 0 : 1;
}
