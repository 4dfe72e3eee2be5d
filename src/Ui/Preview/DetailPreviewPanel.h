// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Text/AttributedString.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Preview/DetailPanelActions.h"
#include "Ui/Preview/DetailPreparation.h"
#include "Ui/Dialogs/EditFormatting.h"
#include "Ui/Preview/InfoRows.h"

class QVBoxLayout;
class QLabel;
class EditableRichTextView;

// The detail panel beside the history list: a header with the display-mode picker and the item's
// actions (or the inline editor's toolbar), the item's content, and the Information section.
// The root view hands it the selected item, the keyboard-navigation flag and the revealed
// concealed items; the panel keeps its own display mode, edit state and preparation counts.
class DetailPreviewPanel : public QWidget {
  Q_OBJECT

 public:

  explicit DetailPreviewPanel(QWidget* parent = nullptr);
  ~DetailPreviewPanel() override;

  void setServices(DetailPanelServices services);

  // The shown item (none while the history is locked). Another identifier closes an open edit
  // unsaved and forgets the saved text; the same identifier with another text forgets the saved
  // text.
  void setItem(const ClipboardItemPtr& item);
  const ClipboardItemPtr& item() const { return m_item; }
  void setKeyboardNavigating(bool navigating);
  void setRevealedConcealedItemIds(const QSet<QUuid>& ids);
  // The width the header's thresholds use; Settings::detailPanelWidth until set.
  void setPanelWidth(double width);
  double panelWidth() const { return m_panelWidth; }

  void setTextDisplayMode(TextDisplayMode mode);

  void setInfoExpanded(bool expanded);
  QList<InfoRow> infoRows() const;

  // The header's actions for the shown item, with their closures.
  QList<ToolbarAction> toolbarActions();
  // Runs the action with this key; false when the item has no such action.
  bool runAction(const QString& key);
  bool showCopiedFeedback() const { return m_showCopiedFeedback; }

  // Inline editing.
  bool isEditingInPanel() const { return m_editing; }
  void beginInlineEdit();
  // Hands the edit to the history; the editor closes and shows the saved text once the store
  // holds it. While the store has not answered the editor is read only and its Save does
  // nothing; a refusal or a failed write keeps the editor open with the text and the reason
  // shown. Whether the editor closed now (false also while the answer is due).
  bool saveInlineEdit();
  const AttributedString& editedText() const { return m_edited; }
  void setEditedText(const AttributedString& text);
  QString editError() const { return m_editError; }
  const std::optional<AttributedString>& savedForDisplay() const { return m_savedForDisplay; }
  // Toolbar commands of the editor.
  void toggleFontTrait(EditFormatting::FontTrait trait);
  void toggleUnderline();
  void toggleStrikethrough();
  void toggleBullets();
  void toggleNumbering();
  void decreaseEditFontSize();
  void increaseEditFontSize();
  void applyTransform(TextTransformOption option);
  void clearFormatting();

  const DetailPreparation& preparation() const { return *m_preparation; }
  // The text the reading view shows now (after shortening), empty when none.
  QString shownText() const;

 signals:
  // The user pressed on a part of the header that moves the window.
  void windowDragRequested(const QPoint& globalPosition);
  void editingChanged(bool editing);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleItemChange();
  void startPreparation();
  void rebuild();
  void rebuildHeader();
  void rebuildContent();
  void rebuildInfo();
  QWidget* makeReadingHeader();
  QWidget* makeEditingHeader();
  QWidget* makeContent();
  QWidget* makeTextContent(const ClipboardItem& item);
  QWidget* makeSavedContent();
  QWidget* makeTextCard(QWidget* body);
  QWidget* makeTextView(const QString& text, TextDisplayMode mode,
                        const std::optional<QByteArray>& rtf);
  QWidget* makeConcealedCard();
  QWidget* makeImageContent(const ClipboardItem& item);
  QWidget* makeFileContent(const ClipboardItem& item);
  QWidget* makeEmptyState();
  QWidget* dragArea(QWidget* child = nullptr);
  void copyWithFeedback();
  void openItem();
  void saveItemToFile();
  void shareItem();
  void requestReveal();
  void reportError(const QString& message);
  bool isHiddenConcealed(const ClipboardItem& item) const;
  void applyEdited(const AttributedString& text);
  // The history's answer to the save of `session`'s edit `saved`.
  void answerInlineSave(quint64 session, const AttributedString& saved, bool stored,
                        const QString& reason);
  ThemeColors colors() const;

  DetailPanelServices m_services;
  ClipboardItemPtr m_item;
  std::optional<QUuid> m_shownId;
  std::optional<QString> m_shownContent;
  bool m_shownConcealed = false;
  bool m_keyboardNavigating = false;
  QSet<QUuid> m_revealed;
  double m_panelWidth = 0;  // Settings::detailPanelWidth, from the constructor on
  bool m_widthSet = false;
  TextDisplayMode m_mode = TextDisplayMode::plain;
  bool m_infoExpanded = true;
  bool m_showCopiedFeedback = false;
  bool m_editing = false;
  bool m_savePending = false;
  // Each edit opened or dropped gets its own number: an answer due for an earlier one is let go.
  quint64 m_editSession = 0;
  AttributedString m_edited;
  AttributedString m_originalEdit;
  int m_editFontSize = EditFormatting::kDefaultFontSize;
  std::optional<EditRange> m_lastSelection;
  QString m_editError;
  std::optional<AttributedString> m_savedForDisplay;
  DetailPreparation* m_preparation = nullptr;
  bool m_pendingShown = false;

  QVBoxLayout* m_layout = nullptr;
  QWidget* m_header = nullptr;
  QWidget* m_content = nullptr;
  QWidget* m_info = nullptr;
  QPointer<EditableRichTextView> m_editor;
  QPointer<QLabel> m_fontSizeLabel;
  QPointer<QLabel> m_editErrorLabel;
  int m_headerActionCount = -1;
};
