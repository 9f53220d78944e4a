#pragma once

#include <QString>
#include <QWidget>

// Plain widget whose background and border come from the style sheet.
class zvWidget : public QWidget
{
    Q_OBJECT
public:
    explicit zvWidget(QWidget* parent = nullptr, const QString& name = QString());
};
