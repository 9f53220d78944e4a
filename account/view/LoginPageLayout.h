#pragma once

#include <QObject>

class QBoxLayout;
class QLabel;
class QWidget;
class zvVBoxLayout;

// The measures every page of the login area and every account dialog keeps to, named once. A page fills the
// form column edge to edge (the column's width is the style sheet's "RightContentFrame"), so its back button,
// title, fields and primary button start on the column's left edge and its fields end on the right one;
// inner frames of a page add no margin of their own. A dialog keeps one margin between its box and its
// content. An instance watches one title so that its lines come out even.
class LoginPageLayout : public QObject
{
    Q_OBJECT
public:
    // Room between a dialog's box and its content, left and right, in nominal pixels.
    static constexpr int kDialogSideMargin = 24;

    // The vertical layout of a page, or of a frame inside a page: no margins, no spacing.
    static zvVBoxLayout* Column(QWidget* page);
    // A page title: starts on the column's edge (no indent), and wraps into lines of about one length, in
    // every language and at every width.
    static void Title(QLabel* title);
    // A dialog's content layout gets the dialog margin on both sides.
    static void DialogSides(QBoxLayout* layout);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LoginPageLayout(QLabel* title);
    // Narrows the title's text area (from the right, or from both sides when it is centred) as far as it
    // goes without adding a line.
    void Balance();

    QLabel* m_pTitle = nullptr;
    bool m_bQueued = false;
};
