#pragma once

#include "kit/core/ReviewPrompt.h"
#include "kit/core/Workspace.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace Nerlo {

class NerloButton;
class NerloTextField;
class TokenLabel;

namespace ReviewPromptParts {
class CommentEditor;
class FooterLink;
class QuietButton;
class StarRating;
} // namespace ReviewPromptParts

// The maker's pages the review window links to.
struct ReviewPromptLinks {
    QUrl tipJar;
    QUrl feedback;

    // From the process's links and the bootstrapped kit's version and channel.
    static ReviewPromptLinks current();
};

// The review window's content: a form (stars, an optional name and comment, send) and, once the server
// took the review, a thank-you step with the tip page. Sends only through the kit's prompt, which builds
// the request; what the user wrote is never logged.
class ReviewPromptView : public QWidget {
    Q_OBJECT

public:
    enum class Step { form, thanks };

    // User-perceived characters, so an emoji or an accented letter is never cut in half.
    static constexpr qsizetype nameLimit = 60;
    static constexpr qsizetype commentLimit = 2000;

    struct Dependencies {
        // None before the kit is bootstrapped: send then does nothing.
        std::function<QuendrelKit::ReviewPrompt*()> reviewPrompt;
        QuendrelKit::Workspace* workspace = nullptr;
        ReviewPromptLinks links;
    };

    ReviewPromptView(Dependencies dependencies, std::function<void()> onClose, QWidget* parent = nullptr);

    Step step() const { return m_step; }
    int rating() const;
    void setRating(int rating);
    QString name() const;
    QString comment() const;
    bool isSending() const { return m_isSending; }
    bool failed() const { return m_failed; }
    // Whether the form links to any of the maker's pages: a build may name none.
    bool showsLinks() const;
    // The height of the row of links with the spacing above it: what a window without links leaves out.
    int linksRoom() const;

    // The send button's action: nothing without a star, while a send is in flight or without the kit.
    void send();

    void retranslateUi();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeForm();
    QWidget* makeThanks();
    void refresh();
    void limitName();
    void limitComment();
    void openLink(const QUrl& url);

    Dependencies m_dependencies;
    std::function<void()> m_onClose;
    Step m_step = Step::form;
    bool m_isSending = false;
    bool m_failed = false;

    QStackedWidget* m_steps = nullptr;
    TokenLabel* m_title = nullptr;
    TokenLabel* m_subtitle = nullptr;
    ReviewPromptParts::StarRating* m_stars = nullptr;
    NerloTextField* m_nameField = nullptr;
    ReviewPromptParts::CommentEditor* m_commentEditor = nullptr;
    TokenLabel* m_error = nullptr;
    ReviewPromptParts::QuietButton* m_notNow = nullptr;
    NerloButton* m_send = nullptr;
    ReviewPromptParts::FooterLink* m_tipLink = nullptr;
    ReviewPromptParts::FooterLink* m_feedbackLink = nullptr;
    TokenLabel* m_thanksTitle = nullptr;
    TokenLabel* m_thanksBody = nullptr;
    ReviewPromptParts::QuietButton* m_close = nullptr;
    NerloButton* m_thanksTip = nullptr;
};

} // namespace Nerlo
