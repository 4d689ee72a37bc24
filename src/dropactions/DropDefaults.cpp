/*
 * Fills in missing drop-action settings group by group. allZero decides whether a group counts as
 * missing, and writeAll writes fixed default texts into its keys. writeCopyMoveOptions and
 * writeThawingAndCompress apply this to their own key groups. writeDropDefaults runs them over the
 * sections and gives the buttons a drop folder and a WAV path when those are empty.
 */
#include "DropDefaults.h"

#include "DataPaths.h"
#include "PrivateFiles.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "UserFolders.h"

#include <utility>

namespace zentalo::dropdefaults {

namespace {

using Value = std::pair<QLatin1StringView, const char*>;

// True when none of `keys` holds a value other than 0; an empty text is
// missing too. A text that is no number counts as a value: the user's (or a
// damaged) setting is left for the settings window to show, rather than
// overwritten here.
bool allZero(const SettingsStore& store, QLatin1StringView section,
             std::initializer_list<QLatin1StringView> keys) {
    // With Op1="0" and Op2 empty, the result is true and the group is written. With Op2="abc", the
    // Unparsable branch returns false and the group is kept.
    for (QLatin1StringView key : keys) {
        if (store.read(section, key).isEmpty())
            continue;
        try {
            if (store.readInt(section, key) != 0)
                return false;
        } catch (const SettingsError& e) {
            // Any other SettingsError, such as a store that cannot be read, reaches the caller.
            if (e.kind() != SettingsError::Kind::Unparsable)
                throw;
            return false;
        }
    }
    return true;
}

void writeAll(SettingsStore& store, QLatin1StringView section,
              std::initializer_list<Value> values) {
    // Each value is read as UTF-8, which carries 有効 through unchanged.
    for (const auto& [key, value] : values)
        store.write(section, key, QString::fromUtf8(value));
}

void writeThawingAndCompress(SettingsStore& store, QLatin1StringView section) {
    using namespace storekeys;
    // Only ThawingOp1 and ThawingOp2 decide. When both are 0 or empty, all nine thawing keys are
    // written, including any that already held values.
    if (allZero(store, section, {ThawingOp1, ThawingOp2}))
        writeAll(store, section,
                 {{ThawingOp1, "1"},
                  {ThawingOp2, "0"},
                  {ThawingOp3, "1"},
                  {ThawingOp4, "0"},
                  {ThawingOp5, "0"},
                  {ThawingOp6, "0"},
                  {ThawingOp7, "1"},
                  {ThawingCheck1, "1"},
                  {ThawingCheck2, "1"}});
    // Three keys decide here, and all ten packing keys are written when they do.
    if (allZero(store, section, {CompressOp1, CompressOp2, CompressOp3}))
        writeAll(store, section,
                 {{CompressOp1, "1"},
                  {CompressOp2, "0"},
                  {CompressOp3, "0"},
                  {CompressOp4, "1"},
                  {CompressOp5, "0"},
                  {CompressOp6, "0"},
                  {CompressOp7, "1"},
                  {CompressCheck1, "1"},
                  {CompressCheck2, "1"},
                  {CompressCheck3, "1"}});
}

} // namespace

void writeCopyMoveOptions(SettingsStore& store, QLatin1StringView section) {
    using namespace storekeys;
    // Each group is tested and written on its own. A set Op1 keeps Op1 and Op2, but Op3 to Op10
    // still get their defaults.
    if (allZero(store, section, {Op1, Op2}))
        writeAll(store, section, {{Op1, "1"}, {Op2, "0"}});
    if (allZero(store, section, {Op3, Op4}))
        writeAll(store, section, {{Op3, "1"}, {Op4, "0"}});
    if (allZero(store, section, {Op5, Op6, Op7}))
        writeAll(store, section, {{Op5, "0"}, {Op6, "1"}, {Op7, "0"}});
    // Op8 holds text rather than a number, so only an empty value counts as missing.
    if (store.read(section, Op8).isEmpty())
        writeAll(store, section, {{Op8, "有効"}});
    if (allZero(store, section, {Op9, Op10}))
        writeAll(store, section, {{Op9, "0"}, {Op10, "1"}});
}

QString setUpDropFolder(SettingsStore& store, QLatin1StringView section, const QString& programDir,
                        const UserFolders& folders) {
    // An empty documents() result falls back to programDir followed by kMyFileFolder.
    QString path = folders.documents();
    if (path.isEmpty()) {
        path = programDir + QString::fromUtf16(paths::kMyFileFolder);
        // A folder that cannot be made is found out when files are dropped
        // on it; the path is stored all the same, for the user to change.
        privatefiles::makeFolder(path);
    }
    // The path is written unconditionally; writeDropDefaults calls this only when Path_Name is
    // empty.
    store.write(section, storekeys::PathName, path);
    return path;
}

void writeDropDefaults(SettingsStore& store, const QString& programDir,
                       const UserFolders& folders) {
    // FileStocker is left out of this loop, so the window's copy/move options, folder and sound
    // are not written here.
    for (QLatin1StringView section : {sections::LeftButton, sections::RightButton}) {
        writeCopyMoveOptions(store, section);
        if (store.read(section, storekeys::PathName).isEmpty())
            setUpDropFolder(store, section, programDir, folders);
        // An existing WAV path is kept; an empty one becomes programDir followed by kWaveFile.
        if (store.read(section, storekeys::WaveName).isEmpty())
            store.write(section, storekeys::WaveName,
                        programDir + QString::fromUtf16(paths::kWaveFile));
    }
    // Unpacking and packing defaults go to all three sections, the window's included.
    for (QLatin1StringView section :
         {sections::FileStocker, sections::LeftButton, sections::RightButton})
        writeThawingAndCompress(store, section);
}

} // namespace zentalo::dropdefaults
