// Writes prepared group folders for the end-to-end runs with the store's own writer:
//   velmoth-e2e-groups APPDIR
// Group 1 "東の組" has the default values, group 2 "西の組" values "2" for everything; item i
// is named "項目i" and meaning n of item i reads "組g 項目i 意味n" (line break) "第二行".
//   velmoth-e2e-groups APPDIR --relations N
// writes group N alone, "関係の意味": the compatibility window's meanings of the relations in
// item 1 "相性" (1 to 4 for every number, 31 for 運命数 同じ).
#include "engine/letters.h"
#include "state/messagesink.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class PrintingSink final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    }
    bool failed = false;
};

GroupData MakeGroup(int group, const QString &name, bool defaults)
{
    GroupData data;
    data.GroupName = name;
    if (defaults)
        data.Values = DefaultValues();
    else
        data.Values.fill(QStringLiteral("2"));
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        data.itemName(item) = QStringLiteral("項目%1").arg(item);
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            data.meaning(item, n)
                = QStringLiteral("組%1 項目%2 意味%3\r\n第二行").arg(group).arg(item).arg(n);
    }
    return data;
}

// Meanings of the relations as a practitioner would write them.
GroupData RelationGroup()
{
    GroupData data;
    data.GroupName = QStringLiteral("関係の意味");
    data.itemName(1) = QStringLiteral("相性");
    data.meaning(1, 1)
        = QStringLiteral("同じ数を持つ二人。考え方が似ていて、言葉にしなくても通じ合えます。");
    data.meaning(1, 2) = QStringLiteral("ともに奇数。自分の道を行く二人で、刺激し合う関係です。");
    data.meaning(1, 3)
        = QStringLiteral("ともに偶数。落ち着きと協調を大切にする、穏やかな関係です。");
    data.meaning(1, 4) = QStringLiteral("奇数と偶数。違いを補い合い、学び合える関係です。");
    data.meaning(1, 31) = QStringLiteral("運命数が同じ。人生の目的が重なり、同じ方向へ進めます。");
    return data;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool relations = argc == 4 && std::strcmp(argv[2], "--relations") == 0;
    if (argc != 2 && !relations) {
        std::fprintf(stderr, "usage: velmoth-e2e-groups APPDIR [--relations N]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    PrintingSink sink;
    if (relations) {
        const int group = std::atoi(argv[3]);
        if (group < 1 || group > GroupCount) {
            std::fprintf(stderr, "no group %s\n", argv[3]);
            return 2;
        }
        QDir().mkpath(GroupFolderPath(folder, group));
        SaveGroup(folder, group, RelationGroup(), sink);
        return sink.failed ? 1 : 0;
    }
    const QString names[] = { QStringLiteral("東の組"), QStringLiteral("西の組") };
    for (int group = 1; group <= 2; ++group) {
        QDir().mkpath(GroupFolderPath(folder, group));
        SaveGroup(folder, group, MakeGroup(group, names[group - 1], group == 1), sink);
    }
    return sink.failed ? 1 : 0;
}
