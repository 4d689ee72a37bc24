#include "DropToolTip.h"

#include "ResidentKeys.h"
#include "SettingsStore.h"

namespace zentalo {

namespace {

class Reader {
public:
    Reader(const SettingsStore& store, QString section)
        : m_store(store)
        , m_section(std::move(section)) {}
    int flag(QLatin1StringView key) const {
        try {
            return m_store.readInt(m_section, key, 0);
        } catch (const SettingsError&) {
            return 0;
        }
    }
    QString text(const QString& key) const {
        try {
            return m_store.read(m_section, key);
        } catch (const SettingsError&) {
            return {};
        }
    }

private:
    const SettingsStore& m_store;
    QString m_section;
};

QString copyMoveTip(const Reader& r) {
    if (r.flag(storekeys::Op9) != 1)
        return {};
    QString tip;
    if (const int op3 = r.flag(storekeys::Op3); op3 == 1)
        tip += QStringLiteral("【機能】コピー  ");
    else if (op3 == 0)
        tip += QStringLiteral("【機能】移動  ");
    if (const int op1 = r.flag(storekeys::Op1); op1 == 1)
        tip += QStringLiteral("【リネーム】OFF  ");
    else if (op1 == 0)
        tip += QStringLiteral("【リネーム】ON  ");
    return tip + QStringLiteral(" 【フォルダ】") + r.text(storekeys::PathName);
}

QString dustTip(const Reader& r) {
    if (r.flag(storekeys::DustOp2) != 1)
        return {};
    QString tip = QStringLiteral("【機能】ごみ箱  ");
    if (const int op1 = r.flag(storekeys::DustOp1); op1 == 0)
        tip += QStringLiteral("【動作】ごみ箱へ移動");
    else if (op1 == 1)
        tip += QStringLiteral("【動作】ごみ箱へ移動せずに削除");
    return tip;
}

QString thawingTip(const Reader& r) {
    if (r.flag(storekeys::ThawingOp6) != 1)
        return {};
    QString tip = QStringLiteral("【機能】解凍  ");
    if (r.flag(storekeys::ThawingOp3) == 1)
        tip += QStringLiteral(
            "【解凍先】デスクトップにファイル名と同じフォルダを作成してそこに解凍  ");
    else if (r.flag(storekeys::ThawingOp4) == 1)
        tip += QStringLiteral("【解凍先】圧縮ファイルがあるフォルダにファイル名と同じフォルダを作成"
                              "してそこに解凍する  ");
    else if (r.flag(storekeys::ThawingOp5) == 1)
        tip += QStringLiteral("【解凍先】圧縮ファイルがあるフォルダに解凍する  ");
    if (const int op1 = r.flag(storekeys::ThawingOp1); op1 == 1)
        tip += QStringLiteral("【解凍先に同名ファイル】確認");
    else if (op1 == 0)
        tip += QStringLiteral("【解凍先に同名ファイル】上書き");
    return tip;
}

QString compressTip(const Reader& r) {
    if (r.flag(storekeys::CompressOp6) != 1)
        return {};
    QString tip = QStringLiteral("【機能】圧縮  ");
    if (r.flag(storekeys::CompressOp1) == 1)
        tip += QStringLiteral("【圧縮形式】lh5");
    else if (r.flag(storekeys::CompressOp2) == 1)
        tip += QStringLiteral("【圧縮形式】lh6");
    else if (r.flag(storekeys::CompressOp3) == 1)
        tip += QStringLiteral("【圧縮形式】lh7");
    tip += QLatin1Char(' ');
    if (const int op4 = r.flag(storekeys::CompressOp4); op4 == 1)
        tip += QStringLiteral("【フォルダ圧縮時のパス】相対パス");
    else if (op4 == 0)
        tip += QStringLiteral("【フォルダ圧縮時のパス】絶対パス");
    return tip;
}

} // namespace

QString dropToolTip(const SettingsStore& store, DropTarget target) {
    const Reader r(store, QString(dropSection(target)));
    const QString function =
        r.text(target == DropTarget::Window ? storekeys::Op11 : storekeys::Function);
    if (function == QStringLiteral("有効") || function == QLatin1String("CopyMove"))
        return copyMoveTip(r);
    if (function == QLatin1String("Dust"))
        return dustTip(r);
    if (function == QLatin1String("Thawing"))
        return thawingTip(r);
    if (function == QLatin1String("Compress"))
        return compressTip(r);
    return {};
}

} // namespace zentalo
