#pragma once

#include <QLabel>

// A read-only, selectable one-line value. A text too long for the field is cut with an ellipsis and shown
// whole in the tool tip.
class ClipTextEdit : public QLabel
{
    Q_OBJECT
public:
    explicit ClipTextEdit(QWidget* parent = nullptr, const QString& name = QString());

    void SetText(const QString& text);
    QString FullText() const { return m_strText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shown text for the full one; derived fields format it first.
    virtual QString Display(const QString& text) const { return text; }
    void Refresh();

private:
    QString m_strText;
};
