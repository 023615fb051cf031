/*
 * Builds the five starter groups from constant tables and saves them below a folder. WriteGroups
 * goes through the group numbers, makes each folder and saves what Group returns. Group fills a
 * fresh GroupData: the relation group gets one item with four texts, while the others share item
 * names, special numbers and meanings and differ in their name and in the letter values from
 * ValuesOf. The tables are tied together by position, so an entry moved in one of them must be
 * moved in its partners as well.
 */
#include "startergroups.h"

#include "engine/letters.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QDir>

#include <array>

namespace {

// Entry 0 names item 1. The order must match the texts in each row of MeaningTable, because Group
// pairs the two by item number alone.
const std::array<QString, GroupData::ItemCount> ItemNames { QStringLiteral("性格"),
    QStringLiteral("恋愛"), QStringLiteral("仕事"), QStringLiteral("金運"), QStringLiteral("健康"),
    QStringLiteral("人間関係"), QStringLiteral("助言") };

// Indexed by group number less one. The order must agree with the cases in ValuesOf and with
// RelationGroup, which is why the relations' name stands last.
const std::array<QString, Starter::GroupCount> GroupNames { QStringLiteral("標準・全文字"),
    QStringLiteral("標準・母音"), QStringLiteral("標準・子音"), QStringLiteral("ピタゴラス式"),
    QStringLiteral("相性・関係の意味") };

// The relations group's one item, and its texts under the relations' general numbers, in the
// order of AllPairRelations: 同じ, ともに奇数, ともに偶数, 奇数と偶数.
const QString RelationItemName = QStringLiteral("関係");
// clang-format off
const std::array<const char16_t *, 4> RelationTexts {
    u"同じ数を持つ二人は、考え方や物事の進め方がよく似ています。言わなくても通じ合える安心感がありますが、同じ弱点も重なりやすいので、互いの死角を補い合いましょう。",
    u"ともに奇数の二人は、自分の考えで動く積極的な組み合わせです。刺激し合い、新しいことに一緒に挑めます。主導権を争わず、役割を分けると長続きします。",
    u"ともに偶数の二人は、安定と協調を大切にする穏やかな組み合わせです。信頼を積み重ねやすい反面、変化を避けがちなので、ときには新しい体験を共にしましょう。",
    u"奇数と偶数の二人は、動く人と支える人として、互いに持たないものを補い合う組み合わせです。違いを認め合えば、一人では届かないところまで進めます。",
};
// clang-format on

// The special numbers of every starter group, active, in slots 0 to 2.
constexpr std::array<int, 3> SpecialNumbers { 11, 22, 33 };

// One row of MeaningTable. The number is passed to GroupData::meaning as it stands, so rows are
// found by this field and not by their position: the tenth row is for 11, not 10. A row with too
// few texts still compiles and ends in null pointers, so count them when editing.
struct Meanings {
    int number;
    std::array<const char16_t *, GroupData::ItemCount> texts; // items 1..7
};

// The meaning of each number for the seven items: 性格, 恋愛, 仕事, 金運, 健康, 人間関係, 助言.
// One sentence a line, as written: the formatter would break the Japanese mid-word.
// clang-format off
const std::array<Meanings, 12> MeaningTable { {
    { 1,
        { u"自立心が強く、何事も自分の力で切り開こうとする開拓者です。決断が早く、周りを引っ張る力があります。",
            u"好きになると自分から積極的に動きます。相手を尊重し、主導権を譲る場面も作ると関係が長続きします。",
            u"新しい企画や立ち上げの場で力を発揮します。人の下で働くより、任される立場で伸びるタイプです。",
            u"自分で稼ぐ力に恵まれています。勢いで大きな出費をしがちなので、計画を立ててから動きましょう。",
            u"活力にあふれていますが、頑張りすぎて疲れをためやすい面があります。休む日を決めておきましょう。",
            u"頼りにされる存在ですが、意見を押し通すと距離ができます。相手の話を最後まで聞くことが鍵です。",
            u"一人で抱え込まず、仲間の力を借りることで、あなたの行動力はさらに大きな成果につながります。" } },
    { 2,
        { u"穏やかで思いやりがあり、人の気持ちを敏感に感じ取ります。争いを避け、調和を大切にする人です。",
            u"相手に尽くす献身的な愛情の持ち主です。自分の気持ちも言葉にして伝えると、より深く結ばれます。",
            u"補佐役や調整役として欠かせない存在です。チームの中で人と人をつなぐ仕事に向いています。",
            u"堅実にこつこつ貯める力があります。人に頼まれると断れず出費が増えるので、線引きを大切に。",
            u"気疲れから体調を崩しやすい傾向があります。静かな時間を持ち、心を休ませることを心がけましょう。",
            u"聞き上手で、多くの人に安心感を与えます。無理に合わせすぎず、自分の意見も大切にしましょう。",
            u"あなたの優しさは大きな力です。遠慮しすぎず、ときには自分の望みを優先してみてください。" } },
    { 3,
        { u"明るく社交的で、その場を楽しくする才能があります。好奇心旺盛で、表現することが大好きです。",
            u"楽しい時間を共有できる相手にひかれます。気分に流されず、誠実さを見せることで信頼が深まります。",
            u"企画、デザイン、話す仕事など、発想と表現力を生かせる分野で輝きます。",
            u"楽しいことにお金を使いがちです。趣味を収入に結びつける工夫をすると金運が伸びます。",
            u"基本的に元気ですが、生活が不規則になりがちです。睡眠と食事のリズムを整えましょう。",
            u"友人が多く、誰とでもすぐに打ち解けます。約束を守ることで、さらに信頼される存在になります。",
            u"興味が次々に移るのはあなたの長所ですが、一つのことを最後までやり遂げる経験も大切にしましょう。" } },
    { 4,
        { u"まじめで責任感が強く、決めたことをこつこつと続けられる努力家です。",
            u"浮ついた恋より、信頼を積み重ねる関係を望みます。ときには素直な言葉で愛情を表しましょう。",
            u"正確さと忍耐が求められる仕事で評価されます。管理や経理、技術職にも向いています。",
            u"堅実な貯蓄で財産を築くタイプです。慎重すぎて好機を逃さないよう、情報には目を配りましょう。",
            u"体は丈夫なほうですが、肩や腰のこりに注意が必要です。適度な運動を習慣にしましょう。",
            u"誠実さで長く続く信頼関係を築きます。融通がきかないと思われないよう、柔軟さも意識して。",
            u"計画どおりに進まないときこそ、肩の力を抜いて変化を楽しむ余裕を持ちましょう。" } },
    { 5,
        { u"自由を愛し、変化や冒険を楽しむ行動派です。頭の回転が速く、新しいことをすぐに吸収します。",
            u"刺激のある恋にひかれます。束縛を嫌いますが、相手への思いやりを忘れなければ長続きします。",
            u"営業、旅行、情報発信など、動きのある仕事に向いています。単調な作業は苦手です。",
            u"入るのも出るのも早いタイプです。収入の一部を自動的に貯める仕組みを作ると安心です。",
            u"活動的ですが、無理をしがちです。旅先や忙しい時期こそ、体調管理を忘れずに。",
            u"話題が豊富で人を引きつけます。移り気と思われないよう、大切な人との縁を丁寧に育てましょう。",
            u"変化を求める気持ちを大切にしつつ、足元を固めることで、自由はより確かなものになります。" } },
    { 6,
        { u"愛情深く面倒見がよい人です。家族や仲間を守ろうとする強い責任感を持っています。",
            u"家庭的で誠実な愛を育てます。相手の世話を焼きすぎず、互いに自立した関係を心がけましょう。",
            u"教育、医療、福祉など、人の役に立つ仕事にやりがいを感じます。美的感覚も生かせます。",
            u"安定した金運です。人のためにお金を使うことが多いので、自分のための蓄えも忘れずに。",
            u"人の世話で自分のことが後回しになりがちです。定期的に健康診断を受けましょう。",
            u"頼られることが多く、周りから慕われます。抱え込みすぎず、ときには助けを求めましょう。",
            u"自分を大切にすることも愛情の一つです。心に余裕があるとき、あなたの優しさは一層輝きます。" } },
    { 7,
        { u"思慮深く、物事の本質を探求する知性派です。一人の時間を大切にし、直感にも優れています。",
            u"心を開くまで時間がかかりますが、一度信じた相手には深い愛情を注ぎます。",
            u"研究、分析、専門職など、知識と集中力を生かせる分野で力を発揮します。",
            u"衝動買いは少なく、知識を生かした運用に向いています。考えすぎて機会を逃さないように。",
            u"考え事で眠りが浅くなりがちです。自然の中で過ごす時間が心身を整えてくれます。",
            u"少数の人と深く付き合うタイプです。自分の考えを言葉にすると、誤解が減ります。",
            u"答えを一人で探し続けるより、信頼できる人に相談することで、新しい道が見えてきます。" } },
    { 8,
        { u"意志が強く、目標に向かって着実に進む実力者です。困難に負けない粘り強さがあります。",
            u"頼もしく、相手をしっかり守ろうとします。仕事を優先しすぎず、二人の時間を大切にしましょう。",
            u"経営や管理職など、責任ある立場で成果を上げます。大きな組織を動かす力があります。",
            u"財を築く力に恵まれています。得たものを人のために生かすと、さらに運が開けます。",
            u"体力はありますが、働きすぎによる疲れに注意しましょう。休養も仕事のうちです。",
            u"面倒見のよいリーダーとして慕われます。力で押さず、相手の立場に立つことを忘れずに。",
            u"成功を急がず、誠実な積み重ねを続けることが、揺るぎない結果につながります。" } },
    { 9,
        { u"心が広く、人の痛みがわかる博愛の人です。理想が高く、広い視野で物事を見ることができます。",
            u"相手のすべてを受け入れる包容力があります。理想を押しつけず、今の相手を大切にしましょう。",
            u"芸術、国際的な仕事、社会貢献など、多くの人に影響を与える分野で活躍します。",
            u"お金に執着しないため、出ていくことも多い運勢です。目的を決めて貯めると安定します。",
            u"人の感情を受け止めすぎて疲れやすい面があります。心を休める趣味を持ちましょう。",
            u"誰にでも分け隔てなく接し、多くの人に好かれます。嫌なことは嫌と伝える勇気も必要です。",
            u"一つの区切りを迎えることは、新しい始まりでもあります。手放すことを恐れないでください。" } },
    { 11,
        { u"鋭い直感とひらめきを持つ特別な数です。感受性が豊かで、人の心を動かす力があります。",
            u"心で深く結ばれるつながりを求めます。理想と現実の差に悩んだら、素直に話し合いましょう。",
            u"芸術やカウンセリングなど、直感を生かす仕事で才能が開花します。",
            u"金運には波がありますが、ひらめきが収入につながることがあります。日々の管理は丁寧に。",
            u"神経が繊細で、緊張や不安が体に出やすい傾向があります。深い呼吸とよい眠りを大切に。",
            u"人に希望を与える存在です。周りの期待を背負いすぎず、自分のペースを守りましょう。",
            u"心に浮かんだひらめきを信じてください。同時に、足元の生活を整えることが力を支えます。" } },
    { 22,
        { u"大きな夢を現実の形にする力を持つ特別な数です。理想と実行力をあわせ持っています。",
            u"人生を共に築ける相手を求めます。仕事に夢中になっても、感謝の言葉を忘れないようにしましょう。",
            u"大きな事業や社会に残る仕事を成し遂げる力があります。長期的な計画で真価を発揮します。",
            u"大きな財を動かす器があります。目先の利益より、長く役立つものに投資しましょう。",
            u"使命感から無理を重ねがちです。体の小さな不調を見過ごさないようにしましょう。",
            u"多くの人をまとめ、力を合わせる中心になります。一人で背負わず、役割を分け合いましょう。",
            u"夢が大きいほど、一歩ずつの積み重ねが大切です。焦らず、確かな土台を築いてください。" } },
    { 33,
        { u"深い愛と癒しの力を持つ特別な数です。人の喜びを自分の喜びとする、包み込むような優しさがあります。",
            u"見返りを求めない愛情を注ぎます。尽くしすぎて疲れないよう、受け取ることも覚えましょう。",
            u"人を育て、癒し、支える仕事で大きな力を発揮します。周囲を明るく照らす存在です。",
            u"お金より心の豊かさを大切にします。必要な分を確保したうえで、分かち合いましょう。",
            u"人の悩みを引き受けて疲れやすい面があります。自分をいたわる時間を意識して作りましょう。",
            u"多くの人の心の支えになります。すべてを背負おうとせず、境界線を引くことも愛情です。",
            u"あなたが満たされていてこそ、周りも満たされます。まず自分の心を大切にしてください。" } },
} };
// clang-format on

bool IsVowel(int letterIndex)
{
    // Y is not among them, so it counts as a consonant: group 2 empties its value and group 3
    // keeps it.
    constexpr std::array<char32_t, 5> vowels { U'A', U'E', U'I', U'O', U'U' };
    for (const char32_t vowel : vowels) {
        // Compared through LetterIndexOf, so the vowels' positions are not written down a second
        // time here.
        if (LetterIndexOf(vowel) == letterIndex)
            return true;
    }
    return false;
}

// The letters take the first 26 slots of the values, A at 0 to Z at 25. ValuesOf leaves the slots
// after them at their defaults.
constexpr int LetterCount = 26;

// Expects groups 1 to 4; Group returns before calling this for the relation group. Group 1 matches
// no branch below and so keeps the default values throughout.
std::array<QString, GroupData::ValueCount> ValuesOf(int group)
{
    std::array<QString, GroupData::ValueCount> values = DefaultValues();
    for (int letter = 0; letter < LetterCount; ++letter) {
        if (group == 2 && !IsVowel(letter))
            values[letter].clear();
        else if (group == 3 && IsVowel(letter))
            values[letter].clear();
        else if (group == 4)
            values[letter] = QString::number(letter % 9 + 1); // A..I, J..R, S..Z
    }
    return values;
}

} // namespace

namespace Starter {

// Builds the group anew on each call and returns it by value, so a caller may change the result
// without touching the tables.
GroupData Group(int group)
{
    GroupData data;
    // The checked access throws std::out_of_range for a group outside 1 to 5. For 0 the index -1
    // turns into a huge unsigned number, which is refused as well.
    data.GroupName = GroupNames.at(group - 1);
    // Returns early, so that the letter values, special numbers and remaining items stay as
    // GroupData sets them up.
    if (group == RelationGroup) {
        data.itemName(1) = RelationItemName;
        // Relation numbers start at 1 and the array at 0: the text at index 0, for equal numbers,
        // becomes meaning 1 of item 1, and the one at index 3 becomes meaning 4.
        for (std::size_t k = 0; k < RelationTexts.size(); ++k)
            data.meaning(1, int(k) + 1) = QString::fromUtf16(RelationTexts[k]);
        return data;
    }
    data.ItemNames = ItemNames;
    data.Values = ValuesOf(group);
    for (std::size_t slot = 0; slot < SpecialNumbers.size(); ++slot) {
        // The switch and the number belong together slot by slot. The number is stored as text, so
        // slot 0 holds "11".
        data.SpecialOn[slot] = 1;
        data.SpecialNum[slot] = QString::number(SpecialNumbers[slot]);
    }
    // Items count from 1 but the texts from 0, hence item - 1. The twelve rows of seven texts set
    // 84 meanings; a number without a row, such as 10, keeps what GroupData starts with.
    for (const Meanings &row : MeaningTable) {
        for (int item = 1; item <= GroupData::ItemCount; ++item)
            data.meaning(item, row.number) = QString::fromUtf16(row.texts[item - 1]);
    }
    return data;
}

bool WriteGroups(const QString &appDir, MessageSink &sink)
{
    const QString folder = WithTrailingSeparator(appDir);
    bool written = true;
    for (int group = 1; group <= GroupCount; ++group) {
        // Creates missing parent folders too and accepts a folder that is already there, so it can
        // run again on the same appDir.
        QDir().mkpath(GroupFolderPath(folder, group));
        // SaveGroup stands left of && so that it runs even after an earlier failure. If group 2
        // fails, groups 3 to 5 are still attempted and the result stays false; with the operands
        // swapped, the first failure would skip the rest.
        written = SaveGroup(folder, group, Group(group), sink) && written;
    }
    return written;
}

} // namespace Starter
