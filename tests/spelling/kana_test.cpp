#include "spelling/kana.h"

#include "gtestrows.h"

namespace {

using velmoth_test::PrintTo;

struct PublishedName {
    const char *kana; // as the person writes the name
    const char *name; // the spelling as published, family name first
};

class PublishedPassportSpelling : public testing::TestWithParam<PublishedName> { };

// The passport style gives the spellings under which these people are known, from their kana.
TEST_P(PublishedPassportSpelling, MatchesThePublishedSpelling)
{
    const PublishedName &row = GetParam();
    EXPECT_EQ(SpellKana(QString::fromUtf8(row.kana), SpellingStyle::Passport),
        QString::fromUtf8(row.name));
}

// Prime ministers of Japan, as the Prime Minister's Office lists them in English (family name in
// capitals first, no long-vowel marks).
const PublishedName primeMinisters[] = {
    { "いとう ひろぶみ", "ITO HIROBUMI" },
    { "やまがた ありとも", "YAMAGATA ARITOMO" },
    { "おおくま しげのぶ", "OKUMA SHIGENOBU" },
    { "かつら たろう", "KATSURA TARO" },
    { "はら たかし", "HARA TAKASHI" },
    { "たかはし これきよ", "TAKAHASHI KOREKIYO" },
    { "いぬかい つよし", "INUKAI TSUYOSHI" },
    { "このえ ふみまろ", "KONOE FUMIMARO" },
    { "とうじょう ひでき", "TOJO HIDEKI" },
    { "よしだ しげる", "YOSHIDA SHIGERU" },
    { "はとやま いちろう", "HATOYAMA ICHIRO" },
    { "いしばし たんざん", "ISHIBASHI TANZAN" },
    { "きし のぶすけ", "KISHI NOBUSUKE" },
    { "いけだ はやと", "IKEDA HAYATO" },
    { "さとう えいさく", "SATO EISAKU" },
    { "たなか かくえい", "TANAKA KAKUEI" },
    { "みき たけお", "MIKI TAKEO" },
    { "ふくだ たけお", "FUKUDA TAKEO" },
    { "おおひら まさよし", "OHIRA MASAYOSHI" },
    { "すずき ぜんこう", "SUZUKI ZENKO" },
    { "なかそね やすひろ", "NAKASONE YASUHIRO" },
    { "たけした のぼる", "TAKESHITA NOBORU" },
    { "うの そうすけ", "UNO SOSUKE" },
    { "かいふ としき", "KAIFU TOSHIKI" },
    { "みやざわ きいち", "MIYAZAWA KIICHI" },
    { "ほそかわ もりひろ", "HOSOKAWA MORIHIRO" },
    { "はた つとむ", "HATA TSUTOMU" },
    { "むらやま とみいち", "MURAYAMA TOMIICHI" },
    { "はしもと りゅうたろう", "HASHIMOTO RYUTARO" },
    { "おぶち けいぞう", "OBUCHI KEIZO" },
    { "もり よしろう", "MORI YOSHIRO" },
    { "こいずみ じゅんいちろう", "KOIZUMI JUNICHIRO" },
    { "あべ しんぞう", "ABE SHINZO" },
    { "ふくだ やすお", "FUKUDA YASUO" },
    { "あそう たろう", "ASO TARO" },
    { "はとやま ゆきお", "HATOYAMA YUKIO" },
    { "かん なおと", "KAN NAOTO" },
    { "のだ よしひこ", "NODA YOSHIHIKO" },
    { "すが よしひで", "SUGA YOSHIHIDE" },
    { "きしだ ふみお", "KISHIDA FUMIO" },
    { "いしば しげる", "ISHIBA SHIGERU" },
};
INSTANTIATE_TEST_SUITE_P(PrimeMinisters, PublishedPassportSpelling,
    testing::ValuesIn(primeMinisters), RowNameOf<PublishedName>);

// Nobel laureates as the Nobel Foundation lists them (those written in this style).
const PublishedName nobelLaureates[] = {
    { "ゆかわ ひでき", "YUKAWA HIDEKI" },
    { "かわばた やすなり", "KAWABATA YASUNARI" },
    { "ふくい けんいち", "FUKUI KENICHI" },
    { "とねがわ すすむ", "TONEGAWA SUSUMU" },
    { "おおえ けんざぶろう", "OE KENZABURO" },
    { "しらかわ ひでき", "SHIRAKAWA HIDEKI" },
    { "のより りょうじ", "NOYORI RYOJI" },
    { "こしば まさとし", "KOSHIBA MASATOSHI" },
    { "たなか こういち", "TANAKA KOICHI" },
    { "こばやし まこと", "KOBAYASHI MAKOTO" },
    { "しもむら おさむ", "SHIMOMURA OSAMU" },
    { "すずき あきら", "SUZUKI AKIRA" },
    { "やまなか しんや", "YAMANAKA SHINYA" },
    { "あかさき いさむ", "AKASAKI ISAMU" },
    { "あまの ひろし", "AMANO HIROSHI" },
    { "かじた たかあき", "KAJITA TAKAAKI" },
    { "ほんじょ たすく", "HONJO TASUKU" },
    { "よしの あきら", "YOSHINO AKIRA" },
};
INSTANTIATE_TEST_SUITE_P(NobelLaureates, PublishedPassportSpelling,
    testing::ValuesIn(nobelLaureates), RowNameOf<PublishedName>);

// Olympic champions as the official results list them.
const PublishedName olympicChampions[] = {
    { "うちむら こうへい", "UCHIMURA KOHEI" },
    { "はしもと だいき", "HASHIMOTO DAIKI" },
    { "きたじま こうすけ", "KITAJIMA KOSUKE" },
    { "はぎの こうすけ", "HAGINO KOSUKE" },
    { "おおはし ゆい", "OHASHI YUI" },
    { "いわさき きょうこ", "IWASAKI KYOKO" },
    { "のむら ただひろ", "NOMURA TADAHIRO" },
    { "いのうえ こうせい", "INOUE KOSEI" },
    { "たに りょうこ", "TANI RYOKO" },
    { "すずき けいじ", "SUZUKI KEIJI" },
    { "たにもと あゆみ", "TANIMOTO AYUMI" },
    { "うえの まさえ", "UENO MASAE" },
    { "いしい さとし", "ISHII SATOSHI" },
    { "おおの しょうへい", "ONO SHOHEI" },
    { "あべ ひふみ", "ABE HIFUMI" },
    { "あべ うた", "ABE UTA" },
    { "たかとう なおひさ", "TAKATO NAOHISA" },
    { "ながせ たかのり", "NAGASE TAKANORI" },
    { "そね あきら", "SONE AKIRA" },
    { "あらい ちづる", "ARAI CHIZURU" },
    { "はまだ しょうり", "HAMADA SHORI" },
    { "よしだ さおり", "YOSHIDA SAORI" },
    { "いちょう かおり", "ICHO KAORI" },
    { "おばら ひとみ", "OBARA HITOMI" },
    { "とうさか えり", "TOSAKA ERI" },
    { "どしょう さら", "DOSHO SARA" },
    { "かわい りさこ", "KAWAI RISAKO" },
    { "むかいだ まゆ", "MUKAIDA MAYU" },
    { "すさき ゆい", "SUSAKI YUI" },
    { "おとぐろ たくと", "OTOGURO TAKUTO" },
    { "たかはし なおこ", "TAKAHASHI NAOKO" },
    { "のぐち みずき", "NOGUCHI MIZUKI" },
    { "はにゅう ゆづる", "HANYU YUZURU" },
    { "あらかわ しずか", "ARAKAWA SHIZUKA" },
    { "こだいら なお", "KODAIRA NAO" },
    { "たかぎ なな", "TAKAGI NANA" },
    { "たかぎ みほ", "TAKAGI MIHO" },
    { "ひらの あゆむ", "HIRANO AYUMU" },
    { "こばやし りょうゆう", "KOBAYASHI RYOYU" },
    { "ほりごめ ゆうと", "HORIGOME YUTO" },
    { "にしや もみじ", "NISHIYA MOMIJI" },
    { "よそずみ さくら", "YOSOZUMI SAKURA" },
    { "みずたに じゅん", "MIZUTANI JUN" },
    { "いとう みま", "ITO MIMA" },
    { "うえの ゆきこ", "UENO YUKIKO" },
    { "きゆな りょう", "KIYUNA RYO" },
    { "むらた りょうた", "MURATA RYOTA" },
    { "いりえ せな", "IRIE SENA" },
    { "たかはし あやか", "TAKAHASHI AYAKA" },
    { "まつとも みさき", "MATSUTOMO MISAKI" },
    { "むろふし こうじ", "MUROFUSHI KOJI" },
};
INSTANTIATE_TEST_SUITE_P(OlympicChampions, PublishedPassportSpelling,
    testing::ValuesIn(olympicChampions), RowNameOf<PublishedName>);

struct StyleCase {
    const char *name;
    const char *passport;
    const char *oh;
    const char *longVowels;
};

class SpellingStyles : public testing::TestWithParam<StyleCase> { };

TEST_P(SpellingStyles, SpellEachStyle)
{
    const StyleCase &row = GetParam();
    const QString name = QString::fromUtf8(row.name);
    EXPECT_EQ(SpellKana(name, SpellingStyle::Passport), QString::fromUtf8(row.passport));
    EXPECT_EQ(SpellKana(name, SpellingStyle::Oh), QString::fromUtf8(row.oh));
    EXPECT_EQ(SpellKana(name, SpellingStyle::Long), QString::fromUtf8(row.longVowels));
}

// The rules of the passport spelling, each on a name that shows it, in the three styles.
const StyleCase styleCases[] = {
    // long vowels: おお and おう are O (OH, or written), うう and ゆう U
    { "おおの", "ONO", "OHNO", "OONO" },
    { "さとう", "SATO", "SATOH", "SATOU" },
    { "ゆうこ", "YUKO", "YUKO", "YUUKO" },
    { "しゅういち", "SHUICHI", "SHUICHI", "SHUUICHI" },
    { "おおはし", "OHASHI", "OHHASHI", "OOHASHI" },
    // an お that ends a name part is a vowel of its own
    { "せのお", "SENOO", "SENOO", "SENOO" },
    // うえ after an O is its own word (上), not a long O
    { "いのうえ", "INOUE", "INOUE", "INOUE" },
    { "よこお まさお", "YOKOO MASAO", "YOKOO MASAO", "YOKOO MASAO" },
    // two vowels that kana cannot tell from a long one: the user picks another spelling
    { "まつうら", "MATSURA", "MATSURA", "MATSUURA" },
    // a written い and other vowel pairs stay
    { "にいな", "NIINA", "NIINA", "NIINA" },
    { "けいこ", "KEIKO", "KEIKO", "KEIKO" },
    // ん: M before B, M and P; no apostrophe before a vowel or Y
    { "なんば", "NAMBA", "NAMBA", "NAMBA" },
    { "ほんま", "HOMMA", "HOMMA", "HOMMA" },
    { "かんの じゅんぺい", "KANNO JUMPEI", "KANNO JUMPEI", "KANNO JUMPEI" },
    { "しんや", "SHINYA", "SHINYA", "SHINYA" },
    { "じゅんいち", "JUNICHI", "JUNICHI", "JUNICHI" },
    { "けん", "KEN", "KEN", "KEN" },
    // っ doubles the consonant, T before CH
    { "はっとり", "HATTORI", "HATTORI", "HATTORI" },
    { "べっぷ", "BEPPU", "BEPPU", "BEPPU" },
    { "ほっち", "HOTCHI", "HOTCHI", "HOTCHI" },
    { "みっつ", "MITTSU", "MITTSU", "MITTSU" },
    { "いっしき", "ISSHIKI", "ISSHIKI", "ISSHIKI" },
    // ぢ, づ, を
    { "ちぢわ", "CHIJIWA", "CHIJIWA", "CHIJIWA" },
    { "つづき", "TSUZUKI", "TSUZUKI", "TSUZUKI" },
    { "かをる", "KAORU", "KAORU", "KAORU" },
    // katakana, the long mark and foreign sounds
    { "コーノ ユーコ", "KONO YUKO", "KOHNO YUKO", "KOONO YUUKO" },
    { "ティナ", "TINA", "TINA", "TINA" },
    { "ファン", "FAN", "FAN", "FAN" },
    { "ジェシカ", "JESHIKA", "JESHIKA", "JESHIKA" },
    { "ヴァイオレット", "VAIORETTO", "VAIORETTO", "VAIORETTO" },
    { "ゔぃおら", "VIORA", "VIORA", "VIORA" },
    { "デューイ", "DYUI", "DYUI", "DYUUI" },
    { "ウィリアム", "WIRIAMU", "WIRIAMU", "WIRIAMU" },
    { "フォード", "FODO", "FOHDO", "FOODO" },
    { "メアリー・ジョーンズ", "MEARI JONZU", "MEARI JOHNZU", "MEARII JOONZU" },
    // half-width katakana, with their voiced marks
    { "ｻﾄｳ ｼﾞｭﾝﾍﾟｲ", "SATO JUMPEI", "SATOH JUMPEI", "SATOU JUMPEI" },
    { "ｳﾞｨｵﾗ ﾊﾞﾝﾊﾞ", "VIORA BAMBA", "VIORA BAMBA", "VIORA BAMBA" },
    // nothing but long marks or small kana
    { "ー", "", "", "" },
    { "ーーっ", "", "", "" },
    { "ぁぃゃ", "AIYA", "AIYA", "AIYA" },
    // full-width letters and digits, marked Latin letters, and text already in romaji
    { "ＹＡＭＡＤＡ　Ｔａｒｏ１２", "YAMADA Taro12", "YAMADA Taro12", "YAMADA Taro12" },
    { "Ōno Yūko, José", "Ono Yuko, Jose", "Ono Yuko, Jose", "Ono Yuko, Jose" },
    { "ONO YUKO", "ONO YUKO", "ONO YUKO", "ONO YUKO" },
    // kana, romaji and kanji mixed: the kanji stay for the dictionary
    { "やまだ Taro 花子", "YAMADA Taro 花子", "YAMADA Taro 花子", "YAMADA Taro 花子" },
};
INSTANTIATE_TEST_SUITE_P(Rules, SpellingStyles, testing::ValuesIn(styleCases),
    [](const testing::TestParamInfo<StyleCase> &row) {
        return RowName(row.param.passport) + "_" + std::to_string(row.index);
    });

TEST(SpellingStyleKey, ReadsBackEveryStyleAndRefusesOthers)
{
    for (SpellingStyle style : AllSpellingStyles)
        EXPECT_EQ(SpellingStyleFromKey(SpellingStyleKey(style)), style);
    EXPECT_EQ(SpellingStyleFromKey(u"Passport"), std::nullopt);
    EXPECT_EQ(SpellingStyleFromKey(u""), std::nullopt);
}

TEST(NeedsSpelling, OnlyTextThatTheSpellingChanges)
{
    EXPECT_FALSE(NeedsSpelling(u"Yamada Taro 12 -/\r\n"));
    for (const char16_t *text : { u"や", u"ヤ", u"ﾔ", u"山", u"Ｙ", u"１", u"Ō", u"a\u3000b" })
        EXPECT_TRUE(NeedsSpelling(text)) << QString::fromUtf16(text).toStdString();
}

} // namespace
