// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// How much recent history survives clearing it, in the order the menu lists them.
enum class ClearHistoryKeepPeriod { today, thisWeek, thisMonth, last3Months, thisYear, nothing };

namespace ClearHistoryKeepPeriods {

const QList<ClearHistoryKeepPeriod>& all();
// The title as shown; its English form ("Today", "This Week", …, "Nothing") is the raw value.
QString title(ClearHistoryKeepPeriod period);
// Exactly the six English titles (case-sensitive); anything else gives none.
std::optional<ClearHistoryKeepPeriod> fromRawValue(const QString& raw);
// The first moment kept, in `now`'s time zone, with weeks starting on `firstDayOfWeek`; none for
// `nothing` (everything goes). Three months back keeps the time of day and clamps the day.
std::optional<QDateTime> cutoffDate(ClearHistoryKeepPeriod period, const QDateTime& now,
                                    Qt::DayOfWeek firstDayOfWeek);

}  // namespace ClearHistoryKeepPeriods

// The small borderless window that asks before the history is erased: the question, "Delete
// Pinned items too", the "Keep..." menu and Cancel / Erase (Escape and Return). Erase waits for
// the owner's answer: until then the window is busy ("Clearing…", nothing pressable, Escape
// ignored); it closes once the erase is on disk, and stays open with the reason when it is not.
class ClearHistoryDialog : public QDialog {
  Q_OBJECT
 public:
  // The owner's answer: `cleared` once the erase is in the store file, else the reason.
  using Finished = std::function<void(bool cleared, const QString& reason)>;
  using OnClear = std::function<void(bool includePinnedItems, ClearHistoryKeepPeriod keepPeriod,
                                     Finished finished)>;

  static constexpr int kWidth = 450;
  static constexpr int kHeight = 310;

  explicit ClearHistoryDialog(OnClear onClear);

  bool includePinnedItems() const;
  ClearHistoryKeepPeriod keepPeriod() const { return m_keepPeriod; }
  void setKeepPeriod(ClearHistoryKeepPeriod period);

  QPushButton* cancelButton() const { return m_cancel; }

  // Erase: the owner's action with the two choices; the window goes once it is answered done.
  void erase();
  // An erase is under way: the window waits for its answer.
  bool isClearing() const { return m_clearing; }
  // Escape and Cancel do nothing while an erase is under way.
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void refreshKeepButton();
  void setClearing(bool clearing);
  void finishErase(bool cleared, const QString& reason);

  OnClear m_onClear;
  ClearHistoryKeepPeriod m_keepPeriod = ClearHistoryKeepPeriod::nothing;
  QCheckBox* m_pinned = nullptr;
  QToolButton* m_keep = nullptr;
  QMenu* m_keepMenu = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_erase = nullptr;
  QLabel* m_status = nullptr;
  bool m_clearing = false;
  QPoint m_dragOffset;
};

// Shows the clear-history window, one at a time: a new request closes the one still open (or
// brings back the one still clearing), and each opening starts with the box off and "Nothing"
// kept.
class ClearHistoryWindowController : public QObject {
  Q_OBJECT
 public:
  explicit ClearHistoryWindowController(QObject* parent = nullptr);
  ~ClearHistoryWindowController() override;

  void show(ClearHistoryDialog::OnClear onClear, QWidget* near = nullptr);
  ClearHistoryDialog* window() const { return m_window; }

 private:
  QPointer<ClearHistoryDialog> m_window;
};
