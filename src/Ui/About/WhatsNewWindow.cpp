#include "Ui/About/WhatsNewWindow.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"

namespace {

QLabel* selectableText(const QString& content, qreal scale, bool bold, bool secondary) {
  auto* label = new QLabel(content);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * scale);
  font.setBold(bold);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

}  // namespace

QList<WhatsNewWindow::Release> WhatsNewWindow::releaseNotes() {
  QList<Entry> entries;
  for (const char* key : {"history", "window", "quickPaste", "search", "concealed", "login"}) {
    const QString prefix = QStringLiteral("whatsNew.") + QLatin1String(key);
    entries.append({LocalizedStrings::localized(prefix + QStringLiteral(".title")),
                    LocalizedStrings::localized(prefix + QStringLiteral(".description"))});
  }
  return {{LocalizedStrings::localized(QStringLiteral("whatsNew.version"))
               .arg(QStringLiteral(ZELKORA_VERSION)),
           entries}};
}

WhatsNewWindow::WhatsNewWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
  setWindowTitle(kTitle);
  setAccessibleName(kTitle);
  setObjectName(QStringLiteral("com.brellow.Zelkora.WhatsNewWindow"));
  setMinimumSize(700, 600);
  resize(760, 640);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(30, 24, 30, 24);
  column->setSpacing(12);
  QLabel* title = selectableText(kTitle, 2.0, true, false);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  const QList<Release> releases = releaseNotes();
  for (qsizetype r = 0; r < releases.size(); ++r) {
    const Release& release = releases.at(r);
    column->addWidget(selectableText(release.label, 1.4, true, false));
    for (const Entry& entry : release.entries) {
      auto* row = new QVBoxLayout;
      row->setSpacing(2);
      row->setContentsMargins(0, 2, 0, 2);
      row->addWidget(selectableText(entry.title, 1.0, true, false));
      row->addWidget(selectableText(entry.description, 0.95, false, true));
      column->addLayout(row);
    }
    if (r + 1 < releases.size()) {
      auto* line = new QFrame;
      line->setFrameShape(QFrame::HLine);
      column->addWidget(line);
    }
  }
  column->addStretch();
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
