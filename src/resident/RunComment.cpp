#include "RunComment.h"

#include "SettingsStore.h"

namespace zentalo {

namespace {

bool isOn(const SettingsStore& store, const char* key) {
    try {
        return store.readInt(QStringLiteral("Settings"), QLatin1String(key), 0) == 1;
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
    if (isOn(store, "KIDOU_CommentWrightFlag"))
        return {};
    if (isOn(store, "GetUserName"))
        return userName && !userName->isEmpty() ? *userName : unknownUserName();
    if (openWindowText)
        return *openWindowText;
    try {
        return store.read(QStringLiteral("Comment"), QStringLiteral("KIDOU_Comment_Text"));
    } catch (const SettingsError&) {
        return {};
    }
}

} // namespace zentalo
