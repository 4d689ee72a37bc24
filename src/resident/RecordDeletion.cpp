/*
 * Deletes one kind of record file from its folder under the program directory, and removes the
 * recorded run data from the store. deleteFiles lists the folder that folderOf gives, keeps names
 * ending in the kind's extension in any case, and counts each removal as deleted or failed.
 * deleteAllData removes a fixed list of sections and two Settings keys under one transaction.
 */
#include "RecordDeletion.h"

#include "DataPaths.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentalo::RecordDeletion {

namespace {

QString extensionOf(FileKind kind) {
    switch (kind) {
    case FileKind::Logs:
        return QStringLiteral(".log");
    case FileKind::Jobs:
        return QStringLiteral(".job");
    case FileKind::UsedFiles:
        return QStringLiteral(".ufa");
    case FileKind::DiskSnapshots:
        return QStringLiteral(".dca");
    }
    return {};
}

} // namespace

QString folderOf(FileKind kind, const QString& programDir) {
    switch (kind) {
    case FileKind::Logs:
        return programDir;
    case FileKind::Jobs:
        return paths::resolveNoCase(programDir, QString::fromUtf16(paths::kJobFolder));
    case FileKind::UsedFiles:
        return paths::resolveNoCase(programDir, QString::fromUtf16(paths::kUseFailFolder));
    case FileKind::DiskSnapshots:
        return paths::resolveNoCase(programDir, QString::fromUtf16(paths::kDiskFolder));
    }
    return programDir;
}

Outcome deleteFiles(FileKind kind, const QString& programDir) {
    Outcome outcome;
    const QString extension = extensionOf(kind);
    const QDir folder(folderOf(kind, programDir));
    // Name filters would follow the file system's case rules; the records'
    // names are matched without regard to case everywhere.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // Symbolic links are skipped and are counted as neither deleted nor failed.
        if (entry.isSymLink() || !entry.fileName().endsWith(extension, Qt::CaseInsensitive))
            continue;
        // A failed removal is counted rather than stopping the loop, so 3 deleted and 1 failed is
        // reported as not done.
        if (QFile::remove(entry.absoluteFilePath()))
            ++outcome.deleted;
        else
            ++outcome.failed;
    }
    return outcome;
}

void deleteAllData(SettingsStore& store) {
    // Each item swallows its own SettingsError, so one item that cannot be deleted does not stop
    // the rest.
    const auto tryIt = [](auto&& action) {
        try {
            action();
        } catch (const SettingsError&) {
        }
    };
    QStringList doomed{sections::Data,    sections::PastDate, sections::Job,
                       sections::JobTemp, sections::UseFail,  sections::UseFailTemp};
    // The run slots 0 through 10 are included, which adds 22 sections to the six fixed ones.
    for (int i = 0; i <= 10; ++i) {
        doomed << sections::jobRun(i) << sections::useFailRun(i);
    }
    SettingsStore::Transaction transaction(store);
    for (const QString& section : doomed)
        tryIt([&] { store.deleteSection(section); });
    tryIt([&] { store.deleteKey(sections::Settings, storekeys::LastEnd); });
    tryIt([&] { store.deleteKey(sections::Settings, storekeys::LastStart); });
    transaction.commit();
}

} // namespace zentalo::RecordDeletion
