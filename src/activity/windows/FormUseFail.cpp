/*
 * Fills the common recorder window with the used-file recorder's captions, restore question and
 * tip, and its one option box. The notice under the panel comes from the state of the desktop's
 * recently-used list.
 */
#include "FormUseFail.h"

#include "RecentDocuments.h"
#include "UsedFileSource.h"

namespace zentalo {

namespace {

// Only the option that records a file once is set; the list of category deletions stays empty.
FormRecorder::Look useFailLook() {
    FormRecorder::Look look;
    look.title = QStringLiteral("使用ファイル");
    look.countCaption = QStringLiteral("使用ファイル数：");
    look.lastCaption = QStringLiteral("最後に使用したファイル");
    look.restoreQuestion =
        QStringLiteral("今回の使用ファイルを [自動保存ファイル] と書き換えます。よろしいですか？");
    look.restoreTip = QStringLiteral("今回の使用ファイルを [自動保存ファイル] に書き換えます");
    look.restoreTipLeftTwips = 1400;
    look.options = {
        {UsedFileSource::RecordOnce, QStringLiteral("既に書き込まれているファイルは書き込まない")},
    };
    return look;
}

} // namespace

FormUseFail::FormUseFail(Services& services, ModuleHost& host, Recorder& recorder, QWidget* parent)
    : FormRecorder(services, host, recorder, useFailLook(), parent) {
    // The note on the recently-used list needs this window's own notice().
    refreshPanel();
}

QString FormUseFail::notice() const {
    // A list that was read gives an empty notice, so the panel's note stays hidden; any state not
    // named below also falls through to an empty notice.
    switch (services().recentDocuments.state()) {
    case RecentDocuments::State::Read:
        break;
    case RecentDocuments::State::Missing:
        return QStringLiteral("最近使ったファイルの一覧（recently-used.xbel）が見つからないため、"
                              "使用ファイルは記録されません。");
    case RecentDocuments::State::Unreadable:
        return QStringLiteral("最近使ったファイルの一覧（recently-used.xbel）を読み取れません。");
    }
    return {};
}

} // namespace zentalo
