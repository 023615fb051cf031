#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/NAME/ (run by hand; the seeds are
kept in the repository). Regression cases found later are added beside them by hand, named
regression-*."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FF = b"\xff"  # cuts an input into files or fields


def sjis(text):
    return text.encode("cp932")


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def fields(*texts):
    return b"".join(b"[" + sjis(t) + b"]" for t in texts) + b"\r\n"


def record(name, values, flags, specials, items=None):
    items = items or ["項目%d" % i for i in range(1, 8)]
    return fields(*items, name, *values, *flags, *specials)


DEFAULTS = "1 2 3 4 5 8 3 5 1 1 2 3 4 5 7 8 1 2 3 4 6 6 6 6 1 7 0 1 2 3 4 5 6 7 8 9".split()

# Code page 932 bytes: text, brackets whose second byte is 0x5B..0x5D, the bytes Windows maps to
# private code points, an unassigned pair, duplicated NEC/IBM characters, a cut lead byte.
write("cp932_decode", "text", sjis("[ソ][表]ー\r\n名前 ANNA 〜") + b"\r\n")
write("cp932_decode", "unmapped", b"a\x80b\xa0c\xfd\xfe\xffd\x85\x40\xeb\x40\x81")
write("cp932_decode", "duplicates", b"\xfa\x40\xed\x40\xee\xef\x87\x54\xf0\x40\xf9\xfc")

# UTF-16LE texts: plain, Japanese, characters the code page cannot carry or carries one way,
# surrogates whole and alone, the private code points of the decoder.
for name, text in [
    ("ascii", "ANNA anna 0123\r\n"),
    ("japanese", "ヴェルモス 表ソー〜‖−"),
    ("one_way", "\u00a5\u203e\u2170\u4e28\uff5e\u301c"),
    ("surrogates", "A\U0001F600B"),
    ("private", "\u0080\uf8f0\uf8f1\uf8f3\u30fb"),
]:
    write("cp932_encode", name, text.encode("utf-16-le", "surrogatepass"))
write("cp932_encode", "lone_surrogate", b"A\x00\x00\xd8B\x00\x00\xdc")

# File texts: the worked examples of the scan, each one file.
for i, text in enumerate([b"[a][b]\r\n", b"[]", b"[a[b]c]", b"x[a]y[b]z", b"]", b"[a]]",
                          b"[\r\nabc]", b"[a\r\nb]", b"[a[\rb]c]", b"[a][b", b"[a[b][c]",
                          sjis("[ソ[表]ー]")]):
    write("bracket_scan", "example%02d" % i, text)

# Field lists: plain fields, fields the save check refuses, a leading CR LF, Japanese, and a
# field with UTF-16 characters after a 0x00 0x00 pair.
write("join_scan", "fields", FF.join([b"a", b"", b"[b]", b"\r\nc", sjis("ソ表ー"), b"a\r\nb"]))
write("join_scan", "refused", FF.join([b"x]y", b"[z", b"a[\rb]", b"\rq", b"[[]]"]))
write("join_scan", "utf16", b"name\x00\x00" + "\u00a5\u2170A".encode("utf-16-le"))

# Group folders: file 0 to 7 cut at 0xFF.
meanings = [fields(*["組 項目%d 意味%d\r\n第二行" % (k, n) for n in range(1, 100)]) for k in range(1, 8)]
full = record("東の組", DEFAULTS, ["1", "0"] * 12, ["11", "22"] + [""] * 22)
write("group_folder", "full", FF.join([full] + meanings))
odd = record("\r\n表ソ", ["1P2", "", "11"] + DEFAULTS[3:], ["2.5", "-3", "40000", "x"] + ["0"] * 20,
             ["100", " 11"] + [""] * 22)
write("group_folder", "odd_flags", FF.join([odd, fields("\r\nfirst", "[nested]", "a]b"), b"", b"[x"]))
write("group_folder", "short", FF.join([b"[a][b][c][d][e][f][g][name]", b"[one]"]))

# Reading sheets: a name, a meaning and a byte for the ruling number, cut at 0xFF; the names in
# UTF-16LE. Device names with extensions and at the length limit, characters beyond 16 bits whose
# low half is a refused character, direction controls, a long name, a lone surrogate.
def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


for name, text, meaning, ruling in [
    ("device_extension", "con.A", "意味\r\n二行目  ", 3),
    ("device_at_limit", "CON." + "x" * 56, "", 5),
    ("superscript_port", "COM\u00b9.txt", " ", 11),
    ("beyond_16_bits", "\U0002003c\U0002002f\U0001F600", "<b>x</b>\r\r\n", 1),
    ("direction", "ANNA\u202egpj.exe\u200e", "\u3000字下げ", 99),
    ("long_name", "山田" * 150 + "\r\n花子", "a\nb\nc", 7),
    ("nothing_left", " . .\u202e", "", 100),
]:
    write("reading_sheet", name, FF.join([utf16(text), utf16(meaning), bytes([ruling])]))
write("reading_sheet", "lone_surrogate", b"A\x00\x00\xd8." + FF + b"\x00\xdc")

# Names through the spelling, in UTF-16LE: decomposed kana (こ and U+3099, as files from macOS
# hold them, also after half-width kana), variation selectors (standardized and ideographic),
# emoji and other symbols, a kanji beyond U+FFFF, and long runs of kanji and of kanji between kana.
for name, text in [
    ("decomposed", "こ\u3099とう ヘ\u309aタ\u3099 ｺ\u3099ﾛｳ Jose\u0301 か\u0301 \u3099"),
    ("variation_selectors", "辻\U000e0100本 山\ufe00田 葛\U000e0101城 \U000e0100"),
    ("emoji", "やまだ😀 👨\u200d👩\u200d👧 ☆♪ \ue000 🇯🇵 1\ufe0f\u20e3"),
    ("beyond_16_bits", "𠮷田 \U0002a6b2子"),
    ("long_kanji_run", "山" * 3000),
    ("kanji_between_kana", "山田の" * 1000),
]:
    write("name_spelling", name, utf16(text))
# Regression cases: a variation selector between a letter and its accent; a voiced mark that the
# spelling drops between two Hangul jamo that then compose, beside a mark that it keeps.
write("name_spelling", "selector_between_marks", utf16("e\ufe00\u0301 か\U000e0100\u3099"))
write("name_spelling", "jamo_after_dropped_mark", utf16("か\u1100\u309b\u1161\u093c"))
# CSV lines of persons: UTF-8 with a byte order mark and column titles, every date form; code
# page 932 with a CR alone at the end; quotes left open, doubled and stray; a valid U+FFFD beside
# bytes that are neither UTF-8 nor code page 932; cells a spreadsheet program would run.
write("csv_import", "utf8", "\ufeff名前,読み,生年月日\r\n佐藤優子,さとうゆうこ,1980-05-03\r\n"
      "\"加藤, 健\",カトウ ケン,昭和55年5月3日\r\n山本,,19800503\r\n".encode("utf-8"))
write("csv_import", "cp932", sjis("高橋,タカハシ,H2.5.15\r\n森,もり,1990年2月30日\r"))
write("csv_import", "open_quote", "\"閉じない,あ,\n佐藤,さとう,\n\"a\"\"b\",,\nx\"y,,\n\"z\"w,,\n"
      .encode("utf-8"))
write("csv_import", "replacement", "\ufffd名,,\n".encode("utf-8") + b"\xff\xfe,,\n\x82\xa0,,")
write("csv_import", "formula", b"=1+1,,\n-3,,\n@a,,2000-02-29\n\t,,\n")
