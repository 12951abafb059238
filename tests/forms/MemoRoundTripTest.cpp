// Load, save and load again through a real working copy gives every memo of every form
// the same text: no stored line is ever dropped, whatever our fonts make of it.
#include "forms/FormRegistry.h"
#include "tests/forms/FormRecords.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"
#include "tests/support/TempFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case computes a memo's text from its component, so a case can be built around that memo's
// own line limit.
struct MemoCase {
    const char* name;
    std::function<QString(const LayoutComponent&)> text;  // CR LF between lines
};

// The trim drops the blank after the sixth repetition, so the line ends on a word.
const QString kLongLine =
    QStringLiteral("bardzo dobre zachowanie, wzorowa frekwencja i pilność ").repeated(6).trimmed();

// Cases are set relative to lineLimit: with a limit of 5, the fourth case gives four numbered
// lines plus kLongLine, exactly five hard lines, and the last case gives seven.
const MemoCase kCases[] = {
    {"a line that wraps", [](const LayoutComponent&) { return kLongLine + "\r\nkrótka"; }},
    {"hard line breaks",
     [](const LayoutComponent& c) { return NumberedLines(c.lineLimit, "wiersz ż"); }},
    {"trailing empty lines",
     [](const LayoutComponent&) { return QStringLiteral("a\r\n\r\n\r\n"); }},
    {"at the limit, its last line wrapping",
     [](const LayoutComponent& c) { return NumberedLines(c.lineLimit - 1) + "\r\n" + kLongLine; }},
    {"beyond the limit", [](const LayoutComponent& c) { return NumberedLines(c.lineLimit + 2); }},
};

// Splits a text at CR LF and drops one empty piece left by a final CR LF, so "a\r\n" and "a" give
// the same list. For example "a\r\n\r\n\r\n" splits into a and three empty strings and returns a
// and two. An empty text splits into one empty string and returns an empty list; split always
// yields at least one element, so constLast is valid.
QStringList hardLines(const QString& text)
{
    QStringList lines = text.split("\r\n");
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Lets later rounds compare texts regardless of where line breaks were placed, so rewrapping
// passes but any lost character fails.
QString withoutBreaks(QString text)
{
    return text.remove('\r').remove('\n');
}

// The form pointer is owned by the FormRegistry and is valid only while that registry lives.
struct MemoRef {
    DocumentForm* form;
    int index;
};

}  // namespace

TEST(MemoRoundTrip, EveryMemoOfEveryFormKeepsItsTextOverThreeRounds)
{
    EnsureApplication();
    TempFolders folders;
    TestStudent student;
    FormRegistry registry;
    // Collects every stored memo of every registered form, in registry order; the index is the
    // component's position in its form.
    std::vector<MemoRef> memos;
    for (const auto& form : registry.forms())
        for (int i = 0; i < form->componentCount(); ++i)
            if (form->component(i).kind == ComponentKind::Memo && form->component(i).isStored())
                memos.push_back({form.get(), i});
    // Guards against an empty or shrunken registry, which would let every later check pass
    // vacuously.
    ASSERT_GT(memos.size(), 60u);

    for (const MemoCase& memoCase : kCases) {
        SCOPED_TRACE(memoCase.name);
        // The records as a file holds them: a certificate's whole text, a sheet's lines.
        std::vector<FieldRecord> stored;
        // A certificate keeps the whole text in one record. Other forms keep one record per hard
        // line, named after the component with a two-digit 1-based number, so the third line of
        // "name" becomes "name03".
        for (const MemoRef& m : memos) {
            const LayoutComponent& c = m.form->component(m.index);
            const QString text = memoCase.text(c);
            const std::string key = m.form->key().toStdString();
            if (m.form->isCertificate()) {
                stored.push_back({key, c.name.toStdString(), text.toStdString()});
                continue;
            }
            const QStringList lines = hardLines(text);
            for (int line = 0; line < lines.size(); ++line)
                stored.push_back(
                    {key,
                     QString("%1%2").arg(c.name).arg(line + 1, 2, 10, QChar('0')).toStdString(),
                     lines[line].toStdString()});
        }

        // For each memo, texts[k] gathers the text read back in each round and shown[k] holds the
        // previous round's displayed lines.
        std::vector<QStringList> texts(memos.size()), shown(memos.size());
        std::vector<FieldRecord> records = stored;
        std::vector<FieldRecord> previous;
        // Round 1 must give back every stored hard line. Round 2 must keep round 1's displayed
        // lines and characters. Round 3 must also keep round 2's exact text and produce the same
        // records, so a third save changes nothing.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_NO_FATAL_FAILURE(StoreAndReload(registry, records));
            for (std::size_t k = 0; k < memos.size(); ++k) {
                const MemoRef& m = memos[k];
                const LayoutComponent& c = m.form->component(m.index);
                SCOPED_TRACE(m.form->className().toStdString() + " " + c.name.toStdString());
                const QString text = m.form->text(m.index);
                if (round == 1) {
                    EXPECT_EQ(hardLines(text), hardLines(memoCase.text(c)));  // every stored line
                } else {
                    EXPECT_EQ(m.form->memoLines(m.index), shown[k]);
                    // texts[k].constFirst() is the text read in round 1.
                    EXPECT_EQ(withoutBreaks(text), withoutBreaks(texts[k].constFirst()));
                    if (round == 3) {
                        EXPECT_EQ(text, texts[k].constLast());
                    }
                }
                texts[k] << text;
                shown[k] = m.form->memoLines(m.index);
            }
            // previous holds the records this round loaded; the next line replaces records with
            // what the forms now hold and feeds them to the next round.
            previous = records;
            records = collectAll(registry);
            if (round == 3) {
                EXPECT_EQ(records, previous);
            }
        }
    }
}
