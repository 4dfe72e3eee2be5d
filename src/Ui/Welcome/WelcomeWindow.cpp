// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Welcome/WelcomeWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdio>

#include "Base/Dispatch.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "Items/AppNotifications.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Welcome/WelcomeFlow.h"
#include "Ui/Welcome/WelcomeMotion.h"

// Builds and runs the welcome window: a dialog whose pages sit in a stack inside a scroll area,
// with page dots and Back and Next below. The constructor makes the pages in step order. Buttons
// change the WelcomeFlow, whose stepChanged signal leads to showStep, so the flow holds the
// position. Switches and style cards write Settings, and the sync methods copy stored values back
// into the widgets, whoever changed them. showEvent, hideEvent and startMotions run the
// animations, which loop while the window is visible and pause while it is hidden.
static void initWelcomePictures() { Q_INIT_RESOURCE(WelcomePictures); }

namespace {

// A stored key code's key, named as the Shortcuts page names it.
QString keyName(qint64 code) { return ShortcutRecorder::keyName(code).value_or(QString()); }
// The style sheet of the start-at-login switch repeats this colour as rgb(52, 199, 89), so a
// change here has to be made there too.
const QColor kGreen(52, 199, 89);
// The card of a switch whose change could not be made.
const QColor kFailureOrange(255, 159, 10);
// Also written out as numbers in buttonStyle and in the sync switch's style sheet; those copies do
// not follow this constant.
const QColor kBlue(10, 132, 255);
// Changes of a page's setting move on this spring.
const Motion::Curve kSettingSpring = Motion::Curve::spring(0.4, 0.825);

// Makes a wrapping white label without a parent; the layout it is added to gives it one. A
// pointSize of 0 keeps the application's own font size.
QLabel* text(const QString& content, int pointSize, bool bold, qreal opacity = 1.0) {
  auto* label = new QLabel(content);
  QFont font = label->font();
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  // The opacity is baked into the text colour as an alpha of 0 to 255, so 0.8 becomes 204. No
  // graphics effect is needed, which leaves that slot free for the labels that fade.
  label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, %1); background: transparent;")
                           .arg(qRound(opacity * 255)));
  return label;
}

// Draws the icon at the label's device pixel ratio, so it stays sharp on a scaled display. The
// accessible name is left empty because the text beside the symbol carries the meaning.
QLabel* symbol(const QString& name, int size, const QColor& colour) {
  auto* label = new QLabel;
  const QPixmap pixmap = SymbolIcon::pixmap(name, size, colour, label->devicePixelRatioF());
  label->setPixmap(pixmap);
  label->setFixedSize(size, size);
  label->setAlignment(Qt::AlignCenter);
  label->setAccessibleName(QString());
  // An explicit hide holds when the parent is shown later, so a symbol that gives no picture takes
  // no room in its row.
  if (pixmap.isNull()) label->hide();
  return label;
}

// A row of the features or the summary: a symbol and one or two lines of text.
QWidget* featureRow(const QString& icon, const QColor& colour, const QString& title,
                    const QString& description) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(symbol(icon, 24, colour), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // The title is bold only when a description follows it; a single line, as in the summary, stays
  // in normal weight.
  texts->addWidget(text(title, 0, !description.isEmpty(), 0.95));
  if (!description.isEmpty()) texts->addWidget(text(description, 0, false, 0.7));
  layout->addLayout(texts, 1);
  // The row gets one name for screen readers that joins both lines, such as "Title: description",
  // or the title alone. syncQuickPaste has to rebuild this name when it changes a row's title.
  row->setAccessibleName(description.isEmpty() ? title : title + QStringLiteral(": ") + description);
  return row;
}

// The boxed row of the first page's features: a tinted round badge with the symbol, a bold title
// and a short description, in a faint rounded box.
class CompactFeatureRow : public QWidget {
 public:
  // Lays out the badge and the two texts. The colour is kept as well, because paintEvent needs it
  // for the disc behind the badge while the symbol is already drawn in it here.
  CompactFeatureRow(const QString& icon, const QColor& colour, const QString& title,
                    const QString& description)
      : m_colour(colour) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(16);
    m_badge = new QLabel;
    m_badge->setFixedSize(36, 36);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setPixmap(SymbolIcon::pixmap(icon, 16, colour, devicePixelRatioF()));
    layout->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = text(title, 14, true);
    texts->addWidget(name);
    // A description too long for the row wraps onto a second line (cut, it hid what the
    // feature does); it never widens the page past the window.
    m_description = text(description, 12, false, 0.7);
    texts->addWidget(m_description);
    layout->addLayout(texts, 1);
    setAccessibleName(title + QStringLiteral(": ") + description);
  }

 protected:
  // Paints the box and the badge's disc under the child widgets, which draw themselves afterwards.
  // The labels therefore need transparent backgrounds, or they would cover what is painted here.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 13));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    // Works on a copy, so that m_colour keeps its full opacity for the next paint.
    QColor tint = m_colour;
    tint.setAlphaF(0.2f);
    painter.setBrush(tint);
    // The badge is a direct child, so its geometry is already in this row's coordinates. At 36 by
    // 36 px the ellipse comes out as a circle.
    painter.drawEllipse(QRectF(m_badge->geometry()));
  }
 private:
  QColor m_colour;
  QLabel* m_badge = nullptr;
  QLabel* m_description = nullptr;
};

// The page dots: one per page, the current one in the accent colour.
class PageDots : public QWidget {
 public:
  explicit PageDots(QWidget* parent = nullptr) : QWidget(parent) {
    // Each page takes a slot 16 px wide; paintEvent uses the same step, so the two must change
    // together.
    setFixedSize(WelcomeFlow::kStepCount * 16, 12);
  }
  // Takes an index counted from 0 and says it counted from 1: index 2 is read out as page 3. The
  // localized text needs two placeholders, for the page and the number of pages.
  void setCurrent(int index) {
    m_current = index;
    setAccessibleName(LocalizedStrings::localized(QStringLiteral("welcome.page")).arg(index + 1).arg(WelcomeFlow::kStepCount));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < WelcomeFlow::kStepCount; ++i) {
      painter.setBrush(i == m_current ? kBlue : QColor(255, 255, 255, 77));
      // An 8 px dot is centred in its slot of 16 by 12 px, with 4 px left at the sides and 2 px
      // above and below. The dot of index 2 spans x 36 to 44.
      painter.drawEllipse(QRectF(i * 16 + 4, 2, 8, 8));
    }
  }

 private:
  int m_current = 0;
};

// Gives the style of the filled blue buttons with the corner radius put in. A caller can append
// further rules: of two rules with the same selector the later one wins.
QString buttonStyle(int radius) {
  return QStringLiteral(
             "QPushButton { color: white; font-weight: 600; border: none; border-radius: %1px;"
             " padding: 8px 16px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
             " stop:0 rgb(10, 132, 255), stop:1 rgba(10, 132, 255, 204)); }"
             "QPushButton:focus { border: 2px solid white; }"
             "QPushButton:pressed { background: rgb(0, 100, 210); }")
      .arg(radius);
}

}  // namespace

// Builds the window completely but does not show it; present does that. The flow is held by
// reference and must outlive the window. Either callback may be empty: without openHistory the
// last page's button just ends the welcome, and without openSyncSettings the sync page has no
// settings button.
WelcomeWindow::WelcomeWindow(WelcomeFlow& flow, std::function<void()> openHistory,
                             std::function<void()> openSyncSettings, QWidget* parent)
    // Not kept above other windows: the windows it opens (the preview, the sync settings) come
    // in front of it.
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_flow(flow),
      m_openHistory(std::move(openHistory)),
      m_openSyncSettings(std::move(openSyncSettings)) {
  DebugLog::console(QStringLiteral("[welcome][WelcomeWindowController] init - creating window"));
  setObjectName(kIdentifier);
  setWindowTitle(title());
  setAccessibleName(title());
  ItemFreeWindows::declare(this);
  setFixedSize(700, 750);
  WorkAreaFit::install(this);
  // Closing hides the window and keeps the object, so showEvent and hideEvent can run many times
  // for one window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The window paints its own dark background, so the default text colours are made white whatever
  // the desktop's theme is.
  QPalette dark = palette();
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  setPalette(dark);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  m_pages = new QStackedWidget;
  // Every page exists at once; the stack shows, and lets take input and focus, only the current
  // one, so a screen reader reads that page alone.
  m_pages->addWidget(makeWelcomePage());
  // The order of these calls is the order of WelcomeFlow::Step: showStep turns the step's number
  // straight into a page index. A new step needs its page at the same place here.
  m_pages->addWidget(makeOpenWindowDemoPage());
  m_pages->addWidget(makeQuickPastePage());
  m_pages->addWidget(makeListStylePage());
  m_pages->addWidget(makeStartAtLoginPage());
  m_pages->addWidget(makeSyncPage());
  m_pages->addWidget(makeReadyPage());
  // On a screen too low for the whole window (1366×768 with a panel) the pages scroll and the
  // row of Back and Next stays in view.
  auto* pagesScroll = new QScrollArea;
  pagesScroll->setObjectName(QStringLiteral("welcomePagesScroll"));
  pagesScroll->setFrameShape(QFrame::NoFrame);
  // Lets the pages fill the view when there is room; vertical scrolling starts once the view is
  // lower than the pages' minimum height.
  pagesScroll->setWidgetResizable(true);
  pagesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pagesScroll->setAutoFillBackground(false);
  pagesScroll->viewport()->setAutoFillBackground(false);
  pagesScroll->setWidget(m_pages);
  // setWidget turns the pages' background filling on: the window's gradient must show through
  // (else the light appearance's grey lies under the white texts).
  m_pages->setAutoFillBackground(false);
  root->addWidget(pagesScroll, 1);
  // A translation's longer words can make a page wider than the window's usual width: the window
  // grows to the widest page (the pages never scroll sideways, so they would be cut).
  if (m_pages->minimumSizeHint().width() > width()) setFixedWidth(m_pages->minimumSizeHint().width());

  // The navigation is added to the root layout and not to the scroll area, which is what keeps it
  // in view while a page scrolls.
  auto* navigation = new QVBoxLayout;
  navigation->setContentsMargins(20, 10, 20, 20);
  navigation->setSpacing(10);
  auto* dots = new PageDots;
  // The member has a more general type than PageDots; showStep casts it back, so nothing else may
  // be stored in it.
  m_dots = dots;
  navigation->addWidget(dots, 0, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(20);
  buttons->addStretch();
  m_back = new QPushButton(LocalizedStrings::localized(QStringLiteral("welcome.back")));
  m_back->setFixedWidth(80);
  m_back->setFlat(true);
  m_back->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; padding: 8px; }"
                                       "QPushButton:focus { text-decoration: underline; }"));
  // The hidden Back button keeps its 80 px on the first page. Without this, Next would jump
  // sideways between the first and the second page.
  QSizePolicy keepPlace = m_back->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  m_back->setSizePolicy(keepPlace);
  m_next = new QPushButton(LocalizedStrings::localized(QStringLiteral("welcome.next")));
  m_next->setFixedWidth(100);
  m_next->setStyleSheet(buttonStyle(8));
  // Pressing Enter in the dialog activates Next unless another button takes the key.
  m_next->setDefault(true);
  buttons->addWidget(m_back);
  buttons->addWidget(m_next);
  buttons->addStretch();
  navigation->addLayout(buttons);
  root->addLayout(navigation);

  // The buttons change the flow and leave the widgets alone; showStep does the rest when
  // stepChanged arrives. A step changed from anywhere else is therefore shown in the same way.
  connect(m_back, &QPushButton::clicked, this, [this] { m_flow.previousStep(); });
  connect(m_next, &QPushButton::clicked, this, [this] {
    if (m_flow.currentStep() == WelcomeFlow::Step::ready)
      m_flow.markWelcomeAsShown();
    else
      m_flow.nextStep();
  });
  connect(&m_flow, &WelcomeFlow::stepChanged, this, [this] { showStep(); });
  // A setting changed elsewhere while the window is open shows at once.
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    // The hotkey is stored in two settings, and a change of either one redraws the texts from
    // both.
    if (key == Settings::popupHistoryHotkeyModifiers.key() ||
        key == Settings::popupHistoryHotkeyKeyCode.key())
      syncQuickPaste();
    if (key == Settings::useMinimalListStyle.key() || key == Settings::useCardBasedLayout.key())
      syncListStyle();
    if (key == Settings::isCloudSyncEnabled.key()) syncCloudSync();
    if (key == Settings::startAtLogin.key()) syncStartAtLogin();
  });
  // An autostart record that could not be written is said in place of the confirmation.
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("startAtLoginFailed"), this, [this](const Notification& notification) {
        // The text and the flag are set before syncStartAtLogin, which reads the flag to pick the
        // orange border and to keep the line visible even when the stored value is off.
        m_startAtLoginConfirmation->setText(
            tr("Start at login could not be changed: %1")
                .arg(notification.userInfo.value(QStringLiteral("error")).toString()));
        m_startAtLoginFailed = true;
        syncStartAtLogin();
      });
  // Fills in the values that the pages were built without. Start at login is left to showEvent,
  // which first makes sure that a value is stored.
  syncQuickPaste();
  syncListStyle();
  syncCloudSync();
  showStep();
  DebugLog::console(QStringLiteral("[welcome][WelcomeWindowController] init completed"));
}

// The first page: the icon, title and introduction on the left, the features on the right. The
// text comes from localized keys and nothing on it changes later, so it needs no sync method.
QWidget* WelcomeWindow::makeWelcomePage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(30, 30, 30, 10);
  layout->setSpacing(28);

  auto* left = new QVBoxLayout;
  left->setSpacing(24);
  left->addStretch();
  QLabel* icon = symbol(QStringLiteral("doc.on.clipboard"), 80, kBlue);
  left->addWidget(icon, 0, Qt::AlignHCenter);
  // The class name is needed here: the new label is also called title, and it already hides the
  // static method inside its own initializer.
  QLabel* title = text(WelcomeWindow::title(), 26, true);
  title->setAlignment(Qt::AlignCenter);
  left->addWidget(title);
  QLabel* intro = text(LocalizedStrings::localized(QStringLiteral("welcome.intro")),
                       0, false, 0.8);
  intro->setAlignment(Qt::AlignCenter);
  left->addWidget(intro);
  left->addStretch();
  // The columns share the width 2 to 3. At 700 px, less the margins of 60 and the gap of 28, that
  // is about 245 and 367 px, unless a minimum width pushes them apart.
  layout->addLayout(left, 2);

  auto* right = new QVBoxLayout;
  right->setSpacing(12);
  right->addStretch();
  QLabel* heading = text(LocalizedStrings::localized(QStringLiteral("welcome.features")), 20, true);
  heading->setContentsMargins(0, 0, 0, 8);
  right->addWidget(heading);
  struct Feature {
    const char* icon;
    QColor colour;
    // The loop below appends the endings, so "welcome.feature.pin" is looked up as
    // "welcome.feature.pin.title" and "welcome.feature.pin.description". A new feature needs both
    // strings.
    const char* key;  // with ".title" and ".description"
  };
  const Feature features[] = {
      {"clock.arrow.circlepath", kBlue, "welcome.feature.history"},
      {"magnifyingglass", QColor(175, 82, 222), "welcome.feature.search"},
      {"pin.fill", QColor(255, 149, 0), "welcome.feature.pin"},
      {"cloud", kBlue, "welcome.feature.sync"},
      {"arrow.triangle.2.circlepath", QColor(175, 82, 222), "welcome.feature.transformations"},
      {"desktopcomputer", QColor(88, 86, 214), "welcome.feature.preview"},
  };
  for (const Feature& feature : features)
    right->addWidget(new CompactFeatureRow(
        QLatin1String(feature.icon), feature.colour,
        LocalizedStrings::localized(QLatin1String(feature.key) + QStringLiteral(".title")),
        LocalizedStrings::localized(QLatin1String(feature.key) + QStringLiteral(".description"))));
  right->addStretch();
  layout->addLayout(right, 3);
  return page;
}

QString WelcomeWindow::title() {
  return LocalizedStrings::localized(QStringLiteral("welcome.title"));
}

QString WelcomeWindow::hotkeyText(qint64 modifierMask, qint64 keyCode) {
  // Named as the Shortcuts page names it.
  return ShortcutRecorder::hotkeyDisplayString(modifierMask, keyCode);
}

// A page for looking at: the panel is a drawing made of labels and nothing in it can be clicked.
// It keeps m_demoIcon, which startMotions sets pulsing.
QWidget* WelcomeWindow::makeOpenWindowDemoPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(40, 30, 40, 10);
  layout->setSpacing(32);
  layout->addStretch();
  QLabel* title = text(tr("Open Zelkora Anytime"), 28, true);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  // An imitation of a desktop panel with the program's icon among the tray icons: an
  // applications button and a tray, as most Linux desktops have, no one desktop's own words.
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("demoPanel"));
  panel->setFixedSize(420, 36);
  panel->setStyleSheet(QStringLiteral("#demoPanel { background: rgba(0, 0, 0, 90); border-radius: 8px; }"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(14);
  QLabel* applications = symbol(QStringLiteral("square.grid.3x3"), 16, Qt::white);
  applications->setObjectName(QStringLiteral("demoApplicationsButton"));
  row->addWidget(applications);
  row->addStretch();
  // The program's icon pulses for as long as the window is open.
  m_demoIcon = new MotionLabel(1.3);
  m_demoIcon->setObjectName(QStringLiteral("demoTrayIcon"));
  m_demoIcon->setPicture(SymbolIcon::pixmap(QStringLiteral("doc.on.clipboard"), 18, Qt::white,
                                            devicePixelRatioF()),
                         QSize(18, 18));
  row->addWidget(m_demoIcon);
  row->addWidget(symbol(QStringLiteral("wifi"), 16, Qt::white));
  row->addWidget(symbol(QStringLiteral("battery.100"), 16, Qt::white));
  // Always the 12-hour clock with the locale's day period, whatever the user's own clock.
  row->addWidget(text(QLocale().toString(QTime::currentTime(), QStringLiteral("h:mm AP")), 0, false));
  layout->addWidget(panel, 0, Qt::AlignHCenter);
  QLabel* instruction = text(tr("Click the Zelkora icon in the system tray to open your clipboard history anytime."), 15, false, 0.85);
  instruction->setAlignment(Qt::AlignCenter);
  layout->addWidget(instruction);
  layout->addStretch();
  return page;
}

// Builds the page around a hotkey that it does not know yet. The title, the first row and the key
// caps are kept in members, and syncQuickPaste fills them at the end of the constructor and after
// each change of the hotkey settings.
QWidget* WelcomeWindow::makeQuickPastePage() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(30, 30, 30, 10);
  columns->setSpacing(30);
  auto* layout = new QVBoxLayout;
  layout->setSpacing(20);
  columns->addLayout(layout, 1);
  layout->addStretch();
  m_quickPasteTitle = text(QString(), 26, true);
  layout->addWidget(m_quickPasteTitle);
  layout->addWidget(text(tr("Access your clipboard instantly from anywhere"), 15, false, 0.8));
  struct Row {
    const char* icon;
    QColor colour;
    const char* title;
    const char* description;
  };
  // The texts are only marked for translation here and are translated by tr in the loop. The
  // context in the macro has to equal the class name, because tr looks them up under it.
  const Row rows[] = {
      {"keyboard", kBlue, "\x01",
       QT_TRANSLATE_NOOP("WelcomeWindow", "Opens the quick paste window instantly")},
      {"cursorarrow.click", kGreen, QT_TRANSLATE_NOOP("WelcomeWindow", "One-Click Pasting"),
       QT_TRANSLATE_NOOP("WelcomeWindow", "Click once on any item to paste immediately")},
      {"doc.on.doc.fill", QColor(175, 82, 222),
       QT_TRANSLATE_NOOP("WelcomeWindow", "History & Snippets"),
       QT_TRANSLATE_NOOP("WelcomeWindow", "Access both clipboard history and saved snippets")},
      {"location", QColor(255, 149, 0), QT_TRANSLATE_NOOP("WelcomeWindow", "Cursor Positioning"),
       QT_TRANSLATE_NOOP("WelcomeWindow", "Pastes directly where your cursor is located")},
  };
  for (const Row& row : rows) {
    QWidget* widget =
        featureRow(QLatin1String(row.icon), row.colour, tr(row.title), tr(row.description));
    // The first row's title shows the hotkey (set by syncQuickPaste).
    for (QLabel* label : widget->findChildren<QLabel*>())
      if (label->text() == QStringLiteral("\x01")) m_quickPasteFirstRow = label;
    layout->addWidget(widget);
  }
  auto* caps = new QHBoxLayout;
  caps->setSpacing(6);
  const QString capStyle = QStringLiteral(
      "color: white; background: rgba(255, 255, 255, 51); border: 1px solid rgba(255, 255, 255, 77);"
      " border-radius: 6px; padding: 2px 8px; font-weight: bold;");
  // The caps of the hotkey's modifiers and key (set by syncQuickPaste).
  m_quickPasteModifiers = new QLabel(tr("Alt"));
  m_quickPasteModifiers->setStyleSheet(capStyle);
  caps->addWidget(m_quickPasteModifiers);
  m_quickPastePlus = text(tr("+"), 14, false, 0.8);
  caps->addWidget(m_quickPastePlus);
  m_quickPasteKey = new QLabel;
  m_quickPasteKey->setStyleSheet(capStyle);
  caps->addWidget(m_quickPasteKey);
  // The hint pulses for as long as the window is open.
  m_tryIt = new MotionLabel(1.05);
  m_tryIt->setObjectName(QStringLiteral("tryItHint"));
  m_tryIt->setText(tr("Try it now!"));
  QFont hint = m_tryIt->font();
  hint.setPointSizeF(14);
  hint.setWeight(QFont::Medium);
  m_tryIt->setFont(hint);
  m_tryIt->setTextColour(kBlue);
  caps->addSpacing(6);
  caps->addWidget(m_tryIt);
  caps->addStretch();
  layout->addLayout(caps);
  layout->addStretch();

  // A picture of the panel, breathing slowly.
  initWelcomePictures();
  const QPixmap panel(QStringLiteral(":/ZelkoraWelcome/quick-paste.png"));
  m_quickPastePicture = new MotionLabel(1.02);
  m_quickPastePicture->setObjectName(QStringLiteral("quickPastePicture"));
  m_quickPastePicture->setAccessibleName(tr("The Quick Paste panel"));
  // If the picture cannot be loaded, the label stays without one and the page still works;
  // startMotions may still scale it.
  if (!panel.isNull()) {
    // Takes the largest size within 240 by 400 that keeps the proportions. A picture of 480 by
    // 1000 would be limited by its height and drawn at 192 by 400.
    const QSize fitted = panel.size().scaled(QSize(240, 400), Qt::KeepAspectRatio);
    m_quickPastePicture->setPicture(panel, fitted, 16, true);
  }
  columns->addWidget(m_quickPastePicture, 0, Qt::AlignCenter);
  return page;
}

// Writes the stored hotkey into the title, the first row and the key caps. It reads everything
// from the settings again and keeps no state, so it can be called at any time once the page
// exists.
void WelcomeWindow::syncQuickPaste() {
  UserDefaults& settings = UserDefaults::standard();
  const QString hotkey = hotkeyText(Settings::popupHistoryHotkeyModifiers.get(settings),
                                    Settings::popupHistoryHotkeyKeyCode.get(settings));
  QString title = tr("Quick Paste with Alt+Z");
  // The sentence is translated first and the hotkey is put in afterwards. A translation must
  // therefore keep "Alt+Z" letter for letter, or it goes on showing that text whatever the hotkey
  // is.
  title.replace(QStringLiteral("Alt+Z"), hotkey);
  m_quickPasteTitle->setText(title);
  QString first = tr("Press Alt+Z");
  first.replace(QStringLiteral("Alt+Z"), hotkey);
  if (m_quickPasteFirstRow) {
    m_quickPasteFirstRow->setText(first);
    // The label's parent is the row from featureRow, whose spoken name was built from the marker
    // character. It is rebuilt here so that a screen reader hears the same hotkey as is shown.
    m_quickPasteFirstRow->parentWidget()->setAccessibleName(
        first + QStringLiteral(": ") + tr("Opens the quick paste window instantly"));
  }
  const QString key = keyName(Settings::popupHistoryHotkeyKeyCode.get(settings));
  m_quickPasteKey->setText(key.isEmpty() ? QStringLiteral("Z") : key);
  // Splits the hotkey's text into caps. With "Ctrl+Shift+V" and the key name "V", the last part is
  // dropped and the modifier cap reads "Ctrl + Shift".
  QStringList modifiers = hotkey.split(QLatin1Char('+'));
  if (!modifiers.isEmpty() && !key.isEmpty() && modifiers.last() == key) modifiers.removeLast();
  const QString modifierText = modifiers.join(QStringLiteral(" + "));
  m_quickPasteModifiers->setText(modifierText);
  // A hotkey without modifiers leaves an empty text; the cap and the plus sign are then hidden, so
  // the key does not stand behind an empty box.
  m_quickPasteModifiers->setVisible(!modifierText.isEmpty());
  m_quickPastePlus->setVisible(!modifierText.isEmpty());
}

// Builds the three style cards and the two buttons for trying a style out. A click on a card just
// writes settings; the highlight follows through the valueChanged connection and syncListStyle.
QWidget* WelcomeWindow::makeListStylePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(40, 30, 40, 10);
  layout->setSpacing(28);
  layout->addStretch();
  QLabel* title = text(tr("Pick Your List Style"), 28, true);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  QLabel* subtitle = text(tr("Watch the list change as you select different styles!"), 14, false, 0.8);
  subtitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(subtitle);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Light glass buttons with a symbol before the text.
  const QString glass = QStringLiteral(
      "QPushButton { color: white; font-weight: 500; border-radius: 8px; padding: 8px 16px;"
      " background: rgba(255, 255, 255, 51); border: 1px solid rgba(255, 255, 255, 77); }"
      "QPushButton:focus { border: 2px solid white; }"
      "QPushButton:pressed { background: rgba(255, 255, 255, 90); }");
  auto* preview = new QPushButton(tr("Show Preview"));
  preview->setStyleSheet(glass);
  preview->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("eye.fill"), 14, Qt::white, devicePixelRatioF())));
  auto* samples = new QPushButton(tr("Add Sample Entries"));
  samples->setStyleSheet(glass);
  samples->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("plus.square.on.square"), 14, Qt::white,
                                            devicePixelRatioF())));
  buttons->addWidget(preview);
  buttons->addWidget(samples);
  buttons->addStretch();
  layout->addLayout(buttons);
  auto* cards = new QHBoxLayout;
  cards->setSpacing(24);
  cards->addStretch();
  // The place in this array is the style's number: 0 minimal, 1 normal, 2 card. The click handler
  // below and syncListStyle rely on the same numbers, and m_styleCards keeps the same order.
  const std::pair<StyleOptionCard::Style, const char*> styles[] = {
      {StyleOptionCard::Style::minimal, QT_TRANSLATE_NOOP("WelcomeWindow", "Minimal")},
      {StyleOptionCard::Style::normal, QT_TRANSLATE_NOOP("WelcomeWindow", "Normal")},
      {StyleOptionCard::Style::card, QT_TRANSLATE_NOOP("WelcomeWindow", "Cards")}};
  for (int i = 0; i < 3; ++i) {
    auto* card = new StyleOptionCard(styles[i].first, tr(styles[i].second));
    cards->addWidget(card);
    m_styleCards << card;
    connect(card, &QPushButton::clicked, this, [i] {
      // Both flags on every choice: minimal, normal, card.
      Settings::useMinimalListStyle.set(i == 0);
      Settings::useCardBasedLayout.set(i == 2);
    });
  }
  cards->addStretch();
  layout->addLayout(cards);
  layout->addStretch();
  connect(preview, &QPushButton::clicked, this, [] {
    // Posts a notification and leaves the opening to whoever observes it, so this page needs no
    // pointer to the history panel.
    NotificationCenter::defaultCenter().post(AppNotifications::showStatusBarPopover());
  });
  connect(samples, &QPushButton::clicked, this, [] {
    // There may be no current history, in which case the click does nothing.
    if (ClipboardManager* history = ClipboardManager::current()) history->loadSampleItems(true);
  });
  return page;
}

// Turns the two stored flags back into one card number and marks that card, unmarking the others
// in the same pass.
void WelcomeWindow::syncListStyle() {
  const UserDefaults& settings = UserDefaults::standard();
  // The minimal flag is asked first, so it wins if both flags are stored as true.
  const int current = Settings::useMinimalListStyle.get(settings)  ? 0
                      : Settings::useCardBasedLayout.get(settings) ? 2
                                                                   : 1;
  // The chosen card grows on a spring; before the window is on screen it is drawn at once.
  for (int i = 0; i < m_styleCards.size(); ++i) m_styleCards[i]->setSelected(i == current, isVisible());
}

// Builds the switch, the checklist and the confirmation line. The state of the switch and of the
// line is set by syncCloudSync, which the constructor calls after the pages exist.
QWidget* WelcomeWindow::makeSyncPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(60, 30, 60, 10);
  layout->setSpacing(20);
  layout->addStretch();
  layout->addWidget(symbol(QStringLiteral("icloud.fill"), 72, kBlue), 0, Qt::AlignHCenter);
  QLabel* title = text(tr("Sync Clipboard Across Your Computers"), 28, true);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  QLabel* subtitle = text(tr("Zelkora keeps your history in its cloud database: the one built into "
                             "Zelkora, or a PostgreSQL server you choose in the settings."),
                          14, false, 0.8);
  subtitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(subtitle);
  m_cloudSync = new QCheckBox(tr("Enable Sync"));
  m_cloudSync->setAccessibleName(m_cloudSync->text());
  m_cloudSync->setStyleSheet(QStringLiteral(
      "QCheckBox { color: white; spacing: 12px; }"
      "QCheckBox::indicator { width: 18px; height: 18px; border-radius: 4px;"
      " border: 2px solid rgba(255, 255, 255, 180); background: transparent; }"
      "QCheckBox::indicator:checked { border-color: rgb(10, 132, 255); background: rgb(10, 132, 255);"
      " image: url(:/ZelkoraWelcome/checkmark.svg); }"
      "QCheckBox:focus { text-decoration: underline; }"));
  layout->addWidget(m_cloudSync, 0, Qt::AlignHCenter);
  auto* checklist = new QVBoxLayout;
  checklist->setSpacing(8);
  checklist->addWidget(text(tr("Before You Turn Sync On"), 0, true));
  for (const char* item :
       {QT_TRANSLATE_NOOP("WelcomeWindow", "Use the same cloud database on every computer"),
        QT_TRANSLATE_NOOP("WelcomeWindow",
                          "For a PostgreSQL server: its address and login in the settings"),
        QT_TRANSLATE_NOOP("WelcomeWindow", "Keep enough space for the history on the server")})
    checklist->addWidget(featureRow(QStringLiteral("info.circle"), kBlue, tr(item), QString()));
  layout->addLayout(checklist);
  m_cloudSyncConfirmation = text(tr("Great! Zelkora will sync with these settings."), 0, false, 0.9);
  layout->addWidget(m_cloudSyncConfirmation);
  // The button is made only when there is something to open, so it cannot be a button that does
  // nothing.
  if (m_openSyncSettings) {
    auto* settings = new QPushButton(tr("Open Sync Settings…"));
    settings->setFlat(true);
    settings->setStyleSheet(QStringLiteral("QPushButton { color: rgb(100, 170, 255); border: none; }"
                                           "QPushButton:focus { text-decoration: underline; }"));
    layout->addWidget(settings, 0, Qt::AlignHCenter);
    connect(settings, &QPushButton::clicked, this, [this] {
      if (m_openSyncSettings) m_openSyncSettings();
    });
  }
  layout->addStretch();
  // A click by the user writes the setting, and the confirmation follows when valueChanged
  // arrives. syncCloudSync changes the box with its signals blocked, so a stored value is not
  // written back by this handler.
  connect(m_cloudSync, &QCheckBox::toggled, this,
          [](bool on) { Settings::isCloudSyncEnabled.set(on); });
  return page;
}

// Brings the switch and the confirmation line in step with the setting. On screen the line moves;
// otherwise its final state is set directly. Calling it again without a change does nothing
// visible once the line has settled.
void WelcomeWindow::syncCloudSync() {
  // A missing setting counts as on.
  const bool on = Settings::isCloudSyncEnabled.get();
  if (m_cloudSync->isChecked() != on) {
    // Without the blocker, setChecked would emit toggled and the handler would write the setting
    // that was just read.
    const QSignalBlocker quiet(m_cloudSync);
    m_cloudSync->setChecked(on);
  }
  // On screen, the confirmation slides in and out on the page's spring.
  const bool animate = isVisible() && m_cloudSyncConfirmation->parentWidget()->isVisible();
  if (!animate) {
    // A motion still running has to be stopped first, or it would go on changing the height after
    // the lines below. The height limit and the effect are then cleared, so nothing of a
    // half-finished motion remains.
    Motion::stop(m_cloudSyncConfirmation, "height");
    m_cloudSyncConfirmation->setMaximumHeight(QWIDGETSIZE_MAX);
    m_cloudSyncConfirmation->setGraphicsEffect(nullptr);
    m_cloudSyncConfirmation->setVisible(on);
  } else if (on && (m_cloudSyncConfirmation->isHidden() ||
                    Motion::isRunning(m_cloudSyncConfirmation, "height"))) {
    // Reached when the line is hidden, and also when its height is still moving: a switch turned
    // off and quickly on again finds the line not hidden yet but partly collapsed, and it has to
    // open again.
    m_cloudSyncConfirmation->show();
    Motion::revealHeight(m_cloudSyncConfirmation, kSettingSpring);
  } else if (!on && !m_cloudSyncConfirmation->isHidden()) {
    // Skipped when the line is already hidden, so a repeated "off" starts no second collapse.
    Motion::collapseHeight(m_cloudSyncConfirmation, kSettingSpring);
  }
}

// Builds the switch inside a bordered card, and the line below it. The border is not styled here:
// syncStartAtLogin paints it, finding the card by its object name, and showEvent calls that before
// the window's first use.
QWidget* WelcomeWindow::makeStartAtLoginPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(40, 30, 40, 10);
  layout->setSpacing(32);
  layout->addStretch();
  layout->addWidget(symbol(QStringLiteral("power"), 80, kGreen), 0, Qt::AlignHCenter);
  QLabel* title = text(LocalizedStrings::localized(QStringLiteral("welcome.login.title")), 28, true);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  QLabel* subtitle = text(LocalizedStrings::localized(QStringLiteral("welcome.login.subtitle")), 14, false, 0.8);
  subtitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(subtitle);

  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("startAtLoginCard"));
  auto* cardLayout = new QHBoxLayout(card);
  cardLayout->setContentsMargins(40, 20, 40, 20);
  cardLayout->setSpacing(16);
  m_startAtLogin = new QCheckBox(LocalizedStrings::localized(QStringLiteral("welcome.login.toggle")));
  m_startAtLogin->setAccessibleName(m_startAtLogin->text());
  QFont large = m_startAtLogin->font();
  // Scales the user's own font size and sets no fixed one: 10 points become 14.
  large.setPointSizeF(large.pointSizeF() * 1.4);
  m_startAtLogin->setFont(large);
  m_startAtLogin->setStyleSheet(QStringLiteral(
      "QCheckBox { color: white; spacing: 16px; }"
      "QCheckBox::indicator { width: 20px; height: 20px; border-radius: 5px;"
      " border: 2px solid rgba(255, 255, 255, 180); background: transparent; }"
      "QCheckBox::indicator:checked { border-color: rgb(52, 199, 89); background: rgb(52, 199, 89);"
      " image: url(:/ZelkoraWelcome/checkmark.svg); }"
      "QCheckBox:focus { text-decoration: underline; }"));
  // Reversing the direction puts the box to the right of its text, as switches in a settings list
  // are often placed.
  m_startAtLogin->setLayoutDirection(Qt::RightToLeft);
  cardLayout->addWidget(m_startAtLogin);
  layout->addWidget(card, 0, Qt::AlignHCenter);
  m_startAtLoginConfirmation = text(LocalizedStrings::localized(QStringLiteral("welcome.login.confirmation")), 0, false, 0.9);
  m_startAtLoginConfirmation->setAlignment(Qt::AlignCenter);
  // The line keeps its height while hidden, so the switch does not move under the pointer when the
  // line comes or goes.
  QSizePolicy keepPlace = m_startAtLoginConfirmation->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  m_startAtLoginConfirmation->setSizePolicy(keepPlace);
  layout->addWidget(m_startAtLoginConfirmation);
  layout->addStretch();

  connect(m_startAtLogin, &QCheckBox::toggled, this, [this](bool on) {
    // The old failure is cleared before the setting is written. If the write fails at once, the
    // startAtLoginFailed observer puts its message and flag back during the call; clearing them
    // afterwards would wipe out that message.
    m_startAtLoginFailed = false;
    m_startAtLoginConfirmation->setText(
        LocalizedStrings::localized(QStringLiteral("welcome.login.confirmation")));
    // Also writes when nothing is stored yet, even if the value read equals the new one, so that
    // the user's choice is recorded as a choice. An unchanged stored value is not written again.
    if (Settings::startAtLogin.get() != on || !Settings::startAtLogin.isStored())
      Settings::startAtLogin.set(on);
    syncStartAtLogin();
  });
  return page;
}

// Builds the last page with its check mark and content invisible; the entrance in startMotions
// brings both in. The order of the parts matters, because the layout variable changes its meaning
// halfway through.
QWidget* WelcomeWindow::makeReadyPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(80, 30, 80, 10);
  layout->setSpacing(28);
  layout->addStretch();
  // The check mark: a green ring with a check, grown into view when the window opens.
  const qreal ratio = devicePixelRatioF();
  // The pixmap is made in device pixels and told its ratio, so the painting below can use a 100 by
  // 100 canvas. At a ratio of 2 it holds 200 by 200 pixels.
  QPixmap badge(QSize(100, 100) * ratio);
  badge.setDevicePixelRatio(ratio);
  badge.fill(Qt::transparent);
  {
    // The painter lives in a block of its own, so painting has ended before the pixmap is handed
    // to the label.
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kGreen, 4));
    // The pen is 4 px wide and reaches 2 px to either side of the path. An inset of 2 therefore
    // puts the ring's outer edge exactly on the border of the pixmap, uncut.
    painter.drawEllipse(QRectF(2, 2, 96, 96));
    const QPixmap check = SymbolIcon::pixmap(QStringLiteral("checkmark"), 56, kGreen, ratio);
    // A 56 px check in a badge of 100 px is centred at (100 - 56) / 2 = 22.
    painter.drawPixmap(QPointF(22, 22), check);
  }
  m_readyCheckmark = new MotionLabel(1.0);
  m_readyCheckmark->setObjectName(QStringLiteral("readyCheckmark"));
  m_readyCheckmark->setPicture(badge, QSize(100, 100));
  m_readyCheckmark->setFixedHeight(120);
  // These are the values the entrance starts from: 0.5 + 0.5 * 0 and 0. With others, the badge
  // would be seen at full size during the delay and then jump.
  m_readyCheckmark->setScale(0.5);
  m_readyCheckmark->setOpacity(0);
  layout->addWidget(m_readyCheckmark, 0, Qt::AlignHCenter);
  // Everything below fades in with the check mark.
  m_readyContent = new QWidget;
  m_readyContent->setObjectName(QStringLiteral("readyContent"));
  // The effect makes the whole block fade as one. It belongs to m_readyContent and is removed when
  // the entrance ends.
  auto* contentEffect = new QGraphicsOpacityEffect(m_readyContent);
  contentEffect->setOpacity(0);
  m_readyContent->setGraphicsEffect(contentEffect);
  auto* content = new QVBoxLayout(m_readyContent);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(28);
  layout->addWidget(m_readyContent);
  // From here on the variable means the inner layout, so what is added next fades in with the
  // block. The page's own layout is reached below through page->layout().
  layout = content;
  QLabel* title = text(LocalizedStrings::localized(QStringLiteral("welcome.ready.title")), 30, true);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  QLabel* summary = text(LocalizedStrings::localized(QStringLiteral("welcome.ready.summary")),
                         14, false, 0.8);
  summary->setAlignment(Qt::AlignCenter);
  layout->addWidget(summary);
  for (const char* item : {"welcome.ready.item.history", "welcome.ready.item.appearance",
                           "welcome.ready.item.workflow"})
    layout->addWidget(featureRow(QStringLiteral("checkmark.circle.fill"), kGreen,
                                 LocalizedStrings::localized(QLatin1String(item)), QString()));
  // Update checks are the user's to allow; a package is updated by the package manager.
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  const bool fromPackage = program.startsWith(QStringLiteral("/usr/")) &&
                           !program.startsWith(QStringLiteral("/usr/local/"));
  if (!fromPackage) {
    auto* updates = new QCheckBox(tr("Check for updates automatically"));
    updates->setObjectName(QStringLiteral("welcomeUpdateChecks"));
    updates->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    updates->setChecked(Settings::automaticUpdateChecks.get());
    connect(updates, &QCheckBox::toggled, this,
            [](bool on) { Settings::automaticUpdateChecks.set(on); });
    layout->addWidget(updates, 0, Qt::AlignHCenter);
  }
  auto* open = new QPushButton(LocalizedStrings::localized(QStringLiteral("welcome.ready.open")));
  // The appended rule comes later with the same selector, so its padding replaces the one from
  // buttonStyle while the colours and the radius stay.
  open->setStyleSheet(buttonStyle(12) + QStringLiteral("QPushButton { padding: 14px 40px; }"));
  open->setMaximumWidth(250);
  layout->addWidget(open, 0, Qt::AlignHCenter);
  // Goes to the page's outer layout, to balance the stretch at the top. The cast holds because the
  // page was given a QVBoxLayout at the start of this method.
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  connect(open, &QPushButton::clicked, this, [this] {
    // The welcome is marked as shown before the history is opened, in the same way as with Next on
    // this page.
    m_flow.markWelcomeAsShown();
    if (m_openHistory) m_openHistory();
  });
  return page;
}

// Brings the switch, the line under it and the card's border in step with the stored setting and
// the failure flag. It runs on showing, on each toggle, on a change of the setting and on a
// failure, so it must cope with being called again in the middle of a motion.
void WelcomeWindow::syncStartAtLogin() {
  const bool stored = Settings::startAtLogin.get();
  if (m_startAtLogin->isChecked() != stored) {
    // With its signals blocked, the box can be put back after a failed change without running the
    // toggled handler, which would clear the failure message.
    const QSignalBlocker quiet(m_startAtLogin);
    m_startAtLogin->setChecked(stored);
  }
  // The line under the switch shows while it is on, or while it says the change failed.
  const bool on = stored || m_startAtLoginFailed;
  // On screen, the confirmation fades in or out in its place and the card's border turns
  // green (or orange, when the change failed) or back on the page's spring.
  QWidget* card = findChild<QWidget*>(QStringLiteral("startAtLoginCard"));
  const bool animate = isVisible() && card && card->isVisible();
  const QColor accent = m_startAtLoginFailed ? kFailureOrange : kGreen;
  // Mixes the border from faint white at 0 to the accent at 1. Halfway to green gives roughly
  // (154, 227, 172) with an alpha of 166. The accent is captured by value because the motion calls
  // this after the method has returned.
  const auto paintBorder = [accent](QWidget* card, double p) {
    const QColor off(255, 255, 255, 77);
    // A spring can run past its target, and colour parts outside 0 to 1 are not valid for
    // fromRgbF.
    const double t = std::clamp(p, 0.0, 1.0);
    const QColor mixed = QColor::fromRgbF(
        float(off.redF() + (accent.redF() - off.redF()) * t),
        float(off.greenF() + (accent.greenF() - off.greenF()) * t),
        float(off.blueF() + (accent.blueF() - off.blueF()) * t),
        float(off.alphaF() + (accent.alphaF() - off.alphaF()) * t));
    // The selector with the object name keeps the background and the border off the checkbox
    // inside the card. The border stays 2 px wide throughout, so the layout does not shift while
    // its colour changes.
    card->setStyleSheet(QStringLiteral("#startAtLoginCard { background: rgba(255, 255, 255, 26);"
                                       " border-radius: 16px; border: 2px solid rgba(%1, %2, %3, %4); }")
                            .arg(mixed.red()).arg(mixed.green()).arg(mixed.blue()).arg(mixed.alpha()));
  };
  QLabel* confirmation = m_startAtLoginConfirmation;
  auto* fade = qobject_cast<QGraphicsOpacityEffect*>(confirmation->graphicsEffect());
  if (!fade) {
    // Made on the first call and reused afterwards. It starts at the target opacity, so the first
    // call has no fade to show.
    fade = new QGraphicsOpacityEffect(confirmation);
    fade->setOpacity(on ? 1 : 0);
    confirmation->setGraphicsEffect(fade);
  }
  const double target = on ? 1 : 0;
  if (!animate) {
    // Running motions are stopped before the final values are set, since their next step would
    // overwrite them. m_startAtLoginBorder is set too, so that a later motion starts from what is
    // on screen.
    Motion::stop(confirmation, "fade");
    if (card) Motion::stop(card, "border");
    fade->setOpacity(target);
    confirmation->setVisible(on);
    m_startAtLoginBorder = target;
    if (card) paintBorder(card, target);
    return;
  }
  // Shown before the fade in, while the fade out hides the line only at its end; in both
  // directions the label is visible for as long as its opacity moves.
  if (on) confirmation->show();
  // The motions go on after this method returns, so their callbacks hold guarded pointers that
  // become null if a widget or the effect is deleted meanwhile.
  QPointer<QLabel> guarded(confirmation);
  QPointer<QGraphicsOpacityEffect> effect(fade);
  // Starts from the opacity of this moment and not from 0 or 1, so a switch flipped back halfway
  // turns round without a jump.
  Motion::run(
      confirmation, "fade", effect->opacity(), target, kSettingSpring,
      [effect](double p) {
        if (effect) effect->setOpacity(std::clamp(p, 0.0, 1.0));
      },
      [guarded, on] {
        // Only a fade out ends in hiding; after a fade in the label stays.
        if (guarded && !on) guarded->hide();
      });
  QPointer<QWidget> guardedCard(card);
  // The border has no property to read its progress from, so m_startAtLoginBorder keeps it from
  // step to step and gives the start value when the direction changes.
  Motion::run(card, "border", m_startAtLoginBorder, target, kSettingSpring,
              [this, guardedCard, paintBorder](double p) {
                m_startAtLoginBorder = p;
                if (guardedCard) paintBorder(guardedCard, p);
              });
}

// Puts the window on the flow's current step: the page, the dots, Back, and the text of Next. The
// constructor calls it once for the first step, when the window is not visible and no fade is
// started.
void WelcomeWindow::showStep() {
  const int index = static_cast<int>(m_flow.currentStep());
  // A step change cross-fades: the page left fades out over the one coming.
  if (isVisible() && index != m_pages->currentIndex() && m_pages->currentWidget())
    Motion::leave(m_pages->currentWidget(), Motion::Curve::easeInOut(kStepFadeSeconds), 1.0);
  // The stack is switched after the fade has been given the old page; from here on currentWidget()
  // is the new one.
  m_pages->setCurrentIndex(index);
  static_cast<PageDots*>(m_dots)->setCurrent(index);
  const bool first = index == 0;
  m_back->setVisible(!first);
  m_back->setEnabled(!first);
  // On the last page the same button closes the welcome, matching the test in its click handler.
  m_next->setText(LocalizedStrings::localized(m_flow.currentStep() == WelcomeFlow::Step::ready
                                                  ? QStringLiteral("welcome.close")
                                                  : QStringLiteral("welcome.next")));
}

// Runs at each showing. The missing setting is stored first, so that syncStartAtLogin reads a
// settled value; the motions are started once, and on later showings the loops that hideEvent
// paused go on from where they stopped.
void WelcomeWindow::showEvent(QShowEvent* event) {
  // The page's switch shows the stored value; a first showing stores "off" where nothing is.
  if (!Settings::startAtLogin.isStored()) Settings::startAtLogin.set(false);
  syncStartAtLogin();
  QDialog::showEvent(event);
  if (!m_motionsStarted) startMotions();
  for (QVariantAnimation* loop : loops())
    if (loop->state() == QAbstractAnimation::Paused) loop->resume();
}

// Pauses the loops and does not stop them, so they keep their place and a hidden window does no
// animation work.
void WelcomeWindow::hideEvent(QHideEvent* event) {
  // A window closed with its title-bar button is kept: its loops wait until it shows again.
  for (QVariantAnimation* loop : loops())
    if (loop->state() == QAbstractAnimation::Running) loop->pause();
  QDialog::hideEvent(event);
}

// Finds the endless loops by the name prefix that WelcomeMotion::breathe gives them. Other
// animations below the window, such as a spring still settling, are not in the list and run to
// their end.
QList<QVariantAnimation*> WelcomeWindow::loops() const {
  QList<QVariantAnimation*> found;
  for (QVariantAnimation* animation : findChildren<QVariantAnimation*>())
    if (animation->objectName().startsWith(QStringLiteral("breathe:"))) found << animation;
  return found;
}

// Starts the three loops and the entrance of the last page. It may run just once for a window,
// which m_motionsStarted ensures: a second run would start the entrance again on a page that has
// already come in.
void WelcomeWindow::startMotions() {
  // Every page is on the window from its first showing, so their motions start now, also on
  // the pages not shown yet: the loops run for as long as the window exists, and the last page
  // has come in long before the user gets there.
  m_motionsStarted = true;
  QPointer<MotionLabel> icon(m_demoIcon);
  // 800 ms is half a cycle, so one pulse takes 1.6 s: the icon goes from scale 1.0 and full
  // opacity to 1.3 and 0.7, and back.
  WelcomeMotion::breathe(m_demoIcon, "pulse", 800, [icon](double p) {
    if (!icon) return;
    icon->setScale(1.0 + 0.3 * p);
    icon->setOpacity(1.0 - 0.3 * p);
  });
  QPointer<MotionLabel> picture(m_quickPastePicture);
  // A change of 2 percent over 2 s each way: a picture 240 px wide grows by less than 5 px.
  WelcomeMotion::breathe(m_quickPastePicture, "picture", 2000, [picture](double p) {
    if (picture) picture->setScale(1.0 + 0.02 * p);
  });
  QPointer<MotionLabel> hint(m_tryIt);
  WelcomeMotion::breathe(m_tryIt, "hint", 1000, [hint](double p) {
    if (!hint) return;
    hint->setScale(1.0 + 0.05 * p);
    hint->setOpacity(1.0 - 0.3 * p);
  });
  // The check mark grows in while it and the rest of the last page fade in, 0.3 s from now.
  QPointer<MotionLabel> checkmark(m_readyCheckmark);
  QPointer<QWidget> content(m_readyContent);
  // The delayed call may find the widgets gone, so both are checked when it runs, and again at
  // each step of the motion.
  Dispatch::mainAsyncAfter(kReadyContentDelayMs, this, [checkmark, content] {
    if (!checkmark || !content) return;
    Motion::run(
        checkmark, "entrance", 0, 1, Motion::Curve::spring(0.6, 0.825),
        [checkmark, content](double p) {
          if (!checkmark || !content) return;
          checkmark->setScale(0.5 + 0.5 * p);
          checkmark->setOpacity(p);
          // The effect is looked up at each step and no pointer to it is kept, because the widget
          // owns it and setGraphicsEffect deletes it at the end.
          if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect()))
            effect->setOpacity(std::clamp(p, 0.0, 1.0));
        },
        [content] {
          // Once the block is fully visible the effect is removed, and the content is drawn
          // directly again instead of through an offscreen picture.
          if (content) content->setGraphicsEffect(nullptr);
        });
  });
}

// Shows the window in the middle of the screen with the pointer and brings it to the front. It can
// be called again for a window that was closed or lies behind others.
void WelcomeWindow::present() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  // No screen may lie under the pointer's position, so the primary one is the fallback. If there
  // is none either, the window is shown without being moved.
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // The available area leaves out panels and docks. For an area of 1920 by 1040 at the origin
    // and a window of 700 by 750, the corner goes to (609, 144). The move comes before show, so
    // the window does not appear elsewhere first.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  // Keyboard users can go straight on from Next, whatever control had the focus when the window
  // was last closed.
  m_next->setFocus();
}

// Fills the window with a diagonal gradient that the pages show through. This works because the
// scroll area, its viewport and the stack have their own background filling turned off in the
// constructor.
void WelcomeWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0.0, QColor::fromRgbF(0.08, 0.12, 0.25));
  gradient.setColorAt(0.5, QColor::fromRgbF(0.15, 0.20, 0.35));
  gradient.setColorAt(1.0, QColor::fromRgbF(0.05, 0.08, 0.20));
  painter.fillRect(rect(), gradient);
}
