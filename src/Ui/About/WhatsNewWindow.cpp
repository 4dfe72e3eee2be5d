#include "Ui/About/WhatsNewWindow.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"
#include "Ui/Kit/SymbolIcon.h"

static void initReleaseNotesResources() { Q_INIT_RESOURCE(ReleaseNotes); }

namespace {

QLabel* selectableText(const QString& content, qreal points, QFont::Weight weight, bool secondary) {
  auto* label = new QLabel(content);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSizeF(points);
  font.setWeight(weight);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QLabel* symbol(const QString& name, int size, const QColor& colour, int frame) {
  auto* label = new QLabel;
  label->setFixedWidth(frame);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setPixmap(SymbolIcon::pixmap(name, size, colour, label->devicePixelRatioF()));
  return label;
}

// A note of the newer sections: its symbol, then its title above its description.
QWidget* entryRow(const WhatsNewWindow::Entry& entry) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(16);
  layout->addWidget(symbol(entry.icon, 18, WhatsNewWindow::namedColour(entry.colour), 32), 0,
                    Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(selectableText(entry.title, 11, QFont::Medium, false));
  if (!entry.description.isEmpty())
    texts->addWidget(selectableText(entry.description, 10, QFont::Normal, true));
  layout->addLayout(texts, 1);
  return row;
}

// A card of the older sections: a tinted symbol tile, then the title above the subtitle.
QWidget* cardRow(const WhatsNewWindow::Card& card) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(16);
  const QColor colour = WhatsNewWindow::namedColour(card.colour);
  QLabel* tile = symbol(card.icon, 24, colour, 32);
  tile->setFixedSize(32, 32);
  tile->setAlignment(Qt::AlignCenter);
  tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 26); border-radius: 8px;")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue()));
  layout->addWidget(tile, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(selectableText(card.title, 13, QFont::Medium, false));
  texts->addWidget(selectableText(card.subtitle, 11, QFont::Normal, true));
  layout->addLayout(texts, 1);
  return row;
}

QLabel* heading(const QString& text) {
  QLabel* label = selectableText(LocalizedStrings::localized(text), 12, QFont::Bold, false);
  label->setContentsMargins(0, 8, 0, 0);
  return label;
}

QVBoxLayout* column() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(15);
  layout->setAlignment(Qt::AlignTop);
  return layout;
}

QWidget* section(const WhatsNewWindow::Release& release) {
  auto* widget = new QWidget;
  auto* stack = new QVBoxLayout(widget);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(15);
  QLabel* label = selectableText(LocalizedStrings::localized(release.label), 15, QFont::DemiBold,
                                 release.secondary);
  label->setContentsMargins(0, 0, 0, 5);
  stack->addWidget(label);
  if (release.twoColumns) {
    auto* columns = new QHBoxLayout;
    columns->setSpacing(30);
    QVBoxLayout* sides[2] = {column(), column()};
    for (const WhatsNewWindow::Group& group : release.groups) {
      QVBoxLayout* side = sides[group.column == 1 ? 1 : 0];
      if (!group.heading.isEmpty()) side->addWidget(heading(group.heading));
      for (const WhatsNewWindow::Entry& entry : group.entries) side->addWidget(entryRow(entry));
    }
    columns->addLayout(sides[0], 1);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    columns->addWidget(rule);
    columns->addLayout(sides[1], 1);
    stack->addLayout(columns);
  } else {
    for (const WhatsNewWindow::Group& group : release.groups) {
      if (!group.heading.isEmpty()) stack->addWidget(heading(group.heading));
      for (const WhatsNewWindow::Entry& entry : group.entries) stack->addWidget(entryRow(entry));
    }
  }
  if (!release.cards.isEmpty()) {
    auto* cards = new QVBoxLayout;
    cards->setSpacing(11);
    for (const WhatsNewWindow::Card& card : release.cards) cards->addWidget(cardRow(card));
    stack->addLayout(cards);
  }
  return widget;
}

}  // namespace

QColor WhatsNewWindow::namedColour(const QString& name) {
  static const QHash<QString, QColor> colours = {
      {QStringLiteral("blue"), QColor(10, 132, 255)},   {QStringLiteral("purple"), QColor(175, 82, 222)},
      {QStringLiteral("orange"), QColor(255, 149, 0)},  {QStringLiteral("yellow"), QColor(255, 204, 0)},
      {QStringLiteral("green"), QColor(52, 199, 89)},   {QStringLiteral("cyan"), QColor(50, 173, 230)},
      {QStringLiteral("indigo"), QColor(88, 86, 214)},  {QStringLiteral("gray"), QColor(142, 142, 147)},
      {QStringLiteral("pink"), QColor(255, 45, 85)},    {QStringLiteral("teal"), QColor(48, 176, 199)},
      {QStringLiteral("red"), QColor(255, 59, 48)},
  };
  return colours.value(name, QColor(142, 142, 147));
}

QList<WhatsNewWindow::Release> WhatsNewWindow::releaseNotes() {
  initReleaseNotesResources();
  QFile file(QStringLiteral(":/ZelkoraReleaseNotes/release-notes.json"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
  QList<Release> releases;
  for (const QJsonValue& value : array) {
    const QJsonObject object = value.toObject();
    Release release;
    release.label = object.value(QStringLiteral("label")).toString();
    release.twoColumns = object.value(QStringLiteral("twoColumns")).toBool();
    release.secondary = object.value(QStringLiteral("secondary")).toBool();
    for (const QJsonValue& g : object.value(QStringLiteral("groups")).toArray()) {
      Group group;
      group.heading = g[QStringLiteral("heading")].toString();
      group.column = g[QStringLiteral("column")].toInt();
      for (const QJsonValue& e : g[QStringLiteral("rows")].toArray())
        group.entries.append({e[QStringLiteral("title")].toString(),
                              e[QStringLiteral("description")].toString(),
                              e[QStringLiteral("icon")].toString(),
                              e[QStringLiteral("colour")].toString()});
      release.groups.append(group);
    }
    for (const QJsonValue& c : object.value(QStringLiteral("cards")).toArray())
      release.cards.append({c[QStringLiteral("title")].toString(),
                            c[QStringLiteral("subtitle")].toString(),
                            c[QStringLiteral("icon")].toString(),
                            c[QStringLiteral("colour")].toString()});
    releases.append(release);
  }
  return releases;
}

WhatsNewWindow::WhatsNewWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
  setWindowTitle(kTitle);
  setAccessibleName(kTitle);
  setObjectName(QStringLiteral("com.brellow.Zelkora.WhatsNewWindow"));
  setMinimumSize(700, 600);
  resize(900, 700);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(30, 24, 30, 24);
  list->setSpacing(0);
  const QIcon appIcon = QApplication::windowIcon();
  if (!appIcon.isNull()) {
    auto* icon = new QLabel;
    icon->setPixmap(appIcon.pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    list->addWidget(icon);
    list->addSpacing(8);
  }
  QLabel* title = selectableText(kTitle, 22, QFont::Bold, false);
  title->setAlignment(Qt::AlignCenter);
  title->setContentsMargins(0, 0, 0, 10);
  list->addWidget(title);
  const QList<Release> releases = releaseNotes();
  for (qsizetype r = 0; r < releases.size(); ++r) {
    list->addWidget(section(releases.at(r)));
    if (r + 1 < releases.size()) {
      auto* line = new QFrame;
      line->setObjectName(QStringLiteral("sectionDivider"));
      line->setFrameShape(QFrame::HLine);
      list->addSpacing(20);
      list->addWidget(line);
      list->addSpacing(20);
    }
  }
  list->addStretch();
  scroll->setWidget(content);
  root->addWidget(scroll, 1);

  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  root->addWidget(divider);
  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(30, 7, 30, 12);
  QLabel* thanks = new QLabel(LocalizedStrings::localized(QStringLiteral("whatsNew.thanks")));
  thanks->setForegroundRole(QPalette::PlaceholderText);
  footer->addWidget(thanks);
  footer->addStretch();
  auto* gotIt = new QPushButton(LocalizedStrings::localized(QStringLiteral("whatsNew.done")));
  gotIt->setDefault(true);
  footer->addWidget(gotIt);
  root->addLayout(footer);
  connect(gotIt, &QPushButton::clicked, this, &QWidget::close);
}

void WhatsNewWindow::present() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}
