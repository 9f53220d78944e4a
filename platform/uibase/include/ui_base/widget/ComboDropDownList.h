#pragma once

#include "ui_base/translate/TranslatableText.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QListWidget;
class zvPushButton;

// The drop-down of the library's editable boxes: a pop-up list of texts, with an optional delete button on
// the row under the pointer or the current row, and an optional "clear all" entry. Rows keep the index they have in the owner's item list, so a
// filtered list still reports the owner's indexes. Typing while it is open goes to the owner's editor; Tab closes it
// and moves on from the editor.
class ComboDropDownList : public QFrame
{
    Q_OBJECT
public:
    explicit ComboDropDownList(QWidget* keyTarget, const QString& name = QString());

    // Rows to show: (owner index, text) in order.
    void SetRows(const QList<QPair<int, QString>>& rows);
    int RowCount() const;
    int OwnerIndexAtRow(int row) const;
    int CurrentOwnerIndex() const;
    void SetDeletable(bool bDeletable);
    void SetClearAllText(const QString& textOrKey);
    void SetMaxVisibleRows(int rows) { m_nMaxRows = rows; }
    // Opens below the anchor, as wide as it.
    void ShowBelow(QWidget* anchor);

signals:
    void SignalRowChosen(int ownerIndex);
    void SignalRowDeleted(int ownerIndex);
    void SignalClearAll();
    void SignalClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Rebuild();
    void PlaceDeleteButton(int row);

    QPointer<QWidget> m_pKeyTarget;
    QListWidget* m_pList = nullptr;
    zvPushButton* m_pClearAllBtn = nullptr;
    zvPushButton* m_pDeleteBtn = nullptr;
    int m_nDeleteOwnerIndex = -1;
    QList<QPair<int, QString>> m_rows;
    TranslatableText m_clearAllText;
    bool m_bDeletable = false;
    int m_nMaxRows = 6;
};
