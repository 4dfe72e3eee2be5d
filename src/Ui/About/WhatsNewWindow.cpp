// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/About/WhatsNewWindow.h"

#include <algorithm>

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
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ItemFreeWindows.h"

// Shows the release notes, read from a JSON resource, in a scrolling window between a header and a
// fixed footer. The constructor gives each release its label and an empty body of estimated
// height; buildSectionsInView fills a body once it comes within a screenful of the visible part.
// Scrolling, showing and resizing start that look, and it repeats until a pass makes nothing.
// Colours mixed by hand from the theme, in card paragraphs and the footer, are mixed again when
// the palette changes. Q_INIT_RESOURCE does not work inside a namespace, so this function stands
// outside.
static void initReleaseNotesResources() { Q_INIT_RESOURCE(ReleaseNotes); }

namespace {

// A card's paragraph: rich text, whose body runs take the theme's secondary text colour (rich text
// carries its colours in itself, so they are written again when the theme changes).
class ParagraphLabel : public QLabel {
 public:
  // Sets no text yet: the label stays empty until recolour runs, which cardRow calls once the font
  // is set.
  explicit ParagraphLabel(QList<WhatsNewWindow::Run> runs) : m_runs(std::move(runs)) {}

  void recolour() {
    // The secondary text colour, made opaque over the window (rich text drops its alpha).
    const QPalette colours = palette();
    QColor body = colours.color(QPalette::PlaceholderText);
    const QColor window = colours.color(QPalette::Window);
    const qreal a = body.alphaF();
    // Each channel is text * a + window * (1 - a). Black text at alpha 0.5 over a white window
    // gives 0 * 0.5 + 1 * 0.5 = 0.5, a middle grey.
    body = QColor::fromRgbF(float(body.redF() * a + window.redF() * (1 - a)),
                            float(body.greenF() * a + window.greenF() * (1 - a)),
                            float(body.blueF() * a + window.blueF() * (1 - a)));
    const QString html = WhatsNewWindow::paragraphHtml(m_runs, body);
    // A palette change that leaves the mixed colour alone does not lay the text out again.
    if (text() != html) setText(html);
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) recolour();
  }

 private:
  // Kept because the HTML has the colour written into it and must be made anew from the runs.
  QList<WhatsNewWindow::Run> m_runs;
};

// The header's faint blue that fades out downwards, drawn under whatever the theme's colours are.
class HeaderBackground : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Spans the height at the time of painting, so the fade still ends at the lower edge when the
    // header changes size. Alpha 26 of 255 is about a tenth.
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, QColor(10, 132, 255, 26));
    fade.setColorAt(1, QColor(10, 132, 255, 0));
    painter.fillRect(rect(), fade);
  }
};

// The footer's background: the control colour at 0.8 over the window's.
void paintFooter(QWidget* footer) {
  QPalette colours = footer->palette();
  // Taken from the application and not from the footer, whose own Window colour is already a
  // mixture after the first call; mixing that again would move the colour further each time.
  const QPalette theme = QApplication::palette(footer);
  const QColor control = theme.color(QPalette::Button);
  const QColor window = theme.color(QPalette::Window);
  // With a control channel of 1.0 and a window channel of 0.5 the result is 0.8 + 0.1 = 0.9.
  colours.setColor(QPalette::Window,
                   QColor::fromRgbF(float(control.redF() * 0.8 + window.redF() * 0.2),
                                    float(control.greenF() * 0.8 + window.greenF() * 0.2),
                                    float(control.blueF() * 0.8 + window.blueF() * 0.2)));
  // The palette change this causes goes to the footer and its children, not to the window, so it
  // does not come back through WhatsNewWindow::changeEvent.
  footer->setPalette(colours);
}

// The label has no parent yet; the layout the caller adds it to gives it one.
QLabel* selectableText(const QString& content, qreal points, QFont::Weight weight, bool secondary) {
  auto* label = new QLabel(content);
  // Without this QLabel guesses the format, and a note that contains something like a tag could be
  // shown as rich text.
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSizeF(points);
  font.setWeight(weight);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A palette role rather than a fixed colour, so the label follows a change of theme without
  // being touched.
  if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QLabel* symbol(const QString& name, int size, const QColor& colour, int frame) {
  auto* label = new QLabel;
  // The same frame width in each row makes the texts beside the symbols start at one edge, however
  // wide the symbol is.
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
  // Stretch 0 here and 1 for the texts gives all spare width to the texts, which wrap in it.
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
  // symbol fixed only the width and aligned to the top left; the tile has to be a square with its
  // 24-point symbol in the middle.
  tile->setFixedSize(32, 32);
  tile->setAlignment(Qt::AlignCenter);
  // A style sheet does no harm here: the tile shows only a pixmap and a tint of the card's named
  // colour, neither of which depends on the theme.
  tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 26); border-radius: 8px;")
                          .arg(colour.red())
                          .arg(colour.green())
                          .arg(colour.blue()));
  layout->addWidget(tile, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  texts->addWidget(selectableText(card.title, 13, QFont::Medium, false));
  QLabel* subtitle = selectableText(card.subtitle, 11, QFont::Normal, true);
  subtitle->setContentsMargins(0, 0, 0, 4);
  // The line stays also when the subtitle is empty.
  subtitle->setMinimumHeight(subtitle->fontMetrics().height() + 4);
  texts->addWidget(subtitle);
  if (!card.paragraph.isEmpty()) {
    auto* paragraph = new ParagraphLabel(card.paragraph);
    paragraph->setObjectName(QStringLiteral("cardParagraph"));
    paragraph->setTextFormat(Qt::RichText);
    QFont font = paragraph->font();
    font.setPointSizeF(13);
    paragraph->setFont(font);
    paragraph->setWordWrap(true);
    paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Gives the label its first text. Later palette changes reach it through its own changeEvent.
    paragraph->recolour();
    texts->addWidget(paragraph);
  }
  layout->addLayout(texts, 1);
  return row;
}

QLabel* heading(const QString& text) {
  // Headings and section labels go through LocalizedStrings, while the titles and descriptions of
  // the notes are shown as the resource has them.
  QLabel* label = selectableText(LocalizedStrings::localized(text), 12, QFont::Bold, false);
  label->setContentsMargins(0, 8, 0, 0);
  return label;
}

QVBoxLayout* column() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(15);
  // Keeps the notes of the shorter column together at the top instead of spreading them over the
  // height of the longer one.
  layout->setAlignment(Qt::AlignTop);
  return layout;
}

// The label of a section, made at once.
QLabel* sectionLabel(const WhatsNewWindow::Release& release) {
  QLabel* label = selectableText(LocalizedStrings::localized(release.label), 15, QFont::DemiBold,
                                 release.secondary);
  label->setContentsMargins(0, 0, 0, 5);
  return label;
}

// The notes of a section under its label, into `stack`.
void fillSection(QVBoxLayout* stack, const WhatsNewWindow::Release& release) {
  if (release.twoColumns) {
    auto* columns = new QHBoxLayout;
    columns->setSpacing(30);
    QVBoxLayout* sides[2] = {column(), column()};
    for (const WhatsNewWindow::Group& group : release.groups) {
      // Column 1 is the right side and any other value the left, so a group without a "column"
      // (read as 0) lands on the left.
      QVBoxLayout* side = sides[group.column == 1 ? 1 : 0];
      if (!group.heading.isEmpty()) side->addWidget(heading(group.heading));
      for (const WhatsNewWindow::Entry& entry : group.entries) side->addWidget(entryRow(entry));
    }
    // Both sides get stretch 1, which makes them equally wide, with the rule between them.
    columns->addLayout(sides[0], 1);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    columns->addWidget(rule);
    columns->addLayout(sides[1], 1);
    stack->addLayout(columns);
  } else {
    // The group's column is ignored here; the groups follow one another in the order of the
    // resource.
    for (const WhatsNewWindow::Group& group : release.groups) {
      if (!group.heading.isEmpty()) stack->addWidget(heading(group.heading));
      for (const WhatsNewWindow::Entry& entry : group.entries) stack->addWidget(entryRow(entry));
    }
  }
  // Cards come below the groups in either arrangement, so a release may have both.
  if (!release.cards.isEmpty()) {
    auto* cards = new QVBoxLayout;
    cards->setSpacing(11);
    for (const WhatsNewWindow::Card& card : release.cards) cards->addWidget(cardRow(card));
    stack->addLayout(cards);
  }
}

// About the height a section's notes take, so that the list scrolls about as far before they are
// made.
int estimatedHeight(const WhatsNewWindow::Release& release) {
  // Counts the rows of each side, with one more per group for its heading, whether it has one or
  // not. In a single-column release everything is counted in rows[0].
  int rows[2] = {0, 0};
  for (const WhatsNewWindow::Group& group : release.groups)
    rows[release.twoColumns && group.column == 1 ? 1 : 0] += int(group.entries.size()) + 1;
  // The longer side decides the height. Five entries on the left, three on the right and two cards
  // give rows of 6 and 4, so 6 * 44 + 2 * 150 = 564.
  return std::max(rows[0], rows[1]) * 44 + int(release.cards.size()) * 150;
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
  // An unknown or empty name gets the same grey as "gray", so a misspelt colour in the notes still
  // shows a symbol.
  return colours.value(name, QColor(142, 142, 147));
}

// Reads and parses the resource at each call and keeps nothing. Missing keys become empty texts,
// false or 0, so an incomplete note shows blanks instead of failing.
QList<WhatsNewWindow::Release> WhatsNewWindow::releaseNotes() {
  // Has to come before the file is opened: resources linked in from a static library are not
  // registered until this runs. Repeating it is harmless.
  initReleaseNotesResources();
  QFile file(QStringLiteral(":/ZelkoraReleaseNotes/release-notes.json"));
  // An empty list is no error for the constructor, which then shows just the header and footer.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Text that is not valid JSON gives a null document, whose array is empty, so it ends like a
  // missing file.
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
    for (const QJsonValue& c : object.value(QStringLiteral("cards")).toArray()) {
      Card card{c[QStringLiteral("title")].toString(), c[QStringLiteral("subtitle")].toString(),
                c[QStringLiteral("icon")].toString(), c[QStringLiteral("colour")].toString(), {}};
      for (const QJsonValue& r : c[QStringLiteral("paragraph")].toArray()) {
        Run run;
        const QString style = r[QStringLiteral("style")].toString();
        // Any other style, or none, counts as body text, for which paragraphHtml ignores the run's
        // own colour.
        run.style = style == QLatin1String("semibold") ? Run::Style::semibold
                    : style == QLatin1String("medium") ? Run::Style::medium
                                                       : Run::Style::body;
        run.colour = r[QStringLiteral("colour")].toString();
        run.text = r[QStringLiteral("text")].toString();
        card.paragraph.append(run);
      }
      release.cards.append(card);
    }
    releases.append(release);
  }
  return releases;
}

QString WhatsNewWindow::title() {
  return LocalizedStrings::localized(QStringLiteral("whatsNew.title"));
}

// Qt::Window makes this an ordinary top-level window, also when it has a parent.
WhatsNewWindow::WhatsNewWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
  setWindowTitle(title());
  setAccessibleName(title());
  setObjectName(QStringLiteral("com.brellow.Zelkora.WhatsNewWindow"));
  ItemFreeWindows::declare(this);
  setMinimumSize(700, 600);
  resize(900, 700);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* scroll = new QScrollArea;
  // Lets the content take the width of the viewport, so the labels wrap to it. Switching the
  // horizontal bar off relies on this.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* page = new QVBoxLayout(content);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  // The header: icon and title over a faint blue that fades out downwards.
  // (Drawn, not a style sheet: the widgets under a style sheet keep the colours they were
  // polished with when the theme changes.)
  auto* header = new HeaderBackground;
  header->setObjectName(QStringLiteral("whatsNewHeader"));
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(30, 24, 30, 0);
  headerLayout->setSpacing(8);
  const QIcon appIcon = QApplication::windowIcon();
  if (!appIcon.isNull()) {
    auto* icon = new QLabel;
    icon->setPixmap(appIcon.pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(icon);
  }
  // The class name is needed here: inside its own initialiser a plain `title` would already mean
  // the local variable.
  QLabel* title = selectableText(WhatsNewWindow::title(), 22, QFont::Bold, false);
  title->setAlignment(Qt::AlignCenter);
  title->setContentsMargins(0, 0, 0, 10);
  headerLayout->addWidget(title);
  page->addWidget(header);
  auto* list = new QVBoxLayout;
  list->setContentsMargins(30, 0, 30, 24);
  list->setSpacing(0);
  page->addLayout(list);
  const QList<Release> releases = releaseNotes();
  for (qsizetype r = 0; r < releases.size(); ++r) {
    auto* widget = new QWidget;
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(15);
    stack->addWidget(sectionLabel(releases.at(r)));
    Section section;
    // A copy, because the notes may be made long after `releases` has gone out of scope.
    section.release = releases.at(r);
    section.body = new QWidget;
    // Without a height of about the right size the empty bodies would collapse, all sections would
    // lie near the top, and the first look would build every one of them.
    section.body->setMinimumHeight(estimatedHeight(section.release));
    stack->addWidget(section.body);
    m_sections.append(section);
    list->addWidget(widget);
    // Dividers stand only between releases, so the last one has none below it.
    if (r + 1 < releases.size()) {
      auto* line = new QFrame;
      line->setObjectName(QStringLiteral("sectionDivider"));
      line->setFrameShape(QFrame::HLine);
      list->addSpacing(20);
      list->addWidget(line);
      list->addSpacing(20);
    }
  }
  // Takes up the spare height, so that short notes stay at the top.
  list->addStretch();
  scroll->setWidget(content);
  m_scroll = scroll;
  // The first section is there when the window opens; the others as the list comes near them.
  if (!m_sections.isEmpty()) buildSection(m_sections.first());
  // Covers scrolling by wheel, key and drag alike, since all of them move the bar's value.
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { buildSectionsInView(); });
  // Only the notes have a stretch, so a taller window gives its extra height to them and not to
  // the footer.
  root->addWidget(scroll, 1);

  // The footer stays below the notes, on the control colour at 0.8.
  auto* footerBar = new QWidget;
  footerBar->setObjectName(QStringLiteral("whatsNewFooter"));
  paintFooter(footerBar);
  // A child widget does not paint its Window colour by itself; without this the colour set by
  // paintFooter would not show.
  footerBar->setAutoFillBackground(true);
  // Kept for changeEvent, which mixes the footer's colour again.
  m_footer = footerBar;
  auto* footerColumn = new QVBoxLayout(footerBar);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  footerColumn->setSpacing(0);
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  footerColumn->addWidget(divider);
  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(30, 7, 30, 12);
  QLabel* thanks = new QLabel(LocalizedStrings::localized(QStringLiteral("whatsNew.thanks")));
  thanks->setForegroundRole(QPalette::PlaceholderText);
  footer->addWidget(thanks);
  footer->addStretch();
  auto* gotIt = new QPushButton(LocalizedStrings::localized(QStringLiteral("whatsNew.done")));
  // Enter presses this button, so the window can be dismissed from the keyboard.
  gotIt->setDefault(true);
  footer->addWidget(gotIt);
  footerColumn->addLayout(footer);
  root->addWidget(footerBar);
  connect(gotIt, &QPushButton::clicked, this, &QWidget::close);
}

void WhatsNewWindow::present() {
  // Opens on the screen with the pointer. screenAt gives null when the pointer lies on none, and
  // then the primary screen serves; with no screen at all the window is shown without being moved.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // availableGeometry leaves out panels and docks. On an area of 1920 by 1040 at the origin the
  // centre is (959, 519), so a window of 900 by 700 goes to (509, 169).
  if (screen) move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();
}

void WhatsNewWindow::buildSection(Section& section) {
  // A widget takes only one layout, so a section must not be filled twice.
  if (section.built) return;
  section.built = true;
  auto* stack = new QVBoxLayout(section.body);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(15);
  fillSection(stack, section.release);
  // Gives up the estimate, so that the body takes the height its notes really need, be it more or
  // less.
  section.body->setMinimumHeight(0);
}

void WhatsNewWindow::buildSectionsInView() {
  if (!m_scroll || !m_scroll->widget()) return;
  QWidget* content = m_scroll->widget();
  // The band looked at is three viewports high and starts one above the visible part. With a
  // viewport of 500 scrolled to 1200 it runs from 700 to 2200: a body beginning at 2100 is filled,
  // one at 2300 waits.
  const int viewport = m_scroll->viewport()->height();
  const int top = m_scroll->verticalScrollBar()->value();
  // A screenful above and below the visible part.
  const QRect wanted(0, top - viewport, content->width(), 3 * viewport);
  // Each repeat needs a section newly built in this pass, and there are finitely many, so the
  // repeats come to an end.
  bool made = false;
  for (Section& section : m_sections) {
    if (section.built) continue;
    // Measured within the content widget, where the bar's value is the offset of the visible top,
    // so the two can be compared directly.
    const QRect place(section.body->mapTo(content, QPoint(0, 0)), section.body->size());
    if (!place.intersects(wanted)) continue;
    buildSection(section);
    made = true;
  }
  // What was made moved the sections below it: look again once the layout has settled.
  if (made) QTimer::singleShot(0, this, [this] { buildSectionsInView(); });
}

void WhatsNewWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Waits for the event loop because the sizes of the sections are not settled while the window is
  // only being shown. Passing `this` as context drops the call if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { buildSectionsInView(); });
}

void WhatsNewWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // A theme switched while the window is open: the footer's mixed colour follows it.
  if ((event->type() == QEvent::PaletteChange ||
       event->type() == QEvent::ApplicationPaletteChange) &&
      m_footer)
    paintFooter(m_footer);
}

void WhatsNewWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A taller window, or text wrapped anew, can bring sections into reach without moving the scroll
  // bar, so its signal alone is not enough.
  QTimer::singleShot(0, this, [this] { buildSectionsInView(); });
}

QString WhatsNewWindow::paragraphHtml(const QList<Run>& runs, const QColor& bodyColour) {
  // Line spacing of 4 points over the 13-point text.
  QString html = QStringLiteral("<div style=\"line-height: 130%;\">");
  for (const Run& run : runs) {
    // Body runs take the colour passed in, which recolour has made opaque; the other styles use
    // their named colour, which is the same in each theme.
    const QColor colour = run.style == Run::Style::body ? bodyColour : namedColour(run.colour);
    const int weight = run.style == Run::Style::semibold ? 600
                       : run.style == Run::Style::medium ? 500
                                                         : 400;
    // Escaping comes before the line breaks are put in; the other way round the <br> tags would be
    // escaped and shown as text.
    QString text = run.text.toHtmlEscaped();
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The three values go into one arg call, which fills the places in a single pass, so a "%1"
    // inside a note stays as it is. colour.name() writes #rrggbb without alpha.
    html += QStringLiteral("<span style=\"color: %1; font-weight: %2;\">%3</span>")
                .arg(colour.name(), QString::number(weight), text);
  }
  return html + QStringLiteral("</div>");
}
