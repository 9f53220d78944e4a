#pragma once

#include <QStackedLayout>
#include <QString>

// QStackedLayout that starts with no margins. StackOne shows one page; StackAll lays pages on top of each
// other and shows them all (overlays).
class zvStackedLayout : public QStackedLayout
{
    Q_OBJECT
public:
    explicit zvStackedLayout(QWidget* parent = nullptr, const QString& name = QString());
    zvStackedLayout(QWidget* parent, QStackedLayout::StackingMode mode, const QString& name = QString());

    // Makes the page current when it is one of this layout's pages; false otherwise.
    bool SetCurrentPage(QWidget* page);
};
