#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The client's About box: version, the loaded plugin with its file, and its logic modules in the order
// they were created.
class HostAboutDialog : public QDialog
{
    Q_OBJECT
public:
    HostAboutDialog(const QString& pluginName, const QString& pluginFile, const QStringList& modules,
                    QWidget* parent = nullptr);

    QStringList Modules() const { return m_modules; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QString m_strPluginName;
    QString m_strPluginFile;
    QStringList m_modules;
    QLabel* m_pTitle = nullptr;
    QLabel* m_pVersion = nullptr;
    QLabel* m_pPlugin = nullptr;
    QLabel* m_pModulesTitle = nullptr;
    QListWidget* m_pModules = nullptr;
    QPushButton* m_pClose = nullptr;
};
