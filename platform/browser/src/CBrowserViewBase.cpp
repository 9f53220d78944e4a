/*
 * Out-of-line constructor, passing the parent to QWidget, and defaulted destructor.
 */
#include "zv_browser/CBrowserViewBase.h"

CBrowserViewBase::CBrowserViewBase(QWidget* parent) : QWidget(parent) {}

CBrowserViewBase::~CBrowserViewBase() = default;
