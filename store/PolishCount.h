#pragma once
// The form of a Polish word that follows a count: "1 jednostkę", "2 jednostki",
// "5 jednostek", "12 jednostek", "22 jednostki".

// One: after 1 alone. Few: after a number ending in 2, 3 or 4, except 12, 13 and 14 (and
// 112 …). Many: after every other number, 0, 5 to 21 and 111 included.
enum class CountForm { One, Few, Many };

CountForm CountFormOf(long long count);

// The one of the three words that follows `count`.
template <typename Word>
const Word& CountedWord(long long count, const Word& one, const Word& few, const Word& many)
{
    switch (CountFormOf(count)) {
    case CountForm::One:
        return one;
    case CountForm::Few:
        return few;
    case CountForm::Many:
        break;
    }
    return many;
}
