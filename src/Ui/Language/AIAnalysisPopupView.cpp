// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Language/AIAnalysisPopupView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QTextLayout>
#include <QToolButton>
#include <QGlyphRun>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "Language/LanguageModelService.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Whether every character of `text` has a glyph in `font` or its fallbacks (a desktop without
// an emoji font draws the task icons as empty boxes: those are left out).
bool drawable(const QString& text, const QFont& font) {
  // The text is laid out off screen, because only shaping shows which glyphs the font and its
  // fallbacks really supply. One line is enough for the short symbols asked about here.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  // Glyph index 0 is a font's "missing glyph" box, so a single one makes the whole text
  // undrawable. An empty text has no glyph runs and counts as drawable.
  for (const QGlyphRun& run : layout.glyphRuns())
    for (quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return false;
  return true;
}

// `symbol` and a space before `text`, when the symbol can be drawn.
QString withSymbol(const QString& symbol, const QString& text, const QFont& font) {
  return drawable(symbol, font) ? symbol + QLatin1Char(' ') + text : text;
}

// Without a shared theme manager the widget's own palette gives the colour, so the view can also
// be built without a theme. secondaryColour() falls back in the same way.
QColor textColour(const QWidget* w) {
  if (const ThemeManager* theme = ThemeManager::shared()) return theme->colors().text;
  return w->palette().color(QPalette::WindowText);
}

QColor secondaryColour(const QWidget* w) {
  if (const ThemeManager* theme = ThemeManager::shared()) return theme->colors().secondaryText;
  return w->palette().color(QPalette::PlaceholderText);
}

// One task of the grid: its icon and title over its description, in a rounded card that the
// accent fills while it is the selected task.
class TaskCard : public QAbstractButton {
 public:
  // paintEvent() draws the whole card itself. The text and the accessible name set here give the
  // title and description to assistive tools, which can't read them from the painting.
  TaskCard(AIModelTask task, QWidget* parent) : QAbstractButton(parent), m_task(task) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(AIModelTasks::title(task) + QStringLiteral(". ") +
                      AIModelTasks::taskDescription(task));
    setText(AIModelTasks::title(task));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  AIModelTask task() const { return m_task; }

  // The height is 12 above, the title line, a gap of 6, the wrapped description and 12 below. With
  // a title line of 16 and a description of 30 that makes 76. heightForWidth() adds up the same
  // parts for the width really given, so these numbers and the offsets in paintEvent() must change
  // together.
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {200, 12 + fm.height() + 6 + descriptionHeight(200) + 12};
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const QFontMetrics fm(font());
    return 12 + fm.height() + 6 + descriptionHeight(width) + 12;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = isChecked() ? accent : palette().color(QPalette::Base);
    // The selected card gets the accent at 15 percent only, so that the title and description,
    // drawn in the usual text colours, stay readable on it.
    if (isChecked()) fill.setAlphaF(0.15);
    QPainterPath path;
    // A pen draws half its width on each side of the path. One pixel of inset keeps the 2 pixel
    // outline of a selected card inside the widget instead of being clipped at its edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    path.addRoundedRect(box, 10, 10);
    p.fillPath(path, fill);
    QColor stroke = isChecked() ? accent : QColor(128, 128, 128, 51);
    p.setPen(QPen(stroke, isChecked() ? 2 : 1));
    p.drawPath(path);
    if (hasFocus()) {
      p.setPen(QPen(accent, 1, Qt::DotLine));
      p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 8, 8);
    }
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(textColour(this));
    const QFontMetrics fm(bold);
    const QRect titleRow(12, 12, width() - 24, fm.height());
    // Laying out text on each paint would be wasteful, so one icon is tried at the first paint of
    // any card and the answer is kept for all cards as long as the program runs.
    static const bool iconsDrawable = drawable(AIModelTasks::icon(AIModelTask::summarize), bold);
    p.drawText(titleRow, Qt::AlignLeft | Qt::AlignVCenter,
               iconsDrawable ? AIModelTasks::icon(m_task) + QStringLiteral("  ") +
                                   AIModelTasks::title(m_task)
                             : AIModelTasks::title(m_task));
    // The same 0.85 factor as in descriptionHeight(): a larger one here would make the description
    // wrap into more lines than the card has room for.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    p.setPen(secondaryColour(this));
    p.drawText(QRect(12, titleRow.bottom() + 6, width() - 24, height() - titleRow.bottom() - 12),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               AIModelTasks::taskDescription(m_task));
  }

 private:
  // Measures the description as paintEvent() wraps it, with 12 pixels free on each side: a card
  // 200 wide wraps at 176. Very narrow widths count as 40, so 50 gives 40 and not 26, which keeps
  // the height from growing without bounds while a layout tries sizes. The 1000 is only a generous
  // limit for the height.
  int descriptionHeight(int width) const {
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return QFontMetrics(small)
        .boundingRect(QRect(0, 0, std::max(40, width - 24), 1000), Qt::TextWordWrap,
                      AIModelTasks::taskDescription(m_task))
        .height();
  }

  AIModelTask m_task;
};

// Plain text is set so that a caption holding user text, such as the summary of the custom
// request, is never read as rich text.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  f.setPointSizeF(f.pointSizeF() * 0.85);
  label->setFont(f);
  return label;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Mid);
  return line;
}

}  // namespace

// Builds the widgets but asks the model nothing: the first analysis starts in showEvent(). A null
// `service` means the shared one. The service is kept as a plain pointer, so one passed in must
// outlive this view.
AIAnalysisPopupView::AIAnalysisPopupView(QString content, Services services,
                                         LanguageModelService* service, QWidget* parent)
    : QWidget(parent),
      m_content(std::move(content)),
      m_services(std::move(services)),
      m_service(service ? service : &LanguageModelService::shared()) {
  setObjectName(QStringLiteral("aiAnalysisPopupView"));
  // Collects the pieces of a growing answer: startAnalysis() starts the timer when a piece comes
  // in, and one refresh() then shows everything that arrived meanwhile.
  m_answerTimer = new QTimer(this);
  m_answerTimer->setSingleShot(true);
  m_answerTimer->setInterval(kAnswerRefreshMs);
  connect(m_answerTimer, &QTimer::timeout, this, [this] { refresh(); });
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* top = new QWidget(this);
  top->setAutoFillBackground(true);
  top->setBackgroundRole(QPalette::Window);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(16, 12, 16, 12);
  topLayout->setSpacing(12);
  auto* question = new QLabel(tr("What should the language model do?"), top);
  question->setTextFormat(Qt::PlainText);
  m_secondaryLabels << question;
  topLayout->addWidget(question);
  topLayout->addWidget(buildTaskGrid());
  topLayout->addWidget(buildCustomRequest());
  root->addWidget(top);
  root->addWidget(divider(this));
  root->addWidget(buildResultArea(), 1);
  // Both calls need the finished widgets: the build methods fill the label lists that
  // applyColours() goes through, and refresh() writes to nearly every member widget.
  applyColours();
  refresh();
}

// The stream is told to stop, since nobody is left to read its answer. A callback that still
// arrives finds its QPointer empty and returns.
AIAnalysisPopupView::~AIAnalysisPopupView() { cancelAnalysis(); }

QWidget* AIAnalysisPopupView::buildTaskGrid() {
  auto* grid = new QWidget(this);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(12);
  auto* group = new QButtonGroup(grid);
  group->setExclusive(true);
  int index = 0;
  for (AIModelTask task : AIModelTasks::allCases()) {
    auto* card = new TaskCard(task, grid);
    card->setObjectName(QStringLiteral("task.") + AIModelTasks::rawValue(task));
    card->setChecked(task == m_selectedTask);
    group->addButton(card);
    // Connected to clicked and not to toggled: refresh() sets the checked state from code, which
    // emits toggled but not clicked, so it can't start an analysis by itself.
    connect(card, &QAbstractButton::clicked, this, [this, task] { selectTask(task); });
    // Two columns, filled row by row: the third task, index 2, lands in row 1, column 0.
    layout->addWidget(card, index / 2, index % 2);
    m_taskCards << card;
    ++index;
  }
  return grid;
}

// The editor holds a draft only. It becomes part of the question when applyCustomRequest() copies
// it to m_appliedCustomRequest, and the "Active" mark, the summary and the Clear button all follow
// that applied text, not the draft.
QWidget* AIAnalysisPopupView::buildCustomRequest() {
  auto* section = new QWidget(this);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(4);
  auto* headerRow = new QHBoxLayout;
  m_customHeader = new QToolButton(section);
  m_customHeader->setObjectName(QStringLiteral("customInstructions"));
  m_customHeader->setText(tr("Custom Instructions"));
  m_customHeader->setCheckable(true);
  m_customHeader->setArrowType(Qt::RightArrow);
  m_customHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_customHeader->setAutoRaise(true);
  QFont bold = m_customHeader->font();
  bold.setBold(true);
  m_customHeader->setFont(bold);
  headerRow->addWidget(m_customHeader);
  headerRow->addStretch(1);
  m_customActive = caption(tr("Active"), section);
  m_customActive->setObjectName(QStringLiteral("customActive"));
  QFont semibold = m_customActive->font();
  semibold.setWeight(QFont::DemiBold);
  m_customActive->setFont(semibold);
  m_customActive->setForegroundRole(QPalette::Highlight);
  headerRow->addWidget(m_customActive);
  layout->addLayout(headerRow);
  m_customSummary = caption(QString(), section);
  m_customSummary->setWordWrap(true);
  m_customSummary->setObjectName(QStringLiteral("customSummary"));
  m_secondaryLabels << m_customSummary;
  layout->addWidget(m_customSummary);

  m_customBody = new QWidget(section);
  auto* body = new QVBoxLayout(m_customBody);
  body->setContentsMargins(0, 8, 0, 0);
  body->setSpacing(8);
  m_customEditor = new QPlainTextEdit(m_customBody);
  m_customEditor->setObjectName(QStringLiteral("customRequestEditor"));
  m_customEditor->setAccessibleName(tr("Custom request"));
  m_customEditor->setMinimumHeight(80);
  m_customEditor->setMaximumHeight(140);
  // Tab moves on to the buttons instead of being typed into the request, so the keyboard can leave
  // the editor.
  m_customEditor->setTabChangesFocus(true);
  body->addWidget(m_customEditor);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  // In a button's text a single ampersand marks a shortcut key, so it is doubled to be drawn. The
  // accessible name isn't read that way and has it once.
  auto* apply = new QPushButton(tr("Apply && Analyze"), m_customBody);
  apply->setObjectName(QStringLiteral("applyAndAnalyze"));
  apply->setAccessibleName(tr("Apply & Analyze"));
  m_clearButton = new QPushButton(tr("Clear"), m_customBody);
  m_clearButton->setObjectName(QStringLiteral("clearCustomRequest"));
  m_charCount = caption(QString(), m_customBody);
  m_charCount->setObjectName(QStringLiteral("customRequestCount"));
  m_secondaryLabels << m_charCount;
  buttons->addWidget(apply);
  buttons->addWidget(m_clearButton);
  buttons->addStretch(1);
  buttons->addWidget(m_charCount);
  body->addLayout(buttons);
  layout->addWidget(m_customBody);

  // refresh() comes first because it makes the body visible; the editor then takes the focus as a
  // widget already shown.
  connect(m_customHeader, &QToolButton::toggled, this, [this](bool open) {
    m_customExpanded = open;
    refresh();
    if (open) m_customEditor->setFocus();
  });
  // Typing only brings the character count up to date; no analysis starts until the request is
  // applied.
  connect(m_customEditor, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
  connect(apply, &QPushButton::clicked, this, [this] { applyCustomRequest(); });
  connect(m_clearButton, &QPushButton::clicked, this, [this] { clearCustomRequest(); });
  return section;
}

// The pages are added in the order loading, error, result. refresh() uses the numeric value of
// State as the page index, so this order and the enumeration must stay in step.
QWidget* AIAnalysisPopupView::buildResultArea() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("analysisResultArea"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  m_pages = new QStackedWidget(scroll);

  // Loading.
  auto* loading = new QWidget(m_pages);
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addStretch(1);
  auto* progress = new QProgressBar(loading);
  // A range from 0 to 0 makes Qt show a busy indicator, as the progress of an answer can't be
  // known.
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setMaximumWidth(160);
  progress->setMaximumHeight(6);
  loadingLayout->addWidget(progress, 0, Qt::AlignHCenter);
  auto* analyzing = caption(tr("Analyzing content..."), loading);
  m_secondaryLabels << analyzing;
  loadingLayout->addWidget(analyzing, 0, Qt::AlignHCenter);
  auto* cancel = new QPushButton(tr("Stop"), loading);
  cancel->setObjectName(QStringLiteral("stopLoading"));
  connect(cancel, &QPushButton::clicked, this, [this] { stop(); });
  loadingLayout->addWidget(cancel, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  m_pages->addWidget(loading);

  // Error.
  auto* errorPage = new QWidget(m_pages);
  auto* errorLayout = new QVBoxLayout(errorPage);
  errorLayout->setContentsMargins(12, 12, 12, 12);
  errorLayout->setSpacing(8);
  auto* errorTitle = new QLabel(errorPage);
  errorTitle->setText(withSymbol(QStringLiteral("\u26A0"), tr("Error"), errorTitle->font()));
  errorTitle->setTextFormat(Qt::PlainText);
  QFont headline = errorTitle->font();
  headline.setBold(true);
  errorTitle->setFont(headline);
  m_primaryLabels << errorTitle;
  errorLayout->addWidget(errorTitle);
  m_errorText = new QLabel(errorPage);
  m_errorText->setObjectName(QStringLiteral("analysisError"));
  m_errorText->setTextFormat(Qt::PlainText);
  m_errorText->setWordWrap(true);
  m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_primaryLabels << m_errorText;
  errorLayout->addWidget(m_errorText);
  auto* retryButton = new QPushButton(errorPage);
  retryButton->setText(withSymbol(QStringLiteral("\u21BB"), tr("Retry"), retryButton->font()));
  retryButton->setObjectName(QStringLiteral("retryAnalysis"));
  retryButton->setAccessibleName(tr("Retry"));
  connect(retryButton, &QPushButton::clicked, this, [this] { retry(); });
  errorLayout->addWidget(retryButton, 0, Qt::AlignLeft);
  errorLayout->addStretch(1);
  m_pages->addWidget(errorPage);

  // Result.
  auto* resultPage = new QWidget(m_pages);
  auto* resultLayout = new QVBoxLayout(resultPage);
  resultLayout->setContentsMargins(12, 12, 12, 12);
  resultLayout->setSpacing(8);
  auto* originalTitle = caption(tr("ORIGINAL CONTENT"), resultPage);
  m_secondaryLabels << originalTitle;
  resultLayout->addWidget(originalTitle);
  // Set once, as the content stays the same for the life of the view. Only this preview is
  // shortened; startAnalysis() sends all of m_content.
  auto* preview = new QLabel(contentPreview(m_content), resultPage);
  preview->setObjectName(QStringLiteral("contentPreview"));
  preview->setTextFormat(Qt::PlainText);
  preview->setWordWrap(true);
  preview->setMargin(8);
  QFont small = preview->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  preview->setFont(small);
  preview->setAutoFillBackground(true);
  // A translucent grey works on light and dark backgrounds alike. applyColours() later changes
  // only the text colour in this palette, so the fill stays.
  QPalette previewPalette = preview->palette();
  previewPalette.setColor(QPalette::Window, QColor(128, 128, 128, 26));
  preview->setPalette(previewPalette);
  m_secondaryLabels << preview;
  resultLayout->addWidget(preview);
  resultLayout->addWidget(divider(resultPage));
  auto* header = new QHBoxLayout;
  auto* analysisTitle = caption(QString(), resultPage);
  analysisTitle->setText(
      withSymbol(QStringLiteral("\u2728"), tr("ANALYSIS"), analysisTitle->font()));
  m_secondaryLabels << analysisTitle;
  header->addWidget(analysisTitle);
  header->addStretch(1);
  m_stopButton = new QPushButton(tr("Stop"), resultPage);
  m_stopButton->setObjectName(QStringLiteral("stopAnalysis"));
  connect(m_stopButton, &QPushButton::clicked, this, [this] { stop(); });
  header->addWidget(m_stopButton);
  m_copyButton = new QPushButton(tr("Copy Analysis"), resultPage);
  m_copyButton->setObjectName(QStringLiteral("copyAnalysis"));
  m_copyButton->setToolTip(tr("Copy analysis to clipboard"));
  connect(m_copyButton, &QPushButton::clicked, this, [this] { copyAnalysis(); });
  header->addWidget(m_copyButton);
  resultLayout->addLayout(header);
  m_resultText = new QLabel(resultPage);
  m_resultText->setObjectName(QStringLiteral("analysisResult"));
  m_resultText->setTextFormat(Qt::PlainText);
  m_resultText->setWordWrap(true);
  m_resultText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_resultText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_primaryLabels << m_resultText;
  resultLayout->addWidget(m_resultText);
  resultLayout->addStretch(1);
  m_pages->addWidget(resultPage);

  scroll->setWidget(m_pages);
  return scroll;
}

// A text of exactly kPreviewLength is shown whole; the dots appear only from one character more.
QString AIAnalysisPopupView::contentPreview(const QString& content) {
  if (content.size() <= kPreviewLength) return content;
  return content.left(kPreviewLength) + QStringLiteral("...");
}

// The order decides: loading hides an error, and an error hides a partial answer. A stream that
// fails after some text therefore shows the error page, although the text is still in
// m_analysisResult.
AIAnalysisPopupView::State AIAnalysisPopupView::state() const {
  if (m_isLoading) return State::loading;
  if (m_error) return State::error;
  return State::result;
}

// A click on the task already selected is ignored, otherwise it would throw away the answer on
// show and ask for it again.
void AIAnalysisPopupView::selectTask(AIModelTask task) {
  if (task == m_selectedTask) return;
  m_selectedTask = task;
  startAnalysis();
}

// A request of nothing but blanks is trimmed to an empty one, and the analysis then runs as if no
// custom request had been made.
void AIAnalysisPopupView::applyCustomRequest() {
  m_appliedCustomRequest = m_customEditor->toPlainText().trimmed();
  startAnalysis();
}

// Emptying the editor calls refresh() through textChanged while the old request is still applied;
// the refresh at the end of startAnalysis() shows the final state.
void AIAnalysisPopupView::clearCustomRequest() {
  m_customEditor->clear();
  m_appliedCustomRequest.clear();
  startAnalysis();
}

// Every way of asking ends here. It drops the running stream, clears the previous outcome, checks
// the service and only then opens a new stream. An empty request is passed on as no request at
// all.
void AIAnalysisPopupView::startAnalysis() {
  const AIModelTask task = m_selectedTask;
  const QString trimmed = m_appliedCustomRequest.trimmed();
  const std::optional<QString> custom =
      trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  cancelAnalysis();
  const quint64 generation = ++m_generation;
  m_isLoading = true;
  m_error.reset();
  m_analysisResult.clear();
  // Set before the check below, so that a start that fails also counts: showing the view again
  // keeps the error on screen instead of trying once more.
  m_started = true;
  const AIAvailability availability = m_service->checkAvailability();
  // No stream is opened in this case, and cancelAnalysis() has already emptied m_stream, so the
  // error page appears with nothing left to stop.
  if (availability != AIAvailability::available) {
    m_isLoading = false;
    m_error = availability == AIAvailability::notEnabled
                  ? tr("No language model server is set. Set its address under On-Device "
                       "Intelligence in Settings \u203A General.")
                  : tr("The language model is currently unavailable: the server's address in "
                       "Settings \u203A General is not valid, or it is on another machine and "
                       "was not confirmed.");
    refresh();
    return;
  }
  // The service can outlive the view, so the callbacks hold a guarded pointer, which turns null
  // when the view is destroyed, and test it before they touch a member.
  QPointer<AIAnalysisPopupView> self(this);
  m_stream = m_service->streamAnalysis(
      task, m_content, custom,
      [self, generation](const QString& answer) {
        if (!self || self->m_generation != generation) return;
        // Each call brings the whole answer so far, so it replaces the text and isn't appended.
        // The timer isn't restarted while it runs, so fast pieces can't keep putting off the
        // display: with pieces at 0, 30 and 60 ms, the first is shown at once, the second starts
        // the timer, and at about 130 ms the text of the third appears.
        self->m_analysisResult = answer;
        // The first piece at once; the answer growing after it at most every 100 ms.
        if (std::exchange(self->m_isLoading, false))
          self->refresh();
        else if (!self->m_answerTimer->isActive())
          self->m_answerTimer->start();
      },
      [self, generation](const std::optional<AIError>& error) {
        if (!self || self->m_generation != generation) return;
        // The refresh below shows the final text, so a waiting one is dropped. m_stream must be
        // empty before that refresh, which reads it to hide Stop and to make the answer
        // selectable.
        self->m_answerTimer->stop();
        self->m_stream.reset();
        // Needed for a stream that ends without a single piece, which would otherwise leave the
        // loading page up.
        self->m_isLoading = false;
        if (error) self->m_error = error->errorDescription();
        self->refresh();
      });
  // Comes after m_stream is set, since the widgets' state depends on whether a stream is running.
  refresh();
}

void AIAnalysisPopupView::cancelAnalysis() {
  // A later answer of this start is no longer ours.
  ++m_generation;
  m_answerTimer->stop();
  // The member is emptied before cancel() runs, so code called from there already finds no stream,
  // while the local pointer keeps the object alive until the call returns. m_isLoading and the
  // text are left for the caller to settle.
  if (std::shared_ptr<AnalysisStream> stream = std::exchange(m_stream, nullptr)) stream->cancel();
}

// Does nothing without a running stream, so hideEvent() can call it at any time and a finished
// answer or an error stays as it is. Stopped before the first piece, the view shows an error page
// with Retry; stopped later, it keeps the partial answer on the result page.
void AIAnalysisPopupView::stop() {
  if (!m_stream) return;
  cancelAnalysis();
  if (m_isLoading) {
    m_isLoading = false;
    m_error = tr("The analysis was stopped.");
  }
  refresh();
}

void AIAnalysisPopupView::copyAnalysis() {
  // Copies the full answer and not what the label shows, which shownAnswer() may have cut short.
  // Without a copyText service the click has no effect.
  if (m_analysisResult.isEmpty() || !m_services.copyText) return;
  m_services.copyText(m_analysisResult);
}

void AIAnalysisPopupView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first showing starts an analysis by itself. A view hidden and shown again keeps its
  // answer, or the message that it was stopped.
  if (!m_started) startAnalysis();
}

void AIAnalysisPopupView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  stop();
}

void AIAnalysisPopupView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // applyColours() sets the palettes of the child labels, not of this widget, so it doesn't bring
  // another palette change back here.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    applyColours();
}

void AIAnalysisPopupView::applyColours() {
  for (QLabel* label : m_secondaryLabels) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, secondaryColour(this));
    label->setPalette(p);
  }
  for (QLabel* label : m_primaryLabels) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, textColour(this));
    label->setPalette(p);
  }
}

// Limits what the label has to lay out, as a very long text would make each refresh slow. The note
// at the end gives the length of the whole answer, so it changes while the hidden part grows.
QString AIAnalysisPopupView::shownAnswer() const {
  if (m_analysisResult.size() <= kShownAnswerLength) return m_analysisResult;
  qsizetype cut = kShownAnswerLength;
  // A character outside the basic plane, such as an emoji, takes two units in a QString. If the
  // last unit kept is the first half of one, the cut moves back by one so that no broken half is
  // shown.
  if (m_analysisResult.at(cut - 1).isHighSurrogate()) --cut;
  return m_analysisResult.left(cut) +
         tr("…\n\n(The answer goes on: %1 in all. Copy Analysis copies all of it.)")
             .arg(CountText::count(m_analysisResult.size(), tr("character"), tr("characters")));
}

// Sets every changing widget from the members alone, so it can be called at any time and as often
// as needed. Code that changes a member shown here has to call it afterwards.
void AIAnalysisPopupView::refresh() {
  // The cast holds because buildTaskGrid() puts nothing but TaskCard objects into the list. The
  // exclusive group won't let its checked card be unchecked directly; checking the new one does
  // that.
  for (QAbstractButton* card : m_taskCards)
    card->setChecked(static_cast<TaskCard*>(card)->task() == m_selectedTask);
  const QString applied = m_appliedCustomRequest.trimmed();
  m_customActive->setVisible(!applied.isEmpty());
  m_clearButton->setVisible(!applied.isEmpty());
  // The end index of section() is included, so 0 to 1 gives the first two lines: "a", "b", "c" on
  // separate lines become "a" and "b".
  m_customSummary->setText(applied.isEmpty()
                               ? tr("Add your own request to tailor the model's response")
                               : applied.section(QLatin1Char('\n'), 0, 1));
  m_customHeader->setArrowType(m_customExpanded ? Qt::DownArrow : Qt::RightArrow);
  m_customBody->setVisible(m_customExpanded);
  const QString draft = m_customEditor->toPlainText();
  m_charCount->setVisible(!draft.isEmpty());
  m_charCount->setText(CountText::count(draft.size(), tr("character"), tr("characters")));
  const State s = state();
  m_pages->setCurrentIndex(int(s));
  if (m_error) m_errorText->setText(*m_error);
  // The answer can be selected once it is complete: a selectable label keeps its text as a
  // document, which took half as long again to lay out each time the answer grew.
  const Qt::TextInteractionFlags flags =
      m_stream ? Qt::NoTextInteraction : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  if (m_resultText->textInteractionFlags() != flags) m_resultText->setTextInteractionFlags(flags);
  // An unchanged text isn't set again, which saves a new layout and leaves a selection the user
  // has made alone.
  if (const QString shown = shownAnswer(); shown != m_resultText->text()) m_resultText->setText(shown);
  m_copyButton->setVisible(!m_analysisResult.isEmpty());
  // The loading page has a Stop button of its own, so this one shows only while an answer is
  // growing on the result page.
  m_stopButton->setVisible(bool(m_stream) && s == State::result);
}
