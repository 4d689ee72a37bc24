#pragma once

#include "ClipStore.h"

#include <QList>
#include <QString>

// The history sets the kill test saves one after another. Their sizes go up
// and down, so a save both adds numbers and leaves numbers of the last set
// to remove; every text names its set, so a mix of two sets shows.
namespace zentalo::test {

inline constexpr int kKillSetCount = 6;

inline QList<ClipEntry> killSet(int k) {
    static constexpr int kSizes[kKillSetCount] = {6, 3, 9, 2, 7, 4};
    const int size = kSizes[k % kKillSetCount];
    QList<ClipEntry> set;
    for (int i = 0; i < size; ++i) {
        // 2 to 6 KB of multi-line Japanese text with an emoji.
        const QString line = QStringLiteral("集合%1の項目%2 😀 クリップ\r\n").arg(k).arg(i);
        set.append({line.repeated(60 + 40 * (i % 5)),
                    QStringLiteral("02/06/%1(火) 14:03:%2").arg(10 + k).arg(10 + i),
                    QStringLiteral("エディタ %1-%2").arg(k).arg(i)});
    }
    return set;
}

} // namespace zentalo::test
