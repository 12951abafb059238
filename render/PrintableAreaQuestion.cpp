#include "render/PrintableAreaQuestion.h"

#include "store/PolishCount.h"

#include <QStringList>

#include <algorithm>

namespace {

// "lewą", "górną", "prawą", "dolną" (which edge, as the object of a verb) and "lewej",
// "górnej", "prawej", "dolnej" (at which edge).
QString EdgeWord(Edge edge, bool at)
{
    static const char* const kWords[4][2] = {
        {"lewą", "lewej"}, {"górną", "górnej"}, {"prawą", "prawej"}, {"dolną", "dolnej"}};
    return QString::fromUtf8(kWords[int(edge)][at ? 1 : 0]);
}

QString Millimetres(double mm)
{
    return QString::number(mm, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// "1 jednostkę", "2 jednostki", "5 jednostek", "12 jednostek", "22 jednostki".
QString Units(int n)
{
    static const QString one = QStringLiteral("jednostkę"), few = QStringLiteral("jednostki"),
                         many = QStringLiteral("jednostek");
    return QString::number(n) + QLatin1Char(' ') + CountedWord(n, one, few, many);
}

QString Overflow(int page, const InkOverflow& o)
{
    return QStringLiteral("Str %1: druk wychodzi %2 mm poza %3 granicę obszaru zadruku%4.")
        .arg(page)
        .arg(Millimetres(o.mm), EdgeWord(o.edge, false),
             o.offSheet ? QStringLiteral(" (także poza kartkę)") : QString());
}

// "naciśnij 6 razy „Wysokość −”, potem 6 razy „↑”: krawędzie str 1 pokażą górną 6, dolną
// 279 mm"
QString Presses(int page, const PlacementFix& fix)
{
    QStringList presses;
    for (const NudgePresses& p : fix.presses)
        presses << QStringLiteral("%1 %2 „%3”")
                       .arg(p.count)
                       .arg(p.count == 1 ? QStringLiteral("raz") : QStringLiteral("razy"),
                            NudgeButtonName(p.kind));
    QStringList edges;
    const auto show = [&](Edge edge) {
        edges << EdgeWord(edge, false) + QLatin1Char(' ') +
                     QString::number(EdgeOf(fix.result, edge));
    };
    if (fix.across) {
        show(Edge::Left);
        show(Edge::Right);
    }
    if (fix.down) {
        show(Edge::Top);
        show(Edge::Bottom);
    }
    return QStringLiteral("naciśnij %1: krawędzie str %2 pokażą %3 mm")
        .arg(presses.join(QStringLiteral(", potem ")))
        .arg(page)
        .arg(edges.join(QStringLiteral(", ")));
}

// "Str 2 wyjdzie wtedy o 4 mm węższa, a jej pola nie trafią już dokładnie w swoje miejsca na
// blankiecie."; "" when the presses keep the page's size.
QString SmallerPage(int page, const PlacementFix& fix)
{
    QStringList smaller;
    if (fix.narrowerMm > 0)
        smaller << QStringLiteral("o %1 mm węższa").arg(fix.narrowerMm);
    if (fix.shorterMm > 0)
        smaller << QStringLiteral("o %1 mm niższa").arg(fix.shorterMm);
    if (smaller.isEmpty())
        return {};
    return QStringLiteral("Str %1 wyjdzie wtedy %2, a jej pola nie trafią już dokładnie w swoje "
                          "miejsca na blankiecie.")
        .arg(page)
        .arg(smaller.join(QStringLiteral(" i ")));
}

// "odsuń pola przy dolnej krawędzi strony o 47 jednostek, a przy prawej o 12 jednostek"
QString FieldsMove(const std::vector<InkOverflow>& edges)
{
    QStringList moves;
    for (const InkOverflow& o : edges)
        moves << (moves.isEmpty() ? QStringLiteral("pola przy %1 krawędzi strony o %2")
                                  : QStringLiteral("przy %1 o %2"))
                     .arg(EdgeWord(o.pageEdge, true), Units(o.units));
    return QStringLiteral("odsuń ") + moves.join(QStringLiteral(", a "));
}

// A move of the fields by more than a tenth of the page spoils the document on its own
// paper, for every pupil: it is no remedy for one printer.
bool WithinATenthOfThePage(const InkOverflow& o)
{
    const bool across = o.pageEdge == Edge::Left || o.pageEdge == Edge::Right;
    return o.units * 10 <= (across ? PageImage::kWidth : PageImage::kHeight);
}

// "A3 poziomo", "A4 pionowo".
QString PaperName(const Paper& paper)
{
    return QStringLiteral("%1 %2").arg(paper.a4 ? QStringLiteral("A4") : QStringLiteral("A3"),
                                       paper.portrait ? QStringLiteral("pionowo")
                                                      : QStringLiteral("poziomo"));
}

// `advise`: the presses and the field moves that make the page fit. `paper`: the paper the
// print is on, where a page stands elsewhere than that paper has it.
QString PageParagraph(const PageOutsidePrintableArea& outside, bool advise,
                      const std::optional<Paper>& paper)
{
    QStringList sentences;
    if (outside.elsewhere && outside.edges.empty())
        sentences << (paper ? QStringLiteral("Str %1 nie leży tam, gdzie jest jej miejsce na "
                                             "kartce %2.")
                                  .arg(outside.page)
                                  .arg(PaperName(*paper))
                            : QStringLiteral("Str %1 nie leży tam, gdzie jest jej miejsce.")
                                  .arg(outside.page));
    for (const InkOverflow& o : outside.edges)
        sentences << Overflow(outside.page, o);
    if (outside.printsNothing)
        sentences << (outside.blankSide
                          ? QStringLiteral("Ze str. %1 nie wydrukuje się nic: ta strona kartki "
                                           "wyjdzie pusta.")
                          : QStringLiteral("Ze str. %1 nie wydrukuje się nic."))
                         .arg(outside.page);
    if (!advise)
        return sentences.join(QLatin1Char(' '));
    // Moved fields would leave a page elsewhere than its paper has it where it stands.
    const bool moveFields =
        !outside.elsewhere && std::ranges::all_of(outside.edges, WithinATenthOfThePage);
    if (outside.fix) {
        sentences << QStringLiteral("W oknie drukowania dla str %1 %2.")
                         .arg(outside.page)
                         .arg(Presses(outside.page, *outside.fix));
        if (const QString smaller = SmallerPage(outside.page, *outside.fix); !smaller.isEmpty())
            sentences << smaller;
        if (moveFields)
            sentences << QStringLiteral("Albo w kalibracji %1.").arg(FieldsMove(outside.edges));
    } else {
        // The presses tried make the page smaller by a fifth at the most (PrintNudgeFit).
        const QString presses = QStringLiteral("Str %1 zmieści się tu przyciskami "
                                               "pozycjonowania tylko po zmianie jej rozmiaru o "
                                               "ponad jedną piątą")
                                    .arg(outside.page);
        sentences << (moveFields ? presses + QStringLiteral(". Zamiast tego w kalibracji %1.")
                                                 .arg(FieldsMove(outside.edges))
                                 : presses + QLatin1Char('.'));
    }
    return sentences.join(QLatin1Char(' '));
}

// "Ten dokument drukuje się na A4 pionowo; wybrano A4 poziomo. W oknie drukowania w polu
// „Układ strony” wybierz „pionowy”."
QString OtherPaperParagraph(const OtherPaper& other)
{
    QStringList choices;
    for (const FieldChoice& choice : other.choose)
        choices << QStringLiteral("w polu „%1” %2„%3”")
                       .arg(choice.field,
                            choices.isEmpty() ? QStringLiteral("wybierz ") : QString(),
                            choice.item);
    return QStringLiteral("Ten dokument drukuje się na %1; wybrano %2. W oknie drukowania %3.")
        .arg(PaperName(other.own), PaperName(other.chosen), choices.join(QStringLiteral(", a ")));
}

// "Wybrane ustawienia „A3 poziomo” są dla A3 poziomo; wybrano A4 pionowo. W oknie drukowania
// wybierz „A4 pionowo” w polu „Ustawienia druku ( marginesy )”."
QString OtherSetParagraph(const SetForOtherPaper& other)
{
    QString text = QStringLiteral("Wybrane ustawienia „%1” są dla %2; wybrano %3.")
                       .arg(other.set, PaperName(other.setPaper), PaperName(other.chosen));
    if (!other.chooseSet.isEmpty())
        text += QStringLiteral(" W oknie drukowania wybierz „%1” w polu „%2”.")
                    .arg(other.chooseSet, other.field);
    return text;
}

// "W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla A4 pionowo. Ustaw strony …"
QString NoSetParagraph(const NoSetForPaper& noSet)
{
    const QString paper = PaperName(noSet.paper);
    QString text = QStringLiteral("W polu „Ustawienia druku ( marginesy )” nie ma ustawień dla "
                                  "%1. Ustaw strony na %1 przyciskami pozycjonowania i zapisz "
                                  "je przyciskiem „Zapisz jako nowe ustawienia”")
                       .arg(paper);
    if (!noSet.factorySet.isEmpty())
        text += QStringLiteral(" albo przywróć ustawienia „%1” przyciskiem „Przywróć oryginalne "
                               "ustawienia” (zastąpi on wszystkie ustawienia z listy)")
                    .arg(noSet.factorySet);
    return text + QLatin1Char('.');
}

}  // namespace

QString NudgeButtonName(NudgeKind kind)
{
    switch (kind) {
    case NudgeKind::Up:
        return QStringLiteral("↑");
    case NudgeKind::Left:
        return QStringLiteral("←");
    case NudgeKind::Down:
        return QStringLiteral("↓");
    case NudgeKind::Right:
        return QStringLiteral("→");
    case NudgeKind::WidthPlus:
        return QStringLiteral("Szerokość +");
    case NudgeKind::WidthMinus:
        return QStringLiteral("Szerokość −");
    case NudgeKind::HeightPlus:
        return QStringLiteral("Wysokość +");
    case NudgeKind::HeightMinus:
        break;
    }
    return QStringLiteral("Wysokość −");
}

QString PrintableAreaQuestion(const QString& printer,
                              const std::vector<PageOutsidePrintableArea>& pages,
                              const PaperAdvice& paper)
{
    QStringList paragraphs;
    if (paper.otherPaper)
        paragraphs << OtherPaperParagraph(*paper.otherPaper);
    if (paper.otherSet)
        paragraphs << OtherSetParagraph(*paper.otherSet);
    if (paper.noSet)
        paragraphs << NoSetParagraph(*paper.noSet);
    if (paper.otherPaper && pages.empty()) {
        paragraphs << QStringLiteral("Czy mimo to drukować na %1?")
                          .arg(PaperName(paper.otherPaper->chosen));
        return paragraphs.join(QStringLiteral("\n\n"));
    }
    // Moves fitted to the wrong paper, or to a set that another one replaces, would be lost.
    const bool advise =
        !paper.otherPaper && !(paper.otherSet && !paper.otherSet->chooseSet.isEmpty());
    std::optional<Paper> printPaper;
    if (paper.otherSet)
        printPaper = paper.otherSet->chosen;
    else if (paper.noSet)
        printPaper = paper.noSet->paper;
    // Pages whose ink fits but stands elsewhere than the paper has it, then those whose ink
    // does not fit.
    QStringList elsewhere, outside;
    for (const PageOutsidePrintableArea& page : pages)
        (page.edges.empty() ? elsewhere : outside) << PageParagraph(page, advise, printPaper);
    if (!elsewhere.isEmpty())
        paragraphs << elsewhere.join(QLatin1Char('\n'));
    if (!outside.isEmpty())
        paragraphs << QStringLiteral("Część wydruku wypadnie poza obszar, który drukarka %1 "
                                     "może zadrukować, i nie zostanie wydrukowana:")
                          .arg(printer)
                   << outside.join(QLatin1Char('\n'));
    paragraphs << QStringLiteral("Czy mimo to drukować?");
    return paragraphs.join(QStringLiteral("\n\n"));
}
