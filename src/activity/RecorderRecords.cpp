#include "RecorderRecords.h"

#include "DataPaths.h"
#include "Formats.h"
#include "OleDate.h"
#include "PrivateFiles.h"
#include "RecordFile.h"
#include "SettingsStore.h"
#include "VbText.h"

#include <QRegularExpression>
#include <cmath>

namespace zentalo {

const RecorderKind kJobRecorder{activitykeys::Jobs,
                                paths::kJobFolder,
                                QLatin1StringView("JOB"),
                                u"＜稼動内容＞",
                                500,
                                false,
                                29};
const RecorderKind kUseFailRecorder{activitykeys::UsedFiles,
                                    paths::kUseFailFolder,
                                    QLatin1StringView("UFA"),
                                    u"＜使用ファイル＞",
                                    2000,
                                    true,
                                    36};

namespace {

const QString kAsterisks = QString(32, QLatin1Char('*'));
const QLatin1StringView kCrLf("\r\n");

// A run's start or end; a text that is no number reads as no run, as an
// absent one does, so that one damaged slot does not stop the history.
double dateOrNone(const SettingsStore& store, const QString& section, QLatin1StringView key) {
    try {
        return store.readDate(section, key);
    } catch (const SettingsError&) {
        return 0;
    }
}

} // namespace

RecorderRecords::RecorderRecords(SettingsStore& store, const RecorderKind& kind, QString programDir)
    : m_store(store)
    , m_kind(kind)
    , m_programDir(std::move(programDir)) {}

QString RecorderRecords::section(int run) const {
    return QStringLiteral("%1_%2").arg(m_kind.keys.section).arg(run);
}

QStringList RecorderRecords::readList(const QString& section) const {
    QStringList items;
    for (int i = 0; i < kStoredItems; ++i) {
        QString item = m_store.read(section, QString::number(i));
        if (!item.isEmpty())
            items << std::move(item);
    }
    return items;
}

void RecorderRecords::writeList(const QString& section, const QStringList& items) {
    for (int i = 0; i < kStoredItems; ++i)
        m_store.write(section, QString::number(i), i < items.size() ? items.at(i) : QString());
}

QStringList RecorderRecords::workingCopy() const {
    return readList(section(0));
}

QString RecorderRecords::workingCopyLast() const {
    return m_store.read(section(0), storekeys::EndSoft);
}

void RecorderRecords::writeWorkingCopy(const QStringList& items, const QString& last) {
    SettingsStore::Transaction transaction(m_store);
    writeList(section(0), items);
    m_store.write(section(0), storekeys::EndSoft, last);
    transaction.commit();
}

QStringList RecorderRecords::autoSaved() const {
    return readList(m_kind.keys.tempSection);
}

QString RecorderRecords::autoSavedLast() const {
    return m_store.read(m_kind.keys.tempSection, activitykeys::TempEndSoft);
}

bool RecorderRecords::hasAutoSave() const {
    return !m_store.read(m_kind.keys.tempSection, QStringLiteral("0")).isEmpty();
}

void RecorderRecords::autoSave(const QStringList& items, const QString& last) {
    SettingsStore::Transaction transaction(m_store);
    writeList(m_kind.keys.tempSection, items);
    m_store.write(m_kind.keys.tempSection, activitykeys::TempEndSoft, last);
    transaction.commit();
}

RecorderRecords::SavedRun RecorderRecords::savedRun(int run) const {
    const QString slot = section(run);
    return {readList(slot), dateOrNone(m_store, slot, activitykeys::KidouTime),
            dateOrNone(m_store, slot, activitykeys::KidouEndTime)};
}

void RecorderRecords::clearSavedRun(int run) {
    writeSavedRunList(run, {});
}

void RecorderRecords::writeSavedRunList(int run, const QStringList& items) {
    SettingsStore::Transaction transaction(m_store);
    writeList(section(run), items);
    transaction.commit();
}

QString RecorderRecords::folderPath() const {
    return paths::resolveNoCase(m_programDir, QString::fromUtf16(m_kind.folder));
}

QString RecorderRecords::dayFilePath(double runStart) const {
    const QDate day = ole::toDateTime(runStart).date();
    const QString name = QStringLiteral("%1_%2_%3.%4")
                             .arg(day.year() % 100, 2, 10, QLatin1Char('0'))
                             .arg(day.month(), 2, 10, QLatin1Char('0'))
                             .arg(day.day(), 2, 10, QLatin1Char('0'))
                             .arg(m_kind.extension);
    return paths::resolveNoCase(folderPath(), name);
}

QByteArray RecorderRecords::dayFileBlock(const QStringList& items, double runStart,
                                         double runEnd) const {
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\r\n]"));
    QString block;
    block += kAsterisks + kCrLf;
    block += QStringLiteral("起動日時：") + FormatStamp(runStart) + kCrLf;
    block += QStringLiteral("終了日時：") + FormatStamp(runEnd) + kCrLf;
    block += QStringLiteral("稼動時間：") + FormatDuration(runEnd - runStart) + kCrLf;
    block += kAsterisks + kCrLf;
    block += QString::fromUtf16(m_kind.heading) + kCrLf;
    for (const QString& item : items) {
        QString line = item;
        line.replace(lineBreaks, QStringLiteral(" "));
        block += line + kCrLf;
    }
    block += kCrLf;
    return block.toUtf8();
}

RecorderRecords::SaveOutcome RecorderRecords::save(const QStringList& items, double runStart,
                                                   double runEnd, const Progress& progress) {
    const auto tell = [&progress](const QString& message) {
        if (progress)
            progress(message);
    };
    SaveOutcome outcome;
    tell(QStringLiteral("パスを設定中"));
    tell(m_kind.keys.section == sections::Job ? QStringLiteral("稼動内容データ保存中")
                                              : QStringLiteral("使用ファイルデータ保存中"));
    try {
        // The history moves down one slot, oldest first, each slot copied
        // whole in the database (a damaged time stays what it was, and
        // reads as no run wherever it is).
        SettingsStore::Transaction transaction(m_store);
        for (int run = kHistory - 1; run >= 1; --run)
            m_store.copySection(section(run), section(run + 1));
        writeList(section(1), items);
        m_store.writeDate(section(1), activitykeys::KidouTime, runStart);
        m_store.writeDate(section(1), activitykeys::KidouEndTime, runEnd);
        transaction.commit();
        outcome.historySaved = true;
    } catch (const SettingsError& e) {
        // The day file is still written: the run's list is not lost with
        // the store.
        outcome.historyError = e.message();
    }

    tell(QStringLiteral("パスを設定中"));
    const QString folder = folderPath();
    if (!privatefiles::makeFolder(folder)) {
        outcome.unwritable = folder;
        outcome.fileError = QStringLiteral("the folder cannot be made");
        return outcome;
    }
    tell(QStringLiteral("ファイルに書き込み中"));
    const QString path = dayFilePath(runStart);
    QString error;
    if (!recordfile::append(path, dayFileBlock(items, runStart, runEnd), &error)) {
        outcome.unwritable = path;
        outcome.fileError = error;
    }
    return outcome;
}

RecorderRecords::SaveOutcome RecorderRecords::fileLostRun(double runStart, double runEnd,
                                                          bool save) {
    const QStringList items = workingCopy();
    autoSave(items, workingCopyLast());
    constexpr double halfSecond = 0.5 / 86400;
    if (!save || std::abs(savedRun(1).start - runStart) < halfSecond)
        return {};
    return this->save(items, runStart, runEnd);
}

} // namespace zentalo
