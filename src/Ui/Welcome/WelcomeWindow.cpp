#include "Ui/Welcome/WelcomeWindow.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "Ui/Welcome/WelcomeFlow.h"
#include "Base/LocalizedStrings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

const QString kStartAtLoginKey = QStringLiteral("startAtLogin");
const QColor kGreen(52, 199, 89);
const QColor kBlue(10, 132, 255);

QLabel* text(const QString& content, int pointSize, bool bold, qreal opacity = 1.0) {
  auto* label = new QLabel(content);
  QFont font = label->font();
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, %1); background: transparent;")
                           .arg(qRound(opacity * 255)));
  return label;
}

QLabel* symbol(const QString& name, int size, const QColor& colour) {
  auto* label = new QLabel;
  const QPixmap pixmap = SymbolIcon::pixmap(name, size, colour, label->devicePixelRatioF());
  label->setPixmap(pixmap);
  label->setFixedSize(size, size);
  label->setAlignment(Qt::AlignCenter);
  label->setAccessibleName(QString());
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
  texts->addWidget(text(title, 0, !description.isEmpty(), 0.95));
  if (!description.isEmpty()) texts->addWidget(text(description, 0, false, 0.7));
  layout->addLayout(texts, 1);
  row->setAccessibleName(description.isEmpty() ? title : title + QStringLiteral(": ") + description);
  return row;
}

// The page dots: one per page, the current one in the accent colour.
class PageDots : public QWidget {
 public:
  explicit PageDots(QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(WelcomeFlow::kStepCount * 16, 12);
  }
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
      painter.drawEllipse(QRectF(i * 16 + 4, 2, 8, 8));
    }
  }

 private:
  int m_current = 0;
};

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

WelcomeWindow::WelcomeWindow(WelcomeFlow& flow, std::function<void()> openHistory, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_flow(flow),
      m_openHistory(std::move(openHistory)) {
  std::printf("[welcome][WelcomeWindowController] init - creating window\n");
  setObjectName(kIdentifier);
  setWindowTitle(kTitle);
  setAccessibleName(kTitle);
  setFixedSize(700, 750);
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette dark = palette();
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::ButtonText, Qt::white);
  setPalette(dark);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  m_pages = new QStackedWidget;
  m_pages->addWidget(makeWelcomePage());
  m_pages->addWidget(makeStartAtLoginPage());
  m_pages->addWidget(makeReadyPage());
  root->addWidget(m_pages, 1);

  auto* navigation = new QVBoxLayout;
  navigation->setContentsMargins(20, 10, 20, 20);
  navigation->setSpacing(10);
  auto* dots = new PageDots;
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
  QSizePolicy keepPlace = m_back->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  m_back->setSizePolicy(keepPlace);
  m_next = new QPushButton(LocalizedStrings::localized(QStringLiteral("welcome.next")));
  m_next->setFixedWidth(100);
  m_next->setStyleSheet(buttonStyle(8));
  m_next->setDefault(true);
  buttons->addWidget(m_back);
  buttons->addWidget(m_next);
  buttons->addStretch();
  navigation->addLayout(buttons);
  root->addLayout(navigation);

  connect(m_back, &QPushButton::clicked, this, [this] { m_flow.previousStep(); });
  connect(m_next, &QPushButton::clicked, this, [this] {
    if (m_flow.currentStep() == WelcomeFlow::Step::ready)
      m_flow.markWelcomeAsShown();
    else
      m_flow.nextStep();
  });
  connect(&m_flow, &WelcomeFlow::stepChanged, this, [this] { showStep(); });
  showStep();
  std::printf("[welcome][WelcomeWindowController] init completed\n");
  std::fflush(stdout);
}

QWidget* WelcomeWindow::makeWelcomePage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(30, 30, 30, 10);
  layout->setSpacing(40);

  auto* left = new QVBoxLayout;
  left->setSpacing(24);
  left->addStretch();
  QLabel* icon = symbol(QStringLiteral("doc.on.clipboard"), 80, kBlue);
  left->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel* title = text(kTitle, 26, true);
  title->setAlignment(Qt::AlignCenter);
  left->addWidget(title);
  QLabel* intro = text(LocalizedStrings::localized(QStringLiteral("welcome.intro")),
                       0, false, 0.8);
  intro->setAlignment(Qt::AlignCenter);
  left->addWidget(intro);
  left->addStretch();
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(16);
  right->addStretch();
  right->addWidget(text(LocalizedStrings::localized(QStringLiteral("welcome.features")), 18, true));
  struct Feature {
    const char* icon;
    QColor colour;
    const char* key;  // with ".title" and ".description"
  };
  const Feature features[] = {
      {"clock.arrow.circlepath", kBlue, "welcome.feature.history"},
      {"magnifyingglass", QColor(175, 82, 222), "welcome.feature.search"},
      {"pin.fill", QColor(255, 149, 0), "welcome.feature.pin"},
  };
  for (const Feature& feature : features)
    right->addWidget(featureRow(
        QLatin1String(feature.icon), feature.colour,
        LocalizedStrings::localized(QLatin1String(feature.key) + QStringLiteral(".title")),
        LocalizedStrings::localized(QLatin1String(feature.key) + QStringLiteral(".description"))));
  right->addStretch();
  layout->addLayout(right, 1);
  return page;
}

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
  large.setPointSizeF(large.pointSizeF() * 1.4);
  m_startAtLogin->setFont(large);
  m_startAtLogin->setStyleSheet(QStringLiteral(
      "QCheckBox { color: white; spacing: 16px; }"
      "QCheckBox::indicator { width: 20px; height: 20px; border-radius: 5px;"
      " border: 2px solid rgba(255, 255, 255, 180); background: transparent; }"
      "QCheckBox::indicator:checked { border-color: rgb(52, 199, 89); background: rgb(52, 199, 89); }"
      "QCheckBox:focus { text-decoration: underline; }"));
  m_startAtLogin->setLayoutDirection(Qt::RightToLeft);
  cardLayout->addWidget(m_startAtLogin);
  layout->addWidget(card, 0, Qt::AlignHCenter);
  m_startAtLoginConfirmation = text(LocalizedStrings::localized(QStringLiteral("welcome.login.confirmation")), 0, false, 0.9);
  m_startAtLoginConfirmation->setAlignment(Qt::AlignCenter);
  QSizePolicy keepPlace = m_startAtLoginConfirmation->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  m_startAtLoginConfirmation->setSizePolicy(keepPlace);
  layout->addWidget(m_startAtLoginConfirmation);
  layout->addStretch();

  connect(m_startAtLogin, &QCheckBox::toggled, this, [this](bool on) {
    if (UserDefaults::standard().boolForKey(kStartAtLoginKey) != on ||
        !UserDefaults::standard().hasStoredValue(kStartAtLoginKey))
      UserDefaults::standard().set(kStartAtLoginKey, on);
    syncStartAtLogin();
  });
  return page;
}

QWidget* WelcomeWindow::makeReadyPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(80, 30, 80, 10);
  layout->setSpacing(28);
  layout->addStretch();
  layout->addWidget(symbol(QStringLiteral("checkmark.circle"), 100, kGreen), 0, Qt::AlignHCenter);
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
  auto* open = new QPushButton(LocalizedStrings::localized(QStringLiteral("welcome.ready.open")));
  open->setStyleSheet(buttonStyle(12) + QStringLiteral("QPushButton { padding: 14px 40px; }"));
  open->setMaximumWidth(250);
  layout->addWidget(open, 0, Qt::AlignHCenter);
  layout->addStretch();
  connect(open, &QPushButton::clicked, this, [this] {
    m_flow.markWelcomeAsShown();
    if (m_openHistory) m_openHistory();
  });
  return page;
}

void WelcomeWindow::syncStartAtLogin() {
  const bool on = UserDefaults::standard().boolForKey(kStartAtLoginKey);
  if (m_startAtLogin->isChecked() != on) {
    const QSignalBlocker quiet(m_startAtLogin);
    m_startAtLogin->setChecked(on);
  }
  m_startAtLoginConfirmation->setVisible(on);
  if (QWidget* card = findChild<QWidget*>(QStringLiteral("startAtLoginCard")))
    card->setStyleSheet(QStringLiteral("#startAtLoginCard { background: rgba(255, 255, 255, 26);"
                                       " border-radius: 16px; border: 2px solid %1; }")
                            .arg(on ? kGreen.name() : QStringLiteral("rgba(255, 255, 255, 77)")));
}

void WelcomeWindow::showStep() {
  const int index = static_cast<int>(m_flow.currentStep());
  m_pages->setCurrentIndex(index);
  static_cast<PageDots*>(m_dots)->setCurrent(index);
  const bool first = index == 0;
  m_back->setVisible(!first);
  m_back->setEnabled(!first);
  m_next->setText(LocalizedStrings::localized(m_flow.currentStep() == WelcomeFlow::Step::ready
                                                  ? QStringLiteral("welcome.close")
                                                  : QStringLiteral("welcome.next")));
}

void WelcomeWindow::showEvent(QShowEvent* event) {
  // The page's switch shows the stored value; a first showing stores "off" where nothing is.
  if (!UserDefaults::standard().hasStoredValue(kStartAtLoginKey))
    UserDefaults::standard().set(kStartAtLoginKey, false);
  syncStartAtLogin();
  QDialog::showEvent(event);
}

void WelcomeWindow::present() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  m_next->setFocus();
}

void WelcomeWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0.0, QColor::fromRgbF(0.08, 0.12, 0.25));
  gradient.setColorAt(0.5, QColor::fromRgbF(0.15, 0.20, 0.35));
  gradient.setColorAt(1.0, QColor::fromRgbF(0.05, 0.08, 0.20));
  painter.fillRect(rect(), gradient);
}
