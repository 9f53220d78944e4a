#pragma once

#include <QFrame>
#include <QString>

// Content of a pop-up panel that another plugin shows in its own pop window. The pop asks the content for
// its height (UpdateHeight) and to refresh itself (RefreshContent) before showing it; the content asks the
// pop to close with SignalClosePopWindow.
class CPopContentWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CPopContentWidget(QWidget* parent = nullptr, int nPopType = -1, const QString& name = QString());

    virtual void UpdateHeight();
    virtual void RefreshContent();

    void setSuggestHeight(int height) { m_nSuggestHeight = height; }
    int SuggestHeight() const { return m_nSuggestHeight; }
    int PopType() const { return m_nPopType; }

signals:
    void SignalClosePopWindow();
    void SignalContentHeightChange(int height);

private:
    int m_nPopType;
    int m_nSuggestHeight = -1;
};
