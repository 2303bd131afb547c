/*
 * Builds the window shown when a start cannot go on, and turns store-open failures and
 * runtime-folder problems into one StartFailure. The constructor lays out a card with a header, a
 * place section (only when the failure carries a path), a folded details panel and a Quit button,
 * then calls retranslate. retranslate fills every language-dependent text and ends by calling
 * setDetailsShown, which shows or hides the panel and recomputes the fixed size. showEvent fits
 * the size again once fonts are applied, and a language change reruns retranslate, so
 * language-dependent texts are set there rather than in the constructor.
 */
#include "StartFailureWindow.h"

#include "app/interface/widgets/CardControls.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/PlainButton.h"
#include "app/interface/widgets/PopoverStyle.h"
#include "app/interface/widgets/TokenLabel.h"
#include "app/records/store/PersistenceController.h"
#include "kit/core/Workspace.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace Nerlo {

namespace {

// The only width the window ever takes; fitToContent derives the height from it.
constexpr int windowWidth = 480;
constexpr int iconSize = 28;
// chevronSize and toggleGap are used both by the toggle's painter and by its size hint in
// retranslate, so the drawn text and the reserved width stay in step.
constexpr int chevronSize = 12;
constexpr int toggleGap = 6;

// The card every part of the window sits on, as the popover's cards are drawn.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { CardControls::paintCard(this); }
};

// Decoration beside the title; the title says it all.
class WarningSymbol : public QWidget {
public:
    explicit WarningSymbol(QWidget* parent) : QWidget(parent) { setFixedSize(iconSize, iconSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        PopoverStyle::paintSymbol(painter, QStringLiteral("exclamationmark.triangle.fill"), QRectF(rect()),
                                  Theme::color(ColorToken::Danger));
    }
};

// Word wrap is what lets fitToContent's height-for-width count a long message as several lines
// instead of widening the window.
TokenLabel* wrappedLabel(const NerloFont& font, ColorToken colour, const QString& name, QWidget* parent) {
    auto* label = new TokenLabel(font, colour, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A path has no spaces to wrap at: a zero-width space after each separator lets it break there instead of
// running out of the card.
QString breakable(const QString& text) {
    QString result = text;
    return result.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

// Only the foreign runtime folder kind gets the folder caption; every other kind with a path gets
// the file caption.
QString captionKey(StartFailure::Kind kind) {
    return kind == StartFailure::Kind::foreignRuntimeFolder ? QStringLiteral("store.open_failed.folder")
                                                            : QStringLiteral("store.open_failed.file");
}

} // namespace

// Maps the store's kinds one to one and carries the path and text over as they are; the starting
// value unreadable is kept only if the switch matches no case.
StartFailure StartFailure::fromStore(const StoreOpenFailure& failure) {
    using Store = StoreOpenFailure::Kind;
    Kind kind = Kind::unreadable;
    switch (failure.kind()) {
    case Store::damaged:
        kind = Kind::damaged;
        break;
    case Store::newerVersion:
        kind = Kind::newerVersion;
        break;
    case Store::unreadable:
        kind = Kind::unreadable;
        break;
    case Store::diskFull:
        kind = Kind::diskFull;
        break;
    case Store::noAccess:
        kind = Kind::noAccess;
        break;
    case Store::noDataFolder:
        kind = Kind::noDataFolder;
        break;
    }
    return {kind, failure.path(), failure.text()};
}

// The folder is both the shown path and part of the English details text.
StartFailure StartFailure::foreignRuntimeFolder(const QString& folder) {
    return {Kind::foreignRuntimeFolder, folder, QStringLiteral("%1 is another user's folder").arg(folder)};
}

// The path is empty, so the window builds no place section and no Show Folder button for this
// failure.
StartFailure StartFailure::noDataFolder() {
    return {Kind::noDataFolder, QString(), QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder")};
}

// English names for the log, whatever the interface language; a value outside the enum falls
// through to an empty string.
QString StartFailure::kindName(Kind kind) {
    switch (kind) {
    case Kind::damaged:
        return QStringLiteral("damaged");
    case Kind::newerVersion:
        return QStringLiteral("newer version");
    case Kind::unreadable:
        return QStringLiteral("unreadable");
    case Kind::diskFull:
        return QStringLiteral("disk full");
    case Kind::noAccess:
        return QStringLiteral("no access");
    case Kind::noDataFolder:
        return QStringLiteral("no data folder");
    case Kind::foreignRuntimeFolder:
        return QStringLiteral("another user's runtime folder");
    }
    return {};
}

// Uses the shared workspace; the other constructor takes any workspace, which is the one
// showFolder asks to open a folder.
StartFailureWindow::StartFailureWindow(StartFailure failure, QWidget* parent)
    : StartFailureWindow(std::move(failure), QuendrelKit::Workspace::shared(), parent) {}

StartFailureWindow::StartFailureWindow(StartFailure failure, QuendrelKit::Workspace& workspace, QWidget* parent)
    : QDialog(parent), m_failure(std::move(failure)), m_workspace(workspace) {
    setObjectName(QStringLiteral("startFailure"));
    setWindowTitle(QStringLiteral("Nerlo"));

    m_card = new Card(this);
    CardControls::installCardShadow(m_card);
    auto* outer = new QVBoxLayout(this);
    // Room for the card's shadow, which falls downwards.
    outer->setContentsMargins(16, 16, 16, 28);
    outer->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* texts = CardControls::group(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new WarningSymbol(m_card), 0, Qt::AlignVCenter);
    m_title =
        wrappedLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, QStringLiteral("startFailure.title"), m_card);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->addWidget(m_title, 1);
    texts->addLayout(header);
    m_message =
        wrappedLabel(NerloFont::body, ColorToken::TextSecondary, QStringLiteral("startFailure.message"), m_card);
    texts->addWidget(m_message);
    column->addLayout(texts);

    // Without a path, m_placeCaption, m_path and m_showFolder stay null; retranslate and the tab
    // order below check for that before touching them.
    if (!m_failure.path.isEmpty()) {
        auto* place = CardControls::group(4);
        m_placeCaption = wrappedLabel(NerloFont::label, ColorToken::TextSecondary,
                                      QStringLiteral("startFailure.placeCaption"), m_card);
        place->addWidget(m_placeCaption);
        m_path = wrappedLabel(NerloFont::body, ColorToken::TextPrimary, QStringLiteral("startFailure.path"), m_card);
        // Set once here because the path does not depend on the language; only its caption is
        // retranslated.
        m_path->setText(breakable(QDir::toNativeSeparators(m_failure.path)));
        place->addWidget(m_path);
        place->addSpacing(4);
        m_showFolder = new NerloButton(NerloButton::Look::secondary, m_card);
        m_showFolder->setObjectName(QStringLiteral("startFailure.showFolder"));
        connect(m_showFolder, &QAbstractButton::clicked, this, &StartFailureWindow::showFolder);
        place->addWidget(m_showFolder, 0, Qt::AlignLeft);
        column->addLayout(place);
    }

    auto* details = CardControls::group(8);
    m_detailsToggle = new PlainButton(m_card);
    m_detailsToggle->setObjectName(QStringLiteral("startFailure.detailsToggle"));
    m_detailsToggle->setCheckable(true);
    // A click shows the details without leaving a ring behind; Tab still reaches it.
    m_detailsToggle->setFocusPolicy(Qt::TabFocus);
    m_detailsToggle->setPainter([](QPainter& painter, const QRectF& box, const PlainButton& self) {
        // A 12-pixel square starting 4 pixels in and centred vertically; rotating it 90 degrees
        // about its own centre turns the right-pointing chevron downwards while the toggle is
        // checked. The title then starts 4 + 12 + 6 = 22 pixels in.
        const QRectF chevron(box.left() + 4, box.center().y() - chevronSize / 2.0, chevronSize, chevronSize);
        painter.save();
        painter.translate(chevron.center());
        painter.rotate(self.isChecked() ? 90 : 0);
        painter.translate(-chevron.center());
        PopoverStyle::paintSymbol(painter, QStringLiteral("chevron.right"), chevron,
                                  Theme::color(ColorToken::TextSecondary));
        painter.restore();
        painter.setFont(NerloFont::bodyStrong.font());
        painter.setPen(Theme::color(self.isHovering() ? ColorToken::AccentStrong : ColorToken::Accent));
        painter.drawText(box.adjusted(4 + chevronSize + toggleGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         self.text());
    });
    // A click flips the checked state and setDetailsShown sets that same state again, which emits
    // no second toggled signal because nothing changes.
    connect(m_detailsToggle, &QAbstractButton::toggled, this, &StartFailureWindow::setDetailsShown);
    details->addWidget(m_detailsToggle, 0, Qt::AlignLeft);

    // Text and Copy button share one panel widget, so hiding it hides both and removes their
    // height from the layout.
    m_detailsPanel = new QWidget(m_card);
    auto* panel = CardControls::group(8);
    m_detailsPanel->setLayout(panel);
    m_details = wrappedLabel(NerloFont::caption, ColorToken::TextSecondary, QStringLiteral("startFailure.details"),
                             m_detailsPanel);
    // The technical text is English and never retranslated, so it is set only here.
    m_details->setText(breakable(m_failure.details));
    panel->addWidget(m_details);
    m_copy = new NerloButton(NerloButton::Look::secondary, m_detailsPanel);
    m_copy->setObjectName(QStringLiteral("startFailure.copy"));
    connect(m_copy, &QAbstractButton::clicked, this, &StartFailureWindow::copyDetails);
    panel->addWidget(m_copy, 0, Qt::AlignLeft);
    // Hidden at first; the toggle starts unchecked, so the setDetailsShown call at the end of
    // retranslate keeps it hidden.
    m_detailsPanel->hide();
    details->addWidget(m_detailsPanel);
    column->addLayout(details);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_quit = CardControls::primaryButton(QStringLiteral("store.open_failed.quit"), m_card);
    m_quit->setObjectName(QStringLiteral("startFailure.quit"));
    // Quit only accepts the dialog; the caller decides what closing means for the start.
    connect(m_quit, &QAbstractButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_quit);
    column->addLayout(buttons);

    // With no Show Folder button the chain starts at the details toggle.
    if (m_showFolder)
        setTabOrder(m_showFolder, m_detailsToggle);
    setTabOrder(m_detailsToggle, m_copy);
    setTabOrder(m_copy, m_quit);

    // The window itself holds the focus at first, so no control shows a ring until Tab moves it there.
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);

    // Called last, once every widget it writes to exists.
    retranslate();
}

QString StartFailureWindow::messageKey(StartFailure::Kind kind) {
    switch (kind) {
    case StartFailure::Kind::damaged:
        return QStringLiteral("store.open_failed.damaged");
    case StartFailure::Kind::newerVersion:
        return QStringLiteral("store.open_failed.newer_version");
    case StartFailure::Kind::unreadable:
        return QStringLiteral("store.open_failed.unreadable");
    case StartFailure::Kind::diskFull:
        return QStringLiteral("store.open_failed.disk_full");
    case StartFailure::Kind::noAccess:
        return QStringLiteral("store.open_failed.no_access");
    case StartFailure::Kind::noDataFolder:
        return QStringLiteral("store.open_failed.no_data_folder");
    case StartFailure::Kind::foreignRuntimeFolder:
        return QStringLiteral("store.open_failed.runtime_folder_foreign");
    }
    return {};
}

// Starts at the folder holding the path and climbs while that folder is missing. Example: for
// "/a/b/c.db" with no "/a/b", it tries "/a/b", then "/a", and returns "/a" if that exists. At the
// root a folder's parent is itself, so the loop stops and returns the root.
QString StartFailureWindow::shownFolder() const {
    if (m_failure.path.isEmpty())
        return {};
    QString folder = QFileInfo(m_failure.path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

bool StartFailureWindow::detailsShown() const {
    return m_detailsToggle->isChecked();
}

// Setting the toggle here keeps it in step when a caller uses this directly instead of clicking.
void StartFailureWindow::setDetailsShown(bool shown) {
    m_detailsToggle->setChecked(shown);
    // A checkable button: its checked state tells a screen reader whether the details are shown.
    m_detailsPanel->setVisible(shown);
    fitToContent();
}

void StartFailureWindow::retranslate() {
    const QString title = localizedString(QStringLiteral("store.open_failed.title"));
    const QString message = localizedString(messageKey(m_failure.kind));
    m_title->setText(title);
    m_message->setText(message);
    setAccessibleName(title);
    setAccessibleDescription(withoutPhraseMarks(message));
    if (m_path) {
        const QString caption = localizedString(captionKey(m_failure.kind));
        m_placeCaption->setText(caption);
        m_path->setAccessibleName(caption);
        m_path->setAccessibleDescription(QDir::toNativeSeparators(m_failure.path));
        m_showFolder->setTitleKey(QStringLiteral("store.open_failed.show_folder"));
    }
    const QString detailsTitle = localizedString(QStringLiteral("store.open_failed.details"));
    m_detailsToggle->setText(detailsTitle);
    m_detailsToggle->setAccessibleName(detailsTitle);
    // Width is 4 + 12 + 6 + the title's advance + 6, height the line height + 8; for example, a
    // title 60 pixels wide gives a hint 88 pixels wide. The offsets match those the toggle's
    // painter uses.
    const QFontMetrics metrics(NerloFont::bodyStrong.font());
    m_detailsToggle->setFixedHint(
        QSize(4 + chevronSize + toggleGap + metrics.horizontalAdvance(detailsTitle) + 6, metrics.height() + 8));
    m_details->setAccessibleName(detailsTitle);
    m_details->setAccessibleDescription(m_failure.details);
    m_copy->setTitleKey(QStringLiteral("store.open_failed.copy"));
    m_copy->setAccessibleDescription(
        withoutPhraseMarks(localizedString(QStringLiteral("store.open_failed.copy.help"))));
    // The texts may have changed length with the language, so the shown state is applied again to
    // re-fit the window.
    setDetailsShown(detailsShown());
}

// activate first so the layout has taken the latest texts and visibility into account before it is
// asked for a height.
void StartFailureWindow::fitToContent() {
    // Wrapped texts make the height depend on the width: fixed width, and the height the texts need at it.
    layout()->activate();
    setFixedSize(windowWidth, layout()->totalHeightForWidth(windowWidth));
}

void StartFailureWindow::showFolder() {
    m_workspace.openUrl(QUrl::fromLocalFile(shownFolder()));
}

// The button keeps the copied title until the next retranslate, which sets the copy key again.
void StartFailureWindow::copyDetails() {
    QGuiApplication::clipboard()->setText(m_failure.details);
    m_copy->setTitleKey(QStringLiteral("store.open_failed.copied"));
}

void StartFailureWindow::keyPressEvent(QKeyEvent* event) {
    // Return closes the window as Quit does, unless a focused button took it first; Escape (QDialog's) too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        m_quit->animateClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StartFailureWindow::changeEvent(QEvent* event) {
    // Retranslated before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void StartFailureWindow::showEvent(QShowEvent* event) {
    // A fit made before the first showing measured the texts before the style gave them their fonts: the
    // unfolded details took a height too small for the message and the copy button.
    fitToContent();
    QDialog::showEvent(event);
}

void StartFailureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the margins around the card, where its shadow falls.
    painter.fillRect(rect(), Theme::color(ColorToken::Background));
}

} // namespace Nerlo

#include "moc_StartFailureWindow.cpp"
