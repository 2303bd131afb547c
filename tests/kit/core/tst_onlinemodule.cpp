#include "FakeTime.h"
#include "FutureTesting.h"
#include "LogCapture.h"
#include "TestClock.h"
#include "TestMain.h"
#include "kit/core/HTTPClient.h"
#include "kit/core/KeychainBox.h"
#include "kit/core/KitUpdater.h"
#include "platform/core/JsonSettings.h"
#include "tests/kit/HTTPTesting.h"

#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// This test links nothing that goes online itself: whatever of the network stack, the keychain library or
// libsodium the process maps, the kit's online module brought in.

using namespace QuendrelKit;
using namespace std::chrono_literals;
using Nerlo::Testing::failureOf;

namespace {

const QStringList onlineLibraries = {QStringLiteral("libQuendrelKitOnline.so"), QStringLiteral("libQt6Network.so"),
                                     QStringLiteral("libqt6keychain.so"), QStringLiteral("libsodium.so")};

// The online libraries this process has mapped.
QStringList mappedOnlineLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    const QString text = QString::fromUtf8(maps.readAll());
    QStringList mapped;
    for (const QString& library : onlineLibraries) {
        if (text.contains(u'/' + library))
            mapped.append(library);
    }
    return mapped;
}

// A loopback address where nothing listens: the port is bound but never accepts, so a connection is refused.
class RefusingPort {
public:
    RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("cannot bind a loopback port");
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_socket); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/config").arg(m_port)); }

private:
    int m_socket;
    quint16 m_port = 0;
};

HTTPRequest get(const QUrl& url) {
    HTTPRequest request;
    request.url = url;
    return request;
}

} // namespace

class OnlineModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a program without server, feed or key does at start opens nothing online; the first request does.
    void opensTheModuleOnTheFirstRequest() {
        if (moduleMissing() || moduleStale())
            QSKIP("this run has no module of its own to open");
        QCOMPARE(mappedOnlineLibraries(), QStringList());

        QTemporaryDir folder;
        Nerlo::Testing::TestClock clock;
        Nerlo::Testing::FakeMonotonicClock monotonic;
        Nerlo::Testing::FakeTimerFactory timers{monotonic};
        KitUpdater::Setup setup;
        setup.config.version = QStringLiteral("1.4.2");
        setup.defaults = Nerlo::JsonSettings::openFile(folder.filePath(QStringLiteral("defaults.json")));
        setup.clock = &clock;
        setup.timers = &timers;
        setup.http = HTTPClient(QStringLiteral("Nerlo/1.4.2"), 3s);
        setup.downloadFolder = folder.filePath(QStringLiteral("downloads"));
        KitUpdater updater(setup);
        // No Secret Service on this test's bus: the items live in the file.
        KeychainBox keychain(QStringLiteral("studio.quendrel.NerloTest"), folder.path(), 500ms);
        keychain.write("id", QStringLiteral("install"));
        QCOMPARE(keychain.read(QStringLiteral("install")), QByteArray("id"));
        const HTTPClient client(QStringLiteral("Nerlo/1.4.2"), 3s);
        QCOMPARE(failureOf(client.send(get(QUrl(QStringLiteral("file:///etc/hostname"))))), HTTPError::invalidResponse);
        QCOMPARE(mappedOnlineLibraries(), QStringList());

        RefusingPort nobody;
        QCOMPARE(failureOf(client.send(get(nobody.url()))), HTTPError::transport);
        QCOMPARE(mappedOnlineLibraries(), onlineLibraries);
    }

    // An installation without the module stays offline: each request fails as a transfer would, and the
    // reason is told once.
    void failsEachRequestWithoutTheModule() {
        if (!moduleMissing())
            QSKIP("this run has the module");
        Nerlo::Testing::LogCapture log;
        RefusingPort nobody;
        const HTTPClient client(QStringLiteral("Nerlo/1.4.2"), 3s);
        QCOMPARE(failureOf(client.send(get(nobody.url()))), HTTPError::transport);
        QCOMPARE(failureOf(client.send(get(nobody.url()))), HTTPError::transport);
        QCOMPARE(log.matching(QStringLiteral("online module cannot be opened")).size(), 1);
        QCOMPARE(mappedOnlineLibraries(), QStringList());
    }

    // A module built from another version of the interface's header, as an earlier build or installation may
    // have left one: refused, so each request fails as without a module, and the reason is told once.
    void refusesAModuleOfAnotherInterface() {
        if (!moduleStale())
            QSKIP("this run has the kit's own module");
        Nerlo::Testing::LogCapture log;
        RefusingPort nobody;
        const HTTPClient client(QStringLiteral("Nerlo/1.4.2"), 3s);
        QCOMPARE(failureOf(client.send(get(nobody.url()))), HTTPError::transport);
        QCOMPARE(failureOf(client.send(get(nobody.url()))), HTTPError::transport);
        const QStringList refused = log.matching(QStringLiteral("online module cannot be opened"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(QStringLiteral("is not this kit's module")), qPrintable(refused.first()));
    }

private:
    static bool moduleMissing() { return qEnvironmentVariableIsSet("NERLO_EXPECT_NO_ONLINE_MODULE"); }
    static bool moduleStale() { return qEnvironmentVariableIsSet("NERLO_EXPECT_STALE_ONLINE_MODULE"); }
};

NERLO_TEST_MAIN(OnlineModuleTest)
#include "tst_onlinemodule.moc"
