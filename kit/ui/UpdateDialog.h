#pragma once

#include "kit/core/KitUpdater.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace QuendrelKit {

// The update window: a found version with its notes, "Download" (into the kit's cache, checked against
// the signing key) and "Install" (opens the release page); or a short word that Nerlo is up to date or
// that the check failed.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    enum class Mode { update, upToDate, failed };

    // `updater` is needed for an update only; it must outlive the dialog.
    UpdateDialog(Mode mode, const QString& appName, const QString& runningVersion,
                 const std::optional<UpdateItem>& item = std::nullopt, KitUpdater* updater = nullptr,
                 QWidget* parent = nullptr);

    // How "Install" opens the release page; tests replace it.
    using UrlOpener = std::function<bool(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

private:
    void download();
    void install();

    std::optional<UpdateItem> m_item;
    QPointer<KitUpdater> m_updater;
    UrlOpener m_openUrl;
    QLabel* m_status = nullptr;
    QPushButton* m_download = nullptr;
};

// Shows one update window at a time; a new presentation replaces the open one.
class UpdateDialogPresenter final : public UpdatePresenter {
public:
    explicit UpdateDialogPresenter(QString appName) : m_appName(std::move(appName)) {}

    void presentUpdate(const UpdateItem& item, KitUpdater& updater) override;
    void presentUpToDate(const QString& runningVersion) override;
    void presentFailure() override;

    UpdateDialog* current() const { return m_current; }

private:
    void show(UpdateDialog* dialog);

    QString m_appName;
    QPointer<UpdateDialog> m_current;
};

} // namespace QuendrelKit
