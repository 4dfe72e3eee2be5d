// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/CustomTagEditor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Ui/ContextMenu/ContextMenuStrings.h"

CustomTagEditor& CustomTagEditor::shared() {
  static CustomTagEditor editor;
  return editor;
}

QString CustomTagEditor::singleLine(const QString& text) {
  QString line = text;
  for (QChar& c : line) {
    const char16_t u = c.unicode();
    if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029) c = QLatin1Char(' ');
  }
  return line;
}

void CustomTagEditor::dismiss() {
  if (m_dialog) {
    m_dialog->hide();
    m_dialog->deleteLater();
  }
  m_dialog = nullptr;
  m_field = nullptr;
}

void CustomTagEditor::show(const std::optional<QString>& initialTag, Save save, QWidget* parent) {
  dismiss();
  auto* dialog = new QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const QString title = ContextMenuStrings::text(initialTag ? QStringLiteral("contextmenu.edit.tag")
                                                            : QStringLiteral("contextmenu.add.tag"));
  dialog->setWindowTitle(title);
  dialog->setAccessibleName(title);
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(12);
  auto* heading = new QLabel(title, dialog);
  heading->setTextFormat(Qt::PlainText);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  heading->setFont(headingFont);
  column->addWidget(heading);
  auto* field = new QLineEdit(initialTag.value_or(QString()), dialog);
  field->setPlaceholderText(QCoreApplication::translate("CustomTagEditor", "Tag"));
  field->setAccessibleName(QCoreApplication::translate("CustomTagEditor", "Tag"));
  column->addWidget(field);
  QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
    const QString line = singleLine(text);
    if (line != text) field->setText(line);
  });
  auto* buttons = new QHBoxLayout;
  auto* cancel = new QPushButton(QCoreApplication::translate("CustomTagEditor", "Cancel"), dialog);
  cancel->setAutoDefault(false);
  auto* saveButton =
      new QPushButton(QCoreApplication::translate("CustomTagEditor", "Save"), dialog);
  saveButton->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  buttons->addWidget(saveButton);
  column->addLayout(buttons);
  dialog->setFixedWidth(320);

  // Return in the field presses Save, the dialog's default button.
  const auto doSave = [this, field, save] {
    const QString text = field->text();
    dismiss();
    if (save) save(text);
  };
  QObject::connect(saveButton, &QPushButton::clicked, dialog, doSave);
  QObject::connect(cancel, &QPushButton::clicked, dialog, [this] { dismiss(); });
  m_dialog = dialog;
  m_field = field;
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}
