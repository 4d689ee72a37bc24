#include "RecorderWindowTest.h"

#include "DataPaths.h"
#include "FormJob.h"
#include "FormUseFail.h"
#include "UsedFileSource.h"
#include "WindowTitleSource.h"

#include <QListWidget>
#include <QTest>

namespace zentalo::test {

void RecorderWindowTest::setUpRecorderTest() {
    setUpServices();
    m_residentColours = {kResidentText, kResidentBack};
    m_host->setResidentColours([this] { return m_residentColours; });
    m_host->setMenu(ModuleHost::SharedMenu::File, &m_fileMenu);
    m_store->writeDouble(QStringLiteral("Settings"), QStringLiteral("KIDOU_Time"), kRunStart);
}

void RecorderWindowTest::tearDownRecorderTest() {
    m_window.reset();
    m_recorder.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

const RecorderKind& RecorderWindowTest::recorderKind(Kind kind) {
    return kind == Kind::Job ? kJobRecorder : kUseFailRecorder;
}

QString RecorderWindowTest::prefix(Kind kind) {
    return kind == Kind::Job ? QStringLiteral("Job") : QStringLiteral("UseFail");
}

FormRecorder* RecorderWindowTest::open(Kind kind) {
    std::unique_ptr<RecorderSource> source;
    if (kind == Kind::Job)
        source = std::make_unique<WindowTitleSource>(m_windowSystem);
    else
        source = std::make_unique<UsedFileSource>(m_recentDocuments);
    m_recorder = std::make_unique<Recorder>(*m_store, *m_clock, recorderKind(kind),
                                            paths::ProgramDir(), std::move(source));
    m_recorder->load();
    if (kind == Kind::Job)
        m_window = std::make_unique<FormJob>(*m_services, *m_host, *m_recorder);
    else
        m_window = std::make_unique<FormUseFail>(*m_services, *m_host, *m_recorder);
    m_window->show();
    return m_window.get();
}

QString RecorderWindowTest::get(const QString& where) const {
    return m_store->read(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                         QStringLiteral("<absent>"));
}

void RecorderWindowTest::writeSavedRun(Kind kind, int run, const QStringList& items, double start,
                                       double end) {
    RecorderRecords records(*m_store, recorderKind(kind), paths::ProgramDir());
    records.writeSavedRunList(run, items);
    m_store->writeDouble(records.section(run), QStringLiteral("KidouTime"), start);
    m_store->writeDouble(records.section(run), QStringLiteral("KidouEndTime"), end);
}

void RecorderWindowTest::writeWorkingCopy(Kind kind, const QStringList& items,
                                          const QString& last) {
    RecorderRecords(*m_store, recorderKind(kind), paths::ProgramDir())
        .writeWorkingCopy(items, last);
}

void RecorderWindowTest::writeAutoSave(Kind kind, const QStringList& items, const QString& last) {
    RecorderRecords(*m_store, recorderKind(kind), paths::ProgramDir()).autoSave(items, last);
}

QStringList RecorderWindowTest::rows(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QList<int> RecorderWindowTest::ticked(const QListWidget* list) {
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            rows << row;
    return rows;
}

void RecorderWindowTest::tick(QListWidget* list, int row) {
    list->item(row)->setCheckState(Qt::Checked);
}

void RecorderWindowTest::enter(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent event(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace zentalo::test
