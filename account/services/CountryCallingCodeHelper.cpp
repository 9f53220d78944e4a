#include "services/CountryCallingCodeHelper.h"

#include "host/PublicEnv.h"
#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString StringField(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

CountryCallingCodeHelper::CountryCallingCode EntryFrom(const QJsonValue& value)
{
    CountryCallingCodeHelper::CountryCallingCode entry;
    if (!value.isObject())
        return entry;
    const QJsonObject object = value.toObject();
    entry.code = StringField(object, "code");
    entry.no = StringField(object, "no");
    entry.nameCn = StringField(object, "nameCn");
    entry.nameEn = StringField(object, "nameEn");
    entry.nameJa = StringField(object, "nameJa");
    entry.nameFr = StringField(object, "nameFr");
    entry.nameES = StringField(object, "nameES");
    entry.namePt = StringField(object, "namePt");
    entry.nameNl = StringField(object, "nameNl");
    entry.nameIt = StringField(object, "nameIt");
    return entry;
}

} // namespace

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

    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Calling code table {} is not JSON: {} at {}.", filePath,
               error.errorString(), error.offset);
        return;
    }
    if (!doc.isArray()) {
        ZV_LOG(4, "CountryCallingCodeHelper", "Calling code table {} is not a JSON array.", filePath);
        return;
    }
    const QJsonArray array = doc.array();
    m_listCallingCodes.reserve(array.size());
    for (const QJsonValue& value : array)
        m_listCallingCodes.append(EntryFrom(value));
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
