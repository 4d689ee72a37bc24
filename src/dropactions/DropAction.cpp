#include "DropAction.h"

#include "SettingsStore.h"
#include "StoreKeys.h"

namespace zentalo {

DropAction dropActionOf(const SettingsStore& store, DropTarget target) {
    const QString value = store.read(
        dropSection(target), target == DropTarget::Window ? storekeys::Op11 : storekeys::Function);
    if (value == QLatin1String("CopyMove") ||
        (target == DropTarget::Window && value == QStringLiteral("有効")))
        return DropAction::CopyMove;
    if (value == QLatin1String("Dust"))
        return DropAction::Dust;
    if (value == QLatin1String("Thawing"))
        return DropAction::Thawing;
    if (value == QLatin1String("Compress"))
        return DropAction::Compress;
    return DropAction::None;
}

QString dropActionTitle(DropAction action) {
    switch (action) {
    case DropAction::Dust:
        return QStringLiteral("Windows ZENTALO＿ゴミ箱・削除");
    case DropAction::Thawing:
        return QStringLiteral("Windows ZENTALO＿解凍");
    case DropAction::Compress:
        return QStringLiteral("Windows ZENTALO＿圧縮");
    case DropAction::CopyMove:
    case DropAction::None:
        break;
    }
    return QStringLiteral("Windows ZENTALO＿コピー・移動");
}

} // namespace zentalo
