#include "PopoverWindow.h"

#include "PopoverViewModel.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace Nerlo {

PopoverWindow::PopoverWindow(PopoverViewModel& model, PopoverRootView::Environment environment, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_model(model),
      m_root(new PopoverRootView(model, std::move(environment), this)) {
    setObjectName(QStringLiteral("popover.window"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    connect(&m_model, &PopoverViewModel::preferredHeightChanged, this, &PopoverWindow::followPreferredSize);
    followPreferredSize();
    m_dismissal = QuendrelKit::PopoverFocusDismissal::forDesktop(*this);
}

void PopoverWindow::followPreferredSize() {
    setFixedSize(PopoverRootView::popoverWidth, int(m_model.preferredHeight()));
}

void PopoverWindow::present() {
    show();
    raise();
    activateWindow();
    if (QWidget* first = m_root->page())
        first->setFocus(Qt::PopupFocusReason);
}

void PopoverWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Q_EMIT shown();
}

void PopoverWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Q_EMIT closed();
}

} // namespace Nerlo
