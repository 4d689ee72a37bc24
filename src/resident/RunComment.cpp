/*
 * Chooses the comment written at the end of a run. It checks, in order, the no-comment switch, the
 * user-name switch, the open comment window and the stored text.
 */
#include "RunComment.h"

#include "ResidentKeys.h"
#include "SettingsStore.h"

namespace zentalo {

namespace {

bool isOn(const SettingsStore& store, QLatin1StringView key) {
    try {
        // Only a stored 1 turns a switch on; any other value, a missing key or a read error counts
        // as off.
        return store.readInt(sections::Settings, key, 0) == 1;
    } catch (const SettingsError&) {
        return false;
    }
}

} // namespace

QString unknownUserName() {
    return QStringLiteral("不　　明");
}

QString runComment(const SettingsStore& store, const std::optional<QString>& userName,
                   const std::optional<QString>& openWindowText) {
    if (isOn(store, residentkeys::CommentWrightFlag))
        return {};
    if (isOn(store, storekeys::GetUserName))
        return userName && !userName->isEmpty() ? *userName : unknownUserName();
    if (openWindowText)
        return *openWindowText;
    try {
        return store.read(sections::Comment, residentkeys::CommentText);
    } catch (const SettingsError&) {
        return {};
    }
}

} // namespace zentalo
