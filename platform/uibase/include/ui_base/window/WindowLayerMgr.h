#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Stacking order of the client's top windows. Windows are registered in a layer (0 ordinary, 1 dialogs,
// 2 always above); raising a window brings it to the front of its layer and keeps higher layers above it.
class WindowLayerMgr : public QObject
{
    Q_OBJECT
public:
    enum Layer { NormalLayer = 0, DialogLayer = 1, TopLayer = 2 };

    static WindowLayerMgr* GetInstance();

    // Parent for a new dialog of the given kind: the host's top window, raised first when asked.
    static QWidget* GetParentWindow(int type = 0, bool bRaise = false);
    // Modality for a new dialog: window-modal over a top window, application-modal without one.
    static Qt::WindowModality NeedModal();
    // Shows the window (restored when minimised), raises and activates it; on Wayland, where a window
    // cannot take the focus by itself, it asks for attention (logged).
    static void SetForegroundWidget(QWidget* window);

    void AddWindow(QWidget* window, int layer = NormalLayer);
    void RemoveWindow(QWidget* window);
    void RaiseWindow(QWidget* window);
    void LowerWindow(QWidget* window);
    // Registered windows that still exist, bottom to top.
    QList<QWidget*> Windows() const;
    QWidget* TopMostWindow() const;
    int LayerOf(const QWidget* window) const;
    void Clear();

private:
    explicit WindowLayerMgr(QObject* parent = nullptr);
    struct Entry
    {
        QPointer<QWidget> window;
        int layer = NormalLayer;
    };
    void Prune();
    void Restack();
    int IndexOf(const QWidget* window) const;

    QList<Entry> m_entries; // bottom to top
};

// Shows, raises and activates the window (WindowLayerMgr::SetForegroundWidget).
void SetForegroundWidget(QWidget* window);
