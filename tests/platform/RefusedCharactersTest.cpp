/*
 * Checks that each kind of text field (Edit, editable ComboBox, Memo) and the input dialogs drop
 * characters that cannot be stored, whether pasted or typed, and report them in a single warning.
 * Each case builds a fresh widget through enterInto, which pastes or types the text and returns
 * what the field then holds. A ScriptedDialogs object made per case answers the expected warning
 * in advance and records every dialog request. The recorded messages are then checked: none when
 * nothing was left out, otherwise exactly one, with a fixed caption, a warning icon and an Ok
 * button, naming the dropped characters.
 */
#include "TestApp.h"

#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Memo.h"
#include "platform/ScriptedDialogs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Selects which widget enterInto builds; fieldName gives the same choice as text for the failure
// trace.
enum class Field { Edit, ComboBox, Memo };

const char* fieldName(Field field)
{
    switch (field) {
    case Field::Edit:
        return "Edit";
    case Field::ComboBox:
        return "ComboBox";
    case Field::Memo:
        return "Memo";
    }
    return "";
}

// One key a character, as a keyboard sends them: a character beyond U+FFFF comes whole
// (two UTF-16 units) in one key event.
void typeCharacters(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a unit after it goes out together with that unit, so a character
        // such as U+1F600 (two UTF-16 units) arrives as one event; a high surrogate at the very
        // end goes alone.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // A one-unit character also carries the key code of its upper-case form, so 'a' sends the
        // code of 'A', which is Qt's code for that letter key; a surrogate pair sends key code 0
        // with only the text.
        TypeKey(widget, units == 1 ? text[i].toUpper().unicode() : 0, text.mid(i, units));
        i += units;
    }
}

// The field's text after a person pastes `text` (Ctrl+V) or, with `typed`, types it key by key.
QString enterInto(Field field, int typingLimit, const QString& text, bool typed)
{
    // The widget is destroyed when the function returns, after value() has read its text. The
    // lambdas hold raw pointers into it, so they must not be kept past that point.
    std::unique_ptr<QWidget> widget;
    std::function<QString()> value;
    switch (field) {
    case Field::Edit: {
        auto* edit = new Edit;
        // The rows pass 0 where they expect no cut, as FilterUserEdit treats a limit of 0.
        edit->setTypingLimit(typingLimit);
        value = [edit] { return edit->text(); };
        widget.reset(edit);
        break;
    }
    case Field::ComboBox: {
        auto* combo = new ComboBox(ComboBox::Style::Editable);
        combo->setTypingLimit(typingLimit);
        value = [combo] { return combo->text(); };
        widget.reset(combo);
        break;
    }
    // A memo takes no typing limit, so typingLimit plays no part for it.
    case Field::Memo: {
        auto* memo = new Memo;
        value = [memo] { return memo->text(); };
        widget.reset(memo);
        break;
    }
    }
    // Shown and focused first, so the key and paste events reach the widget as they would from a
    // person.
    widget->show();
    widget->setFocus();
    if (typed)
        typeCharacters(widget.get(), text);
    else
        PasteText(widget.get(), text);
    return value();
}

}  // namespace

TEST(RefusedCharacters, EveryFieldKeepsWhatCanBeStoredAndSaysWhatItLeftOut)
{
    TestApp();
    // The limit counts only what is kept. For example "日本 zestaw" pasted with limit 6 first loses
    // 日本, which leaves " zestaw" of 7 characters, and that is cut to " zesta". Left-out control
    // characters are named by their codes in the form [U+XXXX].
    const struct {
        Field field;
        int typingLimit;
        bool typed;
        const char* entered;
        const char* kept;
        const char* leftOut;  // "" = no message
    } cases[] = {
        {Field::Edit, 0, false, "日本", "", "日本"},
        {Field::Edit, 0, false, "日本 zestaw", " zestaw", "日本"},
        {Field::Edit, 0, false, "Zażółć gęślą jaźń", "Zażółć gęślą jaźń", ""},
        {Field::Edit, 0, false, "Jan\r\nKowalski\nSP 2", "Jan Kowalski SP 2", ""},
        {Field::Edit, 6, false, "日本 zestaw", " zesta", "日本"},
        {Field::Edit, 0, true, "aЖb", "ab", "Ж"},
        {Field::ComboBox, 0, false, "日本 zestaw", " zestaw", "日本"},
        {Field::ComboBox, 0, false, "celujący\n(6)", "celujący (6)", ""},
        {Field::ComboBox, 5, false, "😀dobry plus", "dobry", "😀"},
        {Field::ComboBox, 0, true, "ż日", "ż", "日"},
        {Field::Memo, 0, false, "日本", "", "日本"},
        {Field::Memo, 0, false, "日本 zestaw\r\nŁódź", " zestaw\r\nŁódź", "日本"},
        {Field::Memo, 0, false, "Zażółć gęślą jaźń", "Zażółć gęślą jaźń", ""},
        {Field::Memo, 0, true, "aЖb", "ab", "Ж"},
        // Control characters are left out too, named by their codes; a memo keeps its line
        // breaks.
        {Field::Edit, 0, false, "Kowal\x01ski\x1b\t", "Kowalski", "[U+0001][U+001B][U+0009]"},
        {Field::ComboBox, 0, false, "dobry\x07", "dobry", "[U+0007]"},
        {Field::Memo, 0, false, "Ocena\tbardzo\x01 dobra\r\nŁódź", "Ocenabardzo dobra\r\nŁódź",
         "[U+0009][U+0001]"},
        // DEL and the C1 controls (U+0081 is a byte Windows-1250 leaves unassigned) as well.
        {Field::Edit, 0, false, "Kowal\x7fski\u0085\u0081", "Kowalski", "[U+007F][U+0085][U+0081]"},
        {Field::ComboBox, 0, false, "\u009bdobry\x7f", "dobry", "[U+009B][U+007F]"},
        {Field::Memo, 0, false, "Ocena\x7f\r\n\u0090Łódź", "Ocena\r\nŁódź", "[U+007F][U+0090]"},
        {Field::Edit, 0, true, "ab\x7f\u0085c", "abc", ""},  // typed, Qt inserts no control
        {Field::Memo, 0, true, "ab\x7f\u0085c", "abc", ""},
        // A character beyond U+FFFF, typed or pasted, is left out and named whole: two that
        // share their first half are two characters.
        {Field::Edit, 0, true, "a😀b", "ab", "😀"},
        {Field::ComboBox, 0, true, "a😀b", "ab", "😀"},
        {Field::Memo, 0, true, "a😀b", "ab", "😀"},
        {Field::Edit, 0, false, "😀😁 x😀", " x", "😀😁"},
        {Field::ComboBox, 0, false, "😀😁 x", " x", "😀😁"},
        {Field::Memo, 0, false, "😀😁\r\nx😁", "\r\nx", "😀😁"},
    };
    for (const auto& c : cases) {
        const QString leftOut = QString::fromUtf8(c.leftOut);
        // All rows share one loop, so each failure is labelled with the field, typed or pasted,
        // and the entered text.
        SCOPED_TRACE(std::string(fieldName(c.field)) + (c.typed ? " typed " : " pasted ") +
                     c.entered);
        // A new ScriptedDialogs per row keeps the requests of earlier rows out of requestsOf. The
        // Ok is queued only when a warning is expected.
        ScriptedDialogs dialogs;
        if (!leftOut.isEmpty())
            dialogs.answerMessage(Answer::Ok);
        EXPECT_EQ(enterInto(c.field, c.typingLimit, QString::fromUtf8(c.entered), c.typed),
                  QString::fromUtf8(c.kept));
        const std::vector<DialogRequest> messages = dialogs.requestsOf(DialogKind::Message);
        // A row with nothing left out must raise no message at all, not even an empty one.
        if (leftOut.isEmpty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        // One message per entry: a paste with several refused characters, such as 😀😁, names them
        // all in one text.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Pominięto znaki, których nie można zapisać: ") + leftOut);
        EXPECT_EQ(messages[0].caption, QStringLiteral("Pominięte znaki"));
        EXPECT_EQ(messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
    }
}

// The answer of a one-line input dialog goes through the same filter. A line break becomes one
// blank, so "A4\r\npionowo" turns into "A4 pionowo" with its CR LF pair as a single blank. Tab and
// escape are left out and named by code.
TEST(RefusedCharacters, InputQueryAnswerHoldsWhatWindows1250HoldsOnOneLine)
{
    TestApp();
    const struct {
        const char* answer;
        const char* kept;
        const char* leftOut;
    } cases[] = {
        {"日本 zestaw", " zestaw", "日本"},
        {"日本", "", "日本"},
        {"Zażółć gęślą jaźń", "Zażółć gęślą jaźń", ""},
        {"A4\r\npionowo", "A4 pionowo", ""},
        {"A4\x1bpoziomo\t", "A4poziomo", "[U+001B][U+0009]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const QString leftOut = QString::fromUtf8(c.leftOut);
        ScriptedDialogs dialogs;
        // Answers are used in the order queued: first the input dialog's text, then, when
        // something is refused, the Ok for the warning that follows it.
        dialogs.answerInput(QString::fromUtf8(c.answer));
        if (!leftOut.isEmpty())
            dialogs.answerMessage(Answer::Ok);
        EXPECT_EQ(DialogService::instance().inputQuery(QStringLiteral("Nazwa"),
                                                       QStringLiteral("Podaj:"), QString()),
                  QString::fromUtf8(c.kept));
        const std::vector<DialogRequest> messages = dialogs.requestsOf(DialogKind::Message);
        ASSERT_EQ(messages.size(), leftOut.isEmpty() ? 0u : 1u);
        if (!leftOut.isEmpty()) {
            EXPECT_EQ(messages[0].text,
                      QStringLiteral("Pominięto znaki, których nie można zapisać: ") + leftOut);
        }
        // No pending answers means every queued answer, the Ok included, was used.
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    }
}

// nameQuery asks again after a warning whenever the answer is empty, and returns nullopt when the
// input dialog is cancelled.
TEST(RefusedCharacters, NameQueryAsksAgainUntilANameOrACancel)
{
    TestApp();
    const QString empty = QStringLiteral("Nazwa nie może być pusta. Proszę podać nazwę.");
    {
        // Blanks alone count as empty, just as an empty answer does. Each brings the same warning,
        // captioned with the query's title, and a new input dialog, so three inputs are asked
        // before "A4 szkoła" is returned.
        ScriptedDialogs dialogs;
        dialogs.answerInput(QString())
            .answerMessage(Answer::Ok)
            .answerInput(QStringLiteral("   "))
            .answerMessage(Answer::Ok)
            .answerInput(QStringLiteral("A4 szkoła"));
        EXPECT_EQ(DialogService::instance().nameQuery(QStringLiteral("Nazwa"),
                                                      QStringLiteral("Podaj:"), QString()),
                  QStringLiteral("A4 szkoła"));
        const std::vector<DialogRequest> messages = dialogs.requestsOf(DialogKind::Message);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, empty);
        EXPECT_EQ(messages[0].caption, QStringLiteral("Nazwa"));
        EXPECT_EQ(messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(dialogs.requestsOf(DialogKind::InputQuery).size(), 3u);
    }
    {
        // Only characters that cannot be stored: told what was left out, then that the name is
        // empty.
        ScriptedDialogs dialogs;
        // An answer made only of refused characters brings two warnings in a row, the left-out
        // list and then the empty-name one, before the next input. A cancel (nullopt) then ends
        // the query with nullopt.
        dialogs.answerInput(QStringLiteral("日本"))
            .answerMessage(Answer::Ok)
            .answerMessage(Answer::Ok)
            .answerInput(std::nullopt);
        EXPECT_EQ(DialogService::instance().nameQuery(QStringLiteral("Nazwa"),
                                                      QStringLiteral("Podaj:"), QString()),
                  std::nullopt);
        const std::vector<DialogRequest> messages = dialogs.requestsOf(DialogKind::Message);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Pominięto znaki, których nie można zapisać: 日本"));
        EXPECT_EQ(messages[1].text, empty);
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    }
}
