// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;
class PillButton;

// Cuts one text item into several at a delimiter. The delimiter is typed (with the escapes \n,
// \t, \r and \\) or picked from the presets; the preview lists the pieces the split will make,
// which are the pieces HistoryEditing::splitPieces makes of the text. "Split Text" hands the
// decoded delimiter and the four options to `onSplit`; the dialog itself changes nothing.
class SplitCopyDialog : public QWidget {
  Q_OBJECT
 public:
  using OnSplit = std::function<void(const QString& delimiter, bool trimWhitespace, bool skipEmpty,
                                     bool ignoreCase, bool keepDelimiter)>;

  struct Preset {
    QString title;
    QString value;
  };
  static const QList<Preset>& presets();

  SplitCopyDialog(const QString& originalText, OnSplit onSplit, std::function<void()> onCancel,
                  QWidget* parent = nullptr);

  // The typed delimiter with its escapes replaced, in the order \n, \t, \r, \\.
  static QString decodeDelimiter(const QString& typed);
  // How a preview row shows a piece: the first 50 characters in quotes ("..." when there are
  // more), or "(empty)".
  static QString previewRowText(const QString& piece);
  // The preview's heading: "Preview (1 item)", "Preview (2 items)".
  static QString previewTitleText(qsizetype parts);
  // The tooltip of a preset button.
  static QString presetToolTip(const QString& value);

  QString decodedDelimiter() const { return decodeDelimiter(delimiter()); }
  QStringList previewParts() const;
  void performSplit();
  void cancel();

  QString delimiter() const;
  void setDelimiter(const QString& typed);
  QLineEdit* delimiterField() const { return m_field; }
  QPushButton* cancelButton() const { return m_cancel; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  QString m_originalText;
  OnSplit m_onSplit;
  std::function<void()> m_onCancel;
  QLineEdit* m_field = nullptr;
  QLabel* m_previewTitle = nullptr;
  QListView* m_preview = nullptr;
  QStringListModel* m_rows = nullptr;
  QCheckBox* m_trim = nullptr;
  QCheckBox* m_skipEmpty = nullptr;
  QCheckBox* m_keepDelimiter = nullptr;
  QCheckBox* m_ignoreCase = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_split = nullptr;
};

// The split dialog's own window: titled "Split Text", 550 x 500 (at least 550 x 400), centred,
// above ordinary windows. Each request makes a new one; one still open stays open. Split and
// Cancel run the owner's callback first, then close the window; its close button calls neither.
class SplitDialogWindowController : public QObject {
  Q_OBJECT
 public:
  SplitDialogWindowController(const QString& originalText, SplitCopyDialog::OnSplit onSplit,
                              std::function<void()> onCancel, QObject* parent = nullptr);
  ~SplitDialogWindowController() override;

  void showWindow();
  QDialog* window() const { return m_window; }
  SplitCopyDialog* dialog() const { return m_dialog; }

 private:
  QPointer<QDialog> m_window;
  QPointer<SplitCopyDialog> m_dialog;
};
