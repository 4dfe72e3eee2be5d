// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "Language/ApertiumTranslator.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The content of a translation presentation: the language pair (the installed ones, the last
// one chosen first), the source text and its translation, shown as plain text, with Copy and
// Replace. Where Apertium or a pair is missing it says how to install one. Each translation
// supersedes the one before: a late result of an earlier pair is dropped. Main thread.
class TranslationView : public QWidget {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void(const QString&)> copy;
    // Empty: no Replace button. `done` answers once the item holds the text (the view then
    // closes), or with the reason it does not (the view stays and says it).
    using Replaced = std::function<void(bool stored, const QString& reason)>;
    std::function<void(const QString&, Replaced done)> replace;
    std::function<void()> close;
  };

  TranslationView(QString source, ApertiumTranslator& translator, Actions actions,
                  QWidget* parent = nullptr);
  ~TranslationView() override;

  QString pair() const;
  const std::optional<QString>& translation() const { return m_translation; }
  QString status() const;

 signals:
  // A translation (or its error) arrived.
  void settled();

 private:
  void pairsArrived(const QStringList& pairs);
  void translate();

  const QString m_source;
  ApertiumTranslator& m_translator;
  Actions m_actions;
  std::shared_ptr<ApertiumTranslator::Job> m_job;
  quint64 m_generation = 0;
  std::optional<QString> m_translation;
  QComboBox* m_pairs = nullptr;
  QPlainTextEdit* m_result = nullptr;
  QLabel* m_status = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_replace = nullptr;
};
