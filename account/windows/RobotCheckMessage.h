#pragma once

#include <QString>

// One message of the robot-check page, read apart from the dialog: {"type": "postMessage", "sno": n,
// "param": {"data": "..."}}. The page is outside content, so any text gives a plain answer.
class RobotCheckMessage
{
public:
    enum Status { Ok, NotJson, NotObject, NotPostMessage };

    Status status = NotJson;
    int nJsonError = 0; // QJsonParseError::ParseError of a NotJson text
    // Read whenever the text is an object, as the reply echoes it even for other message types.
    int nSno = 0;
    // The check result handed on with the code request; never logged.
    QString strData;

    static RobotCheckMessage Parse(const QString& message);
};
