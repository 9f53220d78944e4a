/*
 * Parses configuration text into a JSON object and converts stored values leniently: booleans,
 * numbers and numeric or boolean strings are accepted across types, and anything else falls back
 * to the caller's default.
 */
#include "host/ConfigDocument.h"

#include <QJsonDocument>
#include <QJsonParseError>


bool ConfigDocument::Parse(const QByteArray& content, QJsonObject* object, QString* error)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(content, &parseError);
    // Syntax errors come first; valid JSON whose top level is an array or scalar fails below with
    // "not an object".
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("not an object");
        return false;
    }
    if (object)
        *object = doc.object();
    return true;
}

bool ConfigDocument::ToBool(const QJsonValue& v, bool defaultValue)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        // Trimmed and case-insensitive: " TRUE " gives true, while "yes" falls through to the
        // default.
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0"))
            return false;
    }
    return defaultValue;
}

int ConfigDocument::ToInt(const QJsonValue& v, int defaultValue)
{
    if (v.isDouble())
        return v.toInt(defaultValue);
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? n : defaultValue;
    }
    return defaultValue;
}

QString ConfigDocument::ToString(const QJsonValue& v, const QString& defaultValue)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return defaultValue;
}
