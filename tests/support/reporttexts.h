#pragma once

#include <QStringList>

// The six report labels as the screens show them: bare titles before a result, and the captions
// of "ANNA" with the default letter values (1551: passes 12 and 3).
inline const QStringList BareReport = { QStringLiteral("有効文字数"), QStringLiteral("偶数"),
    QStringLiteral("奇数"), QStringLiteral("計算一回目"), QStringLiteral("計算二回目"),
    QStringLiteral("計算三回目") };
inline const QStringList AnnaReport = { QStringLiteral("有効文字数 = 4"),
    QStringLiteral("偶数 = 0"), QStringLiteral("奇数 = 4"), QStringLiteral("計算一回目 = 12"),
    QStringLiteral("計算二回目 = 3"), QStringLiteral("計算三回目 = 0") };
