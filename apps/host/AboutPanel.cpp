/*
 * Builds the About panel's labels once and fills their text in Retranslate. The constructor calls
 * Retranslate, and changeEvent calls it again on either language-change event, so every text is
 * worked out anew each time, including the data folder read from GetRootPath. Libraries supplies
 * the list shown. A license goes through Tr only when it is a "client." key.
 */
#include "AboutPanel.h"

#include "host/HostHelpers.h"
#include "ui_base/translate/zvTranslateMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Keys go through fromLatin1, so a key must be plain Latin-1 text.
QString Tr(const char* key)
{
    return zvTranslateMgr::Tr(QString::fromLatin1(key));
}

// Every label wraps. Only labels holding a version, list or path let the mouse select text, so it
// can be copied. Object names are shared (three labels are "AboutSectionTitle"), so a name marks a
// kind of label rather than one label.
QLabel* MakeLabel(QWidget* parent, const char* name, bool selectable = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

QList<AboutPanel::Library> AboutPanel::Libraries()
{
    // Each entry is a pair of string literals, so the pointers stay valid for the program's whole
    // life. A new list is built on each call.
    return {
        {"Qt", "LGPL-3.0-only"},
        {"QtKeychain", "BSD-3-Clause"},
        {"OpenSSL", "Apache-2.0"},
        {"libqrencode", "LGPL-2.1-or-later"},
        {"SQLite", "client.Public domain"},
        {"Fontconfig", "MIT"},
    };
}

AboutPanel::AboutPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_pTitle = MakeLabel(this, "AboutTitle");
    m_pVersion = MakeLabel(this, "AboutVersion", true);
    m_pLibrariesTitle = MakeLabel(this, "AboutSectionTitle");
    m_pLibraries = MakeLabel(this, "AboutLibraries", true);
    m_pDataTitle = MakeLabel(this, "AboutSectionTitle");
    m_pDataFolder = MakeLabel(this, "AboutPath", true);
    m_pReportTitle = MakeLabel(this, "AboutSectionTitle");
    m_pReport = MakeLabel(this, "AboutText");
    m_pLogFile = MakeLabel(this, "AboutPath", true);
    layout->addWidget(m_pTitle);
    layout->addWidget(m_pVersion);
    // Each of the three sections gets 12 pixels above its title. The log file path is added after
    // the loop, so it sits right under the report text as part of that section.
    for (const auto& section :
         {std::make_pair(m_pLibrariesTitle, m_pLibraries), std::make_pair(m_pDataTitle, m_pDataFolder),
          std::make_pair(m_pReportTitle, m_pReport)}) {
        layout->addSpacing(12);
        layout->addWidget(section.first);
        layout->addWidget(section.second);
    }
    layout->addWidget(m_pLogFile);
    layout->addStretch(1);
    Retranslate();
}

void AboutPanel::Retranslate()
{
    m_pTitle->setText(Tr("client.Corvane"));
    m_pVersion->setText(Tr("client.Version %1").arg(QCoreApplication::applicationVersion()));
    m_pLibrariesTitle->setText(Tr("client.Libraries and licenses"));
    QStringList lines;
    for (const Library& library : Libraries()) {
        // The version of Qt the client runs on, which may be newer than the one it was built with.
        const QString name = qstrcmp(library.name, "Qt") == 0
            ? QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))
            : QString::fromLatin1(library.name);
        // Licence names are SPDX identifiers, which stay as they are; a phrase is a translation key.
        const QString license = QString::fromLatin1(library.license);
        // For example, SQLite's "client.Public domain" starts with "client." and is translated,
        // while "MIT" is shown as written.
        lines << QStringLiteral("%1 \u2014 %2")
                     .arg(name, license.startsWith(QLatin1String("client.")) ? Tr(library.license) : license);
    }
    m_pLibraries->setText(lines.join(QLatin1Char('\n')));
    m_pDataTitle->setText(Tr("client.Data folder"));
    const QString root = GetRootPath();
    m_pDataFolder->setText(root.isEmpty() ? Tr("client.Not chosen yet") : QDir::toNativeSeparators(root));
    m_pReportTitle->setText(Tr("client.Report a problem"));
    m_pReport->setText(
        Tr("client.Tell us what happened through the feedback form in the sign-in window's menu, and attach the "
           "log file:"));
    // With no root chosen, the folder reads "Not chosen yet" and the log line is empty. With root
    // /data/c, the log line is /data/c/logs/client.log in native separators.
    m_pLogFile->setText(
        root.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(root).filePath(QStringLiteral("logs/client.log"))));
}

void AboutPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == zvTranslateMgr::GetLangChangdEvent())
        Retranslate();
    QWidget::changeEvent(event);
}
