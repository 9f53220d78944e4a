#pragma once

#include "ui_base/widget/ClipTextEdit.h"

// A number field that shows its digits grouped 3, 4, then the rest ("900 1001"); selecting and copying
// gives the grouped text, FullText() the plain digits.
class zvNumSeperateTextEdit : public ClipTextEdit
{
    Q_OBJECT
public:
    explicit zvNumSeperateTextEdit(QWidget* parent = nullptr, const QString& name = QString());

    // Digits grouped 3, 4, then the rest; other texts unchanged.
    static QString Separate(const QString& number);

protected:
    QString Display(const QString& text) const override { return Separate(text); }
};
