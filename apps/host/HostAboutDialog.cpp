#include "HostAboutDialog.h"

#include "ui_base/translate/zvTranslateMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}
} // namespace

HostAboutDialog::HostAboutDialog(const QString& pluginName, const QString& pluginFile, const QStringList& modules,
                                 QWidget* parent)
    : QDialog(parent), m_strPluginName(pluginName), m_strPluginFile(pluginFile), m_modules(modules)
{
    setObjectName(QStringLiteral("HostAboutDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(8);
    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("AboutTitle"));
    m_pVersion = new QLabel(this);
    m_pVersion->setObjectName(QStringLiteral("AboutVersion"));
    m_pPlugin = new QLabel(this);
    m_pPlugin->setObjectName(QStringLiteral("AboutPlugin"));
    m_pPlugin->setWordWrap(true);
    m_pPlugin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pModulesTitle = new QLabel(this);
    m_pModulesTitle->setObjectName(QStringLiteral("AboutModulesTitle"));
    m_pModules = new QListWidget(this);
    m_pModules->setObjectName(QStringLiteral("AboutModules"));
    m_pModules->addItems(modules);
    m_pModules->setSelectionMode(QAbstractItemView::NoSelection);
    m_pClose = new QPushButton(this);
    m_pClose->setObjectName(QStringLiteral("Dark"));
    m_pClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pVersion);
    layout->addSpacing(8);
    layout->addWidget(m_pPlugin);
    layout->addSpacing(4);
    layout->addWidget(m_pModulesTitle);
    layout->addWidget(m_pModules, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(420, 420);
    Retranslate();
}

void HostAboutDialog::Retranslate()
{
    setWindowTitle(Tr("common.About"));
    m_pTitle->setText(Tr("client.Corvane"));
    m_pVersion->setText(Tr("client.Version %1").arg(QCoreApplication::applicationVersion()));
    if (m_strPluginName.isEmpty())
        m_pPlugin->setText(Tr("client.No plugin is loaded"));
    else
        m_pPlugin->setText(Tr("client.Plugin %1, from %2")
                               .arg(m_strPluginName, QFileInfo(m_strPluginFile).fileName()));
    m_pModulesTitle->setText(Tr("client.Its logic modules, in the order they were created:"));
    m_pClose->setText(Tr("ui_base.Close"));
}

void HostAboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}
