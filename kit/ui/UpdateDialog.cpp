#include "UpdateDialog.h"

#include "kit/core/FutureWatch.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace QuendrelKit {

namespace {

QString text(const char* key) {
    return Nerlo::localizedString(QString::fromLatin1(key));
}

// A wrapped label lays its text out between phrases; a screen reader reads it without the marks.
void showText(QLabel* label, const QString& shown) {
    label->setText(Nerlo::keepPhrasesTogether(shown));
    label->setAccessibleName(Nerlo::withoutPhraseMarks(shown));
}

} // namespace

UpdateDialog::UpdateDialog(Mode mode, const QString& appName, const QString& runningVersion,
                           const std::optional<UpdateItem>& item, KitUpdater* updater, QWidget* parent)
    : QDialog(parent), m_item(item), m_updater(updater),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(text("updater.title"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("updateHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    // The theme sizes its fonts in pixels, the bare desktop in points: whichever the font carries is the
    // one to scale (the other reads -1).
    if (bold.pixelSize() > 0)
        bold.setPixelSize(qRound(bold.pixelSize() * 1.15));
    else
        bold.setPointSizeF(bold.pointSizeF() * 1.15);
    heading->setFont(bold);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* detail = new QLabel(this);
    detail->setObjectName(QStringLiteral("updateDetail"));
    detail->setWordWrap(true);
    layout->addWidget(detail);

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(text("updater.close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(text("updater.close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (mode == Mode::update && item) {
        showText(heading, text("updater.available.heading").arg(appName, item->displayVersion));
        showText(detail, text("updater.available.current").arg(runningVersion));
        auto* notesLabel = new QLabel(text("updater.notes"), this);
        layout->addWidget(notesLabel);
        // Plain text: the notes come from the network and must not load anything or run links.
        auto* notes = new QPlainTextEdit(this);
        notes->setObjectName(QStringLiteral("updateNotes"));
        notes->setReadOnly(true);
        notes->setPlainText(item->notes);
        notes->setAccessibleName(text("updater.notes"));
        notes->setMinimumSize(360, 140);
        notesLabel->setBuddy(notes);
        layout->addWidget(notes);
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("updateStatus"));
        m_status->setWordWrap(true);
        m_status->hide();
        layout->addWidget(m_status);

        m_download = buttons->addButton(text("updater.download"), QDialogButtonBox::ActionRole);
        m_download->setObjectName(QStringLiteral("downloadButton"));
        m_download->setAccessibleName(text("updater.download"));
        connect(m_download, &QPushButton::clicked, this, &UpdateDialog::download);
        auto* install = buttons->addButton(text("updater.install"), QDialogButtonBox::AcceptRole);
        install->setObjectName(QStringLiteral("installButton"));
        install->setAccessibleName(text("updater.install"));
        install->setToolTip(Nerlo::withoutPhraseMarks(text("updater.install.help")));
        install->setDefault(true);
        install->setEnabled(updater && updater->isTrusted(item->releasePage));
        connect(install, &QPushButton::clicked, this, &UpdateDialog::install);
    } else if (mode == Mode::upToDate) {
        showText(heading, text("updater.upToDate.heading"));
        showText(detail, text("updater.upToDate.body").arg(appName, runningVersion));
        close->setDefault(true);
    } else {
        showText(heading, text("updater.failed.heading"));
        showText(detail, text("updater.failed.body"));
        close->setDefault(true);
    }
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void UpdateDialog::download() {
    if (!m_updater || !m_item)
        return;
    m_download->setEnabled(false);
    showText(m_status, text("updater.downloading"));
    m_status->show();
    // The window may be closed while the file loads; the answer then goes nowhere.
    whenFinished(m_updater->download(*m_item), this, [this](const QFuture<QString>& done) {
        try {
            const QString path = done.result();
            // The path is there to be selected and copied: this one text goes in as it is, without the joiners
            // that keep phrases and figures ("update-1.5.0") on one line, so a selection takes none of them.
            m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
            const QString downloaded = text("updater.downloaded").arg(QFileInfo(path).absoluteFilePath());
            m_status->setText(downloaded);
            m_status->setAccessibleName(downloaded);
        } catch (const UpdateDownloadFailure& failure) {
            // Nothing to copy here, and a selection would take the layout's joiners with it.
            m_status->setTextInteractionFlags(Qt::NoTextInteraction);
            showText(m_status, failure.code() == UpdateDownloadError::badSignature ? text("updater.badSignature")
                                                                                   : text("updater.downloadFailed"));
            m_download->setEnabled(true);
        }
    });
}

void UpdateDialog::install() {
    if (m_updater && m_item && m_updater->isTrusted(m_item->releasePage))
        m_openUrl(m_item->releasePage);
    accept();
}

void UpdateDialogPresenter::presentUpdate(const UpdateItem& item, KitUpdater& updater) {
    show(new UpdateDialog(UpdateDialog::Mode::update, m_appName, updater.runningVersion(), item, &updater));
}

void UpdateDialogPresenter::presentUpToDate(const QString& runningVersion) {
    show(new UpdateDialog(UpdateDialog::Mode::upToDate, m_appName, runningVersion));
}

void UpdateDialogPresenter::presentFailure() {
    show(new UpdateDialog(UpdateDialog::Mode::failed, m_appName, QString()));
}

void UpdateDialogPresenter::show(UpdateDialog* dialog) {
    if (m_current)
        m_current->close();
    m_current = dialog;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace QuendrelKit

#include "moc_UpdateDialog.cpp"
