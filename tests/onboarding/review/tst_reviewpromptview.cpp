/*
 * Opens the review window over the rig, with a loopback HTTP server as the kit's review endpoint,
 * and exercises its form and thanks steps through real widgets found by object name. A Fixture
 * starts the server, answers telemetry posts with 200, points the rig at the server's base URL,
 * shows the window through the controller and keeps the window and its ReviewPromptView; each test
 * then registers its own reply for the review path before sending. The tests cover focus and
 * keyboard order, star rating and hover preview, motion against reduced motion, failed, hanging
 * and late sends, the length limits of both fields, the links to the tip and feedback pages,
 * accessibility names and retranslation.
 */
#include "GuiTestMain.h"
#include "LoopbackHttpServer.h"
#include "MotionTesting.h"
#include "PixelTesting.h"
#include "ReviewPromptTesting.h"
#include "app/interface/widgets/NerloButton.h"
#include "app/interface/widgets/Painting.h"
#include "app/interface/widgets/Theme.h"
#include "app/onboarding/review/ReviewPromptControls.h"
#include "app/onboarding/review/ReviewPromptView.h"
#include "platform/core/JsonSettings.h"
#include "platform/core/LocalizedBundle.h"
#include "platform/core/PhraseBreaks.h"
#include "tests/interface/AccessibleWalk.h"

#include <QApplication>
#include <QEnterEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

using namespace Nerlo;
using Nerlo::Testing::LoopbackHttpServer;
using Nerlo::Testing::ReviewPromptRig;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

// Tests register replies for this path and read back the requests the server recorded on it.
const QByteArray reviewPath = "/api/reviews/app";

// Warns with the missing name before returning null, so a failing test names the control instead
// of failing later on a null pointer with no hint.
template <typename T = QWidget> T* control(QWidget* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning("No control named \"%s\"", qPrintable(name));
    return found;
}

// The review window as the coordinator opens it, over the kit's prompt and a loopback server; linking to the
// rig's pages unless told others.
struct Fixture {
    // The server is declared before the rig, so its base URL exists when the rig is built; the
    // window is shown at once, so every test starts on the form step.
    explicit Fixture(std::optional<ReviewPromptLinks> links = std::nullopt) : rig(server.baseUrl()) {
        // Telemetry posts the kit may make get a plain 200 in every test, whatever reply the test
        // sets for reviews.
        server.on("POST", "/api/telemetry", Reply::respond(200));
        if (links)
            rig.links = *links;
        rig.windows.show();
        window = rig.windows.window();
        view = window->findChild<ReviewPromptView*>();
    }

    QWidget* find(const QString& name) const { return control(window, name); }
    NerloButton* send() const { return control<NerloButton>(window, QStringLiteral("review_prompt.send")); }
    QLineEdit* name() const { return control<QLineEdit>(window, QStringLiteral("review_prompt.name")); }
    QPlainTextEdit* comment() const { return control<QPlainTextEdit>(window, QStringLiteral("review_prompt.comment")); }
    QWidget* error() const { return find(QStringLiteral("review_prompt.error")); }
    void clickStar(int value) const {
        QTest::mouseClick(find(QStringLiteral("review_prompt.star.%1").arg(value)), Qt::LeftButton);
    }

    // Parses the body of the latest request to reviewPath; a test calls it only after a send,
    // because last() needs at least one recorded request.
    QJsonObject lastReview() const {
        return QJsonDocument::fromJson(server.requestsTo(reviewPath).last().body).object();
    }

    LoopbackHttpServer server;
    ReviewPromptRig rig;
    QWidget* window = nullptr;
    ReviewPromptView* view = nullptr;
};

// Writes to the real user defaults, not the rig's file, and syncs at once so a Fixture built
// afterwards reads it; cleanup removes the key again.
void storeLanguage(const QString& code) {
    const auto defaults = JsonSettings::openUserDefaults();
    defaults->setValue(QStringLiteral("appLanguage"), code);
    defaults->sync();
}

// Sends synthetic enter and leave events straight to the widget, the enter at its centre with that
// point mapped to global coordinates for the other two positions, so hover is tested without
// moving the real pointer.
void hover(QWidget* widget, bool enter) {
    if (enter) {
        const QPointF middle = QRectF(widget->rect()).center();
        QEnterEvent event(middle, widget->mapToGlobal(middle), widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

class ReviewPromptViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both language settings are cleared after every test: the override some tests set and the
    // appLanguage that storeLanguage stores.
    void cleanup() {
        LocalizedBundle::shared().setLanguageOverride(QString());
        JsonSettings::openUserDefaults()->remove(QStringLiteral("appLanguage"));
    }

    // Opened by the pointer, the window shows no focus ring (a ring on the first star reads as a one-star
    // rating); Tab brings it. The name field is as tall as the application's other one-line fields.
    void noRingUntilTheKeyboardAndAFieldOfTheUsualHeight() {
        // Painting keeps this flag across tests, so the test sets it instead of depending on what
        // earlier input left behind.
        Painting::setKeyboardActedLast(false);
        Fixture f;
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused, f.find(QStringLiteral("review_prompt.star.1")));
        // Counts pixels near the accent colour in a grab of the widget; zero means no ring is
        // drawn, more than 20 means one is.
        const auto ringPixels = [](QWidget* widget) {
            return Testing::pixelsNear(widget->grab().toImage(), Theme::color(ColorToken::Accent));
        };
        QCOMPARE(ringPixels(focused), 0);
        // Tab then Backtab moves focus away and back to the first star by keyboard, which is what
        // brings the ring.
        QTest::keyClick(focused, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(ringPixels(focused) > 20);
        // The QLineEdit sits inside a field widget; that parent, not the edit, is compared with
        // the shared field height.
        QCOMPARE(f.name()->parentWidget()->height(), Painting::fieldChromeHeight);
    }

    void aStarEnablesSend() {
        Fixture f;
        // Send starts disabled because no star is chosen; one click enables it and checks that
        // star's button.
        QVERIFY(!f.send()->isEnabled());
        f.clickStar(3);
        QVERIFY(f.send()->isEnabled());
        QCOMPARE(f.view->rating(), 3);
        QVERIFY(control<QAbstractButton>(f.window, QStringLiteral("review_prompt.star.3"))->isChecked());
    }

    void motionEndsAsWithout_data() {
        QTest::addColumn<bool>("sending");
        QTest::newRow("stars fill") << false;
        QTest::newRow("thanks fade in") << true;
    }
    // The chosen stars turn filled, and the thanks step cross-fades in; then the window looks exactly as it
    // does at once under reduced motion.
    void motionEndsAsWithout() {
        QFETCH(bool, sending);
        // Runs the same scenario on a controlled animation clock, animated or under reduced
        // motion, and stores the window's final look into `look`.
        const auto run = [&](bool reduced, Testing::Look& look) {
            Testing::AnimationClock clock;
            Testing::MotionPreference preference(reduced);
            Fixture f;
            f.server.on("POST", reviewPath, Reply::respond(201));
            // Finishes the opening motion so only the star fill, or later the thanks fade, is in
            // flight at the 60 ms mark.
            clock.finish();
            auto* third = f.window->findChild<ReviewPromptParts::StarButton*>(QStringLiteral("review_prompt.star.3"));
            f.clickStar(3);
            if (sending) {
                // Lets the star fill end before sending, so only the step change is in flight at
                // 60 ms.
                clock.finish();
                QTest::mouseClick(f.send(), Qt::LeftButton);
                QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
            }
            // At 60 ms, animated, the third star is part filled or two transitions are running;
            // under reduced motion the star is already full and no transition runs.
            clock.advance(60ms);
            if (sending)
                QCOMPARE(Testing::transitionsIn(*f.window), reduced ? 0 : 2);
            else if (reduced)
                QCOMPARE(third->fill(), 1.0);
            else
                QVERIFY(third->fill() > 0 && third->fill() < 1);
            // Once finished, both runs must have no transition left and a full star, and their
            // looks are then compared by NERLO_COMPARE_LOOKS.
            clock.finish();
            QCOMPARE(Testing::transitionsIn(*f.window), 0);
            QCOMPARE(third->fill(), 1.0);
            look = Testing::lookOf(*f.window);
        };
        Testing::Look moved, still;
        run(false, moved);
        run(true, still);
        NERLO_COMPARE_LOOKS(moved, still);
    }

    void hoveringPreviewsWithoutChangingTheRating() {
        Fixture f;
        f.clickStar(2);
        auto* rating = f.window->findChild<ReviewPromptParts::StarRating*>();
        QWidget* three = f.find(QStringLiteral("review_prompt.star.3"));
        QWidget* four = f.find(QStringLiteral("review_prompt.star.4"));
        hover(three, true);
        hover(four, true); // the pointer reaches 4 before 3 hears it left
        // The leave of 3 arrives after 4 was entered, so it must not end the preview while 4 is
        // still hovered; only leaving 4 falls back to the chosen rating of 2.
        hover(three, false);
        QCOMPARE(rating->displayedValue(), 4);
        hover(four, false);
        QCOMPARE(rating->displayedValue(), 2);
        // Hovering never changes the stored rating or which star button is checked.
        QCOMPARE(f.view->rating(), 2);
        QVERIFY(control<QAbstractButton>(f.window, QStringLiteral("review_prompt.star.2"))->isChecked());
        QVERIFY(!control<QAbstractButton>(f.window, QStringLiteral("review_prompt.star.4"))->isChecked());
    }

    void aFailedSendCanBeRetried() {
        Fixture f;
        // A 500 answer leaves the form showing with the error visible, Send enabled and labelled
        // Send again, and the prompt not marked completed.
        f.server.on("POST", reviewPath, Reply::respond(500));
        f.clickStar(5);
        QTest::mouseClick(f.send(), Qt::LeftButton);
        QTRY_VERIFY(f.error()->isVisible());
        QVERIFY(f.send()->isEnabled());
        QCOMPARE(f.send()->text(), QStringLiteral("Send"));
        QCOMPARE(f.view->step(), ReviewPromptView::Step::form);
        QVERIFY(!f.rig.prompt.loadUsage().completed);

        // The second click hides the error as soon as Send is pressed, and the 201 then moves the
        // window to thanks and marks the review completed.
        f.server.on("POST", reviewPath, Reply::respond(201));
        QTest::mouseClick(f.send(), Qt::LeftButton);
        QVERIFY(!f.error()->isVisible());
        QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
        QVERIFY(f.find(QStringLiteral("review_prompt.thanks"))->isVisible());
        QVERIFY(!f.send()->isVisible());
        // Two requests: the failed one and the retry.
        QCOMPARE(f.server.requestsTo(reviewPath).size(), 2);
        QVERIFY(f.rig.prompt.loadUsage().completed);
    }

    void aHangingSendShowsSendingAndSendsOnce() {
        Fixture f;
        // neverAnswer keeps the request open, so the view stays in its sending state for the rest
        // of the test.
        f.server.on("POST", reviewPath, Reply::neverAnswer());
        f.clickStar(4);
        QTest::mouseClick(f.send(), Qt::LeftButton);
        QTRY_COMPARE(f.server.requestsTo(reviewPath).size(), 1);
        QCOMPARE(f.send()->text(), QStringLiteral("Sending…"));
        QVERIFY(!f.send()->isEnabled());
        // A direct send() while one is in flight must not issue a second request; qWait(0) lets
        // anything queued go out before the count is checked.
        f.view->send();
        QTest::qWait(0);
        QCOMPARE(f.server.requestsTo(reviewPath).size(), 1);
        QVERIFY(f.view->isSending());
    }

    void blankFieldsAreLeftOutAndTheInAppLanguageIsSent() {
        // Stored before the Fixture exists; the review sent later carries it as its locale.
        storeLanguage(QStringLiteral("de"));
        Fixture f;
        f.server.on("POST", reviewPath, Reply::respond(201));
        f.clickStar(4);
        // A comment of only spaces counts as blank, so no body key is sent, while the name goes
        // out as typed.
        QTest::keyClicks(f.comment(), QStringLiteral("  "));
        QTest::keyClicks(f.name(), QStringLiteral("Ann"));
        QTest::mouseClick(f.send(), Qt::LeftButton);
        QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
        const QJsonObject review = f.lastReview();
        QCOMPARE(review.value(QLatin1String("rating")).toInt(), 4);
        QVERIFY(!review.contains(QLatin1String("body")));
        QCOMPARE(review.value(QLatin1String("authorName")).toString(), QStringLiteral("Ann"));
        QCOMPARE(review.value(QLatin1String("locale")).toString(), QStringLiteral("de"));
    }

    void aReplyAfterTheWindowClosedTouchesNothing() {
        Fixture f;
        f.server.on("POST", reviewPath, Reply::respond(201));
        f.clickStar(5);
        QTest::keyClicks(f.comment(), QStringLiteral("Great"));
        QTest::mouseClick(f.send(), Qt::LeftButton);
        // A QPointer notices the view's deletion, which the raw pointer kept in the Fixture
        // cannot.
        QPointer<ReviewPromptView> view = f.view;
        f.window->close();
        // The window goes before the event loop can read the server's answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view);
        // The prompt still records completion from the late reply after the view is gone, while
        // the controller holds no window and no dock policy.
        QTRY_VERIFY(f.rig.prompt.loadUsage().completed);
        QVERIFY(!f.rig.windows.window());
        QCOMPARE(f.rig.dockPolicy.refCount(), 0);
    }

    // The limits count characters, 60 for the name and 2000 for the comment, and a cut drops a
    // character that would cross the limit whole: 59 'a' plus the thumb is 60 characters and kept
    // at 63 UTF-16 units, while 60 'a' plus the thumb is cut back to the 60 'a'.
    void limitsKeepWholeCharacters_data() {
        QTest::addColumn<bool>("inName");
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");

        const QString a59(59, u'a');
        const QString a60(60, u'a');
        const QString thumb = QStringLiteral("👍🏽"); // a surrogate pair and a skin-tone modifier
        // An e followed by a combining acute: two code units, one character.
        const QString accented = QStringLiteral("e\u0301");
        const QString family = QStringLiteral("👨‍👩‍👧‍👦");
        QTest::newRow("name: 61 ASCII") << true << QString() << QString(61, u'a') << a60;
        // A keystroke into a field already holding 60 characters is refused.
        QTest::newRow("name: typed 61st") << true << a60 << QStringLiteral("b") << a60;
        QTest::newRow("name: 59 + thumb") << true << QString() << a59 + thumb << a59 + thumb;
        QTest::newRow("name: 60 + thumb") << true << QString() << a60 + thumb << a60;
        QTest::newRow("name: 59 + e + acute") << true << QString() << a59 + accented + u'x' << a59 + accented;
        QTest::newRow("name: 60 + e + acute") << true << QString() << a60 + accented << a60;
        QTest::newRow("name: 59 + ZWJ family") << true << QString() << a59 + family + family << a59 + family;
        const QString b1999(1999, u'b');
        QTest::newRow("comment: 2500 pasted") << false << QString() << QString(2500, u'c') << QString(2000, u'c');
        QTest::newRow("comment: 1999 + ZWJ family") << false << QString() << b1999 + family + thumb << b1999 + family;
        QTest::newRow("comment: 1999 + thumb") << false << QString() << b1999 + thumb + thumb << b1999 + thumb;
    }

    void limitsKeepWholeCharacters() {
        QFETCH(bool, inName);
        QFETCH(QString, prefilled);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        Fixture f;
        QString result;
        if (inName) {
            f.name()->setText(prefilled);
            f.name()->end(false);
            // A single character is typed, testing the refusal of one keystroke at the limit;
            // longer text goes in with one insert.
            if (entered.size() == 1)
                QTest::keyClicks(f.name(), entered);
            else
                f.name()->insert(entered); // as a paste does
            result = f.name()->text();
            // The view's name() must agree with what the field shows after the cut.
            QCOMPARE(f.view->name(), result);
        } else {
            f.comment()->insertPlainText(entered);
            result = f.comment()->toPlainText();
            QCOMPARE(f.view->comment(), result);
        }
        QCOMPARE(result, expected);
        // Besides matching, the result must be valid UTF-16, so no surrogate pair is split, and
        // the cut must fall on a grapheme boundary.
        QVERIFY(result.isValidUtf16());
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, entered);
        finder.setPosition(result.size());
        QVERIFY(finder.isAtBoundary());
    }

    void theCommentPlaceholderShowsOnlyWhileEmpty() {
        Fixture f;
        auto* editor = f.window->findChild<ReviewPromptParts::CommentEditor*>();
        QVERIFY(editor->isPlaceholderShown());
        QTest::keyClicks(f.comment(), QStringLiteral("x"));
        QVERIFY(!editor->isPlaceholderShown());
        f.comment()->clear();
        QVERIFY(editor->isPlaceholderShown());
    }

    void linksOpenTheMakersPagesAndTheThanksStayOpen() {
        Fixture f;
        QTest::mouseClick(f.find(QStringLiteral("review_prompt.link.tip")), Qt::LeftButton);
        QTest::mouseClick(f.find(QStringLiteral("review_prompt.link.feedback")), Qt::LeftButton);
        // The rig's RecordingWorkspace lists each URL it is asked to open, so the test reads both
        // pages in click order.
        QCOMPARE(f.rig.workspace.opened,
                 (QList<QUrl>{QUrl(QStringLiteral("https://tips.example.org/nerlo")),
                              QUrl(QStringLiteral("https://example.org/feedback?app=nerlo&ch=direct"))}));

        f.server.on("POST", reviewPath, Reply::respond(200));
        f.clickStar(1);
        // Return on the focused Send button submits, as a click would.
        QTest::keyClick(f.send(), Qt::Key_Return);
        QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
        // The thanks step's tip link opens the tip page a third time, and the window stays open
        // until Space on the close control.
        QTest::mouseClick(f.find(QStringLiteral("review_prompt.thanks.tip")), Qt::LeftButton);
        QCOMPARE(f.rig.workspace.opened.size(), 3);
        QCOMPARE(f.rig.workspace.opened.last(), QUrl(QStringLiteral("https://tips.example.org/nerlo")));
        QVERIFY(f.rig.windows.window());
        QTest::keyClick(f.find(QStringLiteral("review_prompt.close")), Qt::Key_Space);
        QVERIFY(!f.rig.windows.window());
    }

    // A build names the tip page, the feedback page, both or neither: the window links to those it names, the
    // footer takes no room without either (the window is shorter by it, not emptier), and the thanks offer the
    // tip page only when there is one.
    void onlyPagesWithAnAddressAreLinked_data() {
        QTest::addColumn<bool>("tipPage");
        QTest::addColumn<bool>("feedbackPage");
        QTest::newRow("both") << true << true;
        QTest::newRow("tip page only") << true << false;
        QTest::newRow("feedback page only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void onlyPagesWithAnAddressAreLinked() {
        QFETCH(bool, tipPage);
        QFETCH(bool, feedbackPage);
        const QUrl tip(QStringLiteral("https://tips.example.org/nerlo"));
        const QUrl feedback(QStringLiteral("https://example.org/feedback?app=nerlo&ch=direct"));
        Fixture f(ReviewPromptLinks{tipPage ? tip : QUrl(), feedbackPage ? feedback : QUrl()});
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        QWidget* tipLink = f.find(QStringLiteral("review_prompt.link.tip"));
        QWidget* feedbackLink = f.find(QStringLiteral("review_prompt.link.feedback"));
        QCOMPARE(tipLink->isVisible(), tipPage);
        QCOMPARE(feedbackLink->isVisible(), feedbackPage);
        QList<QUrl> expected;
        for (QWidget* link : {tipLink, feedbackLink}) {
            if (link->isVisible())
                QTest::mouseClick(link, Qt::LeftButton);
        }
        if (tipPage)
            expected.append(tip);
        if (feedbackPage)
            expected.append(feedback);
        QCOMPARE(f.rig.workspace.opened, expected);
        if (!tipPage && !feedbackPage) {
            QWidget* notNow = f.find(QStringLiteral("review_prompt.not_now"));
            // With neither link the footer takes no room, so the lower of Not now and Send reaches
            // the parent's last row, and a child's bottom() at that edge equals height - 1.
            const int lowest = std::max(notNow->geometry().bottom(), f.send()->geometry().bottom());
            QCOMPARE(f.send()->parentWidget()->height() - 1, lowest);
        }
        // The room between the fields and the buttons is the room the window has with both links.
        const auto roomAboveButtons = [](const Fixture& shown) {
            const QWidget* comment = shown.comment()->parentWidget();
            const int fieldsEnd = comment->mapTo(shown.window, QPoint(0, comment->height())).y();
            return shown.find(QStringLiteral("review_prompt.not_now"))->mapTo(shown.window, QPoint()).y() - fieldsEnd;
        };
        {
            // A second window with both default links, for comparison: the room above the buttons
            // must match, and only a window with no links is shorter.
            Fixture linked;
            QVERIFY(QTest::qWaitForWindowExposed(linked.window));
            QCOMPARE(roomAboveButtons(f), roomAboveButtons(linked));
            QCOMPARE(f.window->height() < linked.window->height(), !tipPage && !feedbackPage);
        }

        f.server.on("POST", reviewPath, Reply::respond(200));
        f.clickStar(1);
        QTest::keyClick(f.send(), Qt::Key_Return);
        QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
        // The thanks tip link depends only on the tip page; the feedback page has no part in it.
        QCOMPARE(f.find(QStringLiteral("review_prompt.thanks.tip"))->isVisible(), tipPage);
    }

    void everyControlOfBothStepsIsNamedAndReachable() {
        Fixture f;
        f.server.on("POST", reviewPath, Reply::respond(201));
        // For each visible interactive element in the accessibility tree, requires a non-empty
        // name that is not a raw string-table key and a role other than NoRole; at least one such
        // control must exist.
        const auto checkNames = [&](const QString& step) {
            int controls = 0;
            for (QAccessibleInterface* element : Testing::accessibleElements(f.window)) {
                auto* widget = qobject_cast<QWidget*>(element->object());
                if (!widget || !widget->isVisible() || !Testing::isInteractive(element))
                    continue;
                ++controls;
                const QString name = element->text(QAccessible::Name);
                QVERIFY2(!name.isEmpty(), qPrintable(step + QStringLiteral(": no name on ") + widget->objectName()));
                // A key missing from every string table shows as the key itself.
                static const QRegularExpression rawKey(QStringLiteral("^[a-z_]+(\\.[a-z_]+)+$"));
                QVERIFY2(!rawKey.match(name).hasMatch(), qPrintable(step + QStringLiteral(": untranslated ") + name));
                QVERIFY(element->role() != QAccessible::NoRole);
            }
            QVERIFY(controls > 0);
        };
        checkNames(QStringLiteral("form"));

        // From the keyboard: the stars, the fields, then the buttons, in reading order.
        QApplication::setActiveWindow(f.window);
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        f.find(QStringLiteral("review_prompt.star.1"))->setFocus();
        QStringList order;
        // Ten Tab presses record the focus chain from the first star; Send is absent because no
        // star is chosen yet and a disabled button takes no focus.
        for (int step = 0; step < 10; ++step) {
            QVERIFY(QApplication::focusWidget());
            order.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"review_prompt.star.1", "review_prompt.star.2", "review_prompt.star.3",
                                     "review_prompt.star.4", "review_prompt.star.5", "review_prompt.name",
                                     "review_prompt.comment", "review_prompt.not_now", "review_prompt.link.tip",
                                     "review_prompt.link.feedback"}));
        // Space on a star chooses it, which enables Send, and Return on Send submits the form.
        QTest::keyClick(f.find(QStringLiteral("review_prompt.star.4")), Qt::Key_Space);
        QCOMPARE(f.view->rating(), 4);
        QTest::keyClick(f.send(), Qt::Key_Return);
        QTRY_COMPARE(f.view->step(), ReviewPromptView::Step::thanks);
        checkNames(QStringLiteral("thanks"));
    }

    // The name field is as high as the line of what it shows needs, with its padding kept above and below:
    // Japanese, drawn from a taller face than the Latin font, gets a taller field, whether it is the
    // placeholder of a Japanese window or a name typed into an English one.
    void theNameFieldFitsItsScript_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::newRow("English") << QStringLiteral("en") << QString();
        QTest::newRow("Japanese") << QStringLiteral("ja") << QString();
        QTest::newRow("a Japanese name in English") << QStringLiteral("en") << QStringLiteral("山田花子");
    }
    void theNameFieldFitsItsScript() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        LocalizedBundle::shared().setLanguageOverride(language);
        Fixture f;
        QLineEdit* edit = f.name();
        QVERIFY(edit);
        if (!typed.isEmpty())
            edit->insert(typed);
        // Lets the field settle after the inserted text before it is measured.
        QApplication::processEvents();
        // With nothing typed, the field shows its placeholder, so that string is measured.
        const QString shown =
            typed.isEmpty() ? localizedString(QStringLiteral("review_prompt.name.placeholder")) : typed;
        // Lays out the shown text in the edit's font to get one line's height; the field must be
        // at least that, rounded up, plus 4 px above and 4 px below.
        QTextLayout layout(shown, edit->font());
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        // A line has a height only once it is laid out.
        textLine.setLineWidth(10000);
        const qreal line = textLine.height();
        layout.endLayout();
        QWidget* field = edit->parentWidget();
        QVERIFY2(field->height() >= std::ceil(line) + 2 * 4,
                 qPrintable(QStringLiteral("a line of %1 px in a field %2 px high").arg(line).arg(field->height())));
    }

    void aLanguageChangeRetranslatesTheOpenWindow() {
        Fixture f;
        LocalizedBundle::shared().setLanguageOverride(QStringLiteral("ja"));
        // The open window is retranslated when the controller is told, here right after the
        // override.
        f.rig.windows.languageChanged();
        // The label keeps the marks its lines break at; what is read carries none.
        QCOMPARE(withoutPhraseMarks(control<QLabel>(f.window, QStringLiteral("review_prompt.title"))->text()),
                 QStringLiteral("Nerloを気に入っていただけましたか？"));
        QCOMPARE(f.send()->text(), QStringLiteral("送信"));
        // Accessible names are retranslated as well as the visible text.
        QCOMPARE(f.name()->accessibleName(), QStringLiteral("お名前（任意）"));
        QCOMPARE(f.find(QStringLiteral("review_prompt.star.2"))->accessibleName(), QStringLiteral("5つ星のうち2"));
    }
};

// Runs the test class inside a GUI application, since the tests show real windows.
NERLO_TEST_GUI_MAIN(ReviewPromptViewTest)
#include "tst_reviewpromptview.moc"
