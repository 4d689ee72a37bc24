/*
 * Tests XcbWindowSystem against one Xvfb server for the whole run, with a TestClient per test that
 * creates windows and sets the properties a window manager and programs would. Each test sets root
 * and window properties, syncs so the server holds all of them, then builds a service on the
 * server's display and checks its snapshot. The checks cover titles in several encodings, shown
 * state, owner and class, the desktop's own windows, the order of the listing, windows gone before
 * they are read, and changes seen by a service already running. Availability is checked by the
 * session environment present when the service is built. init clears the root's lists so no test
 * sees another's windows.
 */
#include "TestClient.h"
#include "XcbWindowSystem.h"
#include "XvfbServer.h"

#include <QtTest>
#include <memory>

using namespace zentalo;
using test::TestClient;
using Availability = WindowSystem::Availability;

// Lets the enum travel through data rows and QFETCH.
Q_DECLARE_METATYPE(Availability)

// The window list on an X server of the test's own. Xvfb has no window
// manager: the tests set the root's client lists as one would, and the case
// without them shows what is seen when nobody manages the windows.
class TestXcbWindowSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void titles_data();
    void titles();
    void ownerVisibilityAndClass_data();
    void ownerVisibilityAndClass();
    void desktopItself_data();
    void desktopItself();
    void listedFrom_data();
    void listedFrom();
    void vanishedWindowsAreLeftOut();
    void changesAreSeenAtTheNextSnapshot();
    void availability_data();
    void availability();

private:
    // The window `id` in the service's snapshot; fails the test if absent.
    static WindowSystem::Window find(const QList<WindowSystem::Window>& windows, quint64 id);
    // The ids in snapshot order, so one comparison checks both which windows are listed and their
    // order.
    static QList<quint64> idsOf(const QList<WindowSystem::Window>& windows);

    // Started once in initTestCase and shared by every test; each test gets only a new client.
    std::unique_ptr<test::XvfbServer> m_server;
    // A fresh program per test: its windows go with it.
    std::unique_ptr<TestClient> m_client;
};

// QSKIP in initTestCase skips every test of the class, so a machine without Xvfb runs none of
// them.
void TestXcbWindowSystem::initTestCase() {
    m_server = std::make_unique<test::XvfbServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(m_server->why()));
}

void TestXcbWindowSystem::init() {
    m_client = std::make_unique<TestClient>(m_server->display());
    QVERIFY(m_client->isConnected());
    // Properties on the root outlive the client that set them; without these deletions one test's
    // client lists and active window would reach the next test.
    m_client->deleteProperty(m_client->root(), "_NET_CLIENT_LIST_STACKING");
    m_client->deleteProperty(m_client->root(), "_NET_CLIENT_LIST");
    m_client->deleteProperty(m_client->root(), "_NET_ACTIVE_WINDOW");
    // Waits until the server has done the deletions, so the test's own settings cannot be
    // overtaken by them.
    m_client->sync();
}

void TestXcbWindowSystem::cleanup() {
    // Done in cleanup, so even a failed test's windows are gone before the next init.
    m_client.reset();
}

WindowSystem::Window TestXcbWindowSystem::find(const QList<WindowSystem::Window>& windows,
                                               quint64 id) {
    for (const WindowSystem::Window& window : windows) {
        if (window.id == id)
            return window;
    }
    // The warning names the missing id; the default Window returned is what the caller's checks
    // then compare.
    qWarning("window 0x%llx is not in the list", id);
    return {};
}

QList<quint64> TestXcbWindowSystem::idsOf(const QList<WindowSystem::Window>& windows) {
    QList<quint64> ids;
    for (const WindowSystem::Window& window : windows)
        ids.append(window.id);
    return ids;
}

void TestXcbWindowSystem::titles_data() {
    // A null byte array: the property is not set.
    QTest::addColumn<QByteArray>("netWmName"); // UTF8_STRING
    QTest::addColumn<QByteArray>("wmName");
    QTest::addColumn<QByteArray>("wmNameType");
    QTest::addColumn<QString>("title");

    // Null, unlike the empty array of the fallback row, so titles() leaves that property unset.
    const QByteArray none;
    QTest::newRow("ASCII") << QByteArray("Untitled 1 - gedit") << none << none
                           << "Untitled 1 - gedit";
    // _NET_WM_NAME wins over WM_NAME when both are set.
    QTest::newRow("Japanese, before an old WM_NAME")
        << QByteArray("報告書.txt - テキストエディタ") << QByteArray("old") << QByteArray("STRING")
        << "報告書.txt - テキストエディタ";
    // STRING is read as Latin-1, so the single bytes above 0x7f become é and è.
    QTest::newRow("WM_NAME only, Latin-1")
        << none << QByteArray("Caf\xe9 cr\xe8me") << QByteArray("STRING") << "Café crème";
    // ESC $ ) B puts JIS X 0208 into the right half: 日本 is 0x467C 0x4B5C.
    QTest::newRow("WM_NAME only, COMPOUND_TEXT with Japanese")
        << none << QByteArray("xmessage \x1b$)B\xc6\xfc\xcb\xdc") << QByteArray("COMPOUND_TEXT")
        << "xmessage 日本";
    // WM_NAME typed UTF8_STRING is read as UTF-8.
    QTest::newRow("WM_NAME only, UTF-8")
        << none << QByteArray("メモ帳") << QByteArray("UTF8_STRING") << "メモ帳";
    // An empty _NET_WM_NAME counts as absent, and WM_NAME is used.
    QTest::newRow("empty _NET_WM_NAME: WM_NAME")
        << QByteArray("") << QByteArray("xterm") << QByteArray("STRING") << "xterm";
    // Each bad byte gives one U+FFFD: the stray 0xff and the 0xc3 cut off by a space make two.
    QTest::newRow("invalid UTF-8")
        << QByteArray("a\xff\xc3 b") << none << none << QStringLiteral("a\uFFFD\uFFFD b");
    // Line breaks are kept as they are, not stripped or joined.
    QTest::newRow("CR LF kept") << QByteArray("line 1\r\nline 2\n") << none << none
                                << "line 1\r\nline 2\n";
    // Four characters of three UTF-8 bytes each: 12 × 5462 = 65544 bytes, just past 65536.
    const QString longTitle = QStringLiteral("長い題名").repeated(5462); // 65544 bytes
    QTest::newRow("64 KB") << longTitle.toUtf8() << none << none << longTitle;
    // Neither property: the window is still listed, with an empty title.
    QTest::newRow("no title") << none << none << none << "";
}

void TestXcbWindowSystem::titles() {
    QFETCH(QByteArray, netWmName);
    QFETCH(QByteArray, wmName);
    QFETCH(QByteArray, wmNameType);
    QFETCH(QString, title);

    const quint32 window = m_client->createWindow();
    // isNull, not isEmpty, so the empty _NET_WM_NAME row does set the property.
    if (!netWmName.isNull())
        m_client->setText(window, "_NET_WM_NAME", "UTF8_STRING", netWmName);
    if (!wmName.isNull())
        m_client->setText(window, "WM_NAME", wmNameType, wmName);
    m_client->map(window);
    // The only window in the root's stacking list, so windows() returns exactly it.
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING", {window});
    m_client->sync();

    // Built after sync, so its first snapshot sees every property set above.
    XcbWindowSystem service(m_server->display());
    const QList<WindowSystem::Window> windows = service.windows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows[0].title, title);

    // The same title as the window the user works in; none while no window
    // manager names one and the focus follows the pointer.
    QCOMPARE(service.activeWindowTitle(), QString());
    // The same service, asked again, sees the active window set after it was built.
    m_client->setWindows(m_client->root(), "_NET_ACTIVE_WINDOW", {window});
    m_client->sync();
    QCOMPARE(service.activeWindowTitle(), title);
}

void TestXcbWindowSystem::ownerVisibilityAndClass_data() {
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QByteArrayList>("states"); // _NET_WM_STATE
    QTest::addColumn<bool>("transient");        // WM_TRANSIENT_FOR the main window
    QTest::addColumn<QByteArray>("wmClass");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("instanceName");
    QTest::addColumn<QString>("className");

    // WM_CLASS holds the instance name, then the class, each ended by NUL; the explicit length 12
    // keeps both NULs.
    QTest::newRow("mapped") << true << QByteArrayList() << false << QByteArray("gedit\0Gedit\0", 12)
                            << true << "gedit"
                            << "Gedit";
    // States other than hidden leave the window shown; without WM_CLASS both names are empty.
    QTest::newRow("mapped, other states")
        << true << QByteArrayList{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY"} << false
        << QByteArray() << true << ""
        << "";
    // _NET_WM_STATE_HIDDEN makes the window not shown even though it is mapped.
    QTest::newRow("minimised") << true << QByteArrayList{"_NET_WM_STATE_HIDDEN"} << false
                               << QByteArray() << false << ""
                               << "";
    // The hidden state counts wherever it stands in the list, not only first.
    QTest::newRow("minimised among other states")
        << true << QByteArrayList{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN"} << false
        << QByteArray() << false << ""
        << "";
    // Unmapped and without states: not shown.
    QTest::newRow("not mapped") << false << QByteArrayList() << false << QByteArray() << false << ""
                                << "";
    // 7 + 1 + 18 + 1 = 27 bytes: both names with their NULs; the owner is the main window.
    QTest::newRow("dialog of the main window")
        << true << QByteArrayList() << true << QByteArray("soffice\0libreoffice-writer\0", 27)
        << true << "soffice"
        << "libreoffice-writer";
    // 5 + 1 + 5 = 11 bytes with no final NUL: the class is read to the end of the property.
    QTest::newRow("class without its terminating NUL")
        << true << QByteArrayList() << false << QByteArray("xterm\0XTerm", 11) << true << "xterm"
        << "XTerm";
}

void TestXcbWindowSystem::ownerVisibilityAndClass() {
    QFETCH(bool, mapped);
    QFETCH(QByteArrayList, states);
    QFETCH(bool, transient);
    QFETCH(QByteArray, wmClass);
    QFETCH(bool, shown);
    QFETCH(QString, instanceName);
    QFETCH(QString, className);

    // Mapped and listed first; the rows use its id only as the owner.
    const quint32 main = m_client->createWindow();
    m_client->map(main);
    const quint32 window = m_client->createWindow();
    if (mapped)
        m_client->map(window);
    if (!states.isEmpty())
        m_client->setAtoms(window, "_NET_WM_STATE", states);
    if (transient)
        m_client->setWindows(window, "WM_TRANSIENT_FOR", {main});
    // Left unset when null, so the rows without a class test what an absent WM_CLASS gives.
    if (!wmClass.isNull())
        m_client->setText(window, "WM_CLASS", "STRING", wmClass);
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING", {main, window});
    m_client->sync();

    XcbWindowSystem service(m_server->display());
    const WindowSystem::Window seen = find(service.windows(), window);
    QCOMPARE(seen.id, window);
    QCOMPARE(seen.shown, shown);
    // An owner of 0 means the window has none.
    QCOMPARE(seen.owner, transient ? main : 0);
    QCOMPARE(seen.instanceName, instanceName);
    QCOMPARE(seen.className, className);
}

void TestXcbWindowSystem::desktopItself_data() {
    QTest::addColumn<QByteArrayList>("types"); // _NET_WM_WINDOW_TYPE
    QTest::addColumn<bool>("desktopItself");
    QTest::newRow("no type") << QByteArrayList() << false;
    QTest::newRow("normal") << QByteArrayList{"_NET_WM_WINDOW_TYPE_NORMAL"} << false;
    QTest::newRow("dialog") << QByteArrayList{"_NET_WM_WINDOW_TYPE_DIALOG"} << false;
    // Panels and desktop backgrounds count as the desktop itself; normal windows, dialogs and
    // untyped windows do not.
    QTest::newRow("panel") << QByteArrayList{"_NET_WM_WINDOW_TYPE_DOCK"} << true;
    QTest::newRow("background") << QByteArrayList{"_NET_WM_WINDOW_TYPE_DESKTOP"} << true;
    // The dock type is found after a type the service does not know.
    QTest::newRow("dock among others")
        << QByteArrayList{"_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_NET_WM_WINDOW_TYPE_DOCK"} << true;
}

void TestXcbWindowSystem::desktopItself() {
    QFETCH(QByteArrayList, types);
    QFETCH(bool, desktopItself);
    const quint32 window = m_client->createWindow();
    m_client->map(window);
    if (!types.isEmpty())
        m_client->setAtoms(window, "_NET_WM_WINDOW_TYPE", types);
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING", {window});
    m_client->sync();
    XcbWindowSystem service(m_server->display());
    QCOMPARE(find(service.windows(), window).desktopItself, desktopItself);
}

void TestXcbWindowSystem::listedFrom_data() {
    QTest::addColumn<QByteArray>("rootProperty"); // empty: none, nobody manages the windows
    QTest::addColumn<QList<int>>("listed");       // indices of the windows a, b, c, bottom first
    QTest::addColumn<QList<int>>("expected");     // topmost first

    // Listed bottom first and expected top first: {1, 0, 2} reversed is {2, 0, 1}.
    QTest::newRow("stacking list")
        << QByteArray("_NET_CLIENT_LIST_STACKING") << QList<int>{1, 0, 2} << QList<int>{2, 0, 1};
    // Without a stacking list, _NET_CLIENT_LIST is used and read the same way: {0, 2, 1} gives {1,
    // 2, 0}.
    QTest::newRow("client list only")
        << QByteArray("_NET_CLIENT_LIST") << QList<int>{0, 2, 1} << QList<int>{1, 2, 0};
    // A stacking list set with no windows gives an empty snapshot, though three windows are
    // mapped.
    QTest::newRow("an empty list is no list")
        << QByteArray("_NET_CLIENT_LIST_STACKING") << QList<int>() << QList<int>();
    // The root's children in the server's stacking order (order of
    // creation here), without the override-redirect pop-up.
    QTest::newRow("no window manager") << QByteArray() << QList<int>() << QList<int>{2, 1, 0};
}

void TestXcbWindowSystem::listedFrom() {
    QFETCH(QByteArray, rootProperty);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, expected);

    QList<quint32> windows;
    for (int i = 0; i < 3; ++i) {
        windows.append(m_client->createWindow());
        m_client->map(windows.last());
    }
    // Created last, so it would be topmost in the no-window-manager row were it not left out.
    const quint32 popup = m_client->createWindow(true);
    m_client->map(popup);
    // An empty property name sets no list at all, as in the no-window-manager row.
    if (!rootProperty.isEmpty()) {
        QList<quint32> ids;
        for (int i : listed)
            ids.append(windows[i]);
        m_client->setWindows(m_client->root(), rootProperty, ids);
    }
    m_client->sync();

    XcbWindowSystem service(m_server->display());
    QList<quint64> ids;
    // The expected indices turned into window ids, top first.
    for (int i : expected)
        ids.append(windows[i]);
    QCOMPARE(idsOf(service.windows()), ids);
}

void TestXcbWindowSystem::vanishedWindowsAreLeftOut() {
    // The list names windows that are gone by the time they are read: one
    // closed after the window manager listed it, one that never existed.
    const quint32 below = m_client->createWindow();
    const quint32 closed = m_client->createWindow();
    const quint32 above = m_client->createWindow();
    for (quint32 window : {below, closed, above}) {
        m_client->setText(window, "_NET_WM_NAME", "UTF8_STRING", "title");
        m_client->map(window);
    }
    // Listed bottom first: below, the closed window, an id no window has, above.
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING",
                         {below, closed, 0x7ffffe, above});
    // Destroyed after being listed, so the list still names it when the service reads it.
    m_client->destroy(closed);
    m_client->sync();

    XcbWindowSystem service(m_server->display());
    const QList<WindowSystem::Window> windows = service.windows();
    // Top first, and only the two windows that still exist.
    QCOMPARE(idsOf(windows), (QList<quint64>{above, below}));
    QCOMPARE(windows[0].title, QStringLiteral("title"));
    QCOMPARE(windows[1].title, QStringLiteral("title"));
    // The connection stays usable for the next tick.
    QCOMPARE(service.availability(), Availability::Full);
    // A second snapshot after the failed reads gives the same two windows.
    QCOMPARE(service.windows().size(), 2);
}

// A window is read once and then only when the server reports a change:
// every change the recorder cares about must still show at the next snapshot.
void TestXcbWindowSystem::changesAreSeenAtTheNextSnapshot() {
    // As a reparenting window manager has it: each program's window in a
    // frame of its own.
    const quint32 frame = m_client->createWindow();
    // The editor's parent is the frame, not the root; the frame itself is never listed.
    const quint32 editor = m_client->createWindow(false, frame);
    const quint32 dialog = m_client->createWindow();
    const quint32 closing = m_client->createWindow();
    for (quint32 window : {frame, editor, dialog, closing})
        m_client->map(window);
    m_client->setText(editor, "_NET_WM_NAME", "UTF8_STRING", "無題 - エディタ");
    m_client->setText(dialog, "WM_NAME", "STRING", "Open");
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING", {editor, dialog, closing});
    m_client->sync();
    XcbWindowSystem service(m_server->display());
    // The first snapshot reads all three listed windows.
    QCOMPARE(service.windows().size(), 3);

    // Retitled, owned, minimised, closed, and a new one opened.
    m_client->setText(editor, "_NET_WM_NAME", "UTF8_STRING", "報告書.txt - エディタ");
    // Each step below comes after the first snapshot, so only what the server reports afterwards
    // can make it show.
    m_client->setWindows(dialog, "WM_TRANSIENT_FOR", {editor});
    m_client->unmap(dialog);
    m_client->destroy(closing);
    const quint32 opened = m_client->createWindow();
    m_client->setText(opened, "_NET_WM_NAME", "UTF8_STRING", "新しいウィンドウ");
    m_client->map(opened);
    // The list still names the destroyed window, which is left out as in
    // vanishedWindowsAreLeftOut.
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING",
                         {editor, dialog, closing, opened});
    m_client->sync();
    QList<WindowSystem::Window> seen = service.windows();
    // Top first: the opened window, the dialog, the editor; the destroyed one is gone.
    QCOMPARE(idsOf(seen), (QList<quint64>{opened, dialog, editor}));
    QCOMPARE(seen[0].title, QStringLiteral("新しいウィンドウ"));
    QCOMPARE(seen[1].owner, quint64(editor));
    // The dialog is unmapped now, so it is listed but not shown.
    QVERIFY(!seen[1].shown);
    QCOMPARE(seen[2].title, QStringLiteral("報告書.txt - エディタ"));
    QVERIFY(seen[2].shown);

    // Another virtual desktop: the window manager unmaps the frame only,
    // which the program's window is not told; the root says the desktop
    // changed.
    m_client->unmap(frame);
    // Format 32 with four bytes: a single CARDINAL on the root.
    m_client->setProperty(m_client->root(), "_NET_CURRENT_DESKTOP", "CARDINAL", 32,
                          QByteArray("\1\0\0\0", 4));
    m_client->sync();
    seen = service.windows();
    // The editor is still mapped itself; with its frame unmapped it counts as not shown.
    QCOMPARE(find(seen, editor).shown, false);
    // Nothing changed: the same answer.
    QCOMPARE(service.windows(), seen);
}

void TestXcbWindowSystem::availability_data() {
    QTest::addColumn<bool>("display");
    QTest::addColumn<QByteArray>("sessionType"); // XDG_SESSION_TYPE
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<Availability>("expected");

    // An X display and an X11 session: Full.
    QTest::newRow("X11 session") << true << QByteArray("x11") << QByteArray() << Availability::Full;
    // With an X display and no session type, Full as well.
    QTest::newRow("no session type") << true << QByteArray() << QByteArray() << Availability::Full;
    // A Wayland session with an X display: only the X11 programs' windows can be seen.
    QTest::newRow("Wayland session")
        << true << QByteArray("wayland") << QByteArray() << Availability::X11ProgramsOnly;
    // WAYLAND_DISPLAY alone is enough for X11ProgramsOnly.
    QTest::newRow("Wayland display only")
        << true << QByteArray() << QByteArray("wayland-0") << Availability::X11ProgramsOnly;
    // No X server answers: Unavailable, whatever the session says.
    QTest::newRow("no X display") << false << QByteArray("x11") << QByteArray()
                                  << Availability::Unavailable;
    QTest::newRow("Wayland without XWayland")
        << false << QByteArray("wayland") << QByteArray("wayland-0") << Availability::Unavailable;
}

void TestXcbWindowSystem::availability() {
    QFETCH(bool, display);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(Availability, expected);

    // One listed window, so the snapshot has one entry when X is reachable.
    const quint32 window = m_client->createWindow();
    m_client->map(window);
    m_client->setWindows(m_client->root(), "_NET_CLIENT_LIST_STACKING", {window});
    m_client->sync();

    // The service reads these variables when it is built; the test puts them back right after.
    const QByteArray savedSession = qgetenv("XDG_SESSION_TYPE");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    qputenv("XDG_SESSION_TYPE", sessionType);
    qputenv("WAYLAND_DISPLAY", waylandDisplay);
    // A display nobody serves.
    XcbWindowSystem service(display ? m_server->display() : QByteArray(":65533"));
    // Put back before any QCOMPARE can return early and leave the environment changed.
    qputenv("XDG_SESSION_TYPE", savedSession);
    qputenv("WAYLAND_DISPLAY", savedWayland);

    QCOMPARE(service.availability(), expected);
    // X11ProgramsOnly still lists the window; Unavailable lists none.
    QCOMPARE(service.windows().size(), expected == Availability::Unavailable ? 0 : 1);
}

// Only a QCoreApplication: the service opens its own X connection.
QTEST_GUILESS_MAIN(TestXcbWindowSystem)
#include "tst_xcbwindowsystem.moc"
