// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Language/TranslationView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace {

// Lets the user translate a fixed source text and copy the result or put it back into the item.
// The constructor builds the controls and asks the translator for its pairs; pairsArrived() fills
// the picker and starts the first translation, and each later pick starts another through
// translate(). m_generation ties an answer to the newest start. m_translation holds a value only
// after a success, and it is what Copy and Replace hand to the caller's actions.
QPlainTextEdit* textBox(const QString& text, const QString& name, QWidget* parent) {
  auto* box = new QPlainTextEdit(text, parent);
  box->setObjectName(name);
  box->setAccessibleName(name == QLatin1String("translationSource")
                             ? QCoreApplication::translate("TranslationView", "Original")
                             : QCoreApplication::translate("TranslationView", "Translation"));
  box->setReadOnly(true);
  // Tab moves on to the next control instead of staying in the box.
  box->setTabChangesFocus(true);
  box->setMinimumSize(320, 70);
  box->setMaximumHeight(160);
  return box;
}

}  // namespace

// The translator is kept by reference and must outlive the view.
TranslationView::TranslationView(QString source, ApertiumTranslator& translator, Actions actions,
                                 QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_translator(translator),
      m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("translationView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(tr("Translate"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  header->addWidget(title);
  header->addStretch(1);
  m_pairs = new QComboBox(this);
  m_pairs->setObjectName(QStringLiteral("translationPair"));
  m_pairs->setAccessibleName(tr("Language pair"));
  // Stays disabled until pairsArrived() has something to offer.
  m_pairs->setEnabled(false);
  header->addWidget(m_pairs);
  layout->addLayout(header);
  layout->addWidget(textBox(m_source, QStringLiteral("translationSource"), this));
  m_result = textBox(QString(), QStringLiteral("translationResult"), this);
  layout->addWidget(m_result);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("translationStatus"));
  // Error texts and reasons are shown literally, even when they look like markup.
  m_status->setTextFormat(Qt::PlainText);
  m_status->setWordWrap(true);
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_status->setMaximumWidth(420);
  layout->addWidget(m_status);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_copy = new QPushButton(tr("Copy"), this);
  m_copy->setObjectName(QStringLiteral("translationCopy"));
  m_copy->setEnabled(false);
  buttons->addWidget(m_copy);
  // Without a replace action m_replace stays null, so code outside its own click handler has to
  // test it.
  if (m_actions.replace) {
    m_replace = new QPushButton(tr("Replace"), this);
    m_replace->setObjectName(QStringLiteral("translationReplace"));
    m_replace->setEnabled(false);
    buttons->addWidget(m_replace);
  }
  layout->addLayout(buttons);
  // Copy closes the view straight away, whereas Replace waits for an answer.
  connect(m_copy, &QPushButton::clicked, this, [this] {
    if (m_translation && m_actions.copy) m_actions.copy(*m_translation);
    if (m_actions.close) m_actions.close();
  });
  if (m_replace)
    connect(m_replace, &QPushButton::clicked, this, [this] {
      if (!m_translation || !m_actions.replace) return;
      // Closed only once the item holds the translation; until then nothing is pressed twice.
      m_replace->setEnabled(false);
      m_copy->setEnabled(false);
      m_pairs->setEnabled(false);
      m_status->setText(tr("Saving…"));
      // The answer can come after the view is gone, so the callback holds it weakly. With the
      // picker disabled meanwhile, the user cannot start another translation under the pending
      // save.
      QPointer<TranslationView> self(this);
      m_actions.replace(*m_translation, [self](bool stored, const QString& reason) {
        if (!self) return;
        if (stored) {
          self->m_status->clear();
          if (self->m_actions.close) self->m_actions.close();
          return;
        }
        // A refusal keeps the view open with its translation, so the user can try again or copy it
        // instead.
        self->m_status->setText(tr("Not saved: %1").arg(reason));
        self->m_replace->setEnabled(true);
        self->m_copy->setEnabled(true);
        self->m_pairs->setEnabled(self->m_pairs->count() > 0);
      });
    });
  connect(m_pairs, &QComboBox::currentTextChanged, this, [this](const QString& pair) {
    if (pair.isEmpty()) return;
    // Stored at once, so the next view starts with this pair.
    Settings::translationLanguagePair.set(pair);
    translate();
  });
  m_status->setText(tr("Looking for language pairs…"));
  QPointer<TranslationView> self(this);
  // Read again: a pair installed while the program runs is offered at once.
  m_translator.refresh();
  // Asked last, once the widgets that pairsArrived() touches exist.
  m_translator.installedPairs([self](const QStringList& pairs) {
    if (self) self->pairsArrived(pairs);
  });
}

TranslationView::~TranslationView() {
  if (m_job) m_job->cancel();
}

QString TranslationView::pair() const { return m_pairs->currentText(); }

QString TranslationView::status() const { return m_status->text(); }

void TranslationView::pairsArrived(const QStringList& pairs) {
  // With no pair there is nothing to translate: the picker and buttons stay disabled, and
  // settled() is emitted here because no translation will do it.
  if (pairs.isEmpty()) {
    m_status->setText(m_translator.isInstalled()
                          ? tr("No Apertium language pair is installed. Install one "
                               "to translate, for example: sudo apt install "
                               "apertium-eng-spa")
                          : ApertiumTranslator::kInstallHint);
    emit settled();
    return;
  }
  const QString remembered = Settings::translationLanguagePair.get();
  {
    // Adding items to an empty combo box selects the first one, which would signal a change,
    // overwrite the remembered pair and start a translation for it.
    const QSignalBlocker block(m_pairs);
    m_pairs->addItems(pairs);
    // A remembered pair that is no longer installed gives index -1, which becomes 0, the first
    // pair. With eng-spa and fra-cat installed and fra-cat remembered, the index is 1.
    m_pairs->setCurrentIndex(std::max<qsizetype>(0, pairs.indexOf(remembered)));
  }
  m_pairs->setEnabled(true);
  // Called directly, since the selection above was made with signals blocked.
  translate();
}

void TranslationView::translate() {
  // Cancelling alone is not relied on: an answer that still arrives carries an older generation
  // and is dropped. If start 1 is followed by start 2, the callback of 1 compares 1 with 2 and
  // returns.
  if (m_job) m_job->cancel();
  const quint64 generation = ++m_generation;
  // The old result goes before the new one is asked for, so Copy and Replace cannot hand out a
  // text of the previous pair.
  m_translation.reset();
  m_result->clear();
  m_copy->setEnabled(false);
  if (m_replace) m_replace->setEnabled(false);
  m_status->setText(tr("Translating…"));
  QPointer<TranslationView> self(this);
  m_job = m_translator.translate(pair(), m_source,
                                 [self, generation](const ApertiumTranslator::Result& result) {
                                   if (!self || self->m_generation != generation) return;
                                   // The job is finished, so neither the next start nor the
                                   // destructor has to cancel it.
                                   self->m_job.reset();
                                   if (result.translation) {
                                     self->m_translation = result.translation;
                                     self->m_result->setPlainText(*result.translation);
                                     self->m_status->clear();
                                     self->m_copy->setEnabled(true);
                                     // A blank translation can be copied but not put in place of
                                     // the item's text.
                                     if (self->m_replace)
                                       self->m_replace->setEnabled(
                                           !result.translation->trimmed().isEmpty());
                                   } else {
                                     self->m_status->setText(result.error.value_or(QString()));
                                   }
                                   // Emitted after success and failure alike, once the controls
                                   // show the outcome.
                                   emit self->settled();
                                 });
}
