/*
 * Holds one form's component values as strings, index-parallel to the layout components the
 * catalogue resolves, and carries out every value operation the windows, dialogs and other forms
 * call. Every change to a value passes through setText, which ignores labels, applies a memo's
 * line limit to text set by code, and emits textChanged only when the value really differs. A name
 * index, built on first use, maps names to component indexes and lists the stored components that
 * ClearFields, CollectFields and fillOwnFields walk. Screen fits are also computed once and
 * cached. Copies into a grade sheet reach the target form through the registry, and the window is
 * built on demand and released after each modal show.
 */
#include "forms/DocumentForm.h"

#include "forms/FieldFitting.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "forms/SchoolData.h"
#include "forms/StudentData.h"
#include "platform/ComponentRegistry.h"
#include "platform/DialogService.h"
#include "platform/InputFilter.h"
#include "platform/LineBreaker.h"
#include "platform/Memo.h"
#include "store/StudentFields.h"

#include <QRegularExpression>

namespace {

// The one line separator that memo texts hold: withCrLf and linesText write it, and appendMemoLine
// tests for it.
const QString kCrLf = QStringLiteral("\r\n");

// The alternation tries "\r\n" first, so a CR LF pair stays one break rather than becoming two;
// "a\nb\r\nc" becomes "a\r\nb\r\nc".
QString withCrLf(QString text)
{
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(anyBreak, kCrLf);
}

// Ends every line with CR LF, the last one too: ["x", "y"] gives "x\r\ny\r\n", and an empty list
// gives an empty string.
QString linesText(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += line + kCrLf;
    return out;
}

// The load kept whole what a sheet's memos cannot print: the person shortens it.
void TellUnprintedLines(int memos, int lines)
{
    // Singular wording for one memo, plural wording with the memo count otherwise; Memo::fitPhrase
    // words the line count in both.
    const QString text =
        memos == 1
            ? QStringLiteral("Wczytany tekst nie mieści się w polu arkusza: na druku nie %1.\n\n"
                             "Tekst wczytano w całości. Pole ma pomarańczową ramkę; skróć "
                             "tekst, aby wydrukować go cały.")
                  .arg(Memo::fitPhrase(lines))
            : QStringLiteral("Wczytane teksty nie mieszczą się w %1 polach arkusza: na druku "
                             "nie %2.\n\nTeksty wczytano w całości. Pola mają pomarańczowe "
                             "ramki; skróć teksty, aby wydrukować je całe.")
                  .arg(memos)
                  .arg(Memo::fitPhrase(lines));
    // Shown as a warning with only an OK button, so the person can just acknowledge it.
    DialogService::instance().message(text, QStringLiteral("Uwaga"), MsgIcon::Warning,
                                      MsgButtons::Ok);
}

}  // namespace

// substituted_ is declared before components_, so it already exists when the initializer hands it
// to the catalogue to hold the substituted components.
DocumentForm::DocumentForm(const FormSpec& definition, const LayoutCatalog& catalog,
                           FormRegistry& registry)
    : definition_(definition)
    , catalog_(catalog)
    , registry_(registry)
    , components_(catalog.componentsInPlace(definition, substituted_))
{
    // Each component starts with its layout caption. Memo captions are turned to CR LF, so texts_
    // matches components_ index for index.
    texts_.reserve(componentCount());
    for (const LayoutComponent* c : components_)
        texts_ << (c->kind == ComponentKind::Memo ? withCrLf(c->caption) : c->caption);
}

// Built once and then reused. It stays const through the mutable index_, so look-ups from const
// methods can trigger the build.
const DocumentForm::Index& DocumentForm::index() const
{
    if (index_)
        return *index_;
    auto index = std::make_unique<Index>();
    index->byFoldedName.reserve(componentCount());
    // Inserted last to first, so that of names alike the first is the one found.
    for (int i = componentCount() - 1; i >= 0; --i)
        index->byFoldedName.insert({component(i).name}, i);
    // Stored components are recognised by the markers in their names. wholeTextRows counts one row
    // per edit marker and one per combo marker, plus one for a memo only on a certificate. A grade
    // sheet's memo instead gets a row per displayed line.
    for (int i = 0; i < componentCount(); ++i) {
        const LayoutComponent& c = component(i);
        const StoredMarkers markers = StoredMarkersIn(c.name);
        if (!markers.any())
            continue;
        index->stored.push_back(
            {i, c.name.toStdString(),
             int(markers.edit) + int(markers.combo) + int(markers.memo && isCertificate()),
             markers.memo && !isCertificate()});
    }
    // index_ must be set before byStoredName is filled. rowTarget calls find, which calls index(),
    // and with index_ still empty that would start building another Index again and again.
    Index& made = *index;
    index_ = std::move(index);
    // The targets are found through the name look-up above.
    for (const StoredComponent& c : made.stored)
        made.byStoredName.emplace(c.name, rowTarget(component(c.index).name));
    return *index_;
}

DocumentForm::~DocumentForm() = default;

int DocumentForm::find(QStringView name) const
{
    // The key only borrows the characters for the look-up.
    return index().byFoldedName.value({QString::fromRawData(name.data(), name.size())}, -1);
}

// An unknown name gives an empty string, which looks the same as an empty field.
QString DocumentForm::text(QStringView name) const
{
    const int i = find(name);
    return i < 0 ? QString() : texts_[i];
}

void DocumentForm::setText(QStringView name, const QString& text)
{
    const int i = find(name);
    if (i >= 0)
        setText(i, text);
}

// Labels never change. A memo's value first passes through limitedMemoText. An equal value emits
// nothing, so textChanged fires only on a real change.
void DocumentForm::setText(int index, const QString& text, Origin origin)
{
    if (component(index).kind == ComponentKind::Label)
        return;
    const QString value = isMemo(index) ? limitedMemoText(index, text, origin) : text;
    if (texts_[index] == value)
        return;
    texts_[index] = value;
    emit textChanged(index);
}

// Computed once per index and kept in the mutable fits_; later calls read the cache.
const ScreenFit& DocumentForm::screenFit(int index) const
{
    auto found = fits_.constFind(index);
    if (found == fits_.constEnd())
        found = fits_.insert(index, FitOnScreen(component(index)));
    return *found;
}

QFont DocumentForm::screenFont(int index) const
{
    return screenFit(index).font;
}

int DocumentForm::memoWrapWidth(int index) const
{
    return screenFit(index).wrapWidth;
}

// Broken with the screen font and wrap width, so the lines match what the screen shows.
QStringList DocumentForm::memoLines(int index) const
{
    return BreakLines(texts_[index], screenFont(index), memoWrapWidth(index));
}

// Unknown names and components that are not memos give an empty list.
QStringList DocumentForm::memoLines(QStringView name) const
{
    const int i = find(name);
    return i >= 0 && isMemo(i) ? memoLines(i) : QStringList();
}

bool DocumentForm::memoAcceptsEnter(int index) const
{
    return memoLines(index).size() < component(index).lineLimit;
}

// Only Origin::Code text is cut, and only when lineLimit is positive. With a limit of 3 and a text
// that breaks into 5 displayed lines, the first 3 are kept, each ended with CR LF.
QString DocumentForm::limitedMemoText(int index, const QString& text, Origin origin) const
{
    const QString value = withCrLf(text);
    // A stored or typed text is kept whole, however many lines it shows: the memo scrolls
    // and is marked so the person can see and shorten it, and saving it again loses nothing.
    if (origin != Origin::Code)
        return value;
    const int limit = component(index).lineLimit;
    if (limit <= 0)
        return value;
    const QStringList lines = BreakLines(value, screenFont(index), memoWrapWidth(index));
    if (lines.size() <= limit)
        return value;
    return linesText(lines.mid(0, limit));
}

// The old text gets a closing CR LF if it lacks one, then the new line follows with its own: "a"
// plus "b" gives "a\r\nb\r\n". The result goes through setText, so text from code is limited after
// each append.
void DocumentForm::appendMemoLine(int index, const QString& line, Origin origin)
{
    QString value = texts_[index];
    if (!value.isEmpty() && !value.endsWith(kCrLf))
        value += kCrLf;
    setText(index, value + line + kCrLf, origin);
}

// Writes texts_ directly, bypassing setText's origin rules. Nothing happens when the memo already
// shows n lines or fewer.
void DocumentForm::LimitMemoLines(int index, int n)
{
    const QStringList lines = memoLines(index);
    if (lines.size() <= n)
        return;
    texts_[index] = linesText(lines.mid(0, n));
    emit textChanged(index);
}

// Only stored components are cleared; labels and unstored fields keep their values.
void DocumentForm::ClearFields()
{
    for (const StoredComponent& c : index().stored)
        setText(c.index, QString());
}

// Appends to records without clearing them. Each whole-text row repeats the full text. A sheet
// memo's lines follow as rows named with a two-digit suffix counted from 01, e.g. name + "01",
// name + "02". Always returns true.
bool DocumentForm::CollectFields(std::vector<FieldRecord>& records) const
{
    const std::string key = definition_.key.toStdString();
    for (const StoredComponent& c : index().stored) {
        for (int row = 0; row < c.wholeTextRows; ++row)
            records.push_back({key, c.name, texts_[c.index].toStdString()});
        if (!c.rowPerLine)
            continue;
        const QStringList lines = memoLines(c.index);
        for (int line = 0; line < lines.size(); ++line)
            records.push_back({key, c.name + QString::asprintf("%02d", line + 1).toStdString(),
                               lines[line].toStdString()});
    }
    return true;
}

// An edit or combo marker targets the field of that exact name. A memo marker targets a memo: on a
// certificate by the same name, on a sheet by the name without its last two characters (the line
// suffix CollectFields writes). A hit that is not a memo is ignored.
DocumentForm::RowTarget DocumentForm::rowTarget(QStringView storedName) const
{
    RowTarget target;
    const StoredMarkers markers = StoredMarkersIn(storedName);
    if (markers.edit || markers.combo)
        target.field = find(storedName);
    if (markers.memo) {
        const int i = find(isCertificate() ? storedName : storedName.chopped(2));
        if (i >= 0 && isMemo(i))
            target.memo = i;
    }
    return target;
}

// Keeps only the records carrying this form's key, in file order, then fills from them.
void DocumentForm::FillFields(const std::vector<FieldRecord>& records)
{
    const std::string key = definition_.key.toStdString();
    std::vector<const FieldRecord*> own;
    for (const FieldRecord& r : records)
        if (r.id == key)
            own.push_back(&r);
    fillOwnFields(own);
}

// Clears the stored fields first, so rows missing from the file leave fields empty. Each row is
// looked up by exact name first, then through rowTarget. A sheet memo's rows are appended as
// lines, so they rebuild the memo in record order. Student data is applied last and overrides
// stored values for its fields.
void DocumentForm::fillOwnFields(const std::vector<const FieldRecord*>& own)
{
    ClearFields();
    const auto& byStoredName = index().byStoredName;
    for (const FieldRecord* r : own) {
        const auto known = byStoredName.find(r->comp_name);
        const RowTarget target = known != byStoredName.end()
                                     ? known->second
                                     : rowTarget(QString::fromStdString(r->comp_name));
        if (target.field < 0 && target.memo < 0)
            continue;
        // No value is longer than a record can hold; a damaged file's longer one is cut there.
        const QString value = QString::fromStdString(r->value).left(kMaxValueBytes);
        if (target.field >= 0)
            setText(target.field, value, Origin::Stored);
        if (target.memo < 0)
            continue;
        if (isCertificate())
            setText(target.memo, value, Origin::Stored);
        else
            appendMemoLine(target.memo, value, Origin::Stored);
    }
    applyStudentData();
}

// Targets the form lacks are skipped. A sex rule gives the masculine text when the student
// dialog's sex combo equals kMasculine, otherwise the other text. Other rules join the listed
// student fields with single spaces.
void DocumentForm::applyStudentData()
{
    const StudentData& student = StudentData::current();
    for (const StudentRule& rule : catalog_.studentRules.value(definition_.student)) {
        const int target = find(rule.target);
        if (target < 0)
            continue;
        if (rule.sexRule) {
            const bool masculine = student.fieldText(QStringLiteral("Plec_DATA_COMBOBOX")) ==
                                   QString::fromUtf8(kMasculine);
            setText(target, masculine ? rule.masculine : rule.otherwise);
            continue;
        }
        QStringList parts;
        for (const QString& field : rule.join)
            parts << student.fieldText(field);
        setText(target, parts.join(QLatin1Char(' ')));
    }
}

// One row for each rule whose target exists, named by the component's layout name.
void DocumentForm::collectStudentDataFields(std::vector<FieldRecord>& records) const
{
    const std::string key = definition_.key.toStdString();
    for (const StudentRule& rule : catalog_.studentRules.value(definition_.student))
        if (const int target = find(rule.target); target >= 0)
            records.push_back(
                {key, component(target).name.toStdString(), texts_[target].toStdString()});
}

// A set the catalogue lacks gives a default SampleSet. A memo step is emptied and then filled line
// by line, so each code append keeps the line limit.
void DocumentForm::FillSampleData()
{
    const SampleSet samples = catalog_.samples.value(definition_.samples);
    if (samples.clearFirst)
        ClearFields();
    for (const SampleStep& step : samples.steps) {
        const int i = find(step.field);
        if (i < 0)
            continue;
        if (!step.isMemo) {
            setText(i, step.text);
            continue;
        }
        setText(i, QString());
        for (const QString& line : step.lines)
            appendMemoLine(i, line);
    }
}

// Only the first block for this page and column is copied (a block column of 0 matches any
// column); the loop returns after it. If that block's target form is missing, nothing is copied.
// Name-only steps run only when both the block and the caller allow names.
DocumentForm::Unprinted DocumentForm::CopyGradesToSheet(int column, int page, bool copyNames)
{
    Unprinted unprinted;
    for (const CopyBlock& block : catalog_.copyBlocks.value(definition_.copy)) {
        if (block.page != page || (block.column != 0 && block.column != column))
            continue;
        DocumentForm* target = registry_.form(block.targetClass);
        if (!target)
            return unprinted;
        for (const CopyStep& step : catalog_.copyMaps.value(block.map)) {
            if (step.namesOnly && !(block.names && copyNames))
                continue;
            QString value;
            // A fixed text gets each "{key}" placeholder replaced by the block's value; otherwise
            // the source fields' texts are joined with the step's separator.
            if (step.from.isEmpty()) {
                // Only a fixed text names the block's values: what a person typed is copied as
                // typed.
                value = step.text;
                for (auto v = block.values.begin(); v != block.values.end(); ++v)
                    value.replace("{" + v.key() + "}", v.value());
            } else {
                QStringList parts;
                for (const QString& source : step.from)
                    parts << text(source);
                value = parts.join(step.separator);
            }
            // The target name's "{c}" becomes the block's digit. Any non-zero overflow counts one
            // memo and adds its lines.
            QString to = step.to;
            if (const int over =
                    target->setCopiedText(to.replace(QStringLiteral("{c}"), block.digit), value)) {
                ++unprinted.memos;
                unprinted.lines += over;
            }
        }
        return unprinted;
    }
    return unprinted;
}

// Unknown names return 0; for other fields the text is set whole and 0 is returned.
int DocumentForm::setCopiedText(const QString& name, const QString& text)
{
    const int i = find(name);
    if (i < 0)
        return 0;
    const LayoutComponent& c = component(i);
    if (c.kind != ComponentKind::Memo) {
        setText(i, text);
        return 0;
    }
    // Broken where the page's printed lines end (a memo that does not wrap would print a
    // long paragraph as one line running out of its box), each line then one of its own,
    // as saving stores it; a blank where a line breaks prints nothing and goes.
    QStringList broken = c.wrap ? BreakLines(text, screenFont(i), memoWrapWidth(i))
                                : BreakLines(text, PrintedFont(c), c.rect.width());
    // Trailing whitespace is trimmed from every line before the lines are joined with CR LF.
    for (QString& line : broken) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace())
            --end;
        line.truncate(end);
    }
    const QString lines = broken.join(kCrLf);
    setText(i, lines, Origin::Copied);
    // Counts displayed lines beyond the limit: 7 lines against a limit of 5 gives 2. A limit of 0
    // or less gives 0.
    return c.lineLimit > 0 ? std::max(0, int(memoLines(i).size()) - c.lineLimit) : 0;
}

void DocumentForm::loadSchoolData()
{
    SchoolData* school = SchoolData::installed();
    // A template that cannot be read changes nothing: the dialog has told the user.
    if (!school || !school->load())
        return;
    // Each template field in the form's school-data map is copied into its form field.
    for (const auto& [dialogField, field] : catalog_.schoolData.value(definition_.schoolData))
        setText(field, school->fieldText(dialogField));
}

// An unknown occasion gives an empty list and changes nothing.
void DocumentForm::applyPreset(const QString& occasion)
{
    for (const Preset& p : definition_.presets.value(occasion))
        setText(p.field, p.text);
}

// Nothing happens without a load bar or when the certificate index is out of range. The column is
// passed one-based, because a copy block's column 0 means any column. Names are copied only when
// the bar has the names checkbox and the caller asks for them.
void DocumentForm::loadColumn(int certificate, int column, bool copyNames)
{
    if (!definition_.loadBar || certificate < 0 ||
        certificate >= definition_.loadBar->certificates.size())
        return;
    DocumentForm* cert = registry_.form(definition_.loadBar->certificates[certificate].formClass);
    if (!cert)
        return;
    const Unprinted unprinted = cert->CopyGradesToSheet(
        column + 1, definition_.loadBar->pageCode, definition_.loadBar->namesCheckBox && copyNames);
    if (unprinted.lines > 0)
        TellUnprintedLines(unprinted.memos, unprinted.lines);
}

// Built on first call; hasWindow tells whether one exists.
FormWindow& DocumentForm::window()
{
    if (!window_)
        window_ = std::make_unique<FormWindow>(*this);
    return *window_;
}

void DocumentForm::releaseWindow()
{
    window_.reset();
}

// The dialog service's result is kept and returned after the window is released.
int DocumentForm::ShowModal()
{
    FormWindow& w = window();
    w.prepareShow();
    const int result = DialogService::instance().showModal(w);
    // A closed window keeps nothing worth its memory (its widgets, its surface, its share
    // of the blanks): the values live here and the next show builds it again.
    releaseWindow();
    return result;
}
