#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace QuendrelKit {
class Workspace;
}

namespace Nerlo {

class NerloButton;
class PlainButton;
class StoreOpenFailure;
class TokenLabel;

// Why this start of Nerlo cannot go on.
struct StartFailure {
    enum class Kind {
        damaged,
        newerVersion,
        unreadable,
        diskFull,
        noAccess,
        noDataFolder,
        foreignRuntimeFolder,
    };

    Kind kind;
    // The file or folder at fault; empty when there is none to show.
    QString path;
    // The technical text, in English, for a bug report.
    QString details;

    static StartFailure fromStore(const StoreOpenFailure& failure);
    static StartFailure foreignRuntimeFolder(const QString& folder);
    static StartFailure noDataFolder();
    // For the log.
    static QString kindName(Kind kind);
};

// The one window of a start that cannot go on: that Nerlo cannot start, why in a sentence the user can act
// on, where the file or folder is (with a button that shows its folder), and the technical text folded
// away with a button that copies it. Closing it, by Quit, Return, Escape or the title bar, ends that start.
class StartFailureWindow : public QDialog {
    Q_OBJECT

public:
    explicit StartFailureWindow(StartFailure failure, QWidget* parent = nullptr);
    StartFailureWindow(StartFailure failure, QuendrelKit::Workspace& workspace, QWidget* parent = nullptr);

    const StartFailure& failure() const { return m_failure; }
    // The string-table key of the sentence that says what is wrong.
    static QString messageKey(StartFailure::Kind kind);
    // The folder "Show Folder" opens: the one holding the file or folder, or the closest above it that exists.
    QString shownFolder() const;
    bool detailsShown() const;
    void setDetailsShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void fitToContent();
    void showFolder();
    void copyDetails();

    StartFailure m_failure;
    QuendrelKit::Workspace& m_workspace;
    QWidget* m_card = nullptr;
    TokenLabel* m_title = nullptr;
    TokenLabel* m_message = nullptr;
    TokenLabel* m_placeCaption = nullptr;
    TokenLabel* m_path = nullptr;
    NerloButton* m_showFolder = nullptr;
    PlainButton* m_detailsToggle = nullptr;
    QWidget* m_detailsPanel = nullptr;
    TokenLabel* m_details = nullptr;
    NerloButton* m_copy = nullptr;
    NerloButton* m_quit = nullptr;
};

} // namespace Nerlo
