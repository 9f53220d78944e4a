#pragma once

#include "ui_base/widget/zvLineEdit.h"

class QHBoxLayout;

// Line edit that hosts small widgets inside its frame: one on the left (e.g. a calling-code box) and any
// number on the right (a get-code button, an eye button). The text margins follow their widths.
class LineEdit : public zvLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr, const QString& name = QString());

    // Places the widget inside the field, right (default) or left of the text; the field takes ownership.
    void AddWidget(QWidget* widget, Qt::Alignment side = Qt::AlignRight);
    void SetLeftWidget(QWidget* widget) { AddWidget(widget, Qt::AlignLeft); }
    void RemoveWidget(QWidget* widget);
    QWidget* LeftBox() const { return m_pLeftBox; }
    QWidget* RightBox() const { return m_pRightBox; }

signals:
    void SignalFocusChanged(bool bFocusIn);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Relayout();

    QWidget* m_pLeftBox = nullptr;
    QWidget* m_pRightBox = nullptr;
    QHBoxLayout* m_pLeftLayout = nullptr;
    QHBoxLayout* m_pRightLayout = nullptr;
    bool m_bRelayoutPending = false;
};
