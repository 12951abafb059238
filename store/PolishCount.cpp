/*
 * Picks the Polish count form from a number's last one and two digits.
 */
#include "store/PolishCount.h"

CountForm CountFormOf(long long count)
{
    if (count < 0)
        count = -count;
    if (count == 1)
        return CountForm::One;
    // For example, 22 gives ones 2 and tens 22, so Few; 12 gives tens 12, so Many.
    const long long ones = count % 10, tens = count % 100;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return CountForm::Few;
    return CountForm::Many;
}
