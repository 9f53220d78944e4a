#pragma once

#include "ui_base/modal/ModalPopInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ModalMaskWidget;

// The modal-pop service. A pop puts its widget on a mask over the host window (see ModalMaskWidget), or,
// when there is no host window, shows it as an application-modal window centred on the screen. A pop ends
// when the widget hides, closes or is destroyed, or when the service is told to close it; the mask goes
// with the last pop, and the keyboard focus goes back to where it was before the pop (or, when that control is
// hidden or disabled by now, to the nearest control around it that takes the focus). GUI thread only.
class ModalPopMgr : public QObject
{
    Q_OBJECT
public:
    static ModalPopMgr* GetInstance();

    // Shows the pop. Popping the widget that is already up under the same id raises it again (true). Any
    // other widget under an id in use is refused (false, logged, SignalPopRefused), and deleted when the
    // request asked the service to delete it.
    bool PopWidget(const DATA_MODAL_INFO& info);
    bool IsPopExist(int type, const QString& id) const;
    QWidget* PopWidgetOf(int type, const QString& id) const;
    QStringList PopIds(int type) const;
    void CloseMaskChild(int type, const QString& id);
    void CloseAllWidget(int type);
    // Every pop on the mask of this window, whatever its type.
    void CloseAllOnWindow(const QWidget* window);
    // Closes everything (tests, shut-down).
    void CloseEverything();

signals:
    void SignalPopRefused(int type, const QString& id);
    void SignalPopClosed(int type, const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ModalPopMgr(QObject* parent = nullptr);
    struct Entry
    {
        int type = 0;
        QString id;
        QWidget* raw = nullptr;          // identifies the entry once the widget is gone
        QPointer<QWidget> widget;
        QPointer<ModalMaskWidget> mask;  // null for a stand-alone pop
        QPointer<QWidget> host;
        QPointer<QWidget> previousFocus;
        bool deleteOnClose = false;
    };
    int IndexOf(int type, const QString& id) const;
    int IndexOfWidget(const QWidget* widget) const;
    // Ends the pop at index; `byWidget` when the widget closed itself.
    void End(int index, bool byWidget);
    static void FocusInto(QWidget* widget);
    void RestoreFocus(const Entry& ended) const;

    QList<Entry> m_entries;
};

bool modModalPop_PopWidget(DATA_MODAL_INFO info);
bool modModalPop_GetIfPopExistID(int type, const QString& id);
QWidget* modModalPop_GetPopWidget(int type, const QString& id);
void modModalPop_CloseMaskChild(int type, const QString& id);
void modModalPop_CloseAllWidget(int type);
