#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drill {

// The ways a learner who knows the answer may write it other than as the dictionary holds it,
// which the typed course accepts once the learner has chosen オプション → 表記のゆれを認める.
// Both sides are folded alike and then compared: a fold never tells whether the text is right,
// only what no learner can see a difference in.

// A Japanese meaning in the one form that its variants share: full-width ASCII and digits
// half-width, half-width katakana full-width (ｺﾝﾋﾟｭｰﾀｰ is コンピューター), katakana hiragana,
// the ideographic blank an ASCII one, no blanks at either end, no final 。 or ！, and no
// long-vowel mark at the end of a kana word of two kana or more (コンピュータ, but カ is not
// カー). The look-alikes code page 932 folds (〜 and ～) are taken care of by the text's way
// through it, which the typed answer takes before it is folded.
std::string FoldMeaning(std::string_view text);

// An English word in the one form that its variants share: full-width letters, digits and
// blanks half-width, and no blanks at either end. Letter case stays: May and may are two words.
std::string FoldWord(std::string_view text);

// A meaning holding 「／」 lists alternatives, any of which is the meaning (の後で／後で): those,
// or the meaning alone.
std::vector<std::string_view> Alternatives(std::string_view meaning);

// Whether `folded`, a text FoldMeaning has folded, is the whole meaning or one of its
// alternatives, folded alike.
bool WritesMeaning(std::string_view meaning, std::string_view folded);

// Whether two meanings have a meaning in common: the whole of either, or one of its
// alternatives, folded, is the whole of the other or one of its alternatives.
bool ShareAMeaning(std::string_view first, std::string_view second);

}  // namespace drill
