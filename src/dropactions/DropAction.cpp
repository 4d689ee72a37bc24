/*
 * Maps drop actions to the names stored in the settings and to message titles. dropActionOf reads
 * the target's key and compares it with dropActionValue for each of the four actions. Reading and
 * writing therefore agree only while both go through dropActionValue.
 */
#include "DropAction.h"

#include "SettingsStore.h"

namespace zentalo {

namespace {
// The window's first-start value: copy/move, as the start-up writes it.
const QString kEnabled = QStringLiteral("有効");
} // namespace

DropAction dropActionOf(const SettingsStore& store, DropTarget target) {
    const bool window = target == DropTarget::Window;
    // The window keeps its choice under Op11 and each button under Function, in the section
    // dropSection gives.
    const QString value =
        store.read(dropSection(target), window ? storekeys::Op11 : storekeys::Function);
    for (DropAction action :
         {DropAction::CopyMove, DropAction::Dust, DropAction::Thawing, DropAction::Compress}) {
        // The comparison is exact and case-sensitive: "copymove" matches no action.
        if (value == dropActionValue(action, target))
            return action;
    }
    // Only the window takes 有効. "No", the empty text and any unknown name fall through to None.
    if (window && value == kEnabled)
        return DropAction::CopyMove;
    return DropAction::None;
}

QString dropActionValue(DropAction action, DropTarget target) {
    switch (action) {
    case DropAction::CopyMove:
        return QStringLiteral("CopyMove");
    case DropAction::Dust:
        return QStringLiteral("Dust");
    case DropAction::Thawing:
        return QStringLiteral("Thawing");
    case DropAction::Compress:
        return QStringLiteral("Compress");
    case DropAction::None:
        break;
    }
    // Only None reaches this point.
    return target == DropTarget::Window ? QStringLiteral("No") : QString();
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
    // CopyMove and None share the copy/move title.
    return QStringLiteral("Windows ZENTALO＿コピー・移動");
}

} // namespace zentalo
