#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The configuration file's content and its typed reads, apart from the file and the PublicEnv object: the
// file is user-editable text, so any content gives a plain answer.
class ConfigDocument
{
public:
    // The JSON object in `content`; false with a reason in `error` when it is no JSON or not an object.
    static bool Parse(const QByteArray& content, QJsonObject* object, QString* error);

    // Typed reads of a stored value; `defaultValue` for a value missing or of no usable form.
    static bool ToBool(const QJsonValue& v, bool defaultValue);
    static int ToInt(const QJsonValue& v, int defaultValue);
    static QString ToString(const QJsonValue& v, const QString& defaultValue);
};
