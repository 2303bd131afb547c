#include "StoreOpenFailureWindow.h"

#include "app/records/store/PersistenceController.h"
#include "platform/core/LocalizedBundle.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace Nerlo {

namespace {

QString paragraph(const QString& label, const QString& value) {
    return QStringLiteral("<p><b>%1</b><br>%2</p>").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

StoreOpenFailureWindow::StoreOpenFailureWindow(const StoreOpenFailure& failure, QWidget* parent) : QMessageBox(parent) {
    setObjectName(QStringLiteral("storeOpenFailure"));
    setWindowTitle(QStringLiteral("Nerlo"));
    setIcon(QMessageBox::Critical);
    setTextFormat(Qt::RichText);
    setText(
        QStringLiteral("<b>%1</b>").arg(localizedString(QStringLiteral("store.open_failed.title")).toHtmlEscaped()));
    setInformativeText(
        QStringLiteral("<p>%1</p>").arg(localizedString(QStringLiteral("store.open_failed.message")).toHtmlEscaped()) +
        paragraph(localizedString(QStringLiteral("store.open_failed.file")), QDir::toNativeSeparators(failure.path())) +
        paragraph(localizedString(QStringLiteral("store.open_failed.reason")), failure.text()));
    // The path and the reason are for copying into a file manager or a bug report. By mouse only: a label
    // that takes the keyboard focus shows no sign of it, and the one button would lose its ring.
    if (auto* details = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAccessibleName(localizedString(QStringLiteral("store.open_failed.title")));

    QPushButton* quit = addButton(localizedString(QStringLiteral("store.open_failed.quit")), QMessageBox::AcceptRole);
    quit->setObjectName(QStringLiteral("quit"));
    setDefaultButton(quit);
    setEscapeButton(quit);
}

} // namespace Nerlo
