#pragma once

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QListWidget;

// The client's main window. It stands in for the host's main panel: it tells which plugin is loaded and
// which logic modules it registered, and offers the developer menu of the local account service.
class HostMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostMainWindow(QWidget* parent = nullptr);

    void SetPluginInfo(const QString& pluginName, const QString& file, const QStringList& modules);
    void SetPluginError(const QString& error);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QLabel* m_pTitle = nullptr;
    QLabel* m_pDetail = nullptr;
    QListWidget* m_pModules = nullptr;
    QString m_strPluginName;
    QString m_strPluginFile;
    QString m_strError;
};
