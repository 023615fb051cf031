// Writes a sample group for the README's picture of a reading sheet, with the store's own writer:
//   velmoth-sample-group APPDIR [LINES]
// Group 1 "基本の数" has the default values and seven items with a meaning for the number 6,
// the ruling number of "Hanako Yamada". With LINES, item 1's meaning is that many short lines
// instead (bench/sheet/limits.sh: a sheet of a meaning that is far too long).
#include "engine/letters.h"
#include "state/messagesink.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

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

struct SampleItem {
    const char16_t *name;
    const char16_t *meaning; // for the number 6
};

const SampleItem Items[] = {
    { u"性格",
        u"愛情深く、まわりの人を大切にする調和の人です。責任感が強く、頼まれたことは最後まで"
        u"丁寧にやり遂げます。美しいものや心地よい空間を好み、身近な人を温かく包み込む力を持って"
        u"います。\r\n\r\n　ただし、人のために尽くしすぎて自分を後回しにしがちです。ときには自分の"
        u"気持ちを素直に伝えることも大切にしてください。" },
    { u"恋愛・結婚",
        u"誠実で献身的な愛情を注ぐタイプです。家庭を築くことに喜びを感じ、結婚後は穏やかで"
        u"安定した関係を育てていけるでしょう。相手に期待しすぎず、互いの違いを楽しむ余裕を"
        u"持つと、絆はいっそう深まります。" },
    { u"仕事・適職",
        u"人の役に立つ仕事で力を発揮します。教育、医療、福祉、接客、デザインなど、人と美に"
        u"かかわる分野が向いています。チームの和を保つまとめ役としても信頼されるでしょう。" },
    { u"金運",
        u"堅実にこつこつと蓄える力があります。家族や大切な人のための出費は惜しみませんが、"
        u"見栄による買い物には注意しましょう。" },
    { u"健康",
        u"心労が体に出やすい傾向があります。睡眠と食事のリズムを整え、好きな音楽や花に触れる"
        u"時間を持つことで、心身のバランスが保たれます。" },
    { u"人間関係",
        u"面倒見がよく、自然と人が集まってきます。相談役を頼まれることも多いでしょう。"
        u"相手の問題を抱え込みすぎず、適度な距離を保つことが長く良い関係を続ける秘訣です。" },
    { u"開運のアドバイス",
        u"ラッキーカラーは淡いピンクと緑、ラッキーナンバーは6と15です。住まいを整え、花を"
        u"飾ることで運気が高まります。" },
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: velmoth-sample-group APPDIR [LINES]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    GroupData group;
    group.GroupName = QStringLiteral("基本の数");
    group.Values = DefaultValues();
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        group.itemName(item) = QString::fromUtf16(Items[item - 1].name);
        group.meaning(item, 6) = QString::fromUtf16(Items[item - 1].meaning);
    }
    if (argc == 3) {
        const int lines = QByteArray(argv[2]).toInt();
        QString meaning;
        for (int line = 1; line <= lines; ++line)
            meaning += QStringLiteral("行%1\r\n").arg(line);
        group.meaning(1, 6) = meaning;
    }
    QDir().mkpath(GroupFolderPath(folder, 1));
    PrintingSink sink;
    SaveGroup(folder, 1, group, sink);
    return sink.failed ? 1 : 0;
}
