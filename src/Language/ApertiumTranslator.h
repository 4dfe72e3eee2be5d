// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include "Base/Settings.h"

// Translation of item text on this machine with Apertium: the language pairs offered are the
// installed ones (`apertium -l`), and a text goes to `apertium <pair>` on its standard input,
// never on a command line. A pair is used only when it is well formed and in the installed
// list. Neither the text nor the translation is logged. Main thread.
class ApertiumTranslator : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTimeoutMs = 30000;
  // What a user without Apertium or a pair is told.
  static inline const QString kInstallHint = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "ApertiumTranslator",
      "Install Apertium and a language pair to translate on this machine, for example: sudo apt "
      "install apertium apertium-eng-spa"));

  struct Result {
    std::optional<QString> translation;
    std::optional<QString> error;  // as the user reads it
  };
  using PairsDone = std::function<void(const QStringList& pairs)>;
  using Done = std::function<void(const Result& result)>;

  // `program`: the apertium program (found on the path when empty).
  explicit ApertiumTranslator(QString program = QString(), QObject* parent = nullptr);
  ~ApertiumTranslator() override;

  static ApertiumTranslator& shared();

  // Whether the program is there at all.
  bool isInstalled() const;
  // The installed pairs ("eng-spa", ...), read once and then kept (refresh() reads again).
  void installedPairs(PairsDone done);
  void refresh();
  // A pair name as Apertium writes them: letters, digits and "_" in parts joined by "-".
  static bool isWellFormedPair(const QString& pair);

  // Translates `text` with `pair`; `done` comes once (not after cancel()).
  class Job {
   public:
    virtual ~Job() = default;
    virtual void cancel() = 0;
  };
  std::shared_ptr<Job> translate(const QString& pair, const QString& text, Done done);

 private:
  void run(const QString& pair, const QString& text, const std::shared_ptr<Job>& job);

  QString m_program;
  std::optional<QStringList> m_pairs;
  bool m_listing = false;
  QList<PairsDone> m_waiting;
};
