// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/About/AboutWindow.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "Base/BuildInfo.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

// A null or blank value gives the translated "Unknown". A free function has no tr(), so the class
// name is passed as the context to find the same translations as the window's own texts.
QString orUnknown(const char* value) {
  const QString text = QString::fromUtf8(value).trimmed();
  return text.isEmpty() ? QCoreApplication::translate("AboutWindow", "Unknown") : text;
}

// The label is made without a parent; the layout it is added to hands it to the window that owns
// the layout.
QLabel* selectable(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QFont sized(QFont font, qreal points, bool bold = false) {
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

// Given to the settings lookup in website() as its default, so it passes through the same checks
// as a stored address.
const QString AboutWindow::kDefaultWebsite = QStringLiteral(ZELKORA_HOMEPAGE_URL);

// An empty URL means that there is no usable website: the constructor then hides the button, and a
// click does nothing. Only http and https with a host get through; QUrl lowers the scheme while
// parsing, so the comparison need not.
QUrl AboutWindow::website() {
  const QUrl url(UserDefaults::standard().stringForKey(kWebsiteKey, kDefaultWebsite),
                 QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")))
    return {};
  return url;
}

QString AboutWindow::versionText() { return orUnknown(ZELKORA_VERSION); }

QString AboutWindow::buildText() { return BuildInfo::id(); }

bool AboutWindow::isInstalledFromPackage(const QString& programPath) {
  // Symbolic links are resolved first, so a link in /usr/local/bin to a program under /usr/lib
  // counts as packaged. A path that does not exist gives an empty text and so false.
  const QString path = QFileInfo(programPath).canonicalFilePath();
  // /usr/bin/x is a package's place, /usr/local/bin/x is not, as that tree is by convention for
  // locally installed programs.
  return path.startsWith(QStringLiteral("/usr/")) && !path.startsWith(QStringLiteral("/usr/local/"));
}

QString AboutWindow::distributionText(const QString& programPath) {
  return isInstalledFromPackage(programPath) ? tr("Package") : tr("Direct");
}

QString AboutWindow::buildDateText(const QString& buildDate, const QString& programPath) {
  // A given date is shown as it stands. The window passes none, so there the program file's
  // modification time is shown, in the short format of the default locale.
  if (!buildDate.isEmpty()) return buildDate;
  const QFileInfo program(programPath);
  if (programPath.isEmpty() || !program.exists()) return tr("Unknown");
  const QDateTime modified = program.lastModified();
  if (!modified.isValid()) return tr("Unknown");
  const QLocale locale;
  return locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(modified.time(), QLocale::ShortFormat);
}

QList<AboutWindow::Library> AboutWindow::libraries() {
  // The first three versions are asked of the libraries at run time; those written with ZELKORA_
  // names are fixed when the program is built, and orUnknown() covers an empty one. The order here
  // is the order on screen.
  QList<Library> libraries = {
      {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QStringLiteral("LGPL-3.0")},
      {QStringLiteral("SQLite"), QString::fromLatin1(sqlite3_libversion()), tr("Public domain")},
      {QStringLiteral("libsodium"), QString::fromLatin1(sodium_version_string()),
       QStringLiteral("ISC")},
      {QStringLiteral("libpq"), orUnknown(ZELKORA_LIBPQ_VERSION), QStringLiteral("PostgreSQL")},
  };
  // The optional libraries only where the build has them.
#if ZELKORA_WITH_TESSERACT
  libraries.append({QStringLiteral("Tesseract"), orUnknown(ZELKORA_TESSERACT_VERSION),
                    QStringLiteral("Apache-2.0")});
#endif
#if ZELKORA_WITH_TAGLIB
  // In an #if, a name that is not defined counts as 0, so a build that does not set the switch
  // leaves the entry out.
  libraries.append({QStringLiteral("TagLib"), orUnknown(ZELKORA_TAGLIB_VERSION),
                    QStringLiteral("LGPL-2.1 or MPL-1.1")});
#endif
#if ZELKORA_WITH_ESPEAK
  libraries.append({QStringLiteral("eSpeak NG"), orUnknown(ZELKORA_ESPEAK_VERSION),
                    QStringLiteral("GPL-3.0-or-later")});
#endif
#if ZELKORA_WITH_CANBERRA
  libraries.append({QStringLiteral("libcanberra"), orUnknown(ZELKORA_CANBERRA_VERSION),
                    QStringLiteral("LGPL-2.1-or-later")});
#endif
#if ZELKORA_WITH_GSTREAMER
  libraries.append({QStringLiteral("GStreamer"), orUnknown(ZELKORA_GSTREAMER_VERSION),
                    QStringLiteral("LGPL-2.1-or-later")});
#endif
  libraries.append({
      {QStringLiteral("libsecret"), orUnknown(ZELKORA_SECRET_VERSION),
       QStringLiteral("LGPL-2.1-or-later")},
      {QStringLiteral("libsystemd"), orUnknown(ZELKORA_SYSTEMD_VERSION),
       QStringLiteral("LGPL-2.1-or-later")},
      {QStringLiteral("libxcb"), orUnknown(ZELKORA_XCB_VERSION), QStringLiteral("MIT")},
  });
  return libraries;
}

// CustomizeWindowHint turns off the default title bar controls, so just the title and the close
// button asked for here remain. The services are moved into the member: the body must read
// m_services, not the emptied parameter.
AboutWindow::AboutWindow(Services services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(std::move(services)) {
  setObjectName(kIdentifier);
  ItemFreeWindows::declare(this);
  const QString title = tr("About Zelkora");
  setWindowTitle(title);
  setAccessibleName(title);
  // Taller than the four facts need: the libraries and their licences sit below them.
  setFixedSize(400, 560);

  // Made with the window as its parent, this becomes the window's layout, so widgets added to it
  // belong to the window and are deleted with it.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);

  auto* icon = new QLabel;
  const QIcon appIcon = QApplication::windowIcon();
  QPixmap pixmap = appIcon.isNull() ? QPixmap() : appIcon.pixmap(80, 80);
  // Catches both cases: no application icon at all, and an icon that yields no picture. The device
  // pixel ratio is passed along for the drawn symbol.
  if (pixmap.isNull()) pixmap = SymbolIcon::pixmap(QStringLiteral("doc.on.doc"), 48, palette().color(QPalette::WindowText), devicePixelRatioF());
  icon->setPixmap(pixmap);
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* name = new QLabel(QStringLiteral("Zelkora"));
  name->setFont(sized(name->font(), 22, true));
  name->setAlignment(Qt::AlignCenter);
  column->addWidget(name);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);

  const QString programPath = QCoreApplication::applicationFilePath();
  auto* facts = new QGridLayout;
  facts->setHorizontalSpacing(8);
  facts->setVerticalSpacing(8);
  // The position in this list is the row in the grid.
  const QList<std::pair<QString, QString>> rows = {
      {tr("Version"), versionText()},
      {tr("Build"), buildText()},
      {tr("Distribution"), distributionText(programPath)},
      {tr("Build Date"), buildDateText(QString(), programPath)},
  };
  for (int r = 0; r < rows.size(); ++r) {
    auto* label = new QLabel(rows[r].first + QLatin1Char(':'));
    QFont medium = label->font();
    medium.setWeight(QFont::Medium);
    label->setFont(medium);
    // Of the 400 pixels, the margins take 48, this column 90 and the spacing 8, which leaves 254
    // for the value. The values do not wrap.
    label->setFixedWidth(90);
    facts->addWidget(label, r, 0);
    QLabel* value = selectable(rows[r].second);
    // Read as "Version, 0.1.0" by a screen reader.
    value->setAccessibleName(rows[r].first);
    value->setAccessibleDescription(rows[r].second);
    facts->addWidget(value, r, 1);
  }
  facts->setColumnStretch(1, 1);
  column->addLayout(facts);
  // The same test with the same path as in distributionText(), so this note appears exactly when
  // the row above says "Package".
  if (isInstalledFromPackage(programPath)) {
    auto* packaged = new QLabel(
        tr("Installed from a package: updates come from your distribution's package manager."));
    packaged->setWordWrap(true);
    packaged->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(packaged);
  }

  auto* librariesTitle = new QLabel(tr("Libraries"));
  QFont medium = librariesTitle->font();
  medium.setWeight(QFont::Medium);
  librariesTitle->setFont(medium);
  column->addWidget(librariesTitle);
  auto* scroll = new QScrollArea;
  // Lets the list follow the width of the view; without it the list would keep its own size and
  // the wrapping below would not fit the window.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::StyledPanel);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("libraries"));
  auto* grid = new QGridLayout(list);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(3);
  const QList<Library> linked = libraries();
  // The list scrolls only up and down: a long name or licence wraps within the window's width
  // rather than running past its right edge.
  for (int r = 0; r < linked.size(); ++r) {
    auto* name = new QLabel(linked[r].name);
    name->setWordWrap(true);
    grid->addWidget(name, r, 0, Qt::AlignTop);
    grid->addWidget(selectable(linked[r].version), r, 1, Qt::AlignTop);
    QLabel* licence = selectable(linked[r].licence);
    licence->setWordWrap(true);
    grid->addWidget(licence, r, 2, Qt::AlignTop);
  }
  // Names and licences share the spare width equally, while the version column, without a stretch,
  // keeps to the width it needs.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  // Called once the list has its layout, as QScrollArea requires for the widget to show; the
  // scroll area owns the list from here on.
  scroll->setWidget(list);
  // The only stretch in the column: the list takes the height that the other widgets leave over.
  column->addWidget(scroll, 1);

  auto* thanks = new QLabel(tr("Made with ❤️ by the Zelkora team"));
  thanks->setFont(sized(thanks->font(), thanks->font().pointSizeF() * 0.9));
  thanks->setForegroundRole(QPalette::PlaceholderText);
  thanks->setAlignment(Qt::AlignCenter);
  column->addWidget(thanks);
  auto* check = new QPushButton(tr("Check for Updates..."));
  // Without a callback the button stays visible but disabled; the click handler tests the callback
  // again before calling it.
  check->setEnabled(static_cast<bool>(m_services.checkForUpdates));
  column->addWidget(check, 0, Qt::AlignHCenter);
  auto* website = new QPushButton(tr("Visit Website"));
  website->setFlat(true);
  website->setCursor(Qt::PointingHandCursor);
  website->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; }"
                                        "QPushButton:focus { text-decoration: underline; }"));
  column->addWidget(website, 0, Qt::AlignHCenter);

  // The window is the context object of both connections, so they end with it and the captured
  // pointer is not used after its deletion.
  connect(check, &QPushButton::clicked, this, [this] {
    if (m_services.checkForUpdates) m_services.checkForUpdates();
  });
  // The local button hides the function of the same name, hence the class prefix. The call comes
  // after addWidget(): a widget shown without a parent would open as a window of its own.
  website->setVisible(!AboutWindow::website().isEmpty());
  connect(website, &QPushButton::clicked, this, [this] {
    // The address is read again at each click, so a setting changed while the window is open takes
    // effect here, whereas the button's visibility was decided at construction.
    const QUrl url = AboutWindow::website();
    // Only a web address is opened; anything else does nothing.
    if (url.isEmpty()) return;
    // A given opener takes the place of the desktop's own.
    if (m_services.openUrl)
      m_services.openUrl(url);
    else
      QDesktopServices::openUrl(url);
  });
}

void AboutWindow::present() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Placed before it is shown, so that it does not appear elsewhere first; the fixed size makes
  // width() and height() final already. On a free area of 1920 by 1040 at the origin the centre is
  // (959, 519) and the corner (759, 239). With no screen the position is left alone.
  if (screen) move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}

// The window is created without a parent, so the controller has to delete it; deleting null does
// nothing.
AboutWindowController::~AboutWindowController() { delete m_window.data(); }

void AboutWindowController::showAboutFromMenu() {
  // Each call builds a new window, so the facts and the website are read afresh. The old one is
  // closed at once, but deleteLater() leaves its destruction to the event loop, so code of that
  // window still on the call stack can finish.
  if (m_window) {
    m_window->close();
    m_window->deleteLater();
  }
  // The services are copied, not moved, because the next call needs them again.
  m_window = new AboutWindow(m_services);
  m_window->present();
}
