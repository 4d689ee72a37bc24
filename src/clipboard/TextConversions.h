#pragma once

#include <QString>

// The Japanese width, kana and case mappings of the text commands, as a
// Japanese desktop user knows them: a half-width ｶﾞ is one full-width ガ,
// a backslash stays a backslash, the wave dash is never touched. Built from
// a small table of our own plus the Unicode composition of the voiced marks
// and simple one-to-one case mapping; the general transliterators of a
// Unicode library differ from these results on many Japanese cases. Every
// function walks the text by code point, so emoji and other surrogate pairs
// pass unchanged, and characters without a mapping are kept as they are.
namespace zentalo::textconversions {

// Half-width letters, digits, symbols, the space and half-width katakana to
// full width; a half-width voiced or semi-voiced mark joins the kana before
// it (ｶﾞ -> ガ), or stays a combining mark where no such kana exists.
QString toFullwidth(const QString& text);
// Full-width letters, digits, symbols, the ideographic space and katakana to
// half width; voiced katakana split into kana and mark (ガ -> ｶﾞ).
QString toHalfwidth(const QString& text);

// Hiragana to katakana and back; half-width katakana stays.
QString toKatakana(const QString& text);
QString toHiragana(const QString& text);

// One code point to one code point: no ß -> SS, no final sigma.
QString toUpper(const QString& text);
QString toLower(const QString& text);
// Everything in lower case, then the first letter of the text and every
// first letter after a NUL, tab, LF, VT, FF, CR or space in upper case.
QString properCase(const QString& text);

// Half-width katakana only to full width (with their voiced marks), the
// half-width punctuation ｡｢｣､･ and everything else unchanged.
QString halfwidthKanaToFullwidth(const QString& text);

} // namespace zentalo::textconversions
