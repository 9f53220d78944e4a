#pragma once

#include "ui_base/log/LogWrapperManager.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// Lines are still built (the format code is under test everywhere) but go nowhere.
inline void SilenceLog()
{
    ui_base::log::LogWrapperManager::Instance().SetLevelMask(0xff);
    ui_base::log::LogWrapperManager::Instance().SetSink([](int, const QString&, int, const QString&) {});
}

inline QByteArray InputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// The input cut at newlines into at most `parts` pieces; the last piece keeps the rest.
inline QList<QByteArray> SplitInput(const QByteArray& input, int parts)
{
    QList<QByteArray> pieces;
    int from = 0;
    while (pieces.size() < parts - 1) {
        const int at = input.indexOf('\n', from);
        if (at < 0)
            break;
        pieces.append(input.mid(from, at - from));
        from = at + 1;
    }
    pieces.append(input.mid(from));
    while (pieces.size() < parts)
        pieces.append(QByteArray());
    return pieces;
}
