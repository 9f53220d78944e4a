#pragma once

#include "ui_base/style/ColorScheme.h"
#include "ui_base/translate/TranslatableText.h"
#include "ui_base/window/WindowDragMove.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class BaseTitleBar;
class QAbstractButton;
class QFrame;
class zvVBoxLayout;

// Base of the library's dialogs: a frameless window that draws its own shadow and a rounded (or sharp)
// white box, optionally with a title bar, and a content box below it for the subclass. Return and Enter
// click the primary button (the one set with SetPrimaryButton, else the first shown and enabled child
// named "Dark"); Escape presses the escape button while it is offered (SetEscapeButton), else closes only
// while the close button is offered. Language changes reach
// RetranslateUi. Registers with HighDpiMgr; subclasses register again under their own class name.
class CommonWindow : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QColor boxColor READ BoxColor WRITE SetBoxColor)
    Q_PROPERTY(int cornerRadius READ CornerRadius WRITE SetCornerRadius)
public:
    enum class EscapeMode { Auto, Always, Never };

    CommonWindow(QWidget* parent, const QString& name, int cornerRadius, int shadowWidth, bool bTitleBar);

    BaseTitleBar* TitleBar() const { return m_pTitleBar; }
    void SetTitle(const QString& textOrKey, const QStringList& args = {});
    QString Title() const;
    void ShowTitleSeparator(bool bShow);

    QFrame* GetBox() const { return m_pBox; }
    QWidget* GetContentBox() const { return m_pContent; }
    zvVBoxLayout* GetContentLayout() const { return m_pContentLayout; }

    void SetPrimaryButton(QAbstractButton* button);
    QAbstractButton* PrimaryButton() const;
    void SetEscapeMode(EscapeMode mode) { m_escapeMode = mode; }
    // A Cancel-like button that Escape presses while it is shown and enabled.
    void SetEscapeButton(QAbstractButton* button);
    // Dragging the box moves the window (when it is a window of its own).
    void SetDragMove(bool bDrag) { m_bDragMove = bDrag; }

    QColor BoxColor() const { return m_boxColor; }
    void SetBoxColor(const QColor& color);
    int CornerRadius() const { return m_nRadius; }
    void SetCornerRadius(int radius);
    int ShadowWidth() const { return m_nShadow; }

signals:
    void SignalCloseBtnClicked();

protected:
    virtual void RetranslateUi() {}

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool EscapeCloses() const;

    QFrame* m_pBox = nullptr;
    BaseTitleBar* m_pTitleBar = nullptr;
    QFrame* m_pTitleLine = nullptr;
    QWidget* m_pContent = nullptr;
    zvVBoxLayout* m_pContentLayout = nullptr;
    QPointer<QAbstractButton> m_pPrimary;
    QPointer<QAbstractButton> m_pEscapeButton;
    QColor m_boxColor = ColorScheme::Color("surface");
    // The shadow and the box, made for the current size, pixel ratio and colours.
    QPixmap m_frame;
    QColor m_frameShadow;
    int m_nRadius;
    int m_nShadow;
    EscapeMode m_escapeMode = EscapeMode::Auto;
    bool m_bDragMove = true;
    WindowDragMove m_drag;
};
