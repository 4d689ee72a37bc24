#include "QtClipboard.h"
#include "TestClient.h"
#include "XvfbServer.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

using namespace zentalo;

namespace {

// A clipboard manager as the desktops run one: owns CLIPBOARD_MANAGER and,
// asked to SAVE_TARGETS by a program that ends, takes the text from the
// clipboard before it answers. It keeps the text only to show what it got.
class FakeClipboardManager {
public:
    explicit FakeClipboardManager(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, atom("CLIPBOARD_MANAGER"),
                                XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, atom("CLIPBOARD_MANAGER")),
            nullptr);
        m_running = owner && owner->owner == m_window;
        std::free(owner);
    }
    ~FakeClipboardManager() { xcb_disconnect(m_connection); }
    FakeClipboardManager(const FakeClipboardManager&) = delete;
    FakeClipboardManager& operator=(const FakeClipboardManager&) = delete;

    bool isRunning() const { return m_running; }

    // Serves one SAVE_TARGETS request within `timeoutMs`: the clipboard's
    // text as it fetched it, or nothing when nobody asked.
    std::optional<QByteArray> saveOnce(int timeoutMs) {
        const xcb_atom_t saveTargets = atom("SAVE_TARGETS");
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                QTest::qWait(5);
                continue;
            }
            const bool isRequest = (event->response_type & 0x7f) == XCB_SELECTION_REQUEST;
            if (isRequest) {
                auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
                if (request->target == saveTargets) {
                    xcb_selection_request_event_t copy = *request;
                    std::free(event);
                    return save(copy, deadline);
                }
            }
            std::free(event);
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(qstrlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    std::optional<QByteArray> save(const xcb_selection_request_event_t& request,
                                   const QDeadlineTimer& deadline) {
        const xcb_atom_t kept = atom("ZENTALO_TEST_KEPT");
        xcb_convert_selection(m_connection, m_window, atom("CLIPBOARD"), atom("UTF8_STRING"), kept,
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        std::optional<QByteArray> text;
        while (!text && !deadline.hasExpired()) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                QTest::qWait(5);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                xcb_get_property_reply_t* property =
                    xcb_get_property_reply(m_connection,
                                           xcb_get_property(m_connection, 1, m_window, kept,
                                                            XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                                           nullptr);
                text = property
                           ? QByteArray(static_cast<const char*>(xcb_get_property_value(property)),
                                        xcb_get_property_value_length(property))
                           : QByteArray();
                std::free(property);
            }
            std::free(event);
        }
        // Tells the program it may end.
        xcb_selection_notify_event_t notify = {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = request.property;
        xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(m_connection);
        return text;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    bool m_running = false;
};

} // namespace

// The clipboard of an X server of the test's own, the test process being one
// of its clients (main() points Qt there before the application starts).
// Other programs own the clipboard or read it: xclip, and a small Qt program
// for the offers xclip cannot make.
class TestQtClipboard : public QObject {
    Q_OBJECT

public:
    explicit TestQtClipboard(test::XvfbServer& server)
        : m_server(server) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readsAnotherProgramsText_data();
    void readsAnotherProgramsText();
    void changesOncePerChangeAndNeverWhileStill();
    void secretOffer_data();
    void secretOffer();
    void imageOnlyOfferHasNoText();
    void setTextIsSeenByOtherPrograms();
    void ownerThatNeverAnswersCostsOneTimeout();
    void ownOfferEndsWithTheProgramWithoutAManager();
    void ownOfferGoesToTheClipboardManager();

private:
    // Another program owning the clipboard with `data` (xclip offers it as
    // UTF8_STRING unless `type` says otherwise).
    QProcess* startXclip(const QByteArray& data, const QByteArray& type = {});
    // clipboard_owner with `arguments`, once it owns the clipboard.
    QProcess* startOwner(const QStringList& arguments);
    // What another program reads from the clipboard, and whether it could.
    // The event loop runs meanwhile: the owner may be this test.
    static bool readWithXclip(QByteArray* data);
    // Waits for the service's `count`-th change, then a while longer to see
    // that no further one comes.
    void expectChanges(QSignalSpy& spy, int count);

    test::XvfbServer& m_server;
    std::unique_ptr<QtClipboard> m_clipboard;
    std::vector<std::unique_ptr<QProcess>> m_owners;
};

void TestQtClipboard::initTestCase() {
    if (!m_server.isRunning())
        QSKIP(qPrintable(m_server.why()));
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QSKIP("xclip is not installed");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestQtClipboard::init() {
    m_clipboard = std::make_unique<QtClipboard>();
}

void TestQtClipboard::cleanup() {
    for (auto& owner : m_owners) {
        owner->kill();
        owner->waitForFinished(5000);
    }
    m_owners.clear();
    if (m_clipboard->ownsClipboard())
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    // Qt must have seen the last owner go, or its notice would reach the
    // next test.
    QTRY_VERIFY_WITH_TIMEOUT(m_clipboard->formats().isEmpty(), 10000);
    m_clipboard.reset();
}

QProcess* TestQtClipboard::startXclip(const QByteArray& data, const QByteArray& type) {
    auto process = std::make_unique<QProcess>();
    QStringList arguments = {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                             QStringLiteral("-i"), QStringLiteral("-quiet")};
    if (!type.isEmpty())
        arguments << QStringLiteral("-t") << QString::fromLatin1(type);
    process->start(QStringLiteral("xclip"), arguments);
    process->waitForStarted(5000);
    process->write(data);
    process->closeWriteChannel();
    m_owners.push_back(std::move(process));
    return m_owners.back().get();
}

QProcess* TestQtClipboard::startOwner(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(CLIPBOARD_OWNER), arguments);
    QByteArray said;
    while (!said.contains('\n') && process->waitForReadyRead(10000))
        said += process->readAllStandardOutput();
    if (said != "ready\n")
        qWarning("clipboard_owner did not get the clipboard: %s", said.constData());
    m_owners.push_back(std::move(process));
    return m_owners.back().get();
}

bool TestQtClipboard::readWithXclip(QByteArray* data) {
    QProcess reader;
    QSignalSpy finished(&reader, &QProcess::finished);
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    if (!finished.wait(15000))
        return false;
    *data = reader.readAllStandardOutput();
    return reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
}

void TestQtClipboard::expectChanges(QSignalSpy& spy, int count) {
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), count, 10000);
    QTest::qWait(300);
    QCOMPARE(spy.count(), count);
}

void TestQtClipboard::readsAnotherProgramsText_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << "clip me";
    QTest::newRow("Japanese, ideographic space") << "全角　テキスト、半角ｶﾅ";
    // Outside the BMP and outside any Japanese code page.
    QTest::newRow("emoji, combining marks") << "😀👍🏽 e\u0301 \U00020B9F";
    QTest::newRow("CR LF, tabs, trailing line break") << "行1\r\n\t行2\n行3\n";
    QTest::newRow("NUL inside") << QString::fromUtf8("a\0b\0c", 5);
    // Larger than one X request: the owner sends it in parts (INCR).
    QTest::newRow("600 KB") << QStringLiteral("長いテキスト0123456789\n").repeated(21000);
}

void TestQtClipboard::readsAnotherProgramsText() {
    QFETCH(QString, text);

    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    startXclip(text.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);

    QCOMPARE(m_clipboard->text(), text);
    QVERIFY2(m_clipboard->formats().contains(QStringLiteral("text/plain")),
             qPrintable(m_clipboard->formats().join(u' ')));
    QVERIFY(!m_clipboard->isSecret());
    QVERIFY(!m_clipboard->ownsClipboard());
}

void TestQtClipboard::changesOncePerChangeAndNeverWhileStill() {
    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    QTest::qWait(300);
    QCOMPARE(changed.count(), 0);

    startXclip("first");
    expectChanges(changed, 1);
    // Reading asks the owner, which changes nothing.
    QCOMPARE(m_clipboard->text(), QStringLiteral("first"));
    QCOMPARE(m_clipboard->text(), QStringLiteral("first"));
    expectChanges(changed, 1);

    // A new owner takes it from the first (which ends).
    startXclip("second");
    expectChanges(changed, 2);
    QCOMPARE(m_clipboard->text(), QStringLiteral("second"));

    // The owner goes: nothing is offered any more.
    for (auto& owner : m_owners)
        owner->kill();
    expectChanges(changed, 3);
    QCOMPARE(m_clipboard->text(), QString());
    QCOMPARE(m_clipboard->formats(), QStringList());
}

void TestQtClipboard::secretOffer_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("secret");

    QTest::newRow("password manager's hint") << QStringList{"text", "hunter2", "secret"} << true;
    QTest::newRow("no hint") << QStringList{"text", "hunter2"} << false;
    QTest::newRow("hint of another value") << QStringList{"text", "hunter2", "public"} << false;
}

void TestQtClipboard::secretOffer() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, secret);

    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    startOwner(arguments);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);

    QCOMPARE(m_clipboard->isSecret(), secret);
    // The text itself is there; whoever keeps texts must ask first.
    QCOMPARE(m_clipboard->text(), QStringLiteral("hunter2"));
}

void TestQtClipboard::imageOnlyOfferHasNoText() {
    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    startOwner({QStringLiteral("image")});
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);

    QVERIFY2(m_clipboard->formats().contains(QStringLiteral("image/png")),
             qPrintable(m_clipboard->formats().join(u' ')));
    QCOMPARE(m_clipboard->text(), QString());
    QVERIFY(!m_clipboard->isSecret());
}

void TestQtClipboard::setTextIsSeenByOtherPrograms() {
    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    const QString text = QStringLiteral("履歴から　コピー 😀\r\n2 行目");
    m_clipboard->setText(text);
    expectChanges(changed, 1);
    QVERIFY(m_clipboard->ownsClipboard());
    QCOMPARE(m_clipboard->text(), text);

    QByteArray read;
    QVERIFY(readWithXclip(&read));
    QCOMPARE(QString::fromUtf8(read), text);

    // Another program's copy ends the ownership.
    startXclip("mine now");
    expectChanges(changed, 2);
    QVERIFY(!m_clipboard->ownsClipboard());
    QCOMPARE(m_clipboard->text(), QStringLiteral("mine now"));
}

void TestQtClipboard::ownerThatNeverAnswersCostsOneTimeout() {
    auto hung = std::make_unique<test::TestClient>(m_server.display());
    QVERIFY(hung->isConnected());
    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    hung->ownSelection(hung->createWindow(), "CLIPBOARD");
    hung->sync();
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);

    // Qt gives up on the owner after its own timeout (5 s); the service
    // asks it once per offer, however often it is asked.
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(m_clipboard->text(), QString());
    QCOMPARE(m_clipboard->formats(), QStringList());
    QVERIFY(!m_clipboard->isSecret());
    QCOMPARE(m_clipboard->text(), QString());
    QVERIFY2(elapsed.elapsed() < 7500, qPrintable(QString::number(elapsed.elapsed())));

    // What was learnt of the dead offer goes with it.
    hung.reset();
    expectChanges(changed, 2);
    QCOMPARE(m_clipboard->formats(), QStringList());
}

void TestQtClipboard::ownOfferEndsWithTheProgramWithoutAManager() {
    QSignalSpy changed(m_clipboard.get(), &Clipboard::changed);
    QProcess* owner = startOwner({QStringLiteral("service"), QStringLiteral("残す？")});
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
    QCOMPARE(m_clipboard->text(), QStringLiteral("残す？"));

    // No program holds CLIPBOARD_MANAGER on this server: Qt has nobody to
    // hand the offer to and ends at once, and the offer is gone.
    QElapsedTimer elapsed;
    elapsed.start();
    owner->closeWriteChannel();
    QVERIFY(owner->waitForFinished(10000));
    QCOMPARE(owner->exitStatus(), QProcess::NormalExit);
    QCOMPARE(owner->exitCode(), 0);
    QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));

    expectChanges(changed, 2);
    QCOMPARE(m_clipboard->text(), QString());
    QByteArray read;
    QVERIFY(!readWithXclip(&read));
}

void TestQtClipboard::ownOfferGoesToTheClipboardManager() {
    FakeClipboardManager manager(m_server.display());
    QVERIFY(manager.isRunning());
    QProcess* owner = startOwner({QStringLiteral("service"), QStringLiteral("残す？😀")});
    QTRY_COMPARE_WITH_TIMEOUT(m_clipboard->text(), QStringLiteral("残す？😀"), 10000);

    // A normal end is enough: Qt asks the manager to save and waits for it.
    owner->closeWriteChannel();
    const std::optional<QByteArray> saved = manager.saveOnce(10000);
    QVERIFY2(saved, "the ending program did not ask the manager to save");
    QCOMPARE(QString::fromUtf8(*saved), QStringLiteral("残す？😀"));
    QVERIFY(owner->waitForFinished(10000));
    QCOMPARE(owner->exitStatus(), QProcess::NormalExit);
    QCOMPARE(owner->exitCode(), 0);
}

// The test's own X server must be there before the application connects to
// a display: Qt picks its platform once.
int main(int argc, char** argv) {
    test::XvfbServer server;
    if (server.isRunning()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", server.display());
    }
    QGuiApplication app(argc, argv);
    TestQtClipboard test(server);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtclipboard.moc"
