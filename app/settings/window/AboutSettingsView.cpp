#include "AboutSettingsView.h"

#include "app/interface/widgets/Icons.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/Painting.h"
#include "app/settings/controls/SettingsCard.h"
#include "app/settings/controls/SettingsGroup.h"
#include "app/settings/controls/SettingsLabel.h"
#include "app/settings/controls/SettingsSectionScaffold.h"
#include "app/settings/controls/SettingsSpinner.h"
#include "app/settings/controls/SymbolView.h"
#include "kit/core/AppVersion.h"
#include "kit/core/DistributionChannel.h"
#include "kit/core/LegalLinks.h"
#include "kit/core/Workspace.h"
#include "platform/core/LocalizedBundle.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace Nerlo {

namespace {

// A key whose text holds one "%@", filled with data that is shown as it stands.
QString withArgument(const QString& key, const QString& argument) {
    // The key is looked up first, so the placeholder is searched in the translated text and not in
    // the key.
    QString text = localizedString(key);
    // Only the first "%@" is replaced, and a text without one comes back unchanged. For example,
    // "Version %@" with "2.1" gives "Version 2.1"; a second "%@" would stay as written.
    const qsizetype at = text.indexOf(QLatin1String("%@"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return text;
}

// The page's cards: `Surface` on 10 px corners, edged in `Outline`, padded by the inset.
class AboutCard : public QWidget {
public:
    // The inset is kept as the widget's contents margins. Callers that give the card its own
    // layout copy these margins onto the layout and then zero the card's, so the inset is not
    // counted twice.
    AboutCard(int inset, QWidget* parent = nullptr) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setContentsMargins(inset, inset, inset, inset);
    }

protected:
    // The outline is a 1 px stroke drawn inside the widget's rect, with the same 10 px corners as
    // the fill.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Painting::fillAndStrokeInside(painter, QRectF(rect()), 10, Theme::color(ColorToken::Surface),
                                      Theme::color(ColorToken::Outline), 1);
    }
};

// Titled as every other page's groups are, so the page reads as one of them.
QWidget* aboutGroup(const QString& titleKey, QWidget* content) {
    auto* group = new SettingsGroup(titleKey);
    group->addContent(content);
    return group;
}

// One of the maker's links: symbol, title and an outward arrow; a light `Accent` fill while hovered.
class AboutLinkRow : public QAbstractButton {
public:
    AboutLinkRow(const QString& titleKey, const QUrl& destination, const QString& systemImage,
                 const QString& accessibilityID, std::function<void(const QUrl&)> open, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_destination(destination), m_systemImage(systemImage) {
        // The object name carries the accessibility identifier, so the row can be found by that
        // identifier.
        setObjectName(accessibilityID);
        setText(localizedString(titleKey));
        setAccessibleName(text());
        // The full address is shown as a tooltip, because the row itself shows only the title.
        setToolTip(destination.toString());
        // Tab focus only: the keyboard can reach the row, but a click does not move focus to it.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
        Painting::usePointingHand(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The lambda holds the opener and reads m_destination each time the row is clicked.
        connect(this, &QAbstractButton::clicked, this, [this, open = std::move(open)] { open(m_destination); });
    }
    QUrl destination() const { return m_destination; }
    // The width adds the 12 px side insets, a 20 px symbol slot with an 8 px gap, the text, and an
    // 8 px gap before a 12 px arrow slot. The height is 8 px top and bottom around the taller of
    // the text and the 16 px symbol. For example, text 100 px wide and 14 px high gives 172 by 32.
    QSize sizeHint() const override {
        const QFontMetrics metrics(NerloFont::caption.font());
        return {12 + 20 + 8 + metrics.horizontalAdvance(text()) + 8 + 12 + 12, std::max(metrics.height(), 16) + 16};
    }

protected:
    void enterEvent(QEnterEvent* event) override {
        // The flag only chooses the hover fill in paintEvent; update() repaints the row with the
        // new look.
        m_hovering = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        m_hovering = false;
        update();
        QAbstractButton::leaveEvent(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect());
        // A 10% alpha Accent fill covers the whole row, edge to edge, not just the padded area.
        if (m_hovering)
            painter.fillRect(area, Theme::color(ColorToken::Accent, 0.1));
        // These are the same 12 px and 8 px paddings that sizeHint counts.
        const QRectF inner = area.adjusted(12, 8, -12, -8);
        // The 16 px symbol sits 2 px into its 20 px slot and is centred vertically on the row.
        Icons::paint(painter, m_systemImage, QRectF(inner.left() + 2, inner.center().y() - 8, 16, 16),
                     Theme::color(ColorToken::Accent));
        // The 10 px arrow is flush with the inner right edge and drawn in TextTertiary, whatever
        // the hover state.
        Icons::paint(painter, QStringLiteral("arrow.up.right"),
                     QRectF(inner.right() - 10, inner.center().y() - 5, 10, 10),
                     Theme::color(ColorToken::TextTertiary));
        painter.setFont(NerloFont::caption.font());
        painter.setPen(Theme::color(ColorToken::TextPrimary));
        // The text runs between the symbol slot plus its gap (20 + 8) and the arrow plus its gap
        // (10 + 8).
        const QRectF textArea = inner.adjusted(20 + 8, 0, -(10 + 8), 0);
        // When the row is narrower than its sizeHint, the title is cut with an ellipsis and does
        // not run under the arrow.
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textArea.width())));
        // The focus ring sits 2 px inside the edge with 6 px corners, so it stays within the row.
        if (Painting::showsFocusRing(this))
            Painting::paintFocusRing(painter, area.adjusted(2, 2, -2, -2), 6);
    }

private:
    QUrl m_destination;
    QString m_systemImage;
    bool m_hovering = false;
};

// The application's icon, 64 px: the brand artwork, or the drop in `Accent` without it.
class AboutAppIcon : public QWidget {
public:
    // The size is fixed, so the artwork request and the fallback glyph both work on a 64 by 64
    // rect.
    explicit AboutAppIcon(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The artwork is requested at the device pixel ratio, so it stays sharp on high-density
        // screens.
        const QPixmap art = Icons::artwork(QStringLiteral("BrandGlyph"), 64, devicePixelRatioF());
        // Without the artwork, the drop glyph fills the whole 64 px square with no rounding.
        if (art.isNull()) {
            Icons::paint(painter, QStringLiteral("drop.fill"), QRectF(rect()), Theme::color(ColorToken::Accent));
            return;
        }
        // The artwork is clipped to 6 px corners.
        painter.setClipPath(Painting::roundedRect(QRectF(rect()), 6));
        // The artwork is fitted inside the widget, keeping its aspect ratio, and centred. For
        // example, art 80 by 40 in device-independent pixels becomes 64 by 32, drawn at (0, 16).
        const QSizeF shown = art.deviceIndependentSize().scaled(QSizeF(size()), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), art,
                           QRectF(art.rect()));
    }
};

} // namespace

AboutSettingsView::AboutSettingsView(QuendrelKit::UpdateChecker& updates, const QuendrelKit::BundleInfo& bundle,
                                     const QuendrelKit::LegalLinks& links, std::function<void(const QUrl&)> openUrl,
                                     QWidget* parent)
    : QWidget(parent), m_updates(updates), m_openUrl(std::move(openUrl)) {
    // An empty opener is replaced, so every link row always has something to call.
    if (!m_openUrl)
        m_openUrl = [](const QUrl& url) { QuendrelKit::Workspace::shared().openUrl(url); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scaffold gets the sidebar's About title, no caption, the page's root identifier and 16.
    auto* scaffold = new SettingsSectionScaffold(QStringLiteral("settings.sidebar.about"), std::nullopt,
                                                 QStringLiteral("settings.about.root"), 16, this);
    layout->addWidget(scaffold);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The cards and groups are 16 px apart.
    column->setSpacing(16);
    column->addWidget(makeHeaderCard(bundle));

    auto* updateCard = new AboutCard(12);
    auto* updateLayout = new QVBoxLayout(updateCard);
    // The card's 12 px inset moves onto its layout, and the card's own margins are then zeroed,
    // because the layout already lays out inside the widget's contents rect.
    updateLayout->setContentsMargins(updateCard->contentsMargins());
    updateCard->setContentsMargins(0, 0, 0, 0);
    updateLayout->addWidget(makeUpdateRow());
    column->addWidget(aboutGroup(QStringLiteral("settings.about.updates_heading"), updateCard));

    // The version goes to makeLinks for the feedback address. A null card means no link has an
    // address, and the whole Links group is left out.
    if (QWidget* linkCard = makeLinks(links, QuendrelKit::AppVersion::current(bundle)))
        column->addWidget(aboutGroup(QStringLiteral("settings.about.links_heading"), linkCard));

    auto* copyright =
        new SettingsLabel(QStringLiteral("settings.about.copyright"), NerloFont::caption, ColorToken::TextTertiary);
    copyright->setContentsMargins(12, 0, 0, 0);
    copyright->setWrapping();
    column->addWidget(copyright);
    scaffold->addContent(content);

    // m_check exists only when makeUpdateRow built the controls. showState uses the spinner, check
    // and install buttons without testing for null, so it is connected only in that case.
    if (m_check) {
        connect(&m_updates, &QuendrelKit::UpdateChecker::stateChanged, this, &AboutSettingsView::showState);
        // This call brings the row up to the checker's current state at once, without waiting for
        // the next change.
        showState(m_updates.state());
    }
}

AboutSettingsView::~AboutSettingsView() {
    // The checker is shared and outlives this view, so the page's destruction calls cancel on it.
    m_updates.cancel();
}

QString AboutSettingsView::applicationName(const QuendrelKit::BundleInfo& bundle) {
    // When the bundle has no name, the fixed fallback "Nerlo" is used.
    return bundle.bundleName.value_or(QStringLiteral("Nerlo"));
}

QWidget* AboutSettingsView::makeHeaderCard(const QuendrelKit::BundleInfo& bundle) {
    auto* card = new AboutCard(16);
    auto* row = new QHBoxLayout(card);
    // As with the update card, the 16 px inset moves from the card onto the row layout.
    row->setContentsMargins(16, 16, 16, 16);
    card->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new AboutAppIcon(card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new TokenLabel(NerloFont::sectionTitle, ColorToken::TextPrimary, card);
    name->setObjectName(QStringLiteral("settings.about.appName"));
    name->setText(applicationName(bundle));
    texts->addWidget(name);
    auto* version = new TokenLabel(NerloFont::body, ColorToken::TextSecondary, card);
    version->setObjectName(QStringLiteral("settings.about.version"));
    // The version line fills the "%@" of the localized version text with the current version of
    // this bundle.
    version->setText(withArgument(QStringLiteral("about.panel.version %@"), QuendrelKit::AppVersion::current(bundle)));
    texts->addWidget(version);
    auto* byline =
        new SettingsLabel(QStringLiteral("settings.about.byline"), NerloFont::body, ColorToken::TextSecondary, card);
    byline->setWrapping();
    texts->addWidget(byline);
    // Stretch 1 lets the texts take the width the fixed-size icon leaves.
    row->addLayout(texts, 1);
    return card;
}

QWidget* AboutSettingsView::makeUpdateRow() {
    auto* rowWidget = new QWidget;
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new SymbolView(QStringLiteral("arrow.triangle.2.circlepath"), ColorToken::Accent, 20, rowWidget));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new SettingsLabel(QStringLiteral("settings.about.updates_row"), NerloFont::body,
                                       ColorToken::TextPrimary, rowWidget));
    // The label starts without a key. It gets one below, or from showState when the checker is
    // wired.
    m_status = new SettingsLabel(QString(), NerloFont::caption, ColorToken::TextSecondary, rowWidget);
    m_status->setObjectName(QStringLiteral("settings.about.updateStatus"));
    m_status->setWrapping();
    texts->addWidget(m_status);
    row->addLayout(texts, 1);
    // A build without an update feed has nothing to check against, and every check would fail: it is
    // updated as the system's packages are.
    if (!m_updates.canCheck()) {
        // The row then keeps this fixed message and creates no buttons, so m_check, m_install and
        // m_spinner stay null.
        m_status->setKey(QStringLiteral("settings.about.updates_from_system"));
        return rowWidget;
    }
    row->addSpacing(8);
    m_spinner = new SettingsSpinner(rowWidget);
    row->addWidget(m_spinner);
    m_check = new NerloButton(NerloButton::Look::secondary, QStringLiteral("settings.about.check_updates"), rowWidget);
    m_check->setObjectName(QStringLiteral("settings.about.checkUpdates"));
    row->addWidget(m_check);
    m_install =
        new NerloButton(NerloButton::Look::primary, QStringLiteral("settings.about.check_updates.install"), rowWidget);
    m_install->setObjectName(QStringLiteral("settings.about.installUpdate"));
    row->addWidget(m_install);
    // Check runs the checker's check, while Install, shown only when an update is available, calls
    // checkForUpdatesNow.
    connect(m_check, &QAbstractButton::clicked, &m_updates, &QuendrelKit::UpdateChecker::check);
    connect(m_install, &QAbstractButton::clicked, &m_updates, &QuendrelKit::UpdateChecker::checkForUpdatesNow);
    return rowWidget;
}

QWidget* AboutSettingsView::makeLinks(const QuendrelKit::LegalLinks& links, const QString& version) {
    struct Link {
        const char* titleKey;
        const char* symbol;
        QUrl destination;
        const char* identifier;
    };
    // The rows are shown in this order.
    const QList<Link> list{
        {"settings.about.website_link", "globe", links.appPage(QStringLiteral("nerlo")), "settings.about.link.website"},
        {"settings.about.privacy_link", "lock.shield", links.privacy(), "settings.about.link.privacy"},
        {"settings.about.terms_link", "doc.text", links.terms(), "settings.about.link.terms"},
        {"settings.about.support_link", "envelope", links.supportEmail(), "settings.about.link.support"},
        {"settings.about.feedback_link", "exclamationmark.bubble",
         links.feedback(QStringLiteral("nerlo"), version, QuendrelKit::DistributionChannels::current()),
         "settings.about.link.feedback"},
        {"settings.about.tip_link", "cup.and.saucer", links.tipJar(), "settings.about.link.tip"},
        {"settings.about.more_apps_link", "arrow.up.right", links.apps(), "settings.about.link.more_apps"},
    };
    // A link whose address this build leaves empty would open nothing: it gets no row, and without any
    // address there is no card.
    QList<Link> shown;
    // Only links with a non-empty address are kept, in their original order.
    std::copy_if(list.begin(), list.end(), std::back_inserter(shown),
                 [](const Link& link) { return !link.destination.isEmpty(); });
    if (shown.isEmpty())
        return nullptr;
    // The card has no inset, and the 1 px layout margin keeps each row's hover fill inside the
    // card's 1 px outline.
    auto* card = new AboutCard(0);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Dividers go only between rows, so one link gives a card with no divider.
        if (i > 0)
            column->addWidget(new SettingsDivider(card));
        const Link& link = shown[i];
        column->addWidget(new AboutLinkRow(QString::fromLatin1(link.titleKey), link.destination,
                                           QString::fromLatin1(link.symbol), QString::fromLatin1(link.identifier),
                                           m_openUrl, card));
    }
    return card;
}

void AboutSettingsView::showState(const QuendrelKit::UpdateChecker::State& state) {
    using Kind = QuendrelKit::UpdateChecker::State::Kind;
    switch (state.kind) {
    case Kind::idle:
        m_status->setKey(QStringLiteral("settings.about.check_updates.idle"));
        break;
    case Kind::checking:
        m_status->setKey(QStringLiteral("settings.about.check_updates.checking"));
        break;
    case Kind::upToDate:
        // In the two cases that carry a version, the key is cleared and the finished text is set
        // directly, with the version filled in.
        m_status->setKey(QString());
        m_status->setText(withArgument(QStringLiteral("settings.about.check_updates.up_to_date %@"), state.version));
        break;
    case Kind::updateAvailable:
        m_status->setKey(QString());
        m_status->setText(withArgument(QStringLiteral("settings.about.check_updates.available %@"), state.version));
        break;
    case Kind::failed:
        m_status->setKey(QStringLiteral("settings.about.check_updates.failed"));
        break;
    }
    // Controls by state: checking shows the spinner and disables Check; updateAvailable hides
    // Check and shows Install; failed relabels Check as Retry; every other state shows the plain
    // Check.
    m_spinner->setVisible(state.kind == Kind::checking);
    m_install->setVisible(state.kind == Kind::updateAvailable);
    m_check->setVisible(state.kind != Kind::updateAvailable);
    m_check->setEnabled(state.kind != Kind::checking);
    m_check->setTitleKey(state.kind == Kind::failed ? QStringLiteral("settings.about.check_updates.retry")
                                                    : QStringLiteral("settings.about.check_updates"));
}

QString AboutSettingsView::statusText() const {
    // This returns whatever the status label currently shows, whether it came from a key or from
    // set text.
    return m_status->text();
}

void AboutSettingsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Leaving the page (another tab, the window closed) drops a check still running.
    if (!event->spontaneous())
        m_updates.cancel();
}

} // namespace Nerlo

#include "moc_AboutSettingsView.cpp"
