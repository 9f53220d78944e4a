#include "HostMainWindow.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

HostMainWindow::HostMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HostMainWindow"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_pTitle = new QLabel(central);
    m_pTitle->setObjectName(QStringLiteral("HostTitle"));
    QFont titleFont = m_pTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_pTitle->setFont(titleFont);
    m_pDetail = new QLabel(central);
    m_pDetail->setObjectName(QStringLiteral("HostDetail"));
    m_pDetail->setWordWrap(true);
    m_pDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pModules = new QListWidget(central);
    m_pModules->setObjectName(QStringLiteral("HostModules"));
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pDetail);
    layout->addWidget(m_pModules, 1);
    setCentralWidget(central);
    resize(720, 480);
    Retranslate();
}

void HostMainWindow::SetPluginInfo(const QString& pluginName, const QString& file, const QStringList& modules)
{
    m_strPluginName = pluginName;
    m_strPluginFile = file;
    m_strError.clear();
    m_pModules->clear();
    m_pModules->addItems(modules);
    Retranslate();
}

void HostMainWindow::SetPluginError(const QString& error)
{
    m_strError = error;
    Retranslate();
}

void HostMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMainWindow::changeEvent(event);
}

void HostMainWindow::Retranslate()
{
    setWindowTitle(tr("Corvane"));
    if (!m_strError.isEmpty()) {
        m_pTitle->setText(tr("The account plugin could not be loaded"));
        m_pDetail->setText(m_strError);
        return;
    }
    if (m_strPluginName.isEmpty()) {
        m_pTitle->setText(tr("Loading the account plugin..."));
        m_pDetail->clear();
        return;
    }
    m_pTitle->setText(tr("The %1 plugin is loaded").arg(m_strPluginName));
    m_pDetail->setText(tr("From %1. Its logic modules, in the order they were created:").arg(m_strPluginFile));
}
