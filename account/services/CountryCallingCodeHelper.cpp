#include "services/CountryCallingCodeHelper.h"

#include "services/CallingCodeTable.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void CountryCallingCodeHelper::InitModule()
{
    ZV_LOG(8, "CountryCallingCodeHelper", "CountryCallingCodeHelper::InitModule");
    if (PublicEnv::Instance()->GetBool(QStringLiteral("general.enable_sdk_imbed"), false))
        return;
    Load(DataFilePath());
}

void CountryCallingCodeHelper::UninitModule()
{
    ZV_LOG(8, "CountryCallingCodeHelper", "CountryCallingCodeHelper::UninitModule");
}

QString CountryCallingCodeHelper::DataFilePath()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.filePath(QStringLiteral("Resources/data/country_calling_code.json"));
}

void CountryCallingCodeHelper::Load(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Can not open calling code table {}: {}.", filePath,
               file.errorString());
        return;
    }
    m_listCallingCodes.clear();
    const QByteArray content = file.readAll();
    file.close();

    QString error;
    if (!CallingCodeTable::Parse(content, &m_listCallingCodes, &error)) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Calling code table {} is not usable: {}.", filePath, error);
        return;
    }
    ZV_LOG(8, "CountryCallingCodeHelper", "Loaded {} calling codes.", m_listCallingCodes.size());
}

QString CountryCallingCodeHelper::NameForLanguage(const CountryCallingCode& entry, const QString& lang)
{
    const auto is = [&lang](const char* code) { return lang.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    if (is("zh_CN"))
        return entry.nameCn;
    if (is("ja"))
        return entry.nameJa;
    if (is("fr"))
        return entry.nameFr;
    if (is("es"))
        return entry.nameES;
    if (is("pt"))
        return entry.namePt;
    if (is("nl"))
        return entry.nameNl;
    if (is("it"))
        return entry.nameIt;
    return entry.nameEn;
}

QString CountryCallingCodeHelper::ItemText(const CountryCallingCode& entry, const QString& lang)
{
    return NameForLanguage(entry, lang) + QStringLiteral("(+") + entry.no + QLatin1Char(')');
}
