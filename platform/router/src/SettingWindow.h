#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class BaseTitleBar;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace zv_router {
namespace setting {

// The settings window of the host: one entry per item of every registered settings object whose plugin
// says the settings are enabled, each page made by the factory registered under the item's widget key the
// first time the entry is chosen. At most one window exists; it is deleted when closed. The window is frameless
// and draws its own title bar (minimise, close) above the pages.
class SettingWindow : public QWidget
{
    Q_OBJECT
public:
    // Opens (or raises) the window on `page`, an item key or widget key; an unknown page is logged and the
    // first entry is shown.
    static SettingWindow* Open(const QString& page);
    // Null while no window is open.
    static SettingWindow* Current();
    static void CloseCurrent();

    QStringList ItemKeys() const;
    QString CurrentItemKey() const;
    // The page of the current entry; a placeholder when its factory failed.
    QWidget* CurrentPage() const;

    // Reads the registered items again (the sign-in state changes which exist) and keeps the current
    // entry when it is still there.
    void Rebuild();

protected:
    void changeEvent(QEvent* event) override;

private:
    explicit SettingWindow(QWidget* parent);
    bool Select(const QString& page);
    void ShowEntry(int row);
    void Retranslate();

    struct Entry
    {
        QString key;
        QString name;
        QString widgetKey;
        QPointer<QWidget> page;
    };
    QList<Entry> m_entries;
    BaseTitleBar* m_pTitleBar = nullptr;
    QLabel* m_pTitle = nullptr;
    QListWidget* m_pNav = nullptr;
    QStackedWidget* m_pStack = nullptr;
};

} // namespace setting
} // namespace zv_router
