/*
 * Turns one page message into a RobotCheckMessage in stages, each failing stage setting its status
 * and returning early: a parse error keeps Qt's error code, a non-object stops there, and sno is
 * read before the type is checked.
 */
#include "windows/RobotCheckMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

RobotCheckMessage RobotCheckMessage::Parse(const QString& message)
{
    RobotCheckMessage result;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message.toLocal8Bit(), &error);
    if (error.error != QJsonParseError::NoError) {
        result.status = NotJson;
        result.nJsonError = error.error;
        return result;
    }
    if (!document.isObject()) {
        result.status = NotObject;
        return result;
    }
    const QJsonObject object = document.object();
    result.nSno = object.value(QStringLiteral("sno")).toInt();
    if (object.value(QStringLiteral("type")).toString() != QLatin1String("postMessage")) {
        result.status = NotPostMessage;
        return result;
    }
    // A missing param or data leaves strData empty while the status is still Ok.
    result.strData = object.value(QStringLiteral("param")).toObject().value(QStringLiteral("data")).toString();
    result.status = Ok;
    return result;
}
